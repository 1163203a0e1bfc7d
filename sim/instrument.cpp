/*
 * Models the instrument itself, apart from the line it is connected to: requests come in as
 * command and operands, and payloads without framing go out. handle answers from the registers and
 * the parameter tables, while takeEvents and takeDueUpdates hand over what the instrument sends
 * unasked. Callers pass the time in, and speed, distance, fuel and clock are computed from it on
 * demand, so nothing has to tick in between. No lock is taken here; Simulator holds its mutex
 * around its calls.
 */
#include "instrument.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace hexorsim {

namespace {

constexpr double kDay = 86400.0;

// Empty text does not count as digits. The lambda takes an unsigned char because isdigit is
// undefined for the negative values a plain char can have.
bool IsDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Digits only, short enough for a long.
std::optional<long> ReadDigits(const std::string& text)
{
    // Nine digits are at most 999999999, which fits even a 32-bit long, so stol cannot throw.
    if (!IsDigits(text) || text.size() > 9)
        return std::nullopt;
    return std::stol(text);
}

std::string Format(const char* format, double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Pads with spaces on the left: 10000 at width 6 becomes " 10000". A longer number is kept whole.
std::string RightAligned(long value, std::size_t width)
{
    std::string text = std::to_string(value);
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

// The vehicle drives a slow speed cycle between 5 and 85 km/h.
constexpr double kSpeedMean = 45.0;
constexpr double kSpeedSwing = 40.0;
constexpr double kSpeedPeriod = 120.0;

// t is in seconds: 45 km/h at the start, 85 at t = 30, 5 at t = 90, and 45 again at t = 120.
double SpeedAt(double t)
{
    return kSpeedMean + kSpeedSwing * std::sin(2.0 * std::numbers::pi * t / kSpeedPeriod);
}

// Kilometres driven from the start: the integral of SpeedAt.
double KilometresAt(double t)
{
    // Dividing by 3600 turns km/h times seconds into kilometres. Over a full period the cosine
    // term vanishes, leaving 45 * 120 / 3600 = 1.5 km.
    const double w = 2.0 * std::numbers::pi / kSpeedPeriod;
    return (kSpeedMean * t + kSpeedSwing / w * (1.0 - std::cos(w * t))) / 3600.0;
}

// The tank empties slowly from 45 l and is filled up to 60 l at 5 l.
double FuelAt(double t)
{
    // At t = 0, 15 l are missing from 60, which gives 45. At 0.02 l per second the missing part
    // nears 55 after 2000 s, then wraps to 0 and the tank is full again.
    return 60.0 - std::fmod(15.0 + 0.02 * t, 55.0);
}

// The character counts tenths of a second upwards from '0': '5' is 500 ms, ':' (the one after '9')
// 1000 ms, 'D' 2000 ms and 'b' 5000 ms. Anything at or below '0' gives 100 ms.
std::chrono::milliseconds IntervalOf(char interval)
{
    // Interval "0" means "as often as possible"; the instrument still paces it.
    const int tenths = std::max(1, interval - '0');
    return std::chrono::milliseconds(tenths * 100);
}

}  // namespace

// Spaces are dropped wherever they stand, and reading ends at the first character that is no
// digit: "- 1 2x" gives -12. Without a digit after the sign there is no number.
std::optional<long> ReadNumber(const std::string& text)
{
    std::string compact;
    for (char c : text)
        if (c != ' ')
            compact.push_back(c);
    std::size_t i = 0;
    bool negative = false;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) {
        negative = compact[i] == '-';
        ++i;
    }
    long value = 0;
    bool digits = false;
    for (; i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i])); ++i) {
        // Checked before multiplying: up to this limit value * 10 + 9 still fits a long, whatever
        // digit follows.
        if (value > (LONG_MAX - 9) / 10)
            return std::nullopt;
        value = value * 10 + (compact[i] - '0');
        digits = true;
    }
    if (!digits)
        return std::nullopt;
    return negative ? -value : value;
}

std::array<int, 32> FactorySetup()
{
    return {3, 232, 3, 232, 3, 232, 0, 129, 129, 129, 70, 0, 0, 0, 100, 5,
            1, 144, 0, 0, 0, 0, 0, 0, 64, 64, 64, 128, 64, 192, 63, 255};
}

