// Calling off the searches of one object: only a search under way is
// called off, and every wait of it is woken, also a pause on its thread.
#include "search_call_off.h"
#include "sub_main.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <chrono>
#include <thread>

namespace trip::testing {
namespace {

TEST(SearchCallOffTest, OnlyASearchUnderWayIsCalledOff)
{
    SearchCallOff off;
    off.CallOff();  // no search: nothing happens
    {
        const SearchCallOff::Search search(off);
        EXPECT_FALSE(off.CalledOff());
        int woken = 0;
        const SearchCallOff::Wake wake(off, [&woken] { ++woken; });
        off.CallOff();
        EXPECT_TRUE(off.CalledOff());
        EXPECT_TRUE(off.flag()->load());
        EXPECT_EQ(woken, 1);
        // A wait that begins after the call-off is woken at once.
        int late = 0;
        const SearchCallOff::Wake lateWake(off, [&late] { ++late; });
        EXPECT_EQ(late, 1);
    }
    // The next search starts afresh.
    const SearchCallOff::Search next(off);
    EXPECT_FALSE(off.CalledOff());
}

TEST(SearchCallOffTest, PauseOfTheSearchingThreadEndsWhenCalledOffFromAnother)
{
    SearchCallOff off;
    SubMain& link = SubMain::current();
    const SearchCallOff::Search search(off);
    std::thread caller([&off] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        off.CallOff();
    });
    QElapsedTimer clock;
    clock.start();
    link.Pause(10000, off.calledOff());
    const qint64 paused = clock.elapsed();
    caller.join();
    EXPECT_LT(paused, 5000);  // not the whole pause: the call-off woke it
    link.Shutdown();
}

}  // namespace
}  // namespace trip::testing
