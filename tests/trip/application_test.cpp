// AcquireCoreApplication when two threads make their first component object
// at the same moment in a host that has no application object.
#include "sub_main.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <barrier>
#include <memory>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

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
        if (child == 0)
            RaceInChild();
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "round " << round;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round;
    }
}

}  // namespace
