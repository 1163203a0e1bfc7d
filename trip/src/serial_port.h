// The few things the link needs of a serial port. The Qt implementation
// drives a real device; tests drive the link through a scripted one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace trip {

// Notification codes handed to the link's receive handler.
inline constexpr int kEventReceive = 2;
inline constexpr int kEventFraming = 1004;
inline constexpr int kEventOverrun = 1006;
inline constexpr int kEventRxOverflow = 1008;
// The device has gone (hang-up, adapter pulled): nothing more will come.
inline constexpr int kEventHangUp = 1010;

// Open results besides 0 (success).
inline constexpr int kErrNoSuchPort = 8002;
inline constexpr int kErrPortInUse = 8005;
inline constexpr int kErrPortUnavailable = 8010;

class SerialPort {
public:
    using EventHandler = std::function<void(int code)>;

    virtual ~SerialPort() = default;

    // Opens the device at 9600 baud, 8 data bits, no parity, 1 stop bit.
    // Returns 0 or one of the open error numbers above.
    virtual int open(const std::string& devicePath) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // True when all of `data` went to the device; false when the write
    // failed or wrote only part of it.
    virtual bool write(std::string_view data) = 0;
    // Everything received so far; empties the receive buffer.
    virtual std::string readAll() = 0;
    // Blocks up to `msecs` for new data; true when some arrived.
    virtual bool waitForReadyRead(int msecs) = 0;
    virtual void discardInput() = 0;
    // True when the open device has hung up or vanished.
    virtual bool hungUp() const = 0;
    // While blocked, no event reaches the handler.
    virtual void setNotificationsBlocked(bool blocked) = 0;
    virtual void setEventHandler(EventHandler handler) = 0;
};

}  // namespace trip
