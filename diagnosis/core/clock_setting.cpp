#include "clock_setting.h"

namespace diag {

ClockSetting SetInstrumentClock(const ValueGetter& get, const CommandSender& send, const TimeSource& now)
{
    ClockSetting result;
    auto sent = [&](const std::string& reg, const std::string& command) {
        if (!send(reg, command)) result.commandsTaken = false;
    };
    auto read = [&] {
        const std::string reply = get(".Hour..1");
        result.noContact = reply == "n.a.";
        result.shown = RemoveDots(reply);
        return !result.noContact;
    };
    if (!read()) return result;
    int attempts = 0;
    result.set = true;
    while (result.shown != PcTimeText(now)) {
        if (attempts == kClockSetAttempts) {
            result.set = false;
            break;
        }
        ++attempts;
        sent(".Hour..1", PcTimeText(now));
        if (!read()) {
            result.set = false;
            return result;
        }
    }
    sent("B3", "PRESS");
    sent("B3", "RELEASE");
    sent("B2", "PRESS");
    sent("B2", "RELEASE");
    return result;
}

}  // namespace diag
