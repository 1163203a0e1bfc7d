// Writing registers, setups and the clock to the instrument.

#include "window_fixture.h"

#include <ostream>

#include <QTimer>

namespace diag::test {
namespace {

class SendingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        StartUp();
        ASSERT_TRUE(dialogs.shown.empty());
        sim->clearReceived();
        observed->calls.clear();
        plotter.drawings.clear();
    }
    void EnterCalibration(const char* text) {
        dialogs.inputs.push_back(QString::fromLatin1(text));
        window->LblCalValueClick();
    }
};

TEST_F(SendingTest, CompleteSetupRightAfterAReadingWritesNothing) {
    Trigger("MnuCompleteSetup");
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Hexor has been set"});
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(observed->calls.empty());
    EXPECT_EQ(Caption("LblMemChanged"), "Stored");
    EXPECT_EQ(Caption("LblTripChanged"), "LblTripChanged");
    EXPECT_FALSE(Shown("LblWait"));
    EXPECT_TRUE(window->findChild<QTimer*>(QStringLiteral("TimerFuel"))->isActive());
    EXPECT_EQ(plotter.drawings, std::vector<SetupRecord>{window->MemorySetup()});
}

struct GroupCase {
    const char* name;
    const char* action;
    std::vector<std::string> writes;
    const char* report;
    bool draws;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

// Memory differs from the instrument in registers 0..6 (calibration 12345),
// 11 (-127) and 12 (Miles, km/h); each command writes only what differs in
// its own group.
const GroupCase kGroupCases[] = {
    {"CalibrationForDistance", "MnuSendCalDist",
     {"M1SE0004", "M1SE1210", "M1SE2004", "M1SE3210", "M1SE4004", "M1SE5210", "M1SE6085"},
     "Calibration constant has been set", false},
    {"CalibrationForTime", "MnuCalibrationConstantForTime", {"M1SE11254"}, "Time calibration constant has been set",
     false},
    {"Units", "MnuUnits", {"M1SE12001"}, "Units for distance/speed has been set", false},
    {"SerialPort", "MnuPropertiesForSerialPort", {}, "Serial port has been set", false},
    {"FuelCalibration", "MnuFuelCalibration", {}, "Fuel calibration has been set", true},
    {"CompleteSetup", "MnuCompleteSetup",
     {"M1SE0004", "M1SE1210", "M1SE2004", "M1SE3210", "M1SE4004", "M1SE5210", "M1SE6085", "M1SE11254",
      "M1SE12001"},
     "Hexor has been set", true},
};

class GroupTest : public SendingTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupTest, WritesOnlyWhatDiffersInItsGroup) {
    const GroupCase& c = GetParam();
    EnterCalibration("12345");
    dialogs.inputs.push_back(QStringLiteral("-127"));
    window->LblCalTimeClick();
    window->LblDistUnitClick();
    dialogs.shown.clear();
    sim->clearReceived();
    plotter.drawings.clear();
    const SetupRecord before = window->TripSetup();
    const SetupRecord memory = window->MemorySetup();
    ASSERT_EQ(memory[12], 1);

    Trigger(c.action);

    std::vector<std::string> writes;
    for (const auto& w : Writes()) {
        if (writes.empty() || writes.back() != w) writes.push_back(w);
    }
    const std::vector<std::string>& expected = c.writes;
    EXPECT_EQ(writes, expected);
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{std::string("Message: ") + c.report});
    EXPECT_EQ(plotter.drawings.size(), c.draws ? 1U : 0U);
    for (int n = 0; n < kRegisterCount; ++n) {
        const bool written = std::any_of(expected.begin(), expected.end(), [&](const std::string& w) {
            return w == WriteRegisterRequest(n, memory[n]);
        });
        EXPECT_EQ(window->TripSetup()[n], written ? memory[n] : before[n]) << n;
        EXPECT_EQ(sim->parameter(n), window->TripSetup()[n]) << n;
    }
    EXPECT_EQ(Caption("LblTripChanged"), expected.empty() ? "LblTripChanged" : "Changed");
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupTest, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SendingTest, FactoryDefaultsChangeTheInstrumentButNotMemory) {
    window->LblSpeedUnitClick();  // memory: km/h -> MPH
    Trigger("MnuUnits");
    ASSERT_EQ(sim->parameter(12), 16);
    dialogs.shown.clear();
    sim->clearReceived();
    plotter.drawings.clear();

    Trigger("MnuSetallDefaultFactorySettings");

    EXPECT_EQ(Writes(), std::vector<std::string>{"M1SE12000"});
    EXPECT_EQ(sim->parameter(12), 0);
    EXPECT_EQ(window->TripSetup()[12], 0);
    EXPECT_EQ(window->MemorySetup()[12], 16);
    EXPECT_EQ(Caption("LblSpeedUnit"), "Unit for speed:  MPH");
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Factory values have been set"});
    EXPECT_EQ(plotter.drawings, std::vector<SetupRecord>{window->MemorySetup()});
}

