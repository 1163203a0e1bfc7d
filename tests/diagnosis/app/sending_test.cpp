// Writing registers, setups and the clock to the instrument.

#include "window_fixture.h"

#include "core/history.h"

#include "core/setup_store.h"

#include <algorithm>
#include <ostream>
#include <tuple>

#include <QPushButton>
#include <QTimer>

namespace diag::test {
namespace {

// Drives the window's send and clock commands against a simulated instrument and checks each from
// both sides: the calls and frames that went out and the registers that resulted, then the
// captions, messages, drawings and record left in the window. A fixture first starts instrument
// and window and then empties the recordings, so that a test sees what its own command caused. The
// table-driven cases put a setup into the store before start-up, load it into memory and send
// parts of it, once taken and once refused. The calling-off tests click Cancel from inside a
// recorded call, which fixes the moment without timing.
class SendingTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Must come before StartUp: a derived fixture fills the store here, and the window has to
        // find it when it starts.
        BeforeStartUp();
        StartUp();
        // Tests compare the complete dialog log, so an unexpected start-up question stops the test
        // here, before its body runs.
        ASSERT_TRUE(dialogs.shown.empty());
        sim->clearReceived();
        observed->calls.clear();
        plotter.drawings.clear();
    }
    // Hook for derived fixtures; the base case starts with whatever WindowTest::SetUp has
    // prepared.
    virtual void BeforeStartUp() {}
    void EnterCalibration(const char* text)
    {
        // The answer is queued before the click, because the click itself asks for the number.
        dialogs.inputs.push_back(QString::fromLatin1(text));
        window->LblCalValueClick();
    }
};

// Memory equals the instrument after the start-up reading, so there is no difference to send. A
// send with nothing to write still counts as a success: message, "Stored" and one drawing, but not
// a single call.
TEST_F(SendingTest, CompleteSetupRightAfterAReadingWritesNothing)
{
    Trigger("MnuCompleteSetup");
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Hexor has been set"});
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(observed->calls.empty());
    EXPECT_EQ(Caption("LblMemChanged"), "Stored");
    // A caption equal to the label's own name is one the window has not set yet; a tried write
    // would have made it "Changed".
    EXPECT_EQ(Caption("LblTripChanged"), "LblTripChanged");
    EXPECT_FALSE(Shown("LblWait"));
    EXPECT_TRUE(window->findChild<QTimer*>(QStringLiteral("TimerFuel"))->isActive());
    EXPECT_EQ(plotter.drawings, std::vector<SetupRecord>{window->MemorySetup()});
}

// A stored setup that passes the forced checks and differs from the
// factory defaults in every group: calibration 12345, serial port 71, time
// constant -127 (stored 254), Miles and km/h, registers 16 to 21, and a
// valid fuel curve that keeps only register 23 at its default.
const std::array<int, 32> kStoredSetup = {4, 210, 4, 210, 4, 210, 85, 129, 129, 129, 71, 254, 1, 0, 100, 5,
                                          2, 145, 1, 2, 3, 4, 1, 0, 60, 70, 60, 130, 60, 190, 60, 250};

