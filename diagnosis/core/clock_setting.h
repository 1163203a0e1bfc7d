#pragma once
// Setting the instrument's clock to the PC's: the clock register written
// with the PC's time until the instrument shows it, then the two key
// presses (B3, B2) that leave the clock display.

#include <functional>
#include <string>

#include "register_write.h"
#include "text_helpers.h"

namespace diag {

// Get_trip_value (reg) of the component.
using ValueGetter = std::function<std::string(const std::string& reg)>;

// Writes of the clock before the setting gives up: an instrument that
// answers but never shows the PC's time (a clock text that is not HHMMSS)
// would otherwise keep it going for ever.
inline constexpr int kClockSetAttempts = 5;

struct ClockSetting {
    bool set = false;           // the instrument showed the PC's time
    std::string shown;          // the clock text last read, dots removed
    bool commandsTaken = true;  // every command sent was answered true
    bool contact = true;        // false: the clock read "n.a." (no Hexor)
};

// Reads ".Hour..1"; while it differs from the PC's time, sends ".Hour..1"
// with the PC's time and reads again (at most kClockSetAttempts writes);
// then presses and releases B3 and B2, whether or not the clock took the
// time. An instrument already showing the PC's time gets no clock write.
// A read that answers "n.a." (no contact) ends the setting at once, without
// further writes or key presses: each of them would only search the ports
// again.
ClockSetting SetInstrumentClock(const ValueGetter& get, const CommandSender& send, const TimeSource& now);

}  // namespace diag
