// The setups and what is known of them: when the instrument's counts as
// known after readings and sends, the warnings derived from memory, the
// checks a fleet reference settles, and memory taking what was written.

#include "setups_model.h"

#include <gtest/gtest.h>

namespace diag {
namespace {

using Clock = SetupsModel::Clock;

// Defaults, memory and the instrument's setup start out equal, so a test changes only the
// registers it is about. Filling Trip() does not make the setup known; that takes NoteRead() or a
// sufficient send.
SetupsModel Factory()
{
    SetupsModel model;
    model.SetDefaults(FactoryDefaults());
    model.Memory() = FactoryDefaults();
    model.Trip() = FactoryDefaults();
    return model;
}

SendOutcome Sent(std::vector<int> written, bool failed)
{
    SendOutcome outcome;
    outcome.written = std::move(written);
    // One entry is enough to mark the send as failed; the rows do not depend on which register it
    // names.
    if (failed) outcome.failed = {31};
    return outcome;
}

TEST(SetupsModelTest, ASendMakesTheInstrumentsSetupKnownOnlyWhereItCan)
{
    struct Case {
        const char* what;
        bool read;  // read before the send
        bool everyRegister;
        RegisterRange range;
        SendOutcome outcome;
        bool knownAfter;
        bool sentAfter;
        bool everyRegisterAfter;
    };
    // A setup that was known stays known after a send. An unknown one becomes known only when
    // every register was sent, over the whole setup and without a failure; the last three rows
    // drop or keep one of these conditions at a time.
    const Case cases[] = {
        {"read, then a group sent", true, false, reg::kUnitsRange, Sent({12}, false), true, true, false},
        {"read, a send that wrote nothing", true, false, reg::kUnitsRange, Sent({}, false), true, false, false},
        {"never read: what was skipped is unknown", false, false, reg::kWholeSetup, Sent({0, 1}, false), false, false, false},
        {"every register, a whole send", false, true, reg::kWholeSetup, Sent({0, 1}, false), true, true, false},
        {"every register, a whole send that failed", false, true, reg::kWholeSetup, Sent({0}, true), false, false, true},
        {"every register, one group only", false, true, reg::kUnitsRange, Sent({12}, false), false, false, true},
    };
    for (const Case& c : cases) {
        SetupsModel model = Factory();
        // A reading clears the every-register flag, so it has to come before the flag is set. No
        // row uses both now, but one that did would depend on this order.
        if (c.read) model.NoteRead(Clock::time_point{});
        model.SetSendEveryRegister(c.everyRegister);
        // An hour after the reading, so that the time check below can tell the send's time from
        // the reading's.
        const Clock::time_point at = Clock::time_point{} + std::chrono::hours(1);
        model.NoteSent(c.outcome, c.range, at);
        EXPECT_EQ(model.KnownTrip().has_value(), c.knownAfter) << c.what;
        EXPECT_EQ(model.TripSent(), c.sentAfter) << c.what;
        // The flag survives a failed or partial send, so the next send still writes every register
        // instead of comparing with a setup nobody knows.
        EXPECT_EQ(model.SendEveryRegister(), c.everyRegisterAfter) << c.what;
        if (c.sentAfter) EXPECT_EQ(model.TripKnownAt(), at) << c.what;
    }
}

TEST(SetupsModelTest, AReadingMakesItKnownAndAnotherInstrumentForgetsIt)
{
    SetupsModel model = Factory();
    EXPECT_FALSE(model.KnownTrip().has_value());
    // Raised first so that the reading can be seen to lower it.
    model.SetSendEveryRegister(true);
    model.NoteRead(Clock::time_point{});
    EXPECT_FALSE(model.SendEveryRegister());
    EXPECT_EQ(model.KnownTrip(), FactoryDefaults());
    model.ForgetInstrument();
    EXPECT_FALSE(model.KnownTrip().has_value());
    EXPECT_FALSE(model.TripSent());
}

TEST(SetupsModelTest, TheWarningsFollowMemory)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> memory;
        std::vector<SetupCheckId> warnings;
    };
    const Case cases[] = {
        {"factory", {}, {}},
        {"serial port 71", {{10, 71}}, {SetupCheckId::SerialPort}},
        {"time and units", {{11, 5}, {12, 1}}, {SetupCheckId::TimeCalibration, SetupCheckId::Units}},
        {"fuel and basic setup (no warning of its own)", {{27, 64}, {8, 1}}, {SetupCheckId::FuelCalibration}},
    };
    for (const Case& c : cases) {
        SetupsModel model = Factory();
        // Each pair is a register number and the value put over the factory one.
        for (const auto& [n, v] : c.memory) model.Memory()[static_cast<std::size_t>(n)] = v;
        // Whole lists are compared, so an extra warning or another order fails too. Register 8 is
        // changed in the last row and must add nothing.
        EXPECT_EQ(model.Warnings(), c.warnings) << c.what;
    }
}