// One menu command with what it must cause. The writes are complete requests: M1SE, the register
// number without padding, then the value in three digits. M1SE1210 is thus register 1 with 210,
// and M1SE12001 is register 12 with 1.
struct SendCase {
    const char* name;
    const char* action;
    std::vector<std::string> writes;  // in order, each once
    const char* okText;
    const char* failText;
    // Whether the command draws the curve, which it then does once, taken or refused.
    bool draws;
    const char* first = nullptr;  // a command that brings the instrument to the stored setup first
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SendCase. Without it a failing case is printed as raw bytes.
void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

// The main part of 12345 is 1234 = 4 * 256 + 210, and registers 0 to 5 hold that pair three times,
// high byte first. Register 6 completes the group.
const std::vector<std::string> kCalDistWrites = {"M1SE0004", "M1SE1210", "M1SE2004", "M1SE3210",
                                                 "M1SE4004", "M1SE5210", "M1SE6085"};
// Register 23 is left out because the stored setup and the factory defaults agree there; a write
// of it would fail the comparison.
const std::vector<std::string> kFuelWrites = {"M1SE22001", "M1SE24060", "M1SE25070", "M1SE26060", "M1SE27130",
                                              "M1SE28060", "M1SE29190", "M1SE30060", "M1SE31250"};

// Joins the lists in the order given. The parts must be passed in ascending register order, since
// the tests compare the sequence of writes and not just the set.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Every send command of the "&Communicate with Hexor" menu with its texts
// and the writes it must make: only what differs from the instrument, and
// only in its own registers.
const SendCase kSendCases[] = {
    {"CalibrationForDistance", "MnuSendCalDist", kCalDistWrites, "Calibration constant has been set",
     "Failed to set calibration constant", false},
    {"CalibrationForTime", "MnuCalibrationConstantForTime", {"M1SE11254"}, "Time calibration constant has been set", "Failed to set time calibration constant", false},
    {"Units", "MnuUnits", {"M1SE12001"}, "Units for distance/speed has been set", "Failed to set units for distance/speed", false},
    {"SerialPort", "MnuPropertiesForSerialPort", {"M1SE10071"}, "Serial port has been set", "Failed to set serial port", false},
    {"FuelCalibration", "MnuFuelCalibration", kFuelWrites, "Fuel calibration has been set",
     "Failed to set fuel calibration", true},
    {"CompleteSetup", "MnuCompleteSetup",
     Concat({kCalDistWrites,
             {"M1SE10071", "M1SE11254", "M1SE12001", "M1SE16002", "M1SE17145", "M1SE18001", "M1SE19002",
              "M1SE20003", "M1SE21004"},
             kFuelWrites}),
     "Hexor has been set", "Failed to set Hexor", true},
    {"FactoryDefaults", "MnuSetallDefaultFactorySettings", {"M1SE0003", "M1SE1232", "M1SE2003", "M1SE3232", "M1SE4003", "M1SE5232", "M1SE6000", "M1SE10070", "M1SE11000", "M1SE12000", "M1SE16001", "M1SE17144", "M1SE18000", "M1SE19000", "M1SE20000", "M1SE21000", "M1SE22000", "M1SE24064", "M1SE25064", "M1SE26064", "M1SE27128", "M1SE28064", "M1SE29192", "M1SE30063", "M1SE31255"}, "Factory values have been set", "Failed to set defaults", true, "MnuCompleteSetup"},
};

// Each case once with an instrument that takes every write and once with
// one that takes none.
class SendTest : public SendingTest, public ::testing::WithParamInterface<std::tuple<SendCase, bool>> {
protected:
    void BeforeStartUp() override
    {
        // The factory setup goes in first, so the setup saved next is entry 1 of the list, the one
        // the test clicks.
        SetupStore(storeFolder).CreateIfAbsent(FactoryDefaults());
        SetupStore(storeFolder).Save("Every group changed", ToRecord(kStoredSetup));
    }
};

// The instrument starts with the factory setup while memory gets the stored one, so each group has
// something to send. Seven commands, each taken and refused, make 14 tests.
TEST_P(SendTest, WritesWhatDiffersInItsRegistersAndReportsTheOutcome)
{
    const auto& [c, refused] = GetParam();
    Trigger("ReadSetupFromFile");
    window->ListBox1Click(1);
    ASSERT_EQ(window->MemorySetup(), ToRecord(kStoredSetup));
    // The factory send needs this: the instrument still holds the factory values, and without
    // another setup sent first there would be nothing to write.
    if (c.first != nullptr) Trigger(c.first);
    dialogs.shown.clear();
    sim->clearReceived();
    observed->calls.clear();
    plotter.drawings.clear();
    // Both snapshots follow the preparing command, which changes what the window knows as well as
    // what the instrument holds.
    const SetupRecord before = window->TripSetup();
    const SetupRecord instrumentBefore = InstrumentSetup();
    const QString memMarker = Caption("LblMemChanged");
    if (refused) {
        // Answers "False" in place of the component, so a refused write does not reach the
        // simulator. An empty optional lets the other calls through.
        observed->answer = [](const TripCall& call) -> std::optional<std::string> {
            if (call.method == "Send") return "False";
            return std::nullopt;
        };
    }

    Trigger(c.action);

    // Each write tried once when taken, twice when refused.
    std::vector<std::string> tried;
    for (const auto& call : observed->calls) {
        if (call.method == "Send") tried.push_back(call.reg);
    }
    // A refused register does not end the send: the next one is tried too. Refused units give
    // M1SE12001 twice; a refused fuel calibration gives 18 tries for its nine registers.
    std::vector<std::string> expectedTries;
    for (const auto& w : c.writes) {
        expectedTries.push_back(w);
        if (refused) expectedTries.push_back(w);
    }
    EXPECT_EQ(tried, expectedTries);
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{std::string("Message: ") + (refused ? c.failText : c.okText)});
    // After a refusal the marker keeps the caption it had before the command, because memory and
    // instrument still differ as they did.
    EXPECT_EQ(Caption("LblMemChanged"), refused ? memMarker : QStringLiteral("Stored"));
    EXPECT_EQ(Caption("LblFailToCommunicate"), refused ? "FailToCommunicate" : "LblFailToCommunicate");
    // Expected after refusals as well: the marker tells that writes were tried, not that one was
    // taken.
    EXPECT_EQ(Caption("LblTripChanged"), "Changed");
    EXPECT_EQ(plotter.drawings.size(), c.draws ? 1U : 0U);
    EXPECT_FALSE(Shown("LblWait"));
    EXPECT_TRUE(window->findChild<QTimer*>(QStringLiteral("TimerFuel"))->isActive());
    // The factory send takes its values from the defaults, the others from memory. A preparing
    // command stands for the factory case here, so a new case that has one but sends from memory
    // needs another test for this choice.
    const SetupRecord source = c.first != nullptr ? FactoryDefaults() : window->MemorySetup();
    for (int n = 0; n < kRegisterCount; ++n) {
        // Rebuilds the request from the value to send and looks it up in the case, so a register
        // outside the list must keep its old value. For units, register 12 with 1 gives M1SE12001
        // and is found.
        const bool written = !refused && std::find(c.writes.begin(), c.writes.end(),
                                                   WriteRegisterRequest(n, source[n])) != c.writes.end();
        // Only a value the instrument took counts as the instrument's.
        EXPECT_EQ(window->TripSetup()[n], written ? source[n] : before[n]) << n;
        EXPECT_EQ(sim->parameter(n), written ? source[n] : instrumentBefore[n]) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SendTest, ::testing::Combine(::testing::ValuesIn(kSendCases), ::testing::Bool()),
                         [](const auto& info) {
                             // The names become part of the test names, such as UnitsRefused, and
                             // so must be unique and made of letters and digits.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Refused" : "Taken");
                         });

TEST_F(SendingTest, FactoryDefaultsChangeTheInstrumentButNotMemory)
{
    window->LblSpeedUnitClick();  // memory: km/h -> MPH
    // Register 12 holds both units: MPH alone makes it 16, Miles alone 1. Sending it gives the
    // otherwise factory-set instrument one difference for the factory send to undo.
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
    // The drawing shows memory, not the factory values just sent.
    EXPECT_EQ(plotter.drawings, std::vector<SetupRecord>{window->MemorySetup()});
}

// The range is checked before the first write. Checking register by register would let valid bytes
// through and leave the instrument with a mixed constant.
TEST_F(SendingTest, AValueOutsideAByteSendsNothingOfItsRange)
{
    // 700000: main part 70000, high byte 273, which no register takes; its
    // low byte 112 alone would leave the instrument at 8800.
    EnterCalibration("700000");
    ASSERT_EQ(window->MemorySetup()[0], 273);
    dialogs.shown.clear();
    sim->clearReceived();
    observed->calls.clear();

    Trigger("MnuSendCalDist");

    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Failed to set calibration constant"});
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(observed->calls.empty()) << observed->Lines().front();
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(InstrumentSetup(), FactoryDefaults());
    EXPECT_EQ(window->TripSetup(), FactoryDefaults());
    // Unlike after a refused write, no write was tried here, so the marker stays untouched.
    EXPECT_EQ(Caption("LblTripChanged"), "LblTripChanged");
    EXPECT_EQ(Caption("LblMemChanged"), "Changed");
    EXPECT_FALSE(Shown("LblWait"));

    // The whole setup is refused as well, its other groups included.
    window->LblDistUnitClick();
    dialogs.shown.clear();
    // Register 12 now differs too and its value fits a byte, yet the 273 in register 0 holds back
    // the whole send.
    Trigger("MnuCompleteSetup");
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Failed to set Hexor"});
    EXPECT_TRUE(Writes().empty());
}

TEST_F(SendingTest, AFailedWriteIsWrittenAgainByTheNextSendWhichReportsItsOwnOutcome)
{
    window->LblDistUnitClick();  // memory: Meter -> Miles
    dialogs.shown.clear();
    observed->answer = [](const TripCall& call) -> std::optional<std::string> {
        if (call.method == "Send") return "False";
        return std::nullopt;
    };
    Trigger("MnuUnits");
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Failed to set units for distance/speed"});
    // The window keeps the old value after a refusal. Had it noted the 1, the next send would find
    // no difference and write nothing.
    EXPECT_EQ(window->TripSetup()[12], 0);
    EXPECT_EQ(Caption("LblFailToCommunicate"), "FailToCommunicate");
    EXPECT_EQ(Caption("LblMemChanged"), "Changed");

    // The instrument takes writes again: the same send repairs it, and
    // reports success although a write failed before in this run.
    observed->answer = nullptr;
    dialogs.shown.clear();
    Trigger("MnuUnits");
    // The recording needs no clearing in between, as the refused tries were answered before they
    // reached the simulator.
    EXPECT_EQ(Writes(), std::vector<std::string>{"M1SE12001"});
    EXPECT_EQ(sim->parameter(12), 1);
    EXPECT_EQ(window->TripSetup()[12], 1);
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Units for distance/speed has been set"});
    EXPECT_EQ(Caption("LblMemChanged"), "Stored");
    // The failure marker stays from the first send: a later success changes the message but does
    // not take the marker back.
    EXPECT_EQ(Caption("LblFailToCommunicate"), "FailToCommunicate");
}

TEST_F(SendingTest, WriteRegisterTriesTwiceAndMarksTheOutcome)
{
    int refusals = 1;
    observed->before = [&](const TripCall& call) {
        // Runs as each write starts. The first sees 1 and meets a silent instrument, the second
        // sees 0 and meets one that answers.
        if (call.method == "Send") sim->setFault(refusals-- > 0 ? hexorsim::Fault::Silent : hexorsim::Fault::None);
    };
    EXPECT_TRUE(window->WriteRegister(12, 21));
    const auto lines = observed->Lines();
    // The space at the end belongs to the line: a Send is listed with its value after the request,
    // and a register write has none.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Send M1SE12021 "), 2);
    EXPECT_EQ(sim->parameter(12), 21);
    EXPECT_EQ(Caption("LblTripChanged"), "Changed");
    // A first try that fails is not marked as a failure when the second succeeds.
    EXPECT_EQ(Caption("LblFailToCommunicate"), "LblFailToCommunicate");
}

TEST_F(SendingTest, ClockAlreadyInTimeGetsOnlyTheKeyCommands)
{
    Trigger("SetTime");
    // One look at the clock finds it in time, so no time is sent; the two keys are pressed and
    // released regardless.
    EXPECT_EQ(observed->Lines(), (std::vector<std::string>{"Get .Hour..1", "Send B3 PRESS", "Send B3 RELEASE",
                                                           "Send B2 PRESS", "Send B2 RELEASE"}));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(plotter.drawings.size(), 2U);
    EXPECT_EQ(sim->registerValue('H'), "12.00.00");
    EXPECT_EQ(Caption("LblTripChanged"), "LblTripChanged");
    EXPECT_TRUE(window->findChild<QTimer*>(QStringLiteral("TimerFuel"))->isActive());
}

TEST_F(SendingTest, ClockOutIsSetFromThePcClock)
{
    pcClock = {9, 5, 7};
    Trigger("SetTime");
    const auto lines = observed->Lines();
    // The least possible: the first look, the time sent, one read-back and the four key commands.
    // The number of read-backs is left open.
    ASSERT_GE(lines.size(), 7U);
    EXPECT_EQ(lines[0], "Get .Hour..1");
    // Hour, minute and second are sent as two digits each, so 9, 5, 7 becomes 090507.
    EXPECT_EQ(lines[1], "Send .Hour..1 090507");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"Send B3 PRESS", "Send B3 RELEASE", "Send B2 PRESS", "Send B2 RELEASE"}));
    // The last digit of the seconds is left out, so a clock that has gone on from 07 to 09 still
    // matches.
    EXPECT_EQ(sim->registerValue('H').substr(0, 7), "09.05.0");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SendingTest, ClockThatNeverTakesTheTimeIsGivenUpAfterFiveAttempts)
{
    // The instrument refuses an hour of 25, so its clock never reads back.
    pcClock = {25, 0, 0};
    Trigger("SetTime");
    const auto lines = observed->Lines();
    // Counts the writes alone, because the reads between the attempts are not part of the rule.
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

// Cancel (the status bar's button, Esc) ends a send or a clock setting
// after the write under way.
class CallingOffTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // With this setup in the instrument the factory send has 25 registers to write, enough to
        // be cut short.
        StartInstrument(kStoredSetup);
        CreateWindow();
        // Queued before the timer handler runs, since that asks these questions for a setup unlike
        // the factory one.
        dialogs.confirms = {false, false, false};  // serial port, time calibration, units
        window->TmrStartTimer();
        ASSERT_TRUE(window->TripSetupRead());
        dialogs.shown.clear();
        observed->calls.clear();
    }
    // Clicks Cancel as the first call of `method` with `reg` starts.
    void CancelAtFirst(const std::string& method, const std::string& reg)
    {
        // The hook runs inside the send's own call, so the click lands while that write is under
        // way. It outlives this function and therefore copies its arguments. The register is
        // matched by its beginning: "M1SE" fits a write to whichever register comes first.
        observed->before = [this, method, reg](const TripCall& call) {
            if (call.method != method || call.reg.rfind(reg, 0) != 0 || cancelled) return;
            cancelled = true;
            auto* cancel = Find<QPushButton>("BtnCancelSearch");
            // Read before the click, since the button is hidden again once the command has ended.
            cancelVisible = cancel->isVisible();
            cancel->click();
        };
    }
    int Calls(const std::string& method) const
    {
        return static_cast<int>(std::count_if(observed->calls.begin(), observed->calls.end(),
                                              [&](const TripCall& c) { return c.method == method; }));
    }
    // The newest entry of the workshop's record.
    HistoryEntry LastEntry() const
    {
        const std::vector<HistoryEntry> entries = History::Open(storeFolder, History::Mode::kRead).List({});
        // An empty record gives a default entry, so a test fails on its comparison instead of
        // reading past an empty list.
        return entries.empty() ? HistoryEntry{} : entries.front();
    }
    bool cancelled = false;
    bool cancelVisible = false;
};

