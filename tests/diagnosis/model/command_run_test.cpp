// Commands one at a time: nesting of commands and calls, the wait cursor
// of a command's calls only, queued work and a close asked for meanwhile,
// and the pause of the fuel queries without contact.

#include "command_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace diag {
namespace {

// The bool handed to LeaveCall is an output: it says whether the wait cursor is to go, while the
// return value says whether the outermost call was left.
TEST(CommandRunTest, CommandsAndCallsNestAndOnlyACommandsCallsShowTheCursor)
{
    struct Case {
        const char* what;
        bool inCommand;
        bool cursorShows;
    };
    for (const Case& c : {Case{"a command's call", true, true}, Case{"a fuel query outside commands", false, false}}) {
        CommandRun run;
        if (c.inCommand) EXPECT_TRUE(run.EnterCommand()) << c.what;
        EXPECT_EQ(run.EnterCall(), c.cursorShows) << c.what;
        EXPECT_FALSE(run.EnterCall()) << c.what << ": a nested call";
        EXPECT_TRUE(run.Busy()) << c.what;
        // Set to true beforehand so that the nested LeaveCall must write false into it; leaving
        // the outer call then gives true only for a command's call.
        bool cursorGoes = true;
        EXPECT_FALSE(run.LeaveCall(cursorGoes)) << c.what;
        EXPECT_FALSE(cursorGoes) << c.what;
        EXPECT_TRUE(run.LeaveCall(cursorGoes)) << c.what;
        EXPECT_EQ(cursorGoes, c.cursorShows) << c.what;
        EXPECT_FALSE(run.InCall()) << c.what;
        if (c.inCommand) EXPECT_TRUE(run.LeaveCommand()) << c.what;
        EXPECT_FALSE(run.Busy()) << c.what;
    }
}

TEST(CommandRunTest, QueuedWorkRunsInOrderAndACloseDropsIt)
{
    CommandRun run;
    std::vector<std::string> ran;
    EXPECT_FALSE(run.WorkWaits());
    run.Queue([&] { ran.push_back("a"); });
    run.Queue([&] { ran.push_back("b"); });
    EXPECT_TRUE(run.WorkWaits());
    while (const auto next = run.TakeWork()) (*next)();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));

    // This entry is still queued when the close is asked for, so the empty TakeWork below shows it
    // was dropped, not run.
    run.Queue([&] { ran.push_back("c"); });
    EXPECT_FALSE(run.TakeClose());
    run.CloseWhenIdle(true);
    EXPECT_TRUE(run.ClosedDuringCall());
    EXPECT_TRUE(run.TakeClose());
    EXPECT_FALSE(run.TakeClose()) << "once";
    EXPECT_FALSE(run.TakeWork().has_value()) << "the close dropped what waited";
}

TEST(CommandRunTest, WithoutAnswerTheFuelQueryPausesAndOneTickRunsAtATime)
{
    using namespace std::chrono_literals;
    CommandRun run;
    const CommandRun::SteadyClock::time_point t0{};
    EXPECT_TRUE(run.QueryDue(t0, 10s));
    // A missing answer at t0 starts the pause. With 10 s given, the query is not due at 9 s and
    // due at exactly 10 s.
    run.NoteAnswer(false, t0);
    EXPECT_FALSE(run.QueryDue(t0 + 9s, 10s));
    EXPECT_TRUE(run.QueryDue(t0 + 10s, 10s));
    // An answer ends the pause at once: the query is due at 1 s, although the pause from t0 would
    // have lasted until 10 s.
    run.NoteAnswer(true, t0 + 1s);
    EXPECT_TRUE(run.QueryDue(t0 + 1s, 10s));

    EXPECT_TRUE(run.BeginFuelTick());
    EXPECT_FALSE(run.BeginFuelTick());
    run.EndFuelTick();
    EXPECT_TRUE(run.BeginFuelTick());

    // Only the first arming gives true, so the timer is not started twice.
    EXPECT_TRUE(run.ArmStartTimer());
    EXPECT_FALSE(run.ArmStartTimer());
}

}  // namespace
}  // namespace diag
