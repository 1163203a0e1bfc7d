// The send as the window shows it: call-off only while one runs, the
// register under way, and the lines of a lost send's message.

#include "send_model.h"

#include <gtest/gtest.h>

namespace diag {
namespace {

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
        if (c.nestedBegin) EXPECT_FALSE(model.Begin()) << c.what;
        EXPECT_EQ(model.CallOffRequested(), c.requested) << c.what;
        EXPECT_EQ(model.CanCallOff(), c.begin) << c.what;
        model.End();
        EXPECT_FALSE(model.CallOffRequested()) << c.what << ": forgotten at the end";
        EXPECT_FALSE(model.CanCallOff()) << c.what;
    }
}

TEST(SendModelTest, TheRegisterUnderWayIsCountedFromOne)
{
    SendModel model;
    EXPECT_FALSE(model.UnderWay().has_value());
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
        o.run.end = WriteEnd::ContactLost;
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
    model.Ended(outcome(true, false));
    ASSERT_FALSE(model.LostLines().empty());
    EXPECT_EQ(MessageText(model.LostLines().front()), "Contact with Hexor lost at E03.");
}

}  // namespace
}  // namespace diag
