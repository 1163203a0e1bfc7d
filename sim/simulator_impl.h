// The simulator's inner state, shared by the pseudo-terminal endpoint
// (pty_endpoint.cpp), the fault injection (fault_injection.cpp) and the
// inspection calls (hexor_sim.cpp). Private to the simulator library.
#pragma once

#include "hexor_sim.h"
#include "instrument.h"
#include "sim_frame.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

namespace hexorsim {

using Clock = std::chrono::steady_clock;

// Owns one file descriptor.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

struct Simulator::Impl {
    explicit Impl(Options opts);

    // Serving thread (pty_endpoint.cpp).
    void serve();
    void onReceived(std::string_view bytes);
    void writeLine(std::string line);
    void writeBytes(std::string_view bytes);
    void writeRaw(std::string_view bytes);
    bool sleepUntil(Clock::time_point when);
    void log(const char* direction, std::string_view bytes) const;
    void wake() const;

    void publishLink();
    void removeLink();
    bool hangUp();
    // Hangs the line up when `request` is the one of Options::hangUpOn;
    // true when it did. Called with `mutex` held.
    bool hangUpOn(const Request& request);
    // True from the first request matching Options::silentFrom on.
    bool silentFrom(const Request& request);
    // Runs Options::runCommand when `request` is the one of Options::runOn.
    // Called with `mutex` held.
    void runOn(const Request& request);

    // Serving thread: one answer as the fault in force shapes it
    // (fault_injection.cpp).
    void sendPayload(const std::string& payload);
    // The answer to a request taken at `requestTime`: sent now, or held back
    // while answers come late.
    void answer(const std::string& payload, Clock::time_point requestTime);
    // Sends the held-back answers that are due; when the next one is.
    std::optional<Clock::time_point> sendDueLateAnswers();

    const Options options;

    mutable std::mutex mutex;  // guards everything below up to `running`
    Instrument instrument;
    Fault fault = Fault::None;
    int badCount = 0;
    int badRemaining = 0;
    std::vector<std::string> received;
    std::deque<std::string> outbox;
    std::string path;
    bool running = false;
    bool hungUpOnRequest = false;  // Options::hangUpOn has struck
    bool fallenSilent = false;     // Options::silentFrom has struck
    bool ranOnRequest = false;     // Options::runCommand has run

    FileDescriptor master;
    FileDescriptor slave;
    FileDescriptor wakeFd;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::mutex sleepMutex;
    std::condition_variable sleepCv;
    bool linkPublished = false;

    // Serving thread only.
    FrameCollector collector;
    Clock::time_point rxWireFree{};
    Clock::time_point txWireFree{};
    std::mt19937 noise{12345};
    std::deque<std::pair<Clock::time_point, std::string>> lateAnswers;
};

}  // namespace hexorsim
