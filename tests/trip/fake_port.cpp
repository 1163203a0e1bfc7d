/*
 * Plays a serial port in memory. The state of the line sits in the FakeLine shared with the test,
 * so what was written can still be examined after the port has gone. The chunks a responder
 * returns take one of two ways: with notifications blocked they queue in arriving until
 * waitForReadyRead moves them to pending, otherwise deliver puts them in pending and tells the
 * handler through the event loop. Either way readAll collects them from pending.
 */
#include "fake_port.h"

#include <QTimer>

#include <chrono>
#include <thread>

namespace trip::testing {

std::string FakeLine::allWritten() const
{
    std::string all;
    for (const std::string& w : written)
        all += w;
    return all;
}

FakePort::FakePort(std::shared_ptr<FakeLine> line) : line_(std::move(line)) {}

int FakePort::open(const std::string& devicePath)
{
    if (!line_->openDevice.empty())
        return kErrPortInUse;
    if (!line_->devices.count(devicePath))
        return kErrNoSuchPort;
    if (line_->heldByOthers.count(devicePath))
        return kErrPortInUse;
    line_->openDevice = devicePath;
    return 0;
}

void FakePort::close()
{
    if (!line_->openDevice.empty())
        ++line_->closes;
    line_->openDevice.clear();
    line_->pending.clear();
    line_->arriving.clear();
}

bool FakePort::isOpen() const
{
    return !line_->openDevice.empty();
}

bool FakePort::write(std::string_view data)
{
    if (!isOpen() || line_->hungUp)
        return false;
    // A failing write does not reach the responder. With failShort its first half is still
    // recorded, rounded down, so 7 bytes leave 3.
    if (line_->failingWrites > 0) {
        --line_->failingWrites;
        if (line_->failShort)
            line_->written.emplace_back(data.substr(0, data.size() / 2));
        return false;
    }
    line_->written.emplace_back(data);
    if (!line_->responder)
        return true;
    for (const std::string& chunk : line_->responder(std::string(data))) {
        if (line_->notificationsBlocked)
            line_->arriving.push_back(chunk);
        else
            deliver(chunk);
    }
    return true;
}

std::string FakePort::readAll()
{
    std::string all;
    all.swap(line_->pending);
    return all;
}

bool FakePort::waitForReadyRead(int msecs)
{
    ++line_->waits;
    if (!line_->arriving.empty()) {
        line_->pending += line_->arriving.front();
        line_->arriving.pop_front();
        return true;
    }
    // With no chunk queued the whole timeout is slept through, even when pending still holds text.
    std::this_thread::sleep_for(std::chrono::milliseconds(msecs));
    return false;
}

void FakePort::discardInput()
{
    line_->pending.clear();
}

bool FakePort::hungUp() const
{
    return isOpen() && line_->hungUp;
}

void FakePort::setNotificationsBlocked(bool blocked)
{
    line_->notificationsBlocked = blocked;
}

void FakePort::setEventHandler(EventHandler handler)
{
    handler_ = std::move(handler);
}

void FakePort::deliver(const std::string& chunk)
{
    line_->pending += chunk;
    // The timer is bound to context_, which is destroyed with the port, so a call still due then
    // is dropped instead of using a dead object.
    QTimer::singleShot(0, &context_, [this] {
        if (handler_ && !line_->notificationsBlocked)
            handler_(kEventReceive);
    });
}

void FakePort::raise(int code)
{
    if (handler_ && !line_->notificationsBlocked)
        handler_(code);
}

}  // namespace trip::testing