TEST_F(CallingOffTest, CancelDuringASendOverASilentPortEndsItAndNamesWhatWasNotWritten)
{
    sim->setFault(hexorsim::Fault::Silent);
    CancelAtFirst("Send", "M1SE");
    const SetupRecord before = window->TripSetup();
    Trigger("MnuSetallDefaultFactorySettings");
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelVisible);
    // One write, not tried again, and nothing after it.
    EXPECT_EQ(Calls("Send"), 1);
    std::vector<int> differing;
    for (int n = 0; n < kRegisterCount; ++n) {
        if (window->DefaultSetup()[static_cast<std::size_t>(n)] != before[static_cast<std::size_t>(n)])
            differing.push_back(n);
    }
    ASSERT_GT(differing.size(), 2U);
    // The write under way heard nothing: sent, perhaps written.
    const std::vector<int> left(differing.begin() + 1, differing.end());
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Failed to set defaults\n\nCalled off. Not confirmed, so "
                                                      "perhaps written: register " +
                                                      std::to_string(differing.front()) + ". Not written: registers " +
                                                      RegisterListText(left) + "."});
    const std::optional<SendOutcome>& outcome = window->LastSendOutcome();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->calledOff);
    EXPECT_TRUE(outcome->failed.empty());
    EXPECT_EQ(outcome->notConfirmed, std::vector<int>{differing.front()});
    EXPECT_EQ(outcome->notAttempted, left);
    // The record: nothing was taken, the whole send was called off.
    const HistoryEntry entry = LastEntry();
    EXPECT_EQ(entry.outcome, Outcome::kCalledOff);
    EXPECT_EQ(entry.failedRegisters, left);
    EXPECT_EQ(entry.unconfirmedRegisters, std::vector<int>{differing.front()});
    // Counted as failed; the registers left keep what the program knew.
    EXPECT_EQ(Caption("LblFailToCommunicate"), "FailToCommunicate");
    EXPECT_NE(Caption("LblMemChanged"), "Stored");
    EXPECT_EQ(window->TripSetup(), before);
    EXPECT_FALSE(Shown("LblWait"));
    EXPECT_FALSE(Find<QPushButton>("BtnCancelSearch")->isVisible());
    EXPECT_FALSE(window->CanCallOff());
}

