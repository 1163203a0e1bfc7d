// The simulator's construction and the inspection and control of the
// simulated instrument's state. The pseudo-terminal endpoint lives in
// pty_endpoint.cpp, the fault injection in fault_injection.cpp.
#include "simulator_impl.h"

#include <ctime>

namespace hexorsim {

namespace {

// Local time as seconds since midnight: 01:02:03.5 gives 3723.5.
double LocalSecondsOfDay()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm holds whole seconds only, so the fraction is taken from the clock's own value.
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace

// The instrument is built from the member options, not from opts, which has been moved from by
// then. This relies on options being declared before instrument.
Simulator::Impl::Impl(Options opts)
    : options(std::move(opts)), instrument(options, Clock::now(), LocalSecondsOfDay())
{
}

Simulator::Simulator(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Simulator::~Simulator()
{
    stop();
}

// Returns a copy made under the lock, so the caller can go through it while further frames arrive.
std::vector<std::string> Simulator::receivedFrames() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

void Simulator::clearReceived()
{
    std::lock_guard lock(impl_->mutex);
    impl_->received.clear();
}

// Reads the 'E' table only; a number that was never set gives 0.
int Simulator::parameter(int number) const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->instrument.parameter('E', number);
}

void Simulator::setParameter(int number, int value)
{
    std::lock_guard lock(impl_->mutex);
    impl_->instrument.setParameter('E', number, value);
}

// The value is worked out for the moment of the call; an unknown code gives an empty string.
std::string Simulator::registerValue(char code) const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->instrument.registerValue(code, Clock::now());
}

void Simulator::setRegisterValue(char code, const std::string& value)
{
    std::lock_guard lock(impl_->mutex);
    impl_->instrument.setRegisterValue(code, value);
}

std::vector<std::string> Simulator::keyEvents() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->instrument.keyEvents();
}

// The line is only queued here. wake() follows once the lock is released, so a thread it rouses
// can take the mutex at once.
void Simulator::sendLine(const std::string& payload)
{
    {
        std::lock_guard lock(impl_->mutex);
        impl_->outbox.push_back(payload);
    }
    impl_->wake();
}

char Simulator::displayMode() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->instrument.displayMode();
}

void Simulator::addRegister(char code, const std::string& name, char interval, const std::string& value)
{
    std::lock_guard lock(impl_->mutex);
    impl_->instrument.addRegister(code, name, interval, value);
}

}  // namespace hexorsim