Instrument::Instrument(const Options& options, Clock::time_point start, double secondsOfDay)
    : address_(options.address),
      version_(options.version),
      start_(start),
      clockBase_(secondsOfDay),
      clockSetAt_(start),
      readOnlySetup_(options.readOnlySetup)
{
    auto& setup = parameters_['E'];
    for (int i = 0; i < 32; ++i)
        setup[i] = options.setup[static_cast<std::size_t>(i)];
    // The type code replaces whatever the setup array holds at index 7.
    setup[7] = options.typeCode;

    // The order here is the order of the codes in the RS? answer and of updates that go out
    // together. nextDue gets a real time only from scheduleUpdates, which must run before
    // takeDueUpdates for the first intervals to be kept.
    registers_ = {
        {'A', "..SPEED.", '5', Kind::Speed, {}, {}, 0, start, {}},
        {'D', ".Dist..1", ':', Kind::Distance, {}, {}, 0, start, {}},
        {'E', ".Dist..2", ':', Kind::Distance, {}, {}, 0, start, {}},
        {'F', "..FUEL.", 'D', Kind::Fuel, {}, {}, 0, start, {}},
        {'G', ".CAL.DIS", 'b', Kind::Text, {}, RightAligned(10000, 6), 0, start, {}},
        {'H', ".Hour..1", '5', Kind::Clock, {}, {}, 0, start, {}},
    };
}

// "@" reaches the instrument whatever its address, but only with a bare RM?. The answer carries
// the real address, so a client can learn it this way.
bool Instrument::isAddressed(const Request& request) const
{
    if (request.address == '@')
        return request.command == "RM?" && request.operands.empty();
    return request.address == address_;
}

// Each string returned is one payload to send. An empty vector means no answer, which covers
// register writes and keys as well as unknown commands and operands that do not parse. The address
// is not looked at here; that is left to isAddressed.
std::vector<std::string> Instrument::handle(const Request& request, Clock::time_point now)
{
    const std::string& cmd = request.command;
    const std::string& ops = request.operands;
    if (cmd == "RM?" && ops.empty())
        return {std::string("RMA") + displayMode_};
    if (cmd == "VE?" && ops.empty())
        return {"VEA" + version_};
    if (cmd == "RS?" && ops.empty())
        return {"RSA" + registerCodes() + "*"};
    if (cmd == "FT?")
        return interval(ops);
    if (cmd == "RV?")
        return readRegister(ops, now);
    if (cmd == "RVS") {
        writeRegister(ops, now);
        return {};
    }
    if (cmd == "M4?")
        return readParameters(ops);
    if (cmd == "M1S")
        return writeParameter(ops);
    if (cmd == "KDC" && !ops.empty()) {
        pressKey(ops, now);
        return {};
    }
    if (cmd == "KUC") {
        keyEvents_.push_back("KUC");
        return {};
    }
    return {};
}

// Swapping empties the queue, so each event is handed over once.
std::vector<std::string> Instrument::takeEvents()
{
    std::vector<std::string> events;
    events.swap(events_);
    return events;
}

void Instrument::scheduleUpdates(Clock::time_point from)
{
    for (auto& reg : registers_)
        reg.nextDue = from + IntervalOf(reg.interval);
}

std::vector<std::string> Instrument::takeDueUpdates(Clock::time_point now)
{
    std::vector<std::string> updates;
    for (auto& reg : registers_) {
        if (reg.nextDue <= now) {
            updates.push_back(std::string("RVA") + reg.code + valueText(reg, now));
            // Counted from now and not from the time missed, so after a delay a register sends one
            // update instead of a burst.
            reg.nextDue = now + IntervalOf(reg.interval);
        }
    }
    return updates;
}

std::optional<Instrument::Clock::time_point> Instrument::nextUpdate() const
{
    // On an empty list min_element returns the end, which must not be dereferenced.
    if (registers_.empty())
        return std::nullopt;
    return std::min_element(registers_.begin(), registers_.end(),
                            [](const Register& a, const Register& b) { return a.nextDue < b.nextDue; })
        ->nextDue;
}

// Uses find and not the subscript operator, so reading an unknown parameter gives 0 without
// creating an entry.
int Instrument::parameter(char type, long number) const
{
    const auto table = parameters_.find(type);
    if (table == parameters_.end())
        return 0;
    const auto value = table->second.find(number);
    return value == table->second.end() ? 0 : value->second;
}

void Instrument::setParameter(char type, long number, int value)
{
    parameters_[type][number] = value;
}

std::string Instrument::registerValue(char code, Clock::time_point now) const
{
    const Register* reg = find(code);
    return reg ? valueText(*reg, now) : std::string();
}

