// AcquireCoreApplication when two threads make their first component object
// at the same moment in a host that has no application object.
#include "sub_main.h"
#include "trip/ZEL_Trip.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <barrier>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child that hangs (a lock left held by a thread the fork did not copy)
// is ended by its alarm, so that its round fails instead of waiting for ever.
constexpr unsigned kChildSeconds = 60;

// In a fresh child process: two threads ask at once. Exit status 0 when both
// got the one application object.
[[noreturn]] void RaceInChild()
{
    std::barrier start(2);
    std::shared_ptr<QCoreApplication> first;
    std::shared_ptr<QCoreApplication> second;
    std::thread a([&] {
        start.arrive_and_wait();
        first = trip::AcquireCoreApplication();
    });
    std::thread b([&] {
        start.arrive_and_wait();
        second = trip::AcquireCoreApplication();
    });
    a.join();
    b.join();
    const bool one = first && first == second && QCoreApplication::instance() == first.get();
    std::_Exit(one ? 0 : 1);  // no teardown of the application object here
}

TEST(AcquireCoreApplication, TwoThreadsAtOnceShareOneObject)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(kChildSeconds);
            RaceInChild();
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "round " << round;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round;
    }
}

// In a fresh child process: thread A makes the first object (and with it the
// application object) and reads a value, thread B does the same; A releases
// its object and ends first, then B. Exit status 0 when nothing crashed.
[[noreturn]] void CreatorEndsFirstInChild()
{
    setenv("TRIP_PORTS", "/nonexistent/tty", 1);
    std::promise<void> bHasItsObject;
    std::promise<void> aHasEnded;
    std::thread a([&] {
        trip::ZEL_Trip trip;
        trip.Get_trip_value("..FUEL.");
        bHasItsObject.get_future().wait();
    });
    std::thread b([&, aEnded = aHasEnded.get_future()] {
        trip::ZEL_Trip trip;
        trip.Get_trip_value("..FUEL.");
        bHasItsObject.set_value();
        aEnded.wait();
    });
    a.join();
    aHasEnded.set_value();
    b.join();
    std::_Exit(0);
}

// Runs `child` in 20 fresh processes; each must exit with status 0.
template <typename Child>
void ExpectCleanExitIn20Rounds(Child child)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    for (int round = 0; round < 20; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            alarm(kChildSeconds);
            child();
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "round " << round << ": signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round;
    }
}

TEST(AcquireCoreApplication, ThreadThatMadeItEndingFirstCrashesNothing)
{
    ExpectCleanExitIn20Rounds(CreatorEndsFirstInChild);
}

// In a fresh child process: the last share goes on a thread that did not
// make the object (as when a probe thread's link outlives the search). The
// object stays; exit status 0 when it is still there.
[[noreturn]] void LastShareDroppedElsewhereInChild()
{
    std::shared_ptr<QCoreApplication> share;
    std::thread maker([&share] { share = trip::AcquireCoreApplication(); });
    maker.join();
    std::thread other([moved = std::move(share)]() mutable { moved.reset(); });
    other.join();
    std::_Exit(QCoreApplication::instance() != nullptr ? 0 : 1);
}

TEST(AcquireCoreApplication, LastShareDroppedOnAnotherThreadKeepsTheObject)
{
    ExpectCleanExitIn20Rounds(LastShareDroppedElsewhereInChild);
}

}  // namespace
