#include "watchdog.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <pthread.h>

namespace hexor::testing_support {

namespace {

using Clock = std::chrono::steady_clock;

// Each step of the program (a test, a suite's set-up or tear-down) starts
// the deadline anew; a thread of its own waits for it.
class Watchdog : public ::testing::EmptyTestEventListener {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : limit_(limit), deadline_(Clock::now() + limit), thread_([this] { Watch(); })
    {
        HoldAcrossFork(this);
    }
    ~Watchdog() override
    {
        Stop();
        HoldAcrossFork(nullptr);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void OnTestProgramStart(const ::testing::UnitTest&) override { Begin("the test program's set-up"); }
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override
    {
        Begin(std::string("the set-up of ") + suite.name());
    }
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        Begin(std::string(test.test_suite_name()) + "." + test.name());
    }
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        Begin(std::string("what follows ") + test.test_suite_name() + "." + test.name());
    }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override
    {
        Begin(std::string("the tear-down of ") + suite.name());
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { Stop(); }

private:
    // Tests fork children. A child has only the forking thread, and a lock
    // that another thread held at the fork stays locked in it for ever
    // (the sanitizers' allocator locks among them). While the program forks,
    // the watch thread is kept waiting on its condition, where it holds no
    // lock and allocates nothing.
    static Watchdog*& Forking()
    {
        static Watchdog* watchdog = nullptr;
        return watchdog;
    }
    static void HoldAcrossFork(Watchdog* watchdog)
    {
        static std::once_flag registered;
        std::call_once(registered, [] {
            pthread_atfork([] { if (Forking() != nullptr) Forking()->mutex_.lock(); },
                           [] { if (Forking() != nullptr) Forking()->mutex_.unlock(); },
                           [] { if (Forking() != nullptr) Forking()->mutex_.unlock(); });
        });
        Forking() = watchdog;
    }

    void Begin(std::string step)
    {
        const std::lock_guard lock(mutex_);
        step_ = std::move(step);
        deadline_ = Clock::now() + limit_;
        woken_.notify_one();
    }

    void Stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            woken_.notify_one();
        }
        if (thread_.joinable()) thread_.join();
    }

    void Watch()
    {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            woken_.wait_until(lock, deadline_);
            if (!stopping_ && Clock::now() >= deadline_) Fire();
        }
    }

    // The step hangs: nothing it waits for can be trusted to end, so the
    // program ends here, without running destructors that may wait too.
    [[noreturn]] void Fire() const
    {
        std::fflush(stdout);
        std::fprintf(stderr,
                     "\nWATCHDOG: %s hangs: no end within %lld s (a server or an instrument that never answers?); "
                     "HEXOR_TEST_WATCHDOG_SECONDS sets the limit\n[  FAILED  ] %s (watchdog)\n",
                     step_.c_str(), static_cast<long long>(limit_.count()), step_.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable woken_;
    std::string step_ = "the test program's start";
    Clock::time_point deadline_;
    bool stopping_ = false;
    std::thread thread_;  // last: it reads the members above
};

}  // namespace

std::chrono::seconds WatchdogLimit(std::chrono::seconds fallback)
{
    const char* text = std::getenv("HEXOR_TEST_WATCHDOG_SECONDS");
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long long seconds = std::strtoll(text, &end, 10);
    return *end == '\0' && seconds > 0 ? std::chrono::seconds(seconds) : fallback;
}

void InstallWatchdog(std::chrono::seconds limit)
{
    // The listeners' list owns and deletes it.
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog(limit));
}

}  // namespace hexor::testing_support
