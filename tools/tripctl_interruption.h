#pragma once
// SIGINT and SIGTERM: a thread of its own takes them (sigwait). While
// registers are written they are requests to stop, so that no write is cut
// halfway: the write loop and the requests look at the count between their
// steps. At any other moment a signal ends the program at once (130, 143),
// whatever it waits for.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tripctl {

class Interruption {
public:
    // Blocks SIGINT and SIGTERM in the calling thread, before any other
    // thread exists, so that every later thread inherits the mask and only
    // the watcher takes them.
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // Signals received so far.
    int count() const { return count_.load(); }
    bool requested() const { return count() > 0; }
    // 130 after SIGINT, 143 after SIGTERM (the first signal counts).
    int exitStatus() const;
    // Readable (one byte per signal) once a signal came: wakes event loops.
    int wakeDescriptor() const { return pipe_[0]; }
    // Runs `action` on the watcher's thread at each signal while it is set
    // (empty: none); it must be safe to call from another thread. Once this
    // returns, an action replaced no longer runs.
    void SetOnSignal(std::function<void()> action);
    // Whether registers are being written (signals are then requests to
    // stop). Once SetWriting(true) returns, no signal ends the program at
    // once until SetWriting(false).
    void SetWriting(bool writing);
    // The message printed on standard error when a signal ends the program
    // at once; it must be safe to call from another thread.
    void SetFarewell(std::function<std::string()> farewell);

private:
    void Watch();
    void EndUnlessWriting(int received);

    std::atomic<int> count_{0};
    std::atomic<int> first_{0};
    std::atomic<bool> ending_{false};
    int pipe_[2] = {-1, -1};
    std::mutex actionMutex_;
    std::function<void()> onSignal_;
    std::mutex writingMutex_;
    bool writing_ = false;
    std::function<std::string()> farewell_;
    std::thread watcher_;
};

}  // namespace tripctl
