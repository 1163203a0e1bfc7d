#include "connection_record.h"

namespace trip {

void ConnectionRecord::Found(int port, std::string device, std::string identification,
                             std::shared_ptr<const std::atomic<bool>> alive)
{
    const std::lock_guard lock(mutex_);
    ++found_.number;
    found_.port = port;
    found_.device = std::move(device);
    found_.identification = std::move(identification);
    alive_ = std::move(alive);
}

ConnectionSnapshot ConnectionRecord::Snapshot() const
{
    const std::lock_guard lock(mutex_);
    ConnectionSnapshot snapshot = found_;
    snapshot.connected = alive_ && alive_->load();
    return snapshot;
}

}  // namespace trip
