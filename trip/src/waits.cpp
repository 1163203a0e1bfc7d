// Waits that keep the thread's events flowing, and the time of day.
#include "sub_main.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace trip {

namespace {

// Processes the thread's pending events, blocking for at most `msecs` while
// there are none. Runs no nested event loop: one that is started after the
// application was told to quit returns at once, so a wait built on it would
// spin.
void ProcessEventsFor(long msecs)
{
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(static_cast<int>(std::clamp(msecs, 0L, 24L * 3600 * 1000)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Processes events until `done` or `msecs` have passed (real time).
template <typename Done>
void ProcessEventsUntil(long msecs, Done&& done)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(msecs, 0L));
    while (!done()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return;
        ProcessEventsFor(static_cast<long>(left));
    }
}

}  // namespace

double SystemTimeOfDay()
{
    // The local time of day read once, then carried on by the monotonic
    // clock: reading the local time costs a time-zone lookup on every call,
    // and ages stay right when the wall clock is set or changes to summer time.
    struct Origin {
        double secondsOfDay;
        std::chrono::steady_clock::time_point at;
    };
    static const Origin origin{QTime::currentTime().msecsSinceStartOfDay() / 1000.0, std::chrono::steady_clock::now()};
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - origin.at).count();
    return std::fmod(origin.secondsOfDay + elapsed, kSecondsPerDay);
}

void SubMain::SetClock(TimeOfDayClock clock)
{
    clock_ = std::move(clock);
}

double SubMain::TimeOfDay() const
{
    return clock_ ? clock_() : SystemTimeOfDay();
}

double SubMain::SecondsSince(double start) const
{
    double elapsed = TimeOfDay() - start;
    if (elapsed < 0)
        elapsed += kSecondsPerDay;
    return elapsed;
}

void SubMain::Pause(long ms)
{
    static const std::atomic<bool> never{false};
    Pause(ms, never);
}

void SubMain::Pause(long ms, const std::atomic<bool>& stop)
{
    if (ms <= 0)
        return;
    box();  // waiting needs the application object
    const double start = TimeOfDay();
    bool processed = false;
    while (!stop.load()) {
        const double elapsedMs = SecondsSince(start) * 1000.0;
        if (processed && elapsedMs > static_cast<double>(ms))
            return;
        const long remaining = static_cast<long>(std::ceil(static_cast<double>(ms) - elapsedMs)) + 1;
        ProcessEventsFor(std::max(remaining, 0L));
        processed = true;
    }
}

void SubMain::WaitForRegister(long i, long msecs)
{
    ObjectBox& b = box();
    if (msecs <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    bool stored = false;
    const QMetaObject::Connection watch = QObject::connect(&b, &ObjectBox::registerStored, &b, [&stored, i](int index) {
        if (index == i)
            stored = true;
    });
    ProcessEventsUntil(msecs, [&stored] { return stored; });
    QObject::disconnect(watch);
}

void SubMain::WaitUntilWritten(std::uint64_t ticket, long msecs)
{
    box();
    ProcessEventsUntil(msecs, [this, ticket] {
        return sTxQueue.empty() || std::find(queuedTickets_.begin(), queuedTickets_.end(), ticket) == queuedTickets_.end();
    });
}

}  // namespace trip
