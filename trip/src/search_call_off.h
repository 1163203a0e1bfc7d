// Calling off the port searches of one object from any thread. The object's
// thread marks each search while it runs; another thread calls it off, and
// every wait of the search ends at once: the waits on ports see the flag,
// the pauses are woken through the thread's event dispatcher, and other
// waits register a wake-up of their own while they last.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class QAbstractEventDispatcher;

namespace trip {

class SearchCallOff {
public:
    using Flag = std::shared_ptr<const std::atomic<bool>>;

    SearchCallOff();

    // A search under way on the calling thread, for the life of the object.
    // Searches may nest (one started from an event inside another); a call-off
    // ends all of them.
    class Search {
    public:
        explicit Search(SearchCallOff& owner);
        ~Search();
        Search(const Search&) = delete;
        Search& operator=(const Search&) = delete;

    private:
        SearchCallOff& owner_;
    };

    // While the object lives, CallOff also runs `wake` (on the calling-off
    // thread, so it must only notify); at once when the searches under way
    // have already been called off.
    class Wake {
    public:
        Wake(SearchCallOff& owner, std::function<void()> wake);
        ~Wake();
        Wake(const Wake&) = delete;
        Wake& operator=(const Wake&) = delete;

    private:
        SearchCallOff& owner_;
        std::uint64_t id_;
    };

    // Any thread: calls off the searches under way, if any; otherwise does
    // nothing.
    void CallOff();
    // Whether the searches under way were called off.
    bool CalledOff() const { return flag_->load(); }
    // The same as a flag a port or a pause can watch.
    Flag flag() const { return flag_; }
    const std::atomic<bool>& calledOff() const { return *flag_; }

private:
    mutable std::mutex mutex_;
    int searches_ = 0;
    QAbstractEventDispatcher* dispatcher_ = nullptr;  // of the searching thread
    std::map<std::uint64_t, std::function<void()>> wakes_;
    std::uint64_t nextWake_ = 0;
    std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace trip
