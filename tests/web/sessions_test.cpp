/*
 * Tests the random tokens, the token comparison, the session store and the sign-in throttle. The
 * store and the throttle read the time through a lambda that returns the fixture's `now`, so a
 * test lets time pass by adding to `now` and does not sleep.
 */
#include <gtest/gtest.h>

#include <set>

#include "sessions.h"

namespace {

using namespace std::chrono_literals;

TEST(RandomToken, Is256BitsOfHexAndNeverRepeats)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string token = web::RandomToken();
        // 64 hexadecimal digits of 4 bits make the 256 bits.
        ASSERT_EQ(token.size(), 64U);
        ASSERT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
        ASSERT_TRUE(seen.insert(token).second);
    }
}

TEST(SameToken, ComparesWholeTokens)
{
    EXPECT_TRUE(web::SameToken("abc", "abc"));
    EXPECT_FALSE(web::SameToken("abc", "abd"));
    EXPECT_FALSE(web::SameToken("abc", "abcd"));
    EXPECT_FALSE(web::SameToken("", ""));  // no token is never a match
}

// A store on a clock the test moves; its sessions have no server.
struct Store : ::testing::Test {
    web::Clock::time_point now{};
    // Sessions end after 1800 s without use, and the store holds two at most.
    web::SessionStore store{std::chrono::seconds(1800), 2, [this] { return now; }};
};

TEST_F(Store, EndsASessionIdleTooLongAndKeepsOneInUse)
{
    const std::string kept = store.Begin("owner_a", nullptr);
    const std::string idle = store.Begin("owner_b", nullptr);
    ASSERT_NE(kept, idle);
    now += 1000s;
    ASSERT_TRUE(store.Find(kept));  // used: its idle time starts again
    // Now 1801 s have passed since both began. "idle" was not looked up and is over the 1800 s,
    // while "kept" was used 801 s ago.
    now += 801s;
    EXPECT_FALSE(store.Find(idle));
    const std::optional<web::Session> session = store.Find(kept);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->user, "owner_a");
    EXPECT_EQ(session->formToken.size(), 64U);
    EXPECT_NE(session->formToken, kept);
    EXPECT_FALSE(store.Find(""));
    store.End(kept);
    EXPECT_FALSE(store.Find(kept));
    EXPECT_EQ(store.Count(), 0U);
}

TEST_F(Store, AFullStoreEndsTheSessionIdleLongest)
{
    const std::string first = store.Begin("a", nullptr);
    now += 1s;
    const std::string second = store.Begin("b", nullptr);
    now += 1s;
    ASSERT_TRUE(store.Find(first));
    now += 1s;
    // The store is full at 3 s: "second" was last used at 1 s and "first" at 2 s, so "second" goes
    // although it began later.
    const std::string third = store.Begin("c", nullptr);
    EXPECT_TRUE(store.Find(first));
    EXPECT_FALSE(store.Find(second));
    EXPECT_TRUE(store.Find(third));
    EXPECT_EQ(store.Count(), 2U);
}

// A throttle on a clock the test moves.
struct Throttle : ::testing::Test {
    web::Clock::time_point now{};
    // The throttle remembers three addresses here.
    web::SignInThrottle throttle{3, [this] { return now; }};
};

TEST_F(Throttle, DoublesTheWaitAfterTheFreeFailures)
{
    // Wait is asked before each failure, so the last free failure is still preceded by a wait of
    // 0; the first delay shows up after the loop.
    for (int i = 0; i < web::SignInThrottle::kFreeFailures; ++i) {
        EXPECT_EQ(throttle.Wait("10.0.0.1"), 0s);
        throttle.Failed("10.0.0.1");
    }
    EXPECT_EQ(throttle.Wait("10.0.0.1"), 1s);
    EXPECT_EQ(throttle.Wait("10.0.0.2"), 0s);  // another address is not slowed
    now += 1s;
    EXPECT_EQ(throttle.Wait("10.0.0.1"), 0s);
    throttle.Failed("10.0.0.1");
    EXPECT_EQ(throttle.Wait("10.0.0.1"), 2s);
    now += 1500ms;
    // Of the 2 s, 0.5 s are left, which whole seconds show as 1.
    EXPECT_EQ(throttle.Wait("10.0.0.1"), 1s);  // rounded up
    // Twenty more doublings would far exceed the limit, so the wait stays at kMaxDelay.
    for (int i = 0; i < 20; ++i) throttle.Failed("10.0.0.1");
    EXPECT_EQ(throttle.Wait("10.0.0.1"), web::SignInThrottle::kMaxDelay);
    throttle.Succeeded("10.0.0.1");
    EXPECT_EQ(throttle.Wait("10.0.0.1"), 0s);
}

TEST_F(Throttle, KeepsABoundedNumberOfAddresses)
{
    for (const char* address : {"a", "b", "c"}) {
        for (int i = 0; i < 4; ++i) throttle.Failed(address);
        // The step of 1 ms gives the addresses different ages, which settles that "a" is the
        // oldest.
        now += 1ms;
    }
    throttle.Failed("d");  // the oldest ("a") is forgotten to make room
    EXPECT_EQ(throttle.Wait("a"), 0s);
    EXPECT_GT(throttle.Wait("b"), 0s);
}

}  // namespace
