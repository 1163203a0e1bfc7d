// The send as the window shows it: call-off only while one runs, the
// register under way, and the lines of a lost send's message.

#include "send_model.h"

#include <gtest/gtest.h>

namespace diag {
namespace {

// Each row takes the steps its flags name on a model of its own, so a request left by one row
// cannot reach the next. The state is checked twice, while the send would run and again after
// End().
TEST(SendModelTest, ACallOffCountsOnlyWhileASendRuns)
{
    struct Case {
        const char* what;
        bool begin;
        bool callOff;
        bool nestedBegin;
        bool requested;  // after the steps
    };
    const Case cases[] = {
        {"asked while none runs", false, true, false, false},
        {"asked while one runs", true, true, false, true},
        {"not asked", true, false, false, false},
        {"asked, then a nested begin keeps it", true, true, true, true},
    };
    for (const Case& c : cases) {
        SendModel model;
        if (c.begin) EXPECT_TRUE(model.Begin()) << c.what;
        if (c.callOff) model.CallOff();
        // The refused Begin() must leave the running send's request alone: the fourth row still
        // expects it to be set afterwards.
        if (c.nestedBegin) EXPECT_FALSE(model.Begin()) << c.what;
        EXPECT_EQ(model.CallOffRequested(), c.requested) << c.what;
        // Compared with begin and not with callOff: having asked once does not take away the
        // chance to ask while the send runs.
        EXPECT_EQ(model.CanCallOff(), c.begin) << c.what;
        // Called for the row that never began as well, so End() without a send has to leave the
        // same idle state.
        model.End();
        EXPECT_FALSE(model.CallOffRequested()) << c.what << ": forgotten at the end";
        EXPECT_FALSE(model.CanCallOff()) << c.what;
    }
}

TEST(SendModelTest, TheRegisterUnderWayIsCountedFromOne)
{
    SendModel model;
    EXPECT_FALSE(model.UnderWay().has_value());
    // The position goes in counted from zero and comes out counted from one: 2 of 14 is shown as
    // number 3 of 14.
    model.Starting({7, 129, 1}, 2, 14);
    ASSERT_TRUE(model.UnderWay().has_value());
    EXPECT_EQ(model.UnderWay()->reg, 7);
    EXPECT_EQ(model.UnderWay()->number, 3U);
    EXPECT_EQ(model.UnderWay()->count, 14U);
    model.StopShowingProgress();
    EXPECT_FALSE(model.UnderWay().has_value());
}

TEST(SendModelTest, OnlyALostSendHasLinesOfItsLoss)
{
    const auto outcome = [](bool lost, bool calledOff) {
        SendOutcome o;
        o.contactLost = lost;
        o.calledOff = calledOff;
        // Set for all the outcomes built here, even those not marked lost. LostLines() therefore
        // has to go by contactLost and calledOff, not by how the run ended.
        o.run.end = WriteEnd::ContactLost;
        // The message names this register in two digits, so 3 becomes E03.
        o.run.lostAt = 3;
        o.run.registers = {{{2, 0, 1}, RegisterOutcome::Written}, {{3, 0, 1}, RegisterOutcome::NotConfirmed}};
        return o;
    };
    SendModel model;
    EXPECT_TRUE(model.LostLines().empty());
    model.Ended(outcome(false, false));
    EXPECT_TRUE(model.LostLines().empty());
    model.Ended(outcome(true, true));
    EXPECT_TRUE(model.LostLines().empty()) << "called off: told as called off";
    // Each Ended() replaces the outcome before it, so the lines appear although the previous
    // outcome gave none.
    model.Ended(outcome(true, false));
    ASSERT_FALSE(model.LostLines().empty());
    EXPECT_EQ(MessageText(model.LostLines().front()), "Contact with Hexor lost at E03.");
}

}  // namespace
}  // namespace diag

