// Texts of the workshop's record: vehicle names that are text only, shown
// escaped where older files hold other characters; clock times as
// HH:MM:SS; filter dates that exist.
#include <gtest/gtest.h>

#include <string>

#include "clock_text.h"
#include "history.h"
#include "vehicle_name.h"

namespace diag {
namespace {

// Checks small text functions against tables of literal inputs. Each row of refused names goes
// through the vehicle check, the fleet check and the escaping. Accepted names take the same three
// calls and must give no problem text and come back unchanged. Clock times and dates are plain
// loops over literals, and no state passes from one test to another.
struct RefusedName {
    const char* name;
    // A std::string because one row holds a zero byte, where a C string would end.
    std::string text;
    const char* said;     // the character named in the message
    const char* escaped;  // as text output shows it
};

class RefusedVehicleNameTest : public ::testing::TestWithParam<RefusedName> {};

TEST_P(RefusedVehicleNameTest, NamesTheCharacterAndIsShownEscaped)
{
    const std::string problem = VehicleNameProblem(GetParam().text);
    EXPECT_NE(problem.find(GetParam().said), std::string::npos) << problem;
    EXPECT_EQ(EscapedVehicleName(GetParam().text), GetParam().escaped);
    // A fleet's name is refused by the same rule, and says whose name it is.
    const std::string fleet = FleetNameProblem(GetParam().text);
    EXPECT_NE(fleet.find(GetParam().said), std::string::npos) << fleet;
    EXPECT_NE(fleet.find("a fleet's name"), std::string::npos) << fleet;
    EXPECT_NE(problem.find("a vehicle's name"), std::string::npos) << problem;
}

// The Nul row splits its literal because \0 followed by 12 would be read as the octal escape \012,
// a line feed. The length 6 counts V, A, N, the zero byte, 1 and 2; without it the string would
// stop after VAN.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedVehicleNameTest,
    ::testing::Values(RefusedName{"LineFeed", "VAN\n12", "U+000A (line feed)", "VAN\\x0A12"},
                      RefusedName{"Tab", "VAN\t12", "U+0009 (tab)", "VAN\\x0912"},
                      RefusedName{"CarriageReturn", "VAN\r12", "U+000D", "VAN\\x0D12"},
                      RefusedName{"Nul", std::string("VAN\0"
                                                     "12",
                                                     6),
                                  "U+0000", "VAN\\x0012"},
                      RefusedName{"EscapeSequence", "\x1b[2JVAN", "U+001B (escape)", "\\x1B[2JVAN"},
                      RefusedName{"Delete", "VAN\x7f", "U+007F", "VAN\\x7F"},
                      RefusedName{"C1NextLine", "VAN\xc2\x85", "U+0085", "VAN\\u0085"},
                      RefusedName{"C1Last", "VAN\xc2\x9f", "U+009F", "VAN\\u009F"},
                      RefusedName{"RightToLeftOverride", "gnp.exe\xe2\x80\xae VAN", "U+202E (right-to-left override)",
                                  "gnp.exe\\u202E VAN"},
                      RefusedName{"LeftToRightEmbedding", "\xe2\x80\xaaVAN", "U+202A", "\\u202AVAN"},
                      RefusedName{"LeftToRightIsolate", "\xe2\x81\xa6VAN", "U+2066", "\\u2066VAN"},
                      RefusedName{"PopDirectionalIsolate", "VAN\xe2\x81\xa9", "U+2069", "VAN\\u2069"}),
    [](const ::testing::TestParamInfo<RefusedName>& info) { return info.param.name; });

// The no-break space row is split before B because B is a hex digit and would be taken into the
// escape \xa0. The empty name is accepted too.
TEST(VehicleNameTest, TextIsTakenAsItIs)
{
    // Letters of any script, signs, and the neighbours of the refused
    // ranges (U+00A0, U+2029, U+202F, U+2065, U+206A).
    for (const std::string name : {"VAN 12", "Müller-Transporte Ø 7", "Фургон 3", "バン", "A\xc2\xa0"
                                                                                          "B",
                                   "\xe2\x80\xa9", "\xe2\x80\xaf", "\xe2\x81\xa5", "\xe2\x81\xaa", ""}) {
        EXPECT_EQ(VehicleNameProblem(name), "") << name;
        EXPECT_EQ(FleetNameProblem(name), "") << name;
        EXPECT_EQ(EscapedVehicleName(name), name);
    }
}

TEST(ClockTimeTextTest, EveryClockTimeShowsAsHoursMinutesSeconds)
{
    EXPECT_EQ(ClockTimeText("204718"), "20:47:18");
    EXPECT_EQ(ClockTimeText("08.00.01"), "08:00:01");
    EXPECT_EQ(ClockTimeText("08:00:01"), "08:00:01");
    // Text in no known form comes back untouched: five or seven digits, mixed separators as in
    // 08.00:01, or letters where digits belong.
    for (const std::string other : {"n.a.", "", "2047", "20471", "2047189", "08.00:01", "ab.cd.ef"}) {
        EXPECT_EQ(ClockTimeText(other), other);
    }
}

TEST(HistoryTimeTest, DaysThatTheMonthLacksAreNoDates)
{
    // 2026 is not divisible by 4, and 1900 is a century not divisible by 400, so neither has a 29
    // February. The last row shows that a time after the date does not bypass the day check.
    for (const std::string date : {"2026-02-30", "2026-02-29", "2026-04-31", "2026-06-31", "2026-09-31",
                                   "2026-11-31", "1900-02-29", "2026-02-29T10:00Z"}) {
        EXPECT_FALSE(ParseHistoryTime(date)) << date;
    }
    // 2000 is divisible by 400 and so keeps its leap day; the other rows are last days of their
    // months, which a limit set one too low would refuse.
    for (const std::string date : {"2024-02-29", "2000-02-29", "2026-01-31", "2026-12-31", "2026-04-30"}) {
        EXPECT_TRUE(ParseHistoryTime(date)) << date;
    }
}

}  // namespace
}  // namespace diag
