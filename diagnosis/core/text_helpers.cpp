/*
 * Turns the instrument's replies into numbers and setup registers, and builds the requests that
 * read and write them. Two kinds of reading stand side by side: ReadRegisterField takes what
 * digits it finds and always gives a number, while ReadWholeNumber takes the whole text or
 * nothing. StrToInt turns that nothing into a ConversionError, ClockIsOut into "not out". No
 * function keeps state between calls.
 */
#include "text_helpers.h"

#include <QTime>
#include <charconv>
#include <climits>

namespace diag {

ConversionError::ConversionError(std::string_view text) : CoreError(ErrorCode::kNotAnInteger, {std::string(text)}) {}

std::string ZeroPad(long long number, int width)
{
    std::string text = std::to_string(number);
    // The width is tested before the cast, since a negative one would become a huge unsigned
    // length.
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    }
    return text;
}

TimeOfDay LocalTimeOfDay()
{
    const QTime now = QTime::currentTime();
    return {now.hour(), now.minute(), now.second()};
}

std::string PcTimeText(const TimeSource& now)
{
    // The source is asked once, so that all three parts belong to the same moment; 9:05:03 gives
    // "090503".
    const TimeOfDay t = now();
    return ZeroPad(t.hour, 2) + ZeroPad(t.minute, 2) + ZeroPad(t.second, 2);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string CleanFuelText(std::string text)
{
    while (!text.empty() && !IsDigit(text.front())) text = text.substr(1, 20);
    // From the first digit on nothing is removed; a non-digit at 1-based
    // position p only caps the text at p + 19 characters.
    for (std::size_t i = 1; i < text.size(); ++i) {
        // Only the first non-digit can cut: at index 4 it leaves 24 characters, and later ones
        // would allow more than that.
        if (!IsDigit(text[i]) && text.size() > i + 20) text.resize(i + 20);
    }
    return text;
}

std::string RemoveDots(std::string text)
{
    for (std::size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.')) {
        // dot + 1 is at most the text's length, so substr does not throw even for a final dot.
        // "12.34.56" becomes "1234.56", then "123456".
        text = text.substr(0, dot) + text.substr(dot + 1, 10);
    }
    return text;
}

int ReadRegisterField(std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    long long value = 0;
    for (; i < field.size() && IsDigit(field[i]); ++i) {
        value = value * 10 + (field[i] - '0');
        // Stopping before the next multiplication by ten keeps value well inside long long,
        // however many digits follow.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

std::optional<long long> ReadWholeNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view digits = text.substr(i);
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        if (!IsDigit(c)) return std::nullopt;
    }
    // Read the magnitude as unsigned so that the most negative value fits.
    unsigned long long magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // Only digits get this far, so an error means a magnitude beyond 64 bits.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (negative) {
        if (magnitude > static_cast<unsigned long long>(LLONG_MAX) + 1) return std::nullopt;
        // The magnitude of LLONG_MIN does not fit a long long, so this value is returned directly
        // instead of being cast and negated.
        return magnitude == static_cast<unsigned long long>(LLONG_MAX) + 1
                   ? LLONG_MIN
                   : -static_cast<long long>(magnitude);
    }
    if (magnitude > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
    return static_cast<long long>(magnitude);
}

std::int32_t StrToInt(std::string_view text)
{
    const std::optional<long long> value = ReadWholeNumber(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) throw ConversionError(text);
    return static_cast<std::int32_t>(*value);
}

bool ClockIsOut(std::string_view clockReply, std::string_view pcTime)
{
    const std::optional<long long> trip = ReadWholeNumber(RemoveDots(std::string(clockReply)));
    const std::optional<long long> pc = ReadWholeNumber(pcTime);
    if (!trip || !pc) return false;
    // Compared as six-digit numbers, not as times of day.
    const long double difference = static_cast<long double>(*trip) - static_cast<long double>(*pc);
    // 120001 against 120000 differs by exactly 1 and still passes; 120002 is out.
    return difference > 1 || difference < -1;
}

void ApplyRegisterBlock(SetupRecord& s, int firstRegister, std::string_view reply)
{
    for (int j = 0; j < 4; ++j) {
        const int r = firstRegister + j;
        // A register outside the record is skipped, but its field still counts: with firstRegister
        // -1, register 0 is read from offset 3.
        if (r < 0 || r >= kRegisterCount) continue;
        const std::size_t offset = static_cast<std::size_t>(j) * 3;
        const std::string_view field = offset < reply.size() ? reply.substr(offset, 3) : "";
        s[static_cast<std::size_t>(r)] = ReadRegisterField(field);
    }
}

std::string ReadBlockRequest(int firstRegister)
{
    return "M4?E" + std::to_string(firstRegister);
}

std::string WriteRegisterRequest(int registerNumber, std::int32_t value)
{
    // Register 12 with value 7 gives "M1SE12007".
    return "M1SE" + std::to_string(registerNumber) + ZeroPad(value, 3);
}

}  // namespace diag