// The result refers to an element of what SetupChecks() returns, so that list has to outlive the
// call. An unknown id throws, which fails the test that asked.
const SetupCheck& Check(SetupCheckId id)
{
    for (const SetupCheck& check : SetupChecks()) {
        if (check.id == id) return check;
    }
    throw std::logic_error("no such check");
}

TEST(SetupsModelTest, AFleetReferenceSettlesTheChecksHeldAsInIt)
{
    SetupRecord fleet = FactoryDefaults();
    fleet[11] = 130;
    SetupsModel model = Factory();
    model.Memory()[11] = 130;
    EXPECT_FALSE(model.AsInFleetReference(Check(SetupCheckId::TimeCalibration))) << "no reference";
    model.SetFleetReference("van.s_u", fleet);
    EXPECT_TRUE(model.AsInFleetReference(Check(SetupCheckId::TimeCalibration)));
    // The two answers are independent: 130 matches the reference, yet the warning still goes by
    // the defaults.
    EXPECT_TRUE(model.Warns(Check(SetupCheckId::TimeCalibration))) << "not the default all the same";
    // The match follows memory as it is now, not as it was when the reference was set: 120 against
    // 130 ends it.
    model.Memory()[11] = 120;
    EXPECT_FALSE(model.AsInFleetReference(Check(SetupCheckId::TimeCalibration)));
    // A reference that cannot be read settles nothing; none clears it.
    model.SetFleetReference("van.s_u", std::nullopt);
    EXPECT_EQ(model.FleetReferenceFile(), "van.s_u");
    EXPECT_FALSE(model.FleetReference().has_value());
    model.SetFleetReference("", fleet);
    EXPECT_FALSE(model.FleetReference().has_value());
}

TEST(SetupsModelTest, MemoryTakesWhatTheInstrumentTook)
{
    SetupsModel model = Factory();
    SetupRecord fleet = FactoryDefaults();
    fleet[11] = 3;
    fleet[12] = 1;
    model.Memory()[0] = 4;  // an edit the command did not touch
    model.Trip()[11] = 3;   // taken; register 12 was not
    // Memory takes a register only where the instrument holds the reference's value. Register 11
    // is 3 in both and is taken; register 12 is 0 against 1 and is left; register 0 is 3 in both,
    // so the edit to 4 is overwritten.
    model.TakeWhereTripHolds(fleet);
    EXPECT_EQ(model.Memory()[11], 3);
    EXPECT_EQ(model.Memory()[12], 0);
    EXPECT_EQ(model.Memory()[0], 3) << "the instrument holds the reference's register 0";
    model.Trip()[12] = 1;
    // Copies the range straight from the instrument's setup, with no reference to agree with.
    model.TakeFromTrip(reg::kUnitsRange);
    EXPECT_EQ(model.Memory()[12], 1);
}

}  // namespace
}  // namespace diag
