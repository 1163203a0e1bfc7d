// Editing the setup in memory by clicking the value labels.

#include "window_fixture.h"

#include <ostream>

#include <QCoreApplication>
#include <QMouseEvent>

namespace diag::test {
namespace {

// Fixture for edits that stay in the window's memory. A test starts from a completed reading with
// known registers, clicks a label or calls its click handler, and then looks at MemorySetup(), the
// captions, the dialogs, the drawings and the writes to the instrument. Input boxes are answered
// from lists filled beforehand, so the answers must be queued before the click that asks for them.
class EditingTest : public WindowTest {
protected:
    // Start-up against an instrument whose register 11 and 12 hold the
    // given values (the questions about them declined).
    void StartWith(int r11, int r12)
    {
        StartInstrument(WithRegisters(hexorsim::FactorySetup(), {{11, r11}, {12, r12}}));
        // A reading asks about register 11 and about register 12 when they are not 0. One "no" is
        // queued for each such question, so the given values survive the start-up.
        if (r11 != 0) dialogs.confirms.push_back(false);
        if (r12 != 0) dialogs.confirms.push_back(false);
        StartUp();
        // An answer left over means that a question expected above was not asked, and it would go
        // to a later question of the test.
        ASSERT_TRUE(dialogs.confirms.empty());
        // From here on the logs hold only what the test itself causes, so tests can compare them
        // whole.
        dialogs.shown.clear();
        plotter.drawings.clear();
        sim->clearReceived();
    }
};

// One label clicked through its full round of units, with the label that must not follow it.
struct CycleCase {
    const char* name;
    const char* label;
    std::vector<const char*> texts;  // the label after each click
    const char* other;               // the other unit label, unchanged
    const char* otherText;
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

// Register 12 holds both units: the distance code in the low four bits and the speed code above
// them. A distance click therefore adds 1 and a speed click 16, until the sixth click brings the
// code from 5 back to 0, the unit shown at the start.
const CycleCase kCycleCases[] = {
    {"Distance", "LblDistUnit", {"Unit for distance:  Miles", "Unit for distance:  Miles/Yards", "Unit for distance:  Feet", "Unit for distance:  Nautical miles", "Unit for distance:  Miles/Feet", "Unit for distance:  Meter"}, "LblSpeedUnit", "Unit for speed:  km/h"},
    {"Speed", "LblSpeedUnit", {"Unit for speed:  MPH", "Unit for speed:  m/min", "Unit for speed:  Feet/min", "Unit for speed:  Knots", "Unit for speed:  m/sec", "Unit for speed:  km/h"}, "LblDistUnit", "Unit for distance:  Meter"},
};

class CycleTest : public EditingTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CycleTest, EachClickStepsToTheNextUnitAndBack)
{
    const CycleCase& c = GetParam();
    StartWith(0, 0);
    auto* label = Find<QLabel>(c.label);
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        // A real click: press and release inside the label.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // The button that caused the event is the left one, but the set of buttons still held is
        // empty after a release.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so the captions can be checked without running the event
        // loop.
        QCoreApplication::sendEvent(label, &press);
        QCoreApplication::sendEvent(label, &release);
        EXPECT_EQ(Caption(c.label), c.texts[i]) << "click " << i + 1;
        EXPECT_EQ(Caption(c.other), c.otherText) << "click " << i + 1;
        // The units are marked as differing from the instrument after clicks 1 to 5. The sixth
        // makes register 12 equal to the instrument's 0 again, and the mark goes.
        EXPECT_EQ(Shown("LblChangeUnits"), i + 1 < c.texts.size()) << "click " << i + 1;
    }
    // Unlike the units mark, this one stays after the value has come back to where it began.
    EXPECT_EQ(Caption("LblMemChanged"), "Changed");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(plotter.drawings.empty());
    EXPECT_TRUE(Writes().empty());
    // TripSetup() is the setup as read from the instrument; the clicks changed only the copy in
    // memory.
    EXPECT_EQ(window->TripSetup()[12], 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CycleTest, ::testing::ValuesIn(kCycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `r12` is the whole register before the click and `after` the whole register behind it, so a
// change to the unit that was not clicked shows up too.
struct InvalidCodeCase {
    const char* name;
    int r12;
    bool distance;  // which label is clicked
    int after;
};

void PrintTo(const InvalidCodeCase& c, std::ostream* os) { *os << c.name; }

// 5 + 16 is distance code 5 with speed code 1: the distance wraps to 0 and the speed stays, giving
// 16. 96 is speed code 6, and one step of 16 gives 112. 80 + 2 is speed code 5 with distance code
// 2: the speed wraps to 0, leaving 2.
const InvalidCodeCase kInvalidCodeCases[] = {
    // Distance code 15 steps to 0 and carries into the speed code.
    {"DistanceCode15", 15, true, 16},
    {"DistanceCode5", 5 + 16, true, 16},
    // A speed code of 6 or more only grows.
    {"SpeedCode6", 96, false, 112},
    {"SpeedCode5", 80 + 2, false, 2},
};

class InvalidCodeTest : public EditingTest, public ::testing::WithParamInterface<InvalidCodeCase> {};

TEST_P(InvalidCodeTest, StepsAsTheRegisterArithmeticGives)
{
    const InvalidCodeCase& c = GetParam();
    StartWith(0, c.r12);
    if (c.distance) {
        window->LblDistUnitClick();
    } else {
        window->LblSpeedUnitClick();
    }
    EXPECT_EQ(window->MemorySetup()[12], c.after);
    // The expected texts are made from the expected register, so both labels must follow the
    // arithmetic also for codes outside 0 to 5.
    EXPECT_EQ(Caption("LblDistUnit"), QString::fromStdString(DistanceUnitLabel(DistanceUnitCode(c.after))));
    EXPECT_EQ(Caption("LblSpeedUnit"), QString::fromStdString(SpeedUnitLabel(SpeedUnitCode(c.after))));
}

INSTANTIATE_TEST_SUITE_P(Cases, InvalidCodeTest, ::testing::ValuesIn(kInvalidCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `entry` is the text typed into the input box, or nullopt for Cancel. `marked` and `refreshed`
// are kept apart because Cancel refreshes the display without marking a change.
struct CalibrationCase {
    const char* name;
    std::optional<QString> entry;
    const char* failure;  // "" for none
    const char* label;
    std::array<int, 7> registers;  // 0..6 afterwards
    bool marked;
    bool refreshed;
};

void PrintTo(const CalibrationCase& c, std::ostream* os) { *os << c.name; }

// The value without its last digit is stored three times as a high and a low byte: 12345 gives
// 1234 = 4 * 256 + 210. The last digit goes into both halves of register 6: 5 gives 5 * 16 + 5 =
// 85, and 7 gives 119. The start value 10000 is 3 * 256 + 232 = 1000 with last digit 0.
const CalibrationCase kCalibrationCases[] = {
    {"Value12345", QStringLiteral("12345"), "", "Calibration value:   12345", {4, 210, 4, 210, 4, 210, 85}, true, true},
    // The last digit is stored before the rest fails to convert.
    {"SingleDigit", QStringLiteral("7"), "'' is not a valid integer value", "Calibration value:   10000", {3, 232, 3, 232, 3, 232, 119}, false, false},
    {"LetterBeforeLastDigit", QStringLiteral("12a5"), "'12a' is not a valid integer value", "Calibration value:   10000", {3, 232, 3, 232, 3, 232, 85}, false, false},
    {"Empty", QStringLiteral(""), "'' is not a valid integer value", "Calibration value:   10000", {3, 232, 3, 232, 3, 232, 0}, false, false},
    {"Cancelled", std::nullopt, "", "Calibration value:   10000", {3, 232, 3, 232, 3, 232, 0}, false, true},
};

class CalibrationTest : public EditingTest, public ::testing::WithParamInterface<CalibrationCase> {};

TEST_P(CalibrationTest, EntersTheCalibrationValue)
{
    const CalibrationCase& c = GetParam();
    StartWith(0, 0);
    dialogs.inputs.push_back(c.entry);
    window->LblCalValueClick();

    ASSERT_EQ(dialogs.inputRequests.size(), 1U);
    EXPECT_EQ(dialogs.inputRequests[0].caption, "New calibration value");
    EXPECT_EQ(dialogs.inputRequests[0].prompt, "Enter calibration value: ");
    EXPECT_EQ(dialogs.inputRequests[0].initial, "10000");
    for (int n = 0; n < 7; ++n) EXPECT_EQ(window->MemorySetup()[n], c.registers[n]) << n;
    EXPECT_EQ(dialogs.Texts("Failure"),
              std::string(c.failure).empty() ? std::vector<QString>{} : std::vector<QString>{c.failure});
    // An unmarked label still has its own name as its text, so that name stands for "not changed".
    EXPECT_EQ(Caption("LblMemChanged"), c.marked ? "Changed" : "LblMemChanged");
    EXPECT_EQ(plotter.drawings.size(), c.refreshed ? 1U : 0U);
    EXPECT_EQ(Caption("LblCalValue"), c.label);
    EXPECT_TRUE(Writes().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CalibrationTest, ::testing::ValuesIn(kCalibrationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `changed` means that the entry was accepted, not that the number is a different one: entering -3
// over -3 counts as a change.
struct TimeCase {
    const char* name;
    std::optional<QString> entry;
    const char* report;  // dialog shown after the input box, "" for none
    int stored;          // register 11 afterwards
    bool changed;
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

// Values from 0 to 128 are stored as they are, and a negative one as 127 plus its size: -3 gives
// 130 and -127 gives 254. A refused entry leaves the 130 that StartWith put there.
const TimeCase kTimeCases[] = {
    {"Cancelled", std::nullopt, "", 130, false},
    {"UnchangedMinus3", QStringLiteral("-3"), "", 130, true},
    {"LowestLimit", QStringLiteral("-127"), "", 254, true},
    {"HighestLimit", QStringLiteral("128"), "", 128, true},
    {"Zero", QStringLiteral(" 0"), "", 0, true},
    {"AboveLimit", QStringLiteral("129"), "Message: Value must be min -127 and max 128", 130, false},
    {"BelowLimit", QStringLiteral("-128"), "Message: Value must be min -127 and max 128", 130, false},
    {"NotANumber", QStringLiteral("x"), "Failure: 'x' is not a valid integer value", 130, false},
};

class TimeConstantTest : public EditingTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeConstantTest, EntersTheTimeCalibrationConstant)
{
    const TimeCase& c = GetParam();
    StartWith(130, 0);
    dialogs.inputs.push_back(c.entry);
    window->LblCalTimeClick();

    ASSERT_EQ(dialogs.inputRequests.size(), 1U);
    EXPECT_EQ(dialogs.inputRequests[0].caption, "New time calibration constant");
    EXPECT_EQ(dialogs.inputRequests[0].prompt, "Enter time calibration constant (s/24 hrs): ");
    EXPECT_EQ(dialogs.inputRequests[0].initial, "-3");
    EXPECT_EQ(window->MemorySetup()[11], c.stored);
    // The log is compared whole and in order: the input box first, then the report if there is
    // one, and nothing after it.
    std::vector<std::string> expected{"Input: Enter time calibration constant (s/24 hrs): "};
    if (std::string(c.report).size() > 0) expected.push_back(c.report);
    EXPECT_EQ(dialogs.Log(), expected);
    EXPECT_EQ(Caption("LblMemChanged"), c.changed ? "Changed" : "LblMemChanged");
    EXPECT_EQ(plotter.drawings.size(), c.changed ? 1U : 0U);
    // The label shows the register as stored, 130, while the input box above offers the same value
    // as -3.
    EXPECT_EQ(Caption("LblCalTime"),
              QStringLiteral("Time calibration constant:   %1 (s/24 hrs)").arg(c.changed ? c.stored : 130));
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeConstantTest, ::testing::ValuesIn(kTimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 128 and -1 share one stored value, since 127 + 1 is 128 as well, and reading it back gives the
// negative one.
TEST_F(EditingTest, TimeConstant128OpensAgainAsMinus1)
{
    StartWith(0, 0);
    // The first box is answered with 128; the second is cancelled, as only its initial text
    // matters.
    dialogs.inputs = {QStringLiteral("128"), std::nullopt};
    window->LblCalTimeClick();
    window->LblCalTimeClick();
    ASSERT_EQ(dialogs.inputRequests.size(), 2U);
    EXPECT_EQ(dialogs.inputRequests[0].initial, "0");
    EXPECT_EQ(dialogs.inputRequests[1].initial, "-1");
}

TEST_F(EditingTest, ClickBeforeAnyReadingSendsTheBasicSetups)
{
    StartInstrument();
    // TmrStartTimer is not called, so the window has read nothing from the instrument when the
    // label is clicked.
    CreateWindow();
    window->LblDistUnitClick();
    EXPECT_EQ(dialogs.Log(), (std::vector<std::string>{"Message: 1:st basic setup has been changed",
                                                       "Message: 2:nd basic setup has been changed"}));
    // A write is "M1SE", the register number and the value in three digits: M1SE7129 puts 129 into
    // register 7 and M1SE15005 puts 5 into register 15.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"M1SE7129", "M1SE8129", "M1SE9129", "M1SE14100", "M1SE15005"}));
    EXPECT_EQ(window->MemorySetup()[12], 1);
    EXPECT_EQ(Caption("LblDistUnit"), "Unit for distance:  Miles");
    EXPECT_TRUE(Shown("LblChangeFuelCal"));
    EXPECT_TRUE(Shown("LblChangeSerialPort"));
}

}  // namespace
}  // namespace diag::test
