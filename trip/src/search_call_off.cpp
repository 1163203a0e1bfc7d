/*
 * Lets one thread end the port searches of another through a shared flag, registered wake
 * functions and the searching thread's event dispatcher. One mutex orders these against searches
 * starting and ending. The flag is cleared only when an outermost search begins.
 */
#include "search_call_off.h"

#include <QAbstractEventDispatcher>

namespace trip {

SearchCallOff::SearchCallOff() : flag_(std::make_shared<std::atomic<bool>>(false)) {}

SearchCallOff::Search::Search(SearchCallOff& owner) : owner_(owner)
{
    const std::lock_guard lock(owner_.mutex_);
    if (owner_.searches_++ == 0) {
        // A call-off made while no search ran is forgotten.
        owner_.flag_->store(false);
        owner_.dispatcher_ = QAbstractEventDispatcher::instance();
    }
}

SearchCallOff::Search::~Search()
{
    const std::lock_guard lock(owner_.mutex_);
    if (--owner_.searches_ == 0)
        owner_.dispatcher_ = nullptr;
}

SearchCallOff::Wake::Wake(SearchCallOff& owner, std::function<void()> wake) : owner_(owner)
{
    // Checking and registering under one lock leaves no gap for a call-off to slip through.
    const std::lock_guard lock(owner_.mutex_);
    id_ = owner_.nextWake_++;
    if (owner_.searches_ > 0 && owner_.flag_->load())
        wake();
    owner_.wakes_.emplace(id_, std::move(wake));
}

SearchCallOff::Wake::~Wake()
{
    // Waits out a CallOff in progress, so `wake` cannot run after destruction.
    const std::lock_guard lock(owner_.mutex_);
    owner_.wakes_.erase(id_);
}

void SearchCallOff::CallOff()
{
    const std::lock_guard lock(mutex_);
    if (searches_ == 0)
        return;
    flag_->store(true);
    // The mutex is held here: a wake function that creates or destroys a Wake would deadlock.
    for (const auto& entry : wakes_)
        entry.second();
    // The searching thread may be blocked waiting for events in a pause.
    if (dispatcher_)
        dispatcher_->wakeUp();
}

}  // namespace trip
