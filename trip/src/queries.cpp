// Get_trip_value and the parameter exchange it shares with the commands.
#include "trip/ZEL_Trip.h"

#include "number_reading.h"
#include "parameter_write.h"
#include "protocol.h"
#include "sub_main.h"
#include "text_util.h"

#include <algorithm>
#include <cmath>

namespace trip {

// The component version needs no link, so it is answered before a search can start. "VER" returns
// the stored identification, "M4?" asks the instrument, and other text is looked up as a register
// name. What is unknown, malformed or unanswered gives "n.a.", but ParseParamReg throws for a
// parameter number out of range.
std::string ZEL_Trip::Get_trip_value(const std::string& reg)
{
    std::string result = "n.a.";
    const std::string request = Upper(reg);
    if (request == "DLLVER")
        return std::string("Version ") + kComponentVersion;

    if (!bTripFound || SubMain::current().bTripLost)
        AutoSearch();  // also when the tripmeter's device has gone since
    SubMain& link = SubMain::current();
    // An empty request has to stop here, as it would match the first blank name slot in the lookup
    // below.
    if (request.empty() || !link.TripPresent())
        return result;

    if (request == "VER")
        return sTripIdent;

    if (StartsWith(request, "M4?")) {
        std::int32_t value = 0;
        if (ParseParamReg(request, value) >= 0) {
            const std::string answer = ParamExchange(request, 3);
            if (!answer.empty())
                result = answer;
        }
        return result;
    }

    long i = 0;
    for (long k = 1; k <= kMaxRegisters; ++k) {
        if (Upper(Trim(link.sAvail_Regs[static_cast<std::size_t>(k)])) == request) {
            i = k;
            break;
        }
    }
    // The code letter of slot i is at i - 1 in sAvail_Regs[0]; a name in a slot past the letters
    // has no code to request.
    if (i == 0 || static_cast<std::size_t>(i) > link.sAvail_Regs[0].size())
        return result;

    // Allows 5% over the register's own update interval: 0.5 s gives about 0.525 s.
    const float tmax = link.rUpdateInterval[static_cast<std::size_t>(i)] * 1.05F;
    if (!link.RegIsFresh(i)) {
        link.Transmit(MakeFrame(std::string(1, link.sZELaddress) + "bRV?" + link.sAvail_Regs[0][static_cast<std::size_t>(i - 1)]));
        double t0 = link.TimeOfDay();
        link.Pause(200);
        for (bool first = true;; first = false) {
            long waitMs = 0;  // the first turn only lets pending events run
            if (!first) {
                const double sofar = std::max(0.0, link.TimeOfDay() - t0);
                // Rounded up so that a remainder below 1 ms still waits instead of spinning; 0.2 s
                // into 0.525 s leaves 325 ms.
                waitMs = static_cast<long>(std::ceil((static_cast<double>(tmax) - sofar) * 1000.0));
            }
            link.WaitForRegister(i, waitMs);
            const double dt = link.TimeOfDay() - t0;
            // dt itself stays negative, so this turn cannot time out; the time waited before
            // midnight is not counted.
            if (dt < 0)
                t0 = 0;  // midnight has passed: count on from it
            if (link.RegIsFresh(i))
                break;
            // With an update interval of 0 this ends the loop after its first turn.
            if (!(dt < static_cast<double>(tmax)))
                break;
        }
    }
    if (link.RegIsFresh(i))
        result = link.sRegValue[static_cast<std::size_t>(i)];
    return result;
}

namespace {

// "M1S": the reading shared with the tools (parameter_write.h).
std::int32_t ParseParamWrite(const std::string& s, std::int32_t& value)
{
    using Reading = ParameterWrite::Reading;
    const ParameterWrite write = ReadParameterWrite(s);
    switch (write.reading) {
    case Reading::kWrite:
        value = write.value;
        return write.number;
    case Reading::kTooShort:
        throw TripError(TripError::InvalidArgument, "Invalid procedure call or argument: parameter write too short");
    case Reading::kOverflow:
        throw TripError(TripError::Overflow, "Overflow: parameter number out of range");
    default:
        return -1;
    }
}

}  // namespace

// Reads a query such as "M4?E07", giving 7 with value 0, or passes other text to ParseParamWrite,
// which also sets value. A result of -1 means not a parameter request; numbers that do not fit 32
// bits throw.
std::int32_t ZEL_Trip::ParseParamReg(const std::string& s, std::int32_t& value) const
{
    value = 0;
    if (!StartsWith(s, "M4?"))
        return ParseParamWrite(s, value);
    if (s.size() < 4 || std::string_view("PXIE").find(s[3]) == std::string_view::npos)
        return -1;
    if (!AllDigits(std::string_view(s).substr(4)))
        return -1;
    bool overflow = false;
    const auto n = DigitsToInt32(std::string_view(s).substr(4), overflow);
    if (overflow)
        throw TripError(TripError::Overflow, "Overflow: parameter number out of range");
    if (!n)
        throw TripError(TripError::TypeMismatch, "Type mismatch: parameter number missing");
    const char type = s[3];
    // I255 passes and I256 gives -1; X and E are bounded only by the 32-bit range.
    if ((type == 'I' && *n > 255) || (type == 'P' && *n > 32767))
        return -1;
    return *n;
}

// Sends the text at least once and up to `tries` times until a reply contains '='; an empty result
// means none did. The update timer and register updates are off meanwhile.
std::string ZEL_Trip::ParamExchange(const std::string& text, std::int32_t tries)
{
    SubMain& link = SubMain::current();
    const bool timerWasOn = link.UpdateTimerEnabled();
    link.SetUpdateTimerEnabled(false);
    const bool updatesWereOn = link.ZEL_RegUpdActive;
    link.ZEL_RegUpdActive = false;

    std::string reply;
    std::size_t p = std::string::npos;
    do {
        reply = link.SendAndWait(std::string(1, link.sZELaddress) + "b" + text, "M4A", 1);
        p = reply.find('=');
        --tries;
    } while (p == std::string::npos && tries > 0);

    std::string answer;
    // The added blanks keep an answer from being empty once '=' was found: "=7" gives "7" and two
    // blanks, a bare "=" two blanks.
    if (p != std::string::npos)
        answer = (reply + "  ").substr(p + 1, 12);

    // A device that hung up during the exchange has stopped the link for good.
    if (link.TripPresent()) {
        // Puts back the earlier state, so updates that were off before the exchange stay off.
        link.ZEL_RegUpdActive = updatesWereOn;
        if (timerWasOn)
            link.SetUpdateTimerEnabled(true);
    }
    return answer;
}

}  // namespace trip