// The text is shown exactly as given, with no check of form or range, and works for speed and fuel
// too. It stays until a register write is accepted, the distance is reset or the register is
// redefined.
void Instrument::setRegisterValue(char code, const std::string& value)
{
    if (Register* reg = find(code))
        reg->frozen = value;
}

void Instrument::addRegister(char code, const std::string& name, char interval, const std::string& value)
{
    // Redefining keeps the register's place in the list and its next due time. The frozen value
    // has to go, or it would hide the new text.
    if (Register* reg = find(code)) {
        reg->name = name;
        reg->interval = interval;
        reg->kind = Kind::Text;
        reg->text = value;
        reg->frozen.reset();
        return;
    }
    registers_.push_back({code, name, interval, Kind::Text, {}, value, 0, start_, {}});
}

std::string Instrument::registerCodes() const
{
    std::string codes;
    for (const auto& reg : registers_)
        codes.push_back(reg.code);
    return codes;
}

// Do not keep the pointer across addRegister, which may append to the list and move its elements.
Instrument::Register* Instrument::find(char code)
{
    auto it = std::find_if(registers_.begin(), registers_.end(),
                           [code](const Register& r) { return r.code == code; });
    return it == registers_.end() ? nullptr : &*it;
}

const Instrument::Register* Instrument::find(char code) const
{
    auto it = std::find_if(registers_.begin(), registers_.end(),
                           [code](const Register& r) { return r.code == code; });
    return it == registers_.end() ? nullptr : &*it;
}

double Instrument::secondsSinceStart(Clock::time_point now) const
{
    return std::chrono::duration<double>(now - start_).count();
}

std::string Instrument::valueText(const Register& reg, Clock::time_point now) const
{
    if (reg.frozen)
        return *reg.frozen;
    const double t = secondsSinceStart(now);
    switch (reg.kind) {
    case Kind::Text:
        return reg.text;
    case Kind::Speed:
        return Format("%5.1f", SpeedAt(t));
    case Kind::Distance: {
        // Base and result are in tenths of a kilometre, and the distance driven since baseTime is
        // the difference of two integrals. The cast cuts off: from base 0, 1.59 km give 15 tenths,
        // shown as 1.5.
        const double since = secondsSinceStart(reg.baseTime);
        const long tenths = reg.base + static_cast<long>((KilometresAt(t) - KilometresAt(since)) * 10.0);
        return Format("%6.1f", static_cast<double>(tenths) / 10.0);
    }
    case Kind::Fuel:
        return Format("%5.1f L", FuelAt(t));
    case Kind::Clock: {
        const double elapsed = std::chrono::duration<double>(now - clockSetAt_).count();
        // Wraps at midnight: a base of 86390 and 20 s elapsed give 10, shown as 00.00.10. fmod
        // keeps the sign of its first operand, so a negative sum is lifted by a day.
        double shown = std::fmod(clockBase_ + elapsed, kDay);
        if (shown < 0)
            shown += kDay;
        const int s = static_cast<int>(shown);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02d.%02d.%02d", s / 3600, s / 60 % 60, s % 60);
        return buffer;
    }
    }
    return {};
}

std::string Instrument::answerParameters(char type, long number) const
{
    char head[24];
    std::snprintf(head, sizeof head, "M4A%c%02ld=", type, number);
    std::string answer = head;
    for (long n = number; n < number + 4; ++n) {
        char value[8];
        std::snprintf(value, sizeof value, "%03d", std::clamp(parameter(type, n), 0, 999));
        answer += value;
    }
    return answer;
}

std::vector<std::string> Instrument::readParameters(const std::string& operands) const
{
    if (operands.size() < 2 || std::string("PXIE").find(operands[0]) == std::string::npos)
        return {};
    const auto number = ReadDigits(operands.substr(1));
    if (!number)
        return {};
    return {answerParameters(operands[0], *number)};
}

std::vector<std::string> Instrument::writeParameter(const std::string& operands)
{
    // Type letter, the parameter number (no digits = 0), three value digits.
    if (operands.size() < 4 || std::string("PXIE").find(operands[0]) == std::string::npos)
        return {};
    const std::string digits = operands.substr(1);
    if (!IsDigits(digits))
        return {};
    // The last three digits are the value and those before them the number: "E07129" means 129 for
    // parameter 7, "E129" means 129 for parameter 0.
    const std::string numberText = digits.substr(0, digits.size() - 3);
    const auto number = numberText.empty() ? std::optional<long>(0) : ReadDigits(numberText);
    if (!number)
        return {};
    const int value = std::stoi(digits.substr(digits.size() - 3));
    // "P" parameters are read-only, and so are the setup parameters made
    // so; a value must fit a byte. A refused write is still answered, with
    // the value the parameter keeps.
    const bool readOnly = operands[0] == 'P' ||
                          (operands[0] == 'E' && std::find(readOnlySetup_.begin(), readOnlySetup_.end(), *number) !=
                                                     readOnlySetup_.end());
    if (!readOnly && value < 256)
        setParameter(operands[0], *number, value);
    return {answerParameters(operands[0], *number)};
}

