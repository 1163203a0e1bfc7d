// The connection of one object as its host may read it from any thread: how
// many times a tripmeter was found, where, what it is, and whether its link
// still stands.
#pragma once

#include "trip/ZEL_Trip.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace trip {

class ConnectionRecord {
public:
    // A tripmeter found anew; `alive` stays true while its link stands (the
    // link clears it when the port closes or hangs up).
    void Found(int port, std::string device, std::string identification,
               std::shared_ptr<const std::atomic<bool>> alive);
    // Any thread.
    ConnectionSnapshot Snapshot() const;

private:
    mutable std::mutex mutex_;
    ConnectionSnapshot found_;
    std::shared_ptr<const std::atomic<bool>> alive_;
};

}  // namespace trip
