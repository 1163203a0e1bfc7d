/*
 * Passes port calls on to the device it owns, counting what is read and cutting waits short on a
 * call-off. readAll gives each block to Tally, which rebuilds frames from STX to LF across blocks,
 * apart from what the caller does with the text. After a call-off, write and waitForReadyRead
 * return false, while reading and closing still reach the device.
 */
#include "listening_port.h"

#include "line_decoder.h"
#include "protocol.h"

#include <algorithm>
#include <chrono>

namespace trip {

namespace {
// Longest single block of a wait that may be called off.
constexpr int kCallOffSliceMs = 20;
}  // namespace

ListeningPort::ListeningPort(std::unique_ptr<SerialPort> device) : device_(std::move(device)) {}

int ListeningPort::open(const std::string& devicePath)
{
    if (!device_)
        return kErrPortUnavailable;
    const int result = device_->open(devicePath);
    // A failed open leaves the earlier counts standing.
    if (result == 0) {
        heard_ = 0;
        frames_ = 0;
        soundFrames_ = 0;
        frame_.clear();
    }
    return result;
}

void ListeningPort::close()
{
    if (device_)
        device_->close();
}

bool ListeningPort::isOpen() const
{
    return device_ && device_->isOpen();
}

bool ListeningPort::write(std::string_view data)
{
    // A probe that was called off sends the device nothing more.
    return device_ && !calledOff() && device_->write(data);
}

bool ListeningPort::hungUp() const
{
    return device_ && device_->hungUp();
}

std::string ListeningPort::readAll()
{
    if (!device_)
        return {};
    std::string data = device_->readAll();
    heard_ += data.size();
    Tally(data);
    return data;
}

void ListeningPort::Tally(std::string_view data)
{
    for (const char c : data) {
        // An STX inside a frame starts it over, so a frame that lost its LF is not counted and
        // does not spoil the next.
        if (c == STX) {
            frame_.assign(1, c);
            continue;
        }
        if (frame_.empty())
            continue;
        if (frame_.size() >= kMaxLineLength) {
            frame_.clear();  // noise, no line
            continue;
        }
        frame_.push_back(c);
        if (c != LF)
            continue;
        ++frames_;
        if (LineIsSound(frame_))
            ++soundFrames_;
        frame_.clear();
    }
}

bool ListeningPort::waitForReadyRead(int msecs)
{
    if (!device_ || calledOff())
        return false;
    // With no flag to watch, the device gets the whole wait in one block.
    if (!callOff_)
        return device_->waitForReadyRead(msecs);
    // Blocks on the port in short slices, so that a call-off is seen soon.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(msecs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || calledOff())
            return false;
        // On a silent port a 50 ms wait runs as slices of 20, 20 and at most 10 ms, with the flag
        // tested before each.
        if (device_->waitForReadyRead(static_cast<int>(std::min<long long>(left.count(), kCallOffSliceMs))))
            return true;
    }
}

void ListeningPort::discardInput()
{
    if (device_)
        device_->discardInput();
}

void ListeningPort::setNotificationsBlocked(bool blocked)
{
    if (device_)
        device_->setNotificationsBlocked(blocked);
}

void ListeningPort::setEventHandler(EventHandler handler)
{
    if (device_)
        device_->setEventHandler(std::move(handler));
}

}  // namespace trip
