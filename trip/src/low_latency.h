// Low latency for USB serial adapters: their drivers hold received bytes for
// a latency timer (16 ms on common chips) unless the port asks for low
// latency, which makes every answer arrive that much later.
#pragma once

#include <functional>

#include <linux/serial.h>

namespace trip {

// The two driver calls on an open device (TIOCGSERIAL and TIOCSSERIAL);
// each returns 0 or an errno value. Tests put fakes in their place.
struct SerialDriver {
    std::function<int(int fd, serial_struct& settings)> get;
    std::function<int(int fd, const serial_struct& settings)> set;
};

// The calls of the kernel.
SerialDriver SystemSerialDriver();

enum class LowLatency {
    Set,         // the driver now delivers received bytes at once
    WasSet,      // it already did
    NotOffered,  // the device refused (a pseudo-terminal, a driver without it)
};

// Asks the driver of the open device `fd` for low latency; a device that
// refuses is used as it is. `error` gets the refusal's errno value.
LowLatency RequestLowLatency(int fd, const SerialDriver& driver, int& error);

}  // namespace trip
