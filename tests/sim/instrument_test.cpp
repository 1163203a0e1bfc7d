// The instrument's behaviour over time, with the time given by the test.
#include "instrument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace hexorsim {
namespace {

using namespace std::chrono_literals;
using Clock = Instrument::Clock;

// Builds a request as if already parsed, for address 'A', so these tests need no framing or
// checksum.
Request Req(const std::string& command, const std::string& operands = {})
{
    return Request{'A', command, operands};
}

class InstrumentTest : public ::testing::Test {
protected:
    // Each call is given its time as an offset from t0, so no test sleeps. It must be declared
    // before the instrument, whose initialiser uses it.
    const Clock::time_point t0 = Clock::time_point{} + 1000s;
    // 12:00:00 at t0.
    Instrument instrument{Options{}, t0, 12 * 3600.0};

    // Returns the first answer, or "" when the request is not answered.
    std::string ask(const std::string& command, const std::string& operands, Clock::time_point at)
    {
        const auto answers = instrument.handle(Req(command, operands), at);
        return answers.empty() ? std::string() : answers.front();
    }
    // strtod() skips leading blanks and stops at the first character that is no part of a number,
    // so " 45.0 L" gives 45.
    double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
};

TEST_F(InstrumentTest, ClockRunsFromWhereItWasSetAndWrapsAtMidnight)
{
    EXPECT_EQ(instrument.registerValue('H', t0), "12.00.00");
    // 61.5 s after noon is 12:01:01.5, and the half second is cut off, not rounded up.
    EXPECT_EQ(instrument.registerValue('H', t0 + 61s + 500ms), "12.01.01");

    instrument.handle(Req("RVS", "H235958"), t0 + 10s);
    // The clock runs on from the time of the write: 23:59:58 plus 3 s passes midnight and gives
    // 00.00.01.
    EXPECT_EQ(instrument.registerValue('H', t0 + 10s), "23.59.58");
    EXPECT_EQ(instrument.registerValue('H', t0 + 13s), "00.00.01");
}

TEST_F(InstrumentTest, ClockRefusesWhatIsNotATimeOfDay)
{
    // In order: hour 24, minute 60, second 60, a digit too few, a digit too many, a sign and a
    // letter. The time given stays t0, so any change would come from the write.
    for (const char* bad : {"H240000", "H126000", "H120060", "H12345", "H1234567", "H-00005", "H12a456"}) {
        instrument.handle(Req("RVS", bad), t0);
        EXPECT_EQ(instrument.registerValue('H', t0), "12.00.00") << bad;
    }
}

TEST_F(InstrumentTest, ReadOnlySetupParameterKeepsItsValueWhenWritten)
{
    Options options;
    options.readOnlySetup = {10};
    Instrument refusing{options, t0, 12 * 3600.0};
    // The write of 71 is answered in the read form with the old value 70, which is how a client
    // can tell that it was not taken.
    const auto answer = refusing.handle(Req("M1S", "E10071"), t0);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer.front(), "M4AE10=070000000000");
    EXPECT_EQ(refusing.parameter('E', 10), 70);
    // The others are written as ever.
    refusing.handle(Req("M1S", "E11005"), t0);
    EXPECT_EQ(refusing.parameter('E', 11), 5);
}

TEST_F(InstrumentTest, FuelLevelChangesSlowly)
{
    const std::string start = instrument.registerValue('F', t0);
    EXPECT_EQ(start, " 45.0 L");
    const double later = number(instrument.registerValue('F', t0 + 100s));
    EXPECT_LT(later, 45.0);
    EXPECT_GT(later, 40.0);
}

TEST_F(InstrumentTest, DistanceGrowsWhileDrivingAndIsResetByItsKey)
{
    const double driven = number(instrument.registerValue('D', t0 + 600s));
    EXPECT_GT(driven, 5.0);  // ten minutes at 5 to 85 km/h
    EXPECT_LT(driven, 15.0);

    // The key comes at the same moment as the readings around it, so no distance is added between
    // them and both values can be compared exactly.
    instrument.handle(Req("KDC", "C1"), t0 + 600s);
    EXPECT_EQ(instrument.registerValue('D', t0 + 600s), "   0.0");
    EXPECT_EQ(number(instrument.registerValue('E', t0 + 600s)), driven);  // the other trip keeps going

    // The operand counts tenths: -5 becomes -0.5, padded on the left to six characters.
    instrument.handle(Req("RVS", "D-00005"), t0 + 600s);
    EXPECT_EQ(instrument.registerValue('D', t0 + 600s), "  -0.5");
}

TEST_F(InstrumentTest, DisplayKeysStepThroughTheModesAndReportThem)
{
    EXPECT_EQ(ask("RM?", "", t0), "RMA1");
    // The mode goes from 1 back to 4, then with two B2 keys on to 1 and 2. The three events below
    // are these steps in order.
    instrument.handle(Req("KDC", "B3"), t0);
    EXPECT_EQ(ask("RM?", "", t0), "RMA4");  // B3 steps back, wrapping
    instrument.handle(Req("KDC", "B2"), t0);
    instrument.handle(Req("KDC", "B2"), t0);
    EXPECT_EQ(ask("RM?", "", t0), "RMA2");
    // Taking the events also empties the list, as the second call shows.
    const auto events = instrument.takeEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"RMA4", "RMA1", "RMA2"}));
    EXPECT_TRUE(instrument.takeEvents().empty());
}

TEST_F(InstrumentTest, FrozenTextHoldsUntilTheInstrumentWritesTheRegister)
{
    // A text set from outside stands still while time passes. An accepted write to the register
    // ends that and the clock runs again.
    instrument.setRegisterValue('H', "n.a.");
    EXPECT_EQ(instrument.registerValue('H', t0 + 5s), "n.a.");
    instrument.handle(Req("RVS", "H010203"), t0 + 5s);
    EXPECT_EQ(instrument.registerValue('H', t0 + 5s), "01.02.03");

    instrument.setRegisterValue('F', "  12");
    instrument.handle(Req("RVS", "F000050"), t0);  // a sensor reading cannot be set
    EXPECT_EQ(instrument.registerValue('F', t0), "  12");
}

TEST_F(InstrumentTest, RegisterUpdatesFollowTheirIntervals)
{
    // The intervals count from this moment. Nothing is due at 100 ms, A and H are at 500 ms, and
    // taking them moves their next turn to 1 s, where D and E join them.
    instrument.scheduleUpdates(t0);
    EXPECT_TRUE(instrument.takeDueUpdates(t0 + 100ms).empty());
    // Speed and clock have 0.5 s, distances 1 s, fuel 2 s, calibration 5 s.
    const auto first = instrument.takeDueUpdates(t0 + 500ms);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].substr(0, 4), "RVAA");
    EXPECT_EQ(first[1], "RVAH12.00.00");
    EXPECT_EQ(*instrument.nextUpdate(), t0 + 1000ms);
    EXPECT_EQ(instrument.takeDueUpdates(t0 + 1s).size(), 4u);  // A, D, E, H
}

}  // namespace
}  // namespace hexorsim
