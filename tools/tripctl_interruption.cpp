/*
 * Blocks the two stop signals and lets one watcher thread collect them. Each signal either ends
 * the process or becomes a count, a byte in a pipe and a callback. The writing flag decides which,
 * and it is tested under the mutex its setter takes, so the switch to writing and an exit cannot
 * overlap.
 */
#include "tripctl_interruption.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace tripctl {

namespace {

sigset_t StopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

}  // namespace

Interruption::Interruption()
{
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Without a pipe both ends are -1: signals still count, only the wake-up byte is dropped.
    // O_NONBLOCK keeps a full pipe from stalling the watcher.
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) pipe_[0] = pipe_[1] = -1;
    watcher_ = std::thread([this] { Watch(); });
}

Interruption::~Interruption()
{
    // Set before the signal is sent; otherwise the watcher could take it for a real one and exit
    // with 143.
    ending_ = true;
    // Wakes the watcher; it sees `ending_` and counts nothing.
    pthread_kill(watcher_.native_handle(), SIGTERM);
    watcher_.join();
    for (const int fd : pipe_) {
        if (fd >= 0) close(fd);
    }
}

int Interruption::exitStatus() const { return 128 + first_.load(); }

void Interruption::SetOnSignal(std::function<void()> action)
{
    const std::lock_guard lock(actionMutex_);
    onSignal_ = std::move(action);
}

void Interruption::SetWriting(bool writing)
{
    const std::lock_guard lock(writingMutex_);
    writing_ = writing;
}

void Interruption::SetFarewell(std::function<std::string()> farewell)
{
    const std::lock_guard lock(writingMutex_);
    farewell_ = std::move(farewell);
}

// Nothing is being written: the program ends now, holding the lock so that
// no write can begin meanwhile.
void Interruption::EndUnlessWriting(int received)
{
    const std::lock_guard lock(writingMutex_);
    if (writing_) return;
    const std::string text = farewell_ ? farewell_() : std::string();
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    std::_Exit(128 + received);
}

void Interruption::Watch()
{
    const sigset_t signals = StopSignals();
    for (;;) {
        int received = 0;
        if (sigwait(&signals, &received) != 0) continue;
        if (ending_) return;
        int expected = 0;
        // Succeeds only while first_ is 0: SIGINT (2) followed by SIGTERM (15) keeps 2, so the
        // status stays 130.
        first_.compare_exchange_strong(expected, received);
        EndUnlessWriting(first_.load());
        ++count_;
        if (pipe_[1] >= 0) {
            const char byte = 1;
            [[maybe_unused]] const ssize_t written = write(pipe_[1], &byte, 1);
        }
        const std::lock_guard lock(actionMutex_);
        if (onSignal_) onSignal_();
    }
}

}  // namespace tripctl
