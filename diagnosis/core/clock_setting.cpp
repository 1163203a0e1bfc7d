#include "clock_setting.h"

namespace diag {

ClockSetting SetInstrumentClock(const ValueGetter& get, const CommandSender& send, const TimeSource& now)
{
    ClockSetting result;
    auto sent = [&](const std::string& reg, const std::string& command) {
        if (!send(reg, command)) result.commandsTaken = false;
    };
    result.shown = RemoveDots(get(".Hour..1"));
    int attempts = 0;
    result.set = true;
    while (result.shown != PcTimeText(now)) {
        if (attempts == kClockSetAttempts) {
            result.set = false;
            break;
        }
        ++attempts;
        sent(".Hour..1", PcTimeText(now));
        result.shown = RemoveDots(get(".Hour..1"));
    }
    sent("B3", "PRESS");
    sent("B3", "RELEASE");
    sent("B2", "PRESS");
    sent("B2", "RELEASE");
    return result;
}

}  // namespace diag
