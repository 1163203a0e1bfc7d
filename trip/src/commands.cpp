// Send_trip_command: parameter, calibration and register writes, keys.
#include "trip/ZEL_Trip.h"

#include "line_decoder.h"
#include "number_reading.h"
#include "protocol.h"
#include "sub_main.h"
#include "text_util.h"

#include <exception>
#include <limits>
#include <optional>

namespace trip {

namespace {

constexpr std::string_view kKeyCodes = "A6B6C6A2A3A4A5B2B3B4B5C1C2C3C4C5";
constexpr std::int32_t kUnset = std::numeric_limits<std::int32_t>::min();
// How long a frame may wait in the queue behind other traffic; each line
// ahead of it leaves within three timer ticks.
constexpr long kQueueWaitMs = 2000;

bool IsNumericCommand(const std::string& command)
{
    return command.find_first_not_of(" +-0123456789") == std::string::npos;
}

std::string Frame(const SubMain& link, const std::string& rest)
{
    return MakeFrame(std::string(1, link.sZELaddress) + "b" + rest);
}

// ".CAL.DIS": the display calibration, 333..999999, confirmed by reading
// it back.
bool WriteDisplayCalibration(SubMain& link, const std::string& command, std::int32_t number)
{
    if (number < 333 || number > 999999)
        return false;
    const std::string write = Frame(link, "RVSG" + command);
    if (write.size() > kMaxLineLength)
        return false;  // no line can carry it
    link.Transmit(write);
    // The read-back window counts from the moment the read-back
    // request went out, not from when it joined the queue.
    link.WaitUntilWritten(link.Transmit(Frame(link, "RV?G")), kQueueWaitMs);
    link.Pause(300);
    const std::string& readBack = link.sRegValue[static_cast<std::size_t>(link.RegIndexOf('G'))];
    return ReadCommandNumber(readBack).value_or(kUnset) == number;
}

// Six digits, the first one replaced by the sign when negative.
std::string RegisterValueText(std::int32_t number)
{
    const std::string digits = "000000" + std::to_string(number < 0 ? -static_cast<long long>(number) : number);
    std::string valueText = digits.substr(digits.size() - 6);
    if (number < 0)
        valueText = "-" + valueText.substr(1);
    return valueText;
}

// A register named by the tripmeter, confirmed by a fresh read-back.
bool WriteNamedRegister(SubMain& link, const std::string& request, std::int32_t number)
{
    if (number <= -100000 || number >= 1000000)
        return false;
    const std::string letter = link.RegCodeOf(request);
    if (letter.empty())
        return false;
    // Each pause counts from the moment its frame went out on the
    // line: queued behind unanswered lines, it may leave late.
    link.WaitUntilWritten(link.Transmit(Frame(link, "RVS" + letter + RegisterValueText(number))), kQueueWaitMs);
    link.Pause(150);
    link.WaitUntilWritten(link.Transmit(Frame(link, "RV?" + letter)), kQueueWaitMs);
    link.Pause(150);
    return link.RegIsFresh(link.RegIndexOf(letter[0]));
}

}  // namespace

bool ZEL_Trip::Send_trip_command(const std::string& reg, const std::string& Command)
{
    const std::string request = Upper(reg);
    const std::string word = Trim(Upper(Command));
    if (word.empty() && !StartsWith(request, "M1S"))
        return false;
    if (!bTripFound || SubMain::current().bTripLost)
        AutoSearch();  // also when the tripmeter's device has gone since
    SubMain& link = SubMain::current();
    if (!link.TripPresent())
        return false;
    if (StartsWith(request, "M1S"))
        return WriteParameter(request);

    // From here on nothing may end the call with an error: a step that fails
    // counts as not done and the answer stays False.
    try {
        const bool numeric = IsNumericCommand(Command);
        const std::int32_t number = numeric ? ReadCommandNumber(Command).value_or(kUnset) : kUnset;
        if (request == ".CAL.DIS") {
            if (!WriteDisplayCalibration(link, Command, number))
                return false;
            lCalDis = number;
            return true;
        }
        if (numeric)
            return WriteNamedRegister(link, request, number);
        if (word == "PRESS" || word == "RELEASE")
            return KeyAction(request, word == "PRESS");
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// "M1S": written up to three times until the "M4?" read-back shows the value.
bool ZEL_Trip::WriteParameter(const std::string& request)
{
    std::int32_t value = 0;
    if (ParseParamReg(request, value) < 0)
        return false;
    const std::string readBack = "M4?" + request.substr(3, request.size() - 6);
    for (int attempt = 0; attempt < 3; ++attempt) {
        ParamExchange(request, 1);
        const std::string answer = ParamExchange(readBack, 1);
        if (!answer.empty() && ReadCommandNumber(answer.substr(0, 3)).value_or(kUnset) == value)
            return true;
    }
    return false;
}

bool ZEL_Trip::KeyAction(const std::string& key, bool press)
{
    if (key.size() != 2 || key[0] < 'A' || key[0] > 'C')
        return false;
    SubMain& link = SubMain::current();
    const std::size_t from = link.TypeCodeOfCurrentPort() >= 128 ? 0 : 6;
    if (kKeyCodes.find(key, from) == std::string_view::npos)
        return false;
    if (press) {
        if (bKeyHeld) {
            link.Transmit(Frame(link, "KUC"));
            link.Pause(200);
        }
        link.Transmit(Frame(link, "KDC" + key));
        link.Pause(30);
        bKeyHeld = true;
    } else if (bKeyHeld) {
        link.Transmit(Frame(link, "KUC"));
        link.Pause(30);
        bKeyHeld = false;
    }
    return true;
}

}  // namespace trip
