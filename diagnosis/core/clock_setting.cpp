/*
 * Sets the clock by comparing, writing and reading back, with two lambdas folding each command's
 * answer and each reading into one result.
 */
#include "clock_setting.h"

namespace diag {

namespace {

// What the component answers for a value when the instrument does not.
constexpr const char* kNoAnswer = "n.a.";

}  // namespace

ClockSetting SetInstrumentClock(const ValueGetter& get, const CommandSender& send, const TimeSource& now)
{
    ClockSetting result;
    auto sent = [&](const std::string& reg, const std::string& command) {
        if (!send(reg, command)) result.commandsTaken = false;
    };
    auto readClock = [&] {
        const std::string text = get(".Hour..1");
        result.contact = text != kNoAnswer;
        result.shown = RemoveDots(text);
    };
    readClock();
    int attempts = 0;
    result.set = true;
    // The PC's time is taken anew for each comparison and each write, so a second passing in
    // between can cost another attempt. The reading after the last permitted write is still
    // compared before the loop gives up.
    while (result.shown != PcTimeText(now)) {
        if (!result.contact || attempts == kClockSetAttempts) {
            result.set = false;
            break;
        }
        ++attempts;
        sent(".Hour..1", PcTimeText(now));
        readClock();
    }
    if (!result.contact) {
        result.set = false;
        return result;
    }
    sent("B3", "PRESS");
    sent("B3", "RELEASE");
    sent("B2", "PRESS");
    sent("B2", "RELEASE");
    return result;
}

}  // namespace diag
