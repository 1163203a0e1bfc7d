// A test program for the watchdog's own test (watchdog_test.sh): tests that
// end in time one after another, and one that never ends.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Each ends in time; together they outlast a limit of one second.
TEST(InTime, First) { std::this_thread::sleep_for(std::chrono::milliseconds(600)); }
TEST(InTime, Second) { std::this_thread::sleep_for(std::chrono::milliseconds(600)); }

// Waits for an answer that never comes.
TEST(Hangs, WaitingForAnAnswerThatNeverComes)
{
    std::mutex mutex;
    std::condition_variable never;
    std::unique_lock lock(mutex);
    never.wait(lock, [] { return false; });
}

}  // namespace