namespace diag {
namespace {

TEST(SendModelTest, ThePlanWritesWhatDiffersOrEveryRegisterWhenTheInstrumentIsUnknown)
{
    SetupRecord trip = FactoryDefaults();
    SetupRecord values = trip;
    values[12] = 16;
    EXPECT_EQ(SendPlan(values, trip, reg::kWholeSetup, false).size(), 1U);
    EXPECT_EQ(SendPlan(values, trip, reg::kWholeSetup, false).front().to, 16);
    // Register 12 is the one that differs and it lies outside the fuel range, so nothing is left
    // to write.
    EXPECT_TRUE(SendPlan(values, trip, reg::kFuelRange, false).empty());
    // With the last argument true the comparison is dropped: all ten registers of the range are
    // planned though none differs.
    EXPECT_EQ(SendPlan(values, trip, reg::kFuelRange, true).size(), 10U);
    // 256 does not fit register 0. The check looks only at the range it is given, so the units
    // range still passes.
    values[0] = 256;
    EXPECT_FALSE(RangeFitsRegisters(values, reg::kCalibrationRange));
    EXPECT_TRUE(RangeFitsRegisters(values, reg::kUnitsRange));
}

TEST(SendModelTest, TheRecordNamesHowASendEnded)
{
    // Registers are numbered from 0 in the order of the outcomes and each is to be written with 1,
    // so a position in a row's outcomes is also the register number in its lists.
    const auto run = [](std::vector<RegisterOutcome> outcomes, WriteEnd end) {
        WriteRun r;
        r.end = end;
        for (std::size_t k = 0; k < outcomes.size(); ++k) r.registers.push_back({{static_cast<int>(k), 0, 1}, outcomes[k]});
        return r;
    };
    using O = RegisterOutcome;
    struct Case {
        const char* what;
        WriteRun run;
        bool calledOff;
        Outcome outcome;
        std::vector<int> listed;
        std::vector<int> unconfirmed;
    };
    const Case cases[] = {
        {"all written", run({O::Written, O::Written}, WriteEnd::Set), false, Outcome::kSet, {}, {}},
        {"one refused", run({O::Written, O::Failed}, WriteEnd::Failed), false, Outcome::kFailed, {1}, {}},
        {"lost at the second", run({O::Written, O::NotConfirmed, O::NotWritten}, WriteEnd::ContactLost), false, Outcome::kContactLost, {2}, {1}},
        {"called off before anything", run({O::NotWritten, O::NotWritten}, WriteEnd::Interrupted), true, Outcome::kCalledOff, {0, 1}, {}},
        {"called off after one", run({O::Written, O::NotWritten}, WriteEnd::Interrupted), true, Outcome::kInterrupted, {1}, {}},
        {"called off when all was written", run({O::Written}, WriteEnd::Set), true, Outcome::kSet, {}, {}},
    };
    for (const Case& c : cases) {
        // For an interrupted run the outcome depends on what was written: nothing gives
        // kCalledOff, one register gives kInterrupted. A run that wrote everything stays kSet even
        // when called off.
        const SendOutcome outcome = OutcomeOfRun(c.run, c.calledOff);
        EXPECT_EQ(RecordedOutcome(outcome), c.outcome) << c.what;
        EXPECT_EQ(RecordedNotWritten(outcome), c.listed) << c.what;
        // An unconfirmed register is kept out of the not-written list: in the lost row register 1
        // appears only here and register 2 only there.
        EXPECT_EQ(outcome.notConfirmed, c.unconfirmed) << c.what;
    }
    SetupRecord before{};
    const SendOutcome lost = OutcomeOfRun(run({O::Written, O::NotConfirmed}, WriteEnd::ContactLost), false);
    const std::optional<SetupRecord> after = SetupAfterSend(before, lost);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ((*after)[0], 1);
    EXPECT_EQ((*after)[1], 0) << "not confirmed: kept as it was known";
    // Without a setup known before the send there is nothing to apply the written registers to, so
    // the result stays unknown.
    EXPECT_FALSE(SetupAfterSend(std::nullopt, lost).has_value());
}

}  // namespace
}  // namespace diag
