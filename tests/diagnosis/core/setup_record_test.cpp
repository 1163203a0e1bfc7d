/*
 * Pins down how the 32 registers of a set-up record are read, judged, edited and put into words.
 * Expected numbers are written out, and most records are the factory defaults with a few registers
 * changed by With, so a failure points at the register concerned. The calibration value links
 * several parts: it is set from text, spread over registers 0 to 6, read back, and then decides
 * the speed limit message. Register 12 holds two unit codes, and the speed code in it also chooses
 * the unit of that message.
 */
#include "setup_record.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "text_helpers.h"

namespace diag {
namespace {

using testing_support::With;

TEST(FactoryDefaultsTest, HoldTheRegisterTable)
{
    // Written out by hand so that an accidental change of the table fails here; the other tests
    // build on these values.
    const SetupRecord expected = {3, 232, 3, 232, 3, 232, 0, 129, 129, 129, 70,
                                  0, 0, 0, 100, 5, 1, 144, 0, 0, 0, 0,
                                  0, 0, 64, 64, 64, 128, 64, 192, 63, 255};
    EXPECT_EQ(FactoryDefaults(), expected);
}

TEST(FactoryDefaultsTest, PassEveryCheckAndGiveTenThousand)
{
    const SetupRecord d = FactoryDefaults();
    // Registers 0 and 1 give 3 x 256 + 232 = 1000; register 6 adds the last digit 0, hence 1000 x
    // 10 + 0.
    EXPECT_EQ(CalibrationValue(d), 10000);
    EXPECT_TRUE(BasicSetupsAtDefault(d, d));
    EXPECT_TRUE(CalibrationConsistent(d));
    EXPECT_TRUE(FuelCalibrationValid(d));
    EXPECT_TRUE(SerialPortAtDefault(d, d));
    EXPECT_TRUE(TimeCalibrationAtDefault(d, d));
    EXPECT_TRUE(UnitsAtDefault(d, d));
    EXPECT_FALSE(SpeedLimitOf(d).installationInvalid);
    EXPECT_EQ(InvalidInstallationMessage(d), "");
}

// A record and the verdict of six checks on it. The flags stand in the order in which the test
// calls the checks, so the rows below must keep that order.
struct CheckCase {
    const char* what;
    SetupRecord record;
    bool basic, calibration, fuel, serial, time, units;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

class ChecksTest : public testing::TestWithParam<CheckCase> {};

TEST_P(ChecksTest, JudgeTheRecord)
{
    const CheckCase& c = GetParam();
    const SetupRecord d = FactoryDefaults();
    EXPECT_EQ(BasicSetupsAtDefault(c.record, d), c.basic);
    EXPECT_EQ(CalibrationConsistent(c.record), c.calibration);
    EXPECT_EQ(FuelCalibrationValid(c.record), c.fuel);
    EXPECT_EQ(SerialPortAtDefault(c.record, d), c.serial);
    EXPECT_EQ(TimeCalibrationAtDefault(c.record, d), c.time);
    EXPECT_EQ(UnitsAtDefault(c.record, d), c.units);
}

// Register 6 holds the last digit in both halves: 85 is 0x55 and agrees, 5 is 0x05 and does not.
// The pairs in registers 0 to 5 must be equal. The fuel readings in registers 23, 25, 27, 29 and
// 31 are 0, 64, 128, 192, 255 by default and must rise or fall strictly; 200 in register 27 is
// followed by 192 and breaks that. A record of zeros has a consistent calibration, but its fuel
// readings do not move and its register 10 is not 70.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChecksTest,
    testing::Values(
        CheckCase{"register 15 is not compared", With({{15, 6}}), true, true, true, true, true, true},
        CheckCase{"register 8 read as 1", With({{8, 1}}), false, true, true, true, true, true},
        CheckCase{"register 13 changed", With({{13, 1}}), false, true, true, true, true, true},
        CheckCase{"register 14 changed", With({{14, 99}}), false, true, true, true, true, true},
        CheckCase{"digit 5 in both halves", With({{6, 85}}), true, true, true, true, true, true},
        CheckCase{"digit in one half only", With({{6, 5}}), true, false, true, true, true, true},
        CheckCase{"third high byte differs", With({{4, 4}}), true, false, true, true, true, true},
        CheckCase{"second low byte differs", With({{3, 231}}), true, false, true, true, true, true},
        CheckCase{"readings decreasing",
                  With({{23, 255}, {25, 192}, {27, 128}, {29, 64}, {31, 0}}), true, true, true,
                  true, true, true},
        CheckCase{"equal neighbouring readings", With({{25, 64}, {27, 64}}), true, true, false,
                  true, true, true},
        CheckCase{"readings not monotonic", With({{27, 200}}), true, true, false, true, true,
                  true},
        CheckCase{"a zero step", With({{26, 0}}), true, true, false, true, true, true},
        CheckCase{"first volume may be zero or anything", With({{22, 0}}), true, true, true, true,
                  true, true},
        CheckCase{"serial port 71", With({{10, 71}}), true, true, true, false, true, true},
        CheckCase{"time constant set", With({{11, 128}}), true, true, true, true, false, true},
        CheckCase{"units 21", With({{12, 21}}), true, true, true, true, true, false},
        CheckCase{"all zeros", SetupRecord{}, false, true, false, false, true, true}),
    [](const testing::TestParamInfo<CheckCase>& info) {
        std::string name = info.param.what;
        // GoogleTest takes just letters, digits and underscores in these names, so the spaces of
        // the labels are replaced. Two labels must not become equal by this. The cast is needed
        // because isalnum is undefined for negative char values.
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST(CalibrationTest, ValueFromRegisters)
{
    // 4 x 256 + 210 = 1234, and 85 is the digit 5 in both halves: 1234 x 10 + 5.
    EXPECT_EQ(CalibrationValue(With({{0, 4}, {1, 210}, {6, 85}})), 12345);
    // Edits may leave high bytes far above 255; the value must not overflow.
    EXPECT_EQ(CalibrationValue(With({{0, 8388607}, {1, 255}, {6, 153}})),
              (8388607LL * 256 + 255) * 10 + 9);
}

// A text and the registers it must give: the same high and low byte three times over, and register
// 6 with the last digit doubled.
struct CalibrationTextCase {
    const char* text;
    std::int32_t high, low, r6;
};

TEST(CalibrationTest, SetFromTextFillsAllSevenRegisters)
{
    // The text is split before its last digit. "12345" gives 1234 = 4 x 256 + 210 and 5 x 17 = 85.
    // "655360" gives 65536, whose high part 256 no longer fits a byte and is stored all the same.
    // In " 42" the rest is " 4", and its leading blank is accepted.
    const CalibrationTextCase cases[] = {
        {"10000", 3, 232, 0},
        {"12345", 4, 210, 85},
        {"100001", 39, 16, 17},
        {"655359", 255, 255, 153},
        {"655360", 256, 0, 0},  // carried unchanged, a send will fail later
        {" 42", 0, 4, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetupRecord s{};
        SetCalibrationFromText(s, c.text);
        for (int r : {0, 2, 4}) EXPECT_EQ(s[static_cast<std::size_t>(r)], c.high);
        for (int r : {1, 3, 5}) EXPECT_EQ(s[static_cast<std::size_t>(r)], c.low);
        EXPECT_EQ(s[6], c.r6);
        EXPECT_EQ(CalibrationValue(s), std::stoll(c.text));
    }
}

// Register 6 is written first, from the last character; then the rest is converted. "7" therefore
// leaves 7 x 17 = 119 behind although the empty rest fails, while "123x" fails at its last
// character and changes nothing. Callers cannot count on an unchanged record after the error.
TEST(CalibrationTest, LastDigitIsStoredBeforeTheRestFails)
{
    struct Case {
        const char* text;
        std::int32_t r6;
        const char* message;
    };
    const Case cases[] = {
        {"7", 119, "'' is not a valid integer value"},
        {"12x5", 85, "'12x' is not a valid integer value"},
        {"123x", 0, "'x' is not a valid integer value"},  // R6 untouched: 0 from the defaults
        {"", 0, "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetupRecord s = FactoryDefaults();
        try {
            SetCalibrationFromText(s, c.text);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(s[6], c.r6);
        // Registers 0 to 5 are written after the rest has been converted, so in all four cases
        // they still hold the defaults.
        for (int r = 0; r < 6; ++r) EXPECT_EQ(s[static_cast<std::size_t>(r)], FactoryDefaults()[static_cast<std::size_t>(r)]);
    }
}

TEST(TimeConstantTest, EncodesBothWays)
{
    // Up to 127 a stored value stands for itself; above that it means 127 minus the stored value,
    // so 130 gives -3 and 254 gives -127.
    const std::pair<std::int32_t, std::int32_t> storedToValue[] = {
        {0, 0}, {127, 127}, {128, -1}, {130, -3}, {254, -127}};
    for (const auto& [stored, value] : storedToValue) {
        EXPECT_EQ(TimeConstantFromStored(stored), value) << stored;
        EXPECT_EQ(TimeConstantToStored(value), stored) << value;
    }
    // 128 and -1 share one stored value.
    EXPECT_EQ(TimeConstantToStored(128), 128);
    EXPECT_EQ(TimeConstantFromStored(TimeConstantToStored(128)), -1);
}

// Both ends belong to the range: -127 and 128 pass, and their outer neighbours do not.
TEST(TimeConstantTest, AcceptedRange)
{
    for (std::int64_t v : {-127, 0, 128}) EXPECT_TRUE(TimeConstantInRange(v)) << v;
    for (std::int64_t v : {-128, 129}) EXPECT_FALSE(TimeConstantInRange(v)) << v;
}

TEST(UnitsTest, CodesAndLabels)
{
    struct Case {
        std::int32_t r12;
        const char* distance;
        const char* speed;
    };
    // The code for distance is the remainder by 16 and that for speed the quotient: 21 is 1 x 16 +
    // 5, Miles/Feet and MPH. Codes from 6 up have no unit. For -1 division towards zero gives a
    // quotient of 0, hence km/h, with a remainder of -1, which is no valid distance; a shift and a
    // mask would give other codes.
    const Case cases[] = {
        {0, "Unit for distance:  Meter", "Unit for speed:  km/h"},
        {21, "Unit for distance:  Miles/Feet", "Unit for speed:  MPH"},
        {6, "  No valid unit for distance!!  ", "Unit for speed:  km/h"},
        {96, "Unit for distance:  Meter", "  No valid unit for speed!!  "},
        {0x42, "Unit for distance:  Miles/Yards", "Unit for speed:  Knots"},
        {0x33, "Unit for distance:  Feet", "Unit for speed:  Feet/min"},
        {0x54, "Unit for distance:  Nautical miles", "Unit for speed:  m/sec"},
        {0x21, "Unit for distance:  Miles", "Unit for speed:  m/min"},
        {-1, "  No valid unit for distance!!  ", "Unit for speed:  km/h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r12);
        EXPECT_EQ(DistanceUnitLabel(DistanceUnitCode(c.r12)), c.distance);
        EXPECT_EQ(SpeedUnitLabel(SpeedUnitCode(c.r12)), c.speed);
    }
}

TEST(UnitsTest, ClickingStepsOneCode)
{
    // Six clicks on the distance label from Meter come back to Meter, the
    // speed code staying as it is.
    std::int32_t r12 = 16 * 3;
    for (int expected : {1, 2, 3, 4, 5, 0}) {
        r12 = WithNextDistanceUnit(r12);
        EXPECT_EQ(DistanceUnitCode(r12), expected);
        EXPECT_EQ(SpeedUnitCode(r12), 3);
    }
    // Just code 5 goes back to 0; others gain one. 15 + 1 = 16 reads as distance code 0 with speed
    // code 1.
    EXPECT_EQ(WithNextDistanceUnit(15), 16);  // invalid 15 carries into the speed code
    // Distance code 2 with speed code 0; a step in speed adds 16 and must leave the 2 alone, also
    // when it wraps from 5 to 0.
    r12 = 2;
    for (int expected : {1, 2, 3, 4, 5, 0}) {
        r12 = WithNextSpeedUnit(r12);
        EXPECT_EQ(SpeedUnitCode(r12), expected);
        EXPECT_EQ(DistanceUnitCode(r12), 2);
    }
    EXPECT_EQ(WithNextSpeedUnit(6 * 16), 7 * 16);  // an invalid code never returns to 0
}

TEST(LabelsTest, CalibrationAndTime)
{
    EXPECT_EQ(CalibrationValueLabel(FactoryDefaults()), "Calibration value:   10000");
    // The label shows the register as stored: 128 here, not the -1 that TimeConstantFromStored
    // makes of it.
    EXPECT_EQ(TimeCalibrationLabel(With({{11, 128}})), "Time calibration constant:   128 (s/24 hrs)");
}

TEST(SpeedLimitTest, FigureAndUnit)
{
    struct Case {
        std::int64_t n;  // calibration value
        std::int32_t r12;
        bool invalid;
        std::int64_t figure;
        // nullptr leaves the message unchecked; an empty text demands that there is none.
        const char* message;
    };
    // Up to 100000 the installation counts as valid. Above that the figures follow 24000000 / n in
    // km/h, so 200000 gives 120, and for MPH this is divided by 1.6, giving 75. Speed code 1 alone
    // among those listed gives MPH; 0x30 and 0x40, set to other units, are told in km/h.
    const Case cases[] = {
        {100000, 0, false, 0, ""},
        {100001, 0, true, 240,
         "Tripmeter installation is invalid. Unit will not work properly at speeds over 240 km/h"},
        {100001, 16, true, 150,
         "Tripmeter installation is invalid. Unit will not work properly at speeds over 150 MPH"},
        {100001, 0x30, true, 240,
         "Tripmeter installation is invalid. Unit will not work properly at speeds over 240 km/h"},
        {200000, 0, true, 120, nullptr},
        {200000, 16, true, 75, nullptr},
        {150000, 16, true, 100, nullptr},
        {150000, 0x40, true, 160,
         "Tripmeter installation is invalid. Unit will not work properly at speeds over 160 km/h"},
        {192000, 0, true, 125, nullptr},
        // Halves go to the even neighbour.
        {1920000, 0, true, 12, nullptr},   // 12.5
        {240000, 16, true, 62, nullptr},   // 100 / 1.6 = 62.5
        {640000, 0, true, 38, nullptr},    // 37.5 -> 38 (even)
        {1500000, 16, true, 10, nullptr},  // 16 / 1.6 = 10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        SetupRecord s = FactoryDefaults();
        // Set through the text so that registers 0 to 6 agree; register 12 comes separately
        // because it is no part of the calibration.
        SetCalibrationFromText(s, std::to_string(c.n));
        s[12] = c.r12;
        const SpeedLimit limit = SpeedLimitOf(s);
        EXPECT_EQ(limit.installationInvalid, c.invalid);
        // For a valid installation the figure has no expected value, so the 0 in the first row is
        // never compared.
        if (c.invalid) {
            EXPECT_EQ(limit.figure, c.figure);
        }
        if (c.message != nullptr) {
            EXPECT_EQ(InvalidInstallationMessage(s), c.message);
        }
    }
}

}  // namespace
}  // namespace diag
