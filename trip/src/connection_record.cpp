/*
 * Keeps the latest find and its link under one mutex, so a snapshot cannot mix two finds; the
 * counters are read live from the link's atomics.
 */
#include "connection_record.h"

namespace trip {

void ConnectionRecord::Found(int port, std::string device, std::string identification,
                             std::shared_ptr<const LinkWatch> link)
{
    const std::lock_guard lock(mutex_);
    ++found_.number;
    found_.port = port;
    found_.device = std::move(device);
    found_.identification = std::move(identification);
    link_ = std::move(link);
}

ConnectionSnapshot ConnectionRecord::Snapshot() const
{
    const std::lock_guard lock(mutex_);
    ConnectionSnapshot snapshot = found_;
    // A null link_, as before the first Found, reads as not connected.
    snapshot.connected = link_ && link_->alive.load();
    snapshot.answers = link_ ? link_->answers.load() : 0;
    snapshot.requests = link_ ? link_->requests.load() : 0;
    return snapshot;
}

}  // namespace trip