std::vector<std::string> Instrument::readRegister(const std::string& operands, Clock::time_point now) const
{
    if (operands.size() != 1)
        return {};
    const Register* reg = find(operands[0]);
    if (!reg)
        return {};
    return {std::string("RVA") + reg->code + valueText(*reg, now)};
}

// The code is followed by the interval character and the name: FT?A is answered with
// "FTAA5..SPEED.".
std::vector<std::string> Instrument::interval(const std::string& operands) const
{
    if (operands.size() != 1)
        return {};
    const Register* reg = find(operands[0]);
    if (!reg)
        return {};
    return {std::string("FTA") + reg->code + reg->interval + reg->name};
}

// A value that does not fit is dropped without an answer: the early returns leave the register as
// it was, a frozen value included.
void Instrument::writeRegister(const std::string& operands, Clock::time_point now)
{
    if (operands.empty())
        return;
    Register* reg = find(operands[0]);
    if (!reg)
        return;
    const std::string value = operands.substr(1);
    switch (reg->kind) {
    case Kind::Speed:
    case Kind::Fuel:
        return;  // sensor readings cannot be set
    case Kind::Clock: {
        if (value.size() != 6 || !IsDigits(value))
            return;
        const int h = std::stoi(value.substr(0, 2));
        const int m = std::stoi(value.substr(2, 2));
        const int s = std::stoi(value.substr(4, 2));
        if (h > 23 || m > 59 || s > 59)
            return;
        // Both change together, since valueText adds the time elapsed since clockSetAt_ to the
        // base. "183111" gives 18 * 3600 + 31 * 60 + 11 = 66671.
        clockBase_ = h * 3600.0 + m * 60.0 + s;
        clockSetAt_ = now;
        break;
    }
    case Kind::Distance: {
        const auto number = ReadNumber(value);
        // The number is in tenths, so the limits are -9999.9 and 99999.9, each seven characters
        // when shown.
        if (!number || *number <= -100000 || *number >= 1000000)
            return;
        reg->base = *number;
        reg->baseTime = now;
        break;
    }
    case Kind::Text:
        if (reg->code == 'G') {
            // The distance calibration constant.
            const auto number = ReadNumber(value);
            if (!number || *number < 333 || *number > 999999)
                return;
            // Padded to the same six characters as the initial value; the upper limit of 999999
            // just fills them.
            reg->text = RightAligned(*number, 6);
        } else {
            reg->text = value;
        }
        break;
    }
    // Only an accepted write gets here. Without this a value frozen by setRegisterValue would go
    // on hiding the new one.
    reg->frozen.reset();
}

// The key is recorded before it is looked at, so keys without an effect appear in keyEvents too.
void Instrument::pressKey(const std::string& key, Clock::time_point now)
{
    keyEvents_.push_back("KDC" + key);
    static constexpr char kModes[] = "1234";
    constexpr int kModeCount = 4;
    // The mode as an index 0..3 into a ring: B2 steps forward, from "4" to "1". B3 adds 3 instead
    // of taking 1 away, so index 0 leads to (0 + 4 - 1) % 4 = 3 and not to a negative remainder.
    const int mode = std::max(0, displayMode_ - '1');
    if (key == "B2")
        displayMode_ = kModes[(mode + 1) % kModeCount];
    else if (key == "B3")
        displayMode_ = kModes[(mode + kModeCount - 1) % kModeCount];
    else if (key == "C1")
        resetDistance('D', now);
    else if (key == "C2")
        resetDistance('E', now);
    // handle answers nothing to a key, so the new mode is queued here for takeEvents.
    if (key == "B2" || key == "B3")
        events_.push_back(std::string("RMA") + displayMode_);
}

// Base and baseTime are set together: with the old baseTime the distance already driven would be
// counted again.
void Instrument::resetDistance(char code, Clock::time_point now)
{
    if (Register* reg = find(code)) {
        reg->base = 0;
        reg->baseTime = now;
        reg->frozen.reset();
    }
}

}  // namespace hexorsim