TEST_F(SendingTest, AFailedWriteMakesEveryLaterSendReportFailure) {
    // 700000: main part 70000, high byte 273, which no register takes.
    dialogs.shown.clear();
    EnterCalibration("700000");
    ASSERT_EQ(window->MemorySetup()[0], 273);
    dialogs.shown.clear();
    observed->calls.clear();

    Trigger("MnuSendCalDist");
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Failed to set calibration constant"});
    EXPECT_EQ(Caption("LblFailToCommunicate"), "FailToCommunicate");
    // Tried twice, then counted as the instrument's value all the same.
    const auto lines = observed->Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Send M1SE0273 "), 2);
    EXPECT_EQ(window->TripSetup()[0], 273);
    EXPECT_EQ(sim->parameter(0), 3);
    EXPECT_EQ(Caption("LblTripChanged"), "Changed");

    // A later send that succeeds in full still reports failure and no
    // longer marks memory stored.
    window->LblDistUnitClick();
    dialogs.shown.clear();
    Trigger("MnuUnits");
    EXPECT_EQ(sim->parameter(12), 1);
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Failed to set units for distance/speed"});
    EXPECT_EQ(Caption("LblMemChanged"), "Changed");
}

TEST_F(SendingTest, WriteRegisterTriesTwiceAndMarksTheOutcome) {
    int refusals = 1;
    observed->before = [&](const TripCall& call) {
        if (call.method == "Send") sim->setFault(refusals-- > 0 ? hexorsim::Fault::Silent : hexorsim::Fault::None);
    };
    EXPECT_TRUE(window->WriteRegister(12, 21));
    const auto lines = observed->Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Send M1SE12021 "), 2);
    EXPECT_EQ(sim->parameter(12), 21);
    EXPECT_EQ(Caption("LblTripChanged"), "Changed");
    EXPECT_EQ(Caption("LblFailToCommunicate"), "LblFailToCommunicate");
}

TEST_F(SendingTest, ClockAlreadyInTimeGetsOnlyTheKeyCommands) {
    Trigger("SetTime");
    EXPECT_EQ(observed->Lines(), (std::vector<std::string>{"Get .Hour..1", "Send B3 PRESS", "Send B3 RELEASE",
                                                          "Send B2 PRESS", "Send B2 RELEASE"}));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(plotter.drawings.size(), 2U);
    EXPECT_EQ(sim->registerValue('H'), "12.00.00");
    EXPECT_EQ(Caption("LblTripChanged"), "LblTripChanged");
    EXPECT_TRUE(window->findChild<QTimer*>(QStringLiteral("TimerFuel"))->isActive());
}

TEST_F(SendingTest, ClockOutIsSetFromThePcClock) {
    pcClock = {9, 5, 7};
    Trigger("SetTime");
    const auto lines = observed->Lines();
    ASSERT_GE(lines.size(), 7U);
    EXPECT_EQ(lines[0], "Get .Hour..1");
    EXPECT_EQ(lines[1], "Send .Hour..1 090507");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"Send B3 PRESS", "Send B3 RELEASE", "Send B2 PRESS", "Send B2 RELEASE"}));
    EXPECT_EQ(sim->registerValue('H').substr(0, 7), "09.05.0");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SendingTest, ClockThatNeverTakesTheTimeIsGivenUpAfterFiveAttempts) {
    // The instrument refuses an hour of 25, so its clock never reads back.
    pcClock = {25, 0, 0};
    Trigger("SetTime");
    const auto lines = observed->Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Send .Hour..1 250000"), TFrmMain::kClockAttempts);
    // The keys are pressed all the same, last of the calls.
    ASSERT_GE(lines.size(), 4U);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"Send B3 PRESS", "Send B3 RELEASE", "Send B2 PRESS", "Send B2 RELEASE"}));
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Failed to set time"});
    // Redrawn by SetTripTime and once more by the menu command.
    EXPECT_EQ(plotter.drawings.size(), 2U);
    EXPECT_TRUE(window->findChild<QTimer*>(QStringLiteral("TimerFuel"))->isActive());
}

}  // namespace
}  // namespace diag::test
