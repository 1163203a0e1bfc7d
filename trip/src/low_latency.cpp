/*
 * Switches a serial driver to low latency by reading its settings, adding one flag and writing the
 * whole structure back, through two replaceable driver calls.
 */
#include "low_latency.h"

#include <cerrno>

#include <sys/ioctl.h>

namespace trip {

SerialDriver SystemSerialDriver()
{
    return {
        [](int fd, serial_struct& settings) { return ::ioctl(fd, TIOCGSERIAL, &settings) == 0 ? 0 : errno; },
        [](int fd, const serial_struct& settings) { return ::ioctl(fd, TIOCSSERIAL, &settings) == 0 ? 0 : errno; },
    };
}

LowLatency RequestLowLatency(int fd, const SerialDriver& driver, int& error)
{
    serial_struct settings{};
    error = driver.get(fd, settings);
    if (error != 0)
        return LowLatency::NotOffered;
    if ((settings.flags & ASYNC_LOW_LATENCY) != 0)
        return LowLatency::WasSet;
    // Only this flag changes; the rest goes back as read, because TIOCSSERIAL takes the full
    // structure.
    settings.flags |= ASYNC_LOW_LATENCY;
    error = driver.set(fd, settings);
    return error == 0 ? LowLatency::Set : LowLatency::NotOffered;
}

}  // namespace trip
