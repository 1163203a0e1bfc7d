// Reading the instrument's setup at start-up and on command: checks,
// resets, questions, labels, the no-contact paths and the clock check.

#include "window_fixture.h"

#include <ostream>

#include <QTest>
#include <QTimer>

namespace diag::test {
namespace {

using Regs = std::vector<std::pair<int, int>>;

// Puts each entry on its own indented line and begins with a line break, so the dialog log reads
// as a block below the failure message. An empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

// The timer is looked up by its object name and used without a null check, so the window must
// already exist when FuelTimerOn is called.
class ReadingTest : public WindowTest {
protected:
    bool FuelTimerOn() const { return window->findChild<QTimer*>(QStringLiteral("TimerFuel"))->isActive(); }
};

// Tests walk this whole list rather than naming the labels they expect, so a status label that
// appears without cause fails as well.
const char* const kStatusLabels[] = {"LblChangeSerialPort", "LblChangeUnits", "LblChangeClockCal",
                                     "LblChangeFuelCal"};

// Baseline for the other cases: with factory values the reading asks nothing, writes nothing and
// leaves instrument record, memory record and drawing alike.
TEST_F(ReadingTest, FactoryDefaultsAreShownWithoutQuestions)
{
    StartUp();
    EXPECT_TRUE(dialogs.shown.empty()) << Join(dialogs.Log());
    EXPECT_EQ(Caption("LblDistUnit"), "Unit for distance:  Meter");
    EXPECT_EQ(Caption("LblSpeedUnit"), "Unit for speed:  km/h");
    EXPECT_EQ(Caption("LblCalValue"), "Calibration value:   10000");
    EXPECT_EQ(Caption("LblCalTime"), "Time calibration constant:   0 (s/24 hrs)");
    const QString fuel = Caption("LblFuelLevel");
    ASSERT_TRUE(fuel.startsWith("Current fuel level: ")) << fuel.toStdString();
    // "Current fuel level: " is 20 characters long, so mid(20) leaves the level itself. The ASSERT
    // after it must stay ahead of at(0), which needs a non-empty string.
    const QString level = fuel.mid(20);
    ASSERT_FALSE(level.isEmpty());
    EXPECT_TRUE(level.at(0).isDigit()) << fuel.toStdString();
    for (const char* name : {"LblDistUnit", "LblSpeedUnit", "LblCalValue", "LblCalTime", "LblFuelLevel"}) {
        EXPECT_TRUE(Shown(name)) << name;
    }
    for (const char* name : kStatusLabels) EXPECT_FALSE(Shown(name)) << name;
    EXPECT_FALSE(Shown("LblWait"));
    for (const char* name : {"ReadSetupFromFile", "SaveSetupOnFile", "DeleteSetupFromFile"}) {
        EXPECT_TRUE(ActionEnabled(name)) << name;
    }
    EXPECT_TRUE(FuelTimerOn());
    const SetupRecord defaults = FactoryDefaults();
    EXPECT_EQ(window->TripSetup(), defaults);
    EXPECT_EQ(window->MemorySetup(), defaults);
    // Comparing with a one-element vector checks the count too: a second drawing during start-up
    // would fail here.
    EXPECT_EQ(plotter.drawings, std::vector<SetupRecord>{defaults});
    EXPECT_TRUE(Writes().empty());
    // Eight reads of four registers each cover registers 0 to 31; the fuel level and the clock
    // follow. The comparison is exact, so an added, missing or reordered call fails.
    EXPECT_EQ(observed->Lines(),
              (std::vector<std::string>{"Get M4?E0", "Get M4?E4", "Get M4?E8", "Get M4?E12", "Get M4?E16",
                                        "Get M4?E20", "Get M4?E24", "Get M4?E28", "Get ..FUEL.",
                                        "Get .Hour..1"}));
    // A caption equal to the label's own name means that no change has been marked. After a reset
    // LblTripChanged reads "Changed", as the case table below expects.
    EXPECT_EQ(Caption("LblTripChanged"), "LblTripChanged");
    EXPECT_EQ(Caption("LblMemChanged"), "LblMemChanged");
}

// One row of the start-up checks. The dialogs and the set of status labels are compared in full,
// but memoryAfter, instrumentAfter and labels check just the entries they list, so an empty list
// there checks nothing.
struct CheckCase {
    const char* name;
    Regs instrument;  // registers the instrument holds apart from the defaults
    // Replies to the Confirm questions in the order they come. The test wants the queue empty
    // afterwards, so give exactly one per expected question.
    std::deque<bool> answers;
    std::vector<std::string> dialogs;
    std::vector<std::string> statusShown;
    Regs memoryAfter;
    Regs instrumentAfter;
    std::vector<std::pair<const char*, const char*>> labels;
    // "Changed" in the rows where something is reset, and the label's own name where every
    // question is declined and the instrument is left as it was.
    const char* tripMarker;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct. It has to stay in the namespace of CheckCase.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// The calibration is held three times, in registers 0/1, 2/3 and 4/5, as high and low byte of a
// tenth of its value: 58 * 256 + 152 = 15000, shown as 150000. The default pair 3, 232 gives 1000,
// shown as 10000. All three pairs agree here, so this value is kept and not reset.
const Regs kCal150000 = {{0, 58}, {1, 152}, {2, 58}, {3, 152}, {4, 58}, {5, 152}};

// Entries are applied from front to back, so one in b overrides an entry for the same register in
// a. In SeveralChecksFail {4, 59} replaces {4, 58}, which makes the calibration pairs disagree.
Regs Plus(Regs a, const Regs& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In SeveralChecksFail the answers yes, no, yes, no turn register 27 from 64 to 128, keep 10 at
// 71, turn 11 from 5 to 0 and keep 12 at 16. The two declined checks are the ones whose status
// labels show. The calibration is back at 10000 by then, so the 100 MPH error of
// Calibration150000WithMph does not come although the unit is MPH.
const CheckCase kCheckCases[] = {
    {"Register8ReadAs1", {{8, 1}}, {}, {"Message: 1:st basic setup has been changed", "Message: 2:nd basic setup has been changed"}, {}, {{8, 129}}, {{8, 129}}, {}, "Changed"},
    {"Register7ReadAs1", {{7, 1}}, {}, {"Message: 1:st basic setup has been changed", "Message: 2:nd basic setup has been changed"}, {}, {{7, 129}}, {{7, 129}}, {}, "Changed"},
    {"Register9ReadAs128", {{9, 128}}, {}, {"Message: 1:st basic setup has been changed", "Message: 2:nd basic setup has been changed"}, {}, {{9, 129}}, {{9, 129}}, {}, "Changed"},
    {"InconsistentCalibration", {{4, 4}}, {}, {"Message: Calibration constant has been set to default"}, {}, {{4, 3}}, {{4, 3}}, {{"LblCalValue", "Calibration value:   10000"}}, "Changed"},
    {"Register0Differs", {{0, 4}}, {}, {"Message: Calibration constant has been set to default"}, {}, {{0, 3}}, {{0, 3}}, {{"LblCalValue", "Calibration value:   10000"}}, "Changed"},
    {"Register1Differs", {{1, 233}}, {}, {"Message: Calibration constant has been set to default"}, {}, {{1, 232}}, {{1, 232}}, {{"LblCalValue", "Calibration value:   10000"}}, "Changed"},
    {"Register5Differs", {{5, 231}}, {}, {"Message: Calibration constant has been set to default"}, {}, {{5, 232}}, {{5, 232}}, {{"LblCalValue", "Calibration value:   10000"}}, "Changed"},
    // Resets first, without questions; then one question per check in the
    // order fuel, serial port, time, units. A warning goes with the reset
    // that settles it.
    {"SeveralChecksFail", Plus(kCal150000, {{4, 59}, {13, 1}, {27, 64}, {10, 71}, {11, 5}, {12, 16}}), {true, false, true, false}, {"Message: 1:st basic setup has been changed", "Message: 2:nd basic setup has been changed", "Message: Calibration constant has been set to default", "Confirm: Fuel calibration invalid. Set to default?", "Message: Fuel calibration has been set to default", "Confirm: Serial port configuration not default. Set to default?", "Confirm: Time calibration not default. Set to default?", "Message: Time calibration has been set to default", "Confirm: Measuring units not default. Set to default?"}, {"LblChangeSerialPort", "LblChangeUnits"}, {{0, 3}, {4, 3}, {13, 0}, {27, 128}, {10, 71}, {11, 0}, {12, 16}}, {{0, 3}, {4, 3}, {13, 0}, {27, 128}, {10, 71}, {11, 0}, {12, 16}}, {{"LblCalValue", "Calibration value:   10000"}, {"LblSpeedUnit", "Unit for speed:  MPH"}}, "Changed"},
    {"InvalidFuelCurveDeclined", {{27, 64}}, {false}, {"Confirm: Fuel calibration invalid. Set to default?"}, {"LblChangeFuelCal"}, {{27, 64}}, {{27, 64}}, {}, "LblTripChanged"},
    {"InvalidFuelCurveAccepted", {{27, 64}}, {true}, {"Confirm: Fuel calibration invalid. Set to default?", "Message: Fuel calibration has been set to default"}, {}, {{27, 128}}, {{27, 128}}, {}, "Changed"},
    {"SerialPort71Declined", {{10, 71}}, {false}, {"Confirm: Serial port configuration not default. Set to default?"}, {"LblChangeSerialPort"}, {{10, 71}}, {{10, 71}}, {}, "LblTripChanged"},
    {"SerialPort71Accepted", {{10, 71}}, {true}, {"Confirm: Serial port configuration not default. Set to default?", "Message: Serial port configuration has been set to default"}, {}, {{10, 70}}, {{10, 70}}, {}, "Changed"},
    {"TimeCalibrationDeclined", {{11, 130}}, {false}, {"Confirm: Time calibration not default. Set to default?"}, {"LblChangeClockCal"}, {{11, 130}}, {{11, 130}}, {{"LblCalTime", "Time calibration constant:   130 (s/24 hrs)"}}, "LblTripChanged"},
    {"UnitsDeclined", {{12, 21}}, {false}, {"Confirm: Measuring units not default. Set to default?"}, {"LblChangeUnits"}, {{12, 21}}, {{12, 21}}, {{"LblDistUnit", "Unit for distance:  Miles/Feet"}, {"LblSpeedUnit", "Unit for speed:  MPH"}}, "LblTripChanged"},
    {"NoValidSpeedUnit", {{12, 96}}, {false}, {"Confirm: Measuring units not default. Set to default?"}, {"LblChangeUnits"}, {{12, 96}}, {{12, 96}}, {{"LblDistUnit", "Unit for distance:  Meter"}, {"LblSpeedUnit", "  No valid unit for speed!!  "}}, "LblTripChanged"},
    {"Calibration150000WithMph", Plus(kCal150000, {{12, 16}}), {false}, {"Confirm: Measuring units not default. Set to default?", "Error: Tripmeter installation is invalid. Unit will not work properly at speeds over 100 MPH"}, {"LblChangeUnits"}, {{0, 58}, {1, 152}}, {}, {{"LblCalValue", "Calibration value:   150000"}}, "LblTripChanged"},
    {"Calibration150000WithKnots", Plus(kCal150000, {{12, 64}}), {false}, {"Confirm: Measuring units not default. Set to default?", "Error: Tripmeter installation is invalid. Unit will not work properly at speeds over 160 km/h"}, {"LblChangeUnits"}, {}, {}, {{"LblSpeedUnit", "Unit for speed:  Knots"}}, "LblTripChanged"},
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the window fixture already has.
class CheckTest : public ReadingTest, public ::testing::WithParamInterface<CheckCase> {};

// Calls the start timer's handler directly instead of waiting for the timer. The whole reading,
// dialogs included, is over when it returns, so the results can be checked at once.
TEST_P(CheckTest, ChecksResetsAndAsksInOrder)
{
    const CheckCase& c = GetParam();
    std::array<int, 32> setup = hexorsim::FactorySetup();
    for (const auto& [n, v] : c.instrument) setup[static_cast<std::size_t>(n)] = v;
    StartInstrument(setup);
    CreateWindow();
    if (setup[7] != hexorsim::FactorySetup()[7]) {
        // The simulator's register 7 is its type code, which it keeps for
        // its identification: the block holding it is answered here.
        observed->answer = [setup](const TripCall& call) -> std::optional<std::string> {
            // An empty optional lets the call go on to the simulator, so just the block with
            // registers 4 to 7 is replaced.
            if (call.reg != "M4?E4") return std::nullopt;
            std::string reply;
            // The reply has the form of a block read: four values of three digits each, without
            // separators. For Register7ReadAs1 it begins with 003232 and ends with 001.
            for (int n = 4; n < 8; ++n) reply += ZeroPad(setup[static_cast<std::size_t>(n)], 3);
            return reply;
        };
    }
    // The answers have to be queued before the handler runs, because the questions are asked
    // inside that call.
    dialogs.confirms = c.answers;
    window->TmrStartTimer();

    EXPECT_EQ(dialogs.Log(), c.dialogs) << Join(dialogs.Log());
    // An answer left over means that an expected question was not asked.
    EXPECT_TRUE(dialogs.confirms.empty());
    for (const char* name : kStatusLabels) {
        // Labels missing from statusShown are expected to be hidden, so each of them is checked in
        // every case.
        const bool expected = std::find(c.statusShown.begin(), c.statusShown.end(), name) != c.statusShown.end();
        EXPECT_EQ(Shown(name), expected) << name;
    }
    for (const auto& [n, v] : c.memoryAfter) EXPECT_EQ(window->MemorySetup()[n], v) << "memory register " << n;
    for (const auto& [n, v] : c.instrumentAfter) EXPECT_EQ(sim->parameter(n), v) << "instrument register " << n;
    for (const auto& [label, text] : c.labels) EXPECT_EQ(Caption(label), text) << label;
    EXPECT_EQ(Caption("LblTripChanged"), c.tripMarker);
    // What was reset is the instrument's and memory's alike.
    EXPECT_EQ(window->TripSetup(), InstrumentSetup());
}

// The case name becomes part of the test name, so names in the table must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CheckTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the timer itself, which the other cases bypass by calling its handler: idle after
// construction, started by the first showing, and stopped for good once it has fired.
TEST_F(ReadingTest, StartTimerRunsFromTheFirstShowingOfTheWindow)
{
    StartInstrument();
    BuildWindow();
    auto* start = window->findChild<QTimer*>(QStringLiteral("TmrStart"));
    // Until the window opens, nothing may be read, however long its making
    // takes (a message box shown meanwhile lets timers run).
    EXPECT_FALSE(start->isActive());
    window->show();
    EXPECT_TRUE(start->isActive());
    EXPECT_EQ(start->interval(), 500);
    // The wait runs the event loop, so the condition can be tested while the window is still
    // inside a component call. Requiring InComponentCall to be false keeps the records from being
    // compared halfway.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plotter.drawings.empty() && !window->InComponentCall(); }, 10000));
    EXPECT_FALSE(start->isActive());
    EXPECT_EQ(plotter.drawings.front(), window->TripSetup());
    EXPECT_EQ(window->MemorySetup(), window->TripSetup());
    // Opening the window again reads nothing more.
    window->hide();
    window->show();
    EXPECT_FALSE(start->isActive());
}

// The level is changed behind the window's back, so the new text can come just from the running
// fuel timer. Two values in turn show that the polling goes on after the first change.
TEST_F(ReadingTest, TheFuelTimerShowsTheLevelAsItChanges)
{
    StartUp();
    ASSERT_TRUE(FuelTimerOn());
    for (const char* level : {" 33.3 L", "  7.5 L"}) {
        sim->setRegisterValue('F', level);
        // The instrument pads its text on the left and the label shows it trimmed: " 33.3 L"
        // becomes "Current fuel level: 33.3 L".
        const QString expected = QStringLiteral("Current fuel level: ") + QString::fromLatin1(level).trimmed();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Caption("LblFuelLevel") == expected; }, 30000))
            << Caption("LblFuelLevel").toStdString();
    }
    EXPECT_TRUE(Writes().empty());
}

// Registers 10 and 11 differ from the defaults but lie in the block that gets no answer. No
// question about them may come, because the checks must not run on a setup that was read in part.
TEST_F(ReadingTest, ThirdBlockWithoutAnswerKeepsMemoryAndAsks)
{
    StartInstrument(WithRegisters(hexorsim::FactorySetup(), {{10, 71}, {11, 5}}));
    CreateWindow();
    observed->before = [this](const TripCall& call) {
        // The hook runs before the call is passed on, so the blocks at 0 and 4 are answered and
        // the one at 8 is the first to meet silence.
        if (call.reg == "M4?E8") sim->setFault(hexorsim::Fault::Silent);
    };
    dialogs.confirms = {false};
    window->TmrStartTimer();

    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Confirm: No contact with Hexor.  Is Hexor connected?"});
    const SetupRecord defaults = FactoryDefaults();
    // Two blocks of four arrived, so registers 0 to 7 hold instrument values and the rest stay
    // zero.
    for (int n = 0; n < 8; ++n) EXPECT_EQ(window->TripSetup()[n], defaults[n]) << n;
    for (int n = 8; n < 32; ++n) EXPECT_EQ(window->TripSetup()[n], 0) << n;
    // The incomplete record must not reach memory, which is still as it was when the window was
    // made.
    EXPECT_EQ(window->MemorySetup(), SetupRecord{});
    EXPECT_EQ(Caption("LblWait"), " No contact with Hexor  ");
    EXPECT_TRUE(Shown("LblWait"));
    EXPECT_FALSE(FuelTimerOn());
    EXPECT_FALSE(ActionEnabled("ReadSetupFromFile"));
    EXPECT_EQ(Caption("LblDistUnit"), "Unit for distance: Unknown");
    EXPECT_EQ(Caption("LblFuelLevel"), "Current fuel level: Unknown");
    EXPECT_TRUE(plotter.drawings.empty());
    EXPECT_TRUE(Writes().empty());
}

// Answering yes makes the window write registers 7, 8 and 9 although nothing replies. These writes
// mark nothing as changed and leave the memory record empty.
TEST_F(ReadingTest, NoInstrumentAnsweredYesWritesTheFirstBasicSetupBlindly)
{
    NoInstrument();
    CreateWindow();
    std::vector<std::string> writes;
    observed->before = [&](const TripCall& call) {
        // The caption is taken at the moment of each call, as the countdown text is replaced later
        // and could not be checked afterwards. It begins with a space, hence " at" without one.
        if (call.method == "Send") writes.push_back(call.reg + " at" + Caption("LblWait").toStdString());
    };
    dialogs.confirms = {true};
    window->TmrStartTimer();

    // M1SE7129 is register 7 with the value 129. Each write is sent twice, and the remaining time
    // drops by 20 seconds per register: 60, 40, 20.
    EXPECT_EQ(writes, (std::vector<std::string>{
                          "M1SE7129 at Wait. . . 60 sec  ", "M1SE7129 at Wait. . . 60 sec  ",
                          "M1SE8129 at Wait. . 40 sec  ", "M1SE8129 at Wait. . 40 sec  ",
                          "M1SE9129 at Wait. 20 sec  ", "M1SE9129 at Wait. 20 sec  "}));
    EXPECT_EQ(dialogs.Log(), (std::vector<std::string>{"Confirm: No contact with Hexor.  Is Hexor connected?",
                                                       "Message: Press BREAK on tripmeter. Then restart program"}));
    EXPECT_EQ(Caption("LblWait"), " No contact with Hexor  ");
    EXPECT_EQ(Caption("LblFailToCommunicate"), "FailToCommunicate");
    EXPECT_EQ(Caption("LblTripChanged"), "LblTripChanged");
    EXPECT_FALSE(FuelTimerOn());
    EXPECT_EQ(window->MemorySetup(), SetupRecord{});
}

// The first reading leaves the serial port label showing. The instrument is then altered so that
// this check passes and the units check fails, which tells labels renewed by the second reading
// from stale ones.
TEST_F(ReadingTest, ReadingAgainHidesStatusLabelsAndDrawsTheInstrumentsSetup)
{
    StartInstrument(WithRegisters(hexorsim::FactorySetup(), {{10, 71}}));
    dialogs.confirms = {false};
    StartUp();
    ASSERT_TRUE(Shown("LblChangeSerialPort"));
    sim->setParameter(10, 70);
    sim->setParameter(12, 1);
    // Calls and drawings of the start-up reading are dropped, since the checks below are about the
    // second reading alone. The clock read at start-up would otherwise fail the loop over the
    // lines.
    observed->calls.clear();
    plotter.drawings.clear();
    dialogs.confirms = {false};

    Trigger("ReadSetupFromHexor");

    EXPECT_EQ(dialogs.Log().back(), "Confirm: Measuring units not default. Set to default?");
    EXPECT_FALSE(Shown("LblChangeSerialPort"));
    EXPECT_TRUE(Shown("LblChangeUnits"));
    EXPECT_EQ(Caption("LblDistUnit"), "Unit for distance:  Miles");
    EXPECT_EQ(window->MemorySetup()[12], 1);
    EXPECT_EQ(plotter.drawings, std::vector<SetupRecord>{window->TripSetup()});
    for (const auto& line : observed->Lines()) EXPECT_NE(line, "Get .Hour..1") << "no clock check";

    // Without an answer the labels keep their texts and the drawing still
    // comes, from the setup last read.
    sim->setFault(hexorsim::Fault::Silent);
    plotter.drawings.clear();
    dialogs.confirms = {false};
    Trigger("ReadSetupFromHexor");
    EXPECT_EQ(Caption("LblWait"), " No contact with Hexor  ");
    // Differs from a failed reading at start-up, where the same label says Unknown: here an
    // earlier reading has already filled it.
    EXPECT_EQ(Caption("LblDistUnit"), "Unit for distance:  Miles");
    EXPECT_EQ(plotter.drawings.size(), 1U);
}

struct ClockCase {
    const char* name;
    const char* instrument;  // the instrument's clock text
    TimeOfDay pc;
    bool asked;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

// The limit lies between 1 and 2: a difference of one either way passes, 120002 - 120000 = 2 asks.
// In the last two rows the clocks are really one second apart, yet the question comes because the
// digits jump at the minute and the hour.
const ClockCase kClockCases[] = {
    {"Equal", "12.00.00", {12, 0, 0}, false},
    {"OneSecondAhead", "12.00.00", {12, 0, 1}, false},
    {"OneSecondBehind", "12.00.01", {12, 0, 0}, false},
    {"TwoSecondsAhead", "12.00.00", {12, 0, 2}, true},
    // Compared as six-digit numbers: 120100 - 120059 = 41, 120000 - 115959 = 4041.
    {"AcrossAMinute", "12.01.00", {12, 0, 59}, true},
    {"AcrossAnHour", "12.00.00", {11, 59, 59}, true},
};

class ClockCheckTest : public ReadingTest, public ::testing::WithParamInterface<ClockCase> {};

// Both clocks are set before StartUp, which makes the comparison. An answer is queued just for the
// cases that ask, and it is no, so no case may send anything to the instrument.
TEST_P(ClockCheckTest, AsksOnlyWhenTheClockIsOut)
{
    const ClockCase& c = GetParam();
    StartInstrument();
    sim->setRegisterValue('H', c.instrument);
    pcClock = c.pc;
    if (c.asked) dialogs.confirms = {false};
    StartUp();
    EXPECT_EQ(dialogs.Texts("Confirm").size(), c.asked ? 1U : 0U);
    if (c.asked) {
        EXPECT_EQ(dialogs.Texts("Confirm").front(), "Time is out. Set time?");
    }
    // rfind with position 0 can match just at the start of the line, so this is a prefix test for
    // Send.
    for (const auto& line : observed->Lines()) EXPECT_NE(line.rfind("Send", 0), 0U) << line;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockCheckTest, ::testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadingTest, ClockOutAnsweredYesSetsTheInstrumentsClock)
{
    StartInstrument();
    pcClock = {8, 0, 0};
    dialogs.confirms = {true};
    StartUp();
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Confirm: Time is out. Set time?"});
    // The last digit of the seconds is left out, so 08.00.00 to 08.00.09 all pass and time that
    // goes by during the setting does no harm.
    EXPECT_EQ(sim->registerValue('H').substr(0, 7), "08.00.0");
    const auto lines = observed->Lines();
    // Guards the iterator arithmetic below: end() - 4 is valid only with at least four lines.
    ASSERT_GE(lines.size(), 4U);
    // Just the end of the sequence is fixed: B3 and then B2, each pressed and released before the
    // next. The calls before it are left open.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"Send B3 PRESS", "Send B3 RELEASE", "Send B2 PRESS", "Send B2 RELEASE"}));
    EXPECT_TRUE(FuelTimerOn());
}

}  // namespace
}  // namespace diag::test