// The instrument answers here, so the write during which Cancel is clicked is completed and counts
// as taken. The send is a failure all the same, because its other registers were not written.
TEST_F(CallingOffTest, ASendCalledOffAfterAWriteTheInstrumentTookCountsAsFailed)
{
    CancelAtFirst("Send", "M1SE");
    Trigger("MnuSetallDefaultFactorySettings");
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(Calls("Send"), 1);
    const std::optional<SendOutcome>& outcome = window->LastSendOutcome();
    ASSERT_TRUE(outcome.has_value());
    ASSERT_EQ(outcome->written.size(), 1U);
    EXPECT_TRUE(outcome->failed.empty());
    // The value taken before the end is known to the window, so a repeated send would not write it
    // again.
    EXPECT_EQ(window->TripSetup()[static_cast<std::size_t>(outcome->written.front())],
              window->DefaultSetup()[static_cast<std::size_t>(outcome->written.front())]);
    EXPECT_EQ(Caption("LblFailToCommunicate"), "FailToCommunicate");
    EXPECT_EQ(Caption("LblTripChanged"), "Changed");
    EXPECT_NE(Caption("LblMemChanged"), "Stored");
    ASSERT_EQ(dialogs.Texts("Message").size(), 1U);
    // The beginning is enough; the text goes on with the registers not written.
    EXPECT_TRUE(dialogs.Texts("Message").front().startsWith(QStringLiteral("Failed to set defaults\n\nCalled off.")));
    // Part of the send was taken: the record says it was interrupted.
    EXPECT_EQ(LastEntry().outcome, Outcome::kInterrupted);
}

