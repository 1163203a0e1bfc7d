// The connection of one object as its host may read it from any thread: how
// many times a tripmeter was found, where, what it is, and whether its link
// still stands.
#pragma once

#include "trip/ZEL_Trip.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace trip {

// The link to one tripmeter as other threads may watch it.
struct LinkWatch {
    // True until the port closes or hangs up, or the link is reset.
    std::atomic<bool> alive{true};
    // Requests written to the port since the tripmeter was found.
    std::atomic<std::uint64_t> requests{0};
    // Lines heard from the tripmeter since it was found, sound or not: a
    // tripmeter that stops answering behind a live port stops this count.
    std::atomic<std::uint64_t> answers{0};
};

class ConnectionRecord {
public:
    // A tripmeter found anew; `link` stays alive while its link stands (the
    // link clears it when the port closes or hangs up).
    void Found(int port, std::string device, std::string identification, std::shared_ptr<const LinkWatch> link);
    // Any thread.
    ConnectionSnapshot Snapshot() const;

private:
    mutable std::mutex mutex_;
    ConnectionSnapshot found_;
    std::shared_ptr<const LinkWatch> link_;
};

}  // namespace trip