TEST_F(CallingOffTest, CancelDuringAClockSettingEndsItAfterTheWriteUnderWay)
{
    pcClock = {9, 5, 7};
    CancelAtFirst("Send", ".Hour..1");
    Trigger("SetTime");
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(cancelVisible);
    // The clock write under way ends; no read-back, no key presses.
    EXPECT_EQ(observed->Lines(), (std::vector<std::string>{"Get .Hour..1", "Send .Hour..1 090507"}));
    EXPECT_EQ(dialogs.Log(),
              std::vector<std::string>{"Message: Failed to set time\n\nCalled off. The clock may not show the PC's time."});
    EXPECT_TRUE(window->findChild<QTimer*>(QStringLiteral("TimerFuel"))->isActive());
    const HistoryEntry entry = LastEntry();
    EXPECT_EQ(entry.request, "Set time");
    // The time had already been sent when the setting ended, so the record cannot say that nothing
    // was done.
    EXPECT_EQ(entry.outcome, Outcome::kInterrupted);
    // The next clock setting runs in full.
    observed->calls.clear();
    dialogs.shown.clear();
    Trigger("SetTime");
    // Ending with the last key shows that the earlier Cancel does not carry over. The hook is
    // still in place but clicks once per test.
    EXPECT_EQ(observed->calls.back().reg, "B2");
    EXPECT_TRUE(dialogs.shown.empty());
}

using SetTimeWithoutContactTest = WindowTest;

// Built on the plain window fixture, because SendingTest would already have started an instrument.
// The start-up reading is not run either, so the look at the clock is the first call recorded.
TEST_F(SetTimeWithoutContactTest, StopsAtOnceWithTheNoContactMessage)
{
    NoInstrument();
    CreateWindow();
    Trigger("SetTime");
    // One look at the clock, which finds no instrument; no writes and no
    // key presses, each of which would search again.
    EXPECT_EQ(observed->Lines(), std::vector<std::string>{"Get .Hour..1"});
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: No contact with Hexor. The clock was not set."});
}

}  // namespace
}  // namespace diag::test
