/*
 * Turns texts and doubles into numbers, with an empty optional for what does not fit 32 bits. The
 * integer readers collect digits in a long long and compare it with the 32-bit range, while
 * ReadDecimalLiteral first copies a cleaned literal into a string and leaves the conversion to
 * std::from_chars. The functions share no state, but DigitsToInt32 relies on its caller to have
 * checked the text, for which AllDigits serves.
 */
#include "number_reading.h"

#include "text_util.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace trip {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<std::int32_t> ReadCommandNumber(std::string_view text)
{
    std::string packed;
    for (char c : text)
        if (c != ' ')
            packed += c;

    std::size_t i = 0;
    bool negative = false;
    if (i < packed.size() && (packed[i] == '+' || packed[i] == '-')) {
        negative = packed[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < packed.size() && IsDigit(packed[i]); ++i) {
        value = value * 10 + (packed[i] - '0');
        // Ends long digit runs before the long long could overflow. Values between 2^31 and 2^32
        // are left to the range check below, where -2147483648 fits and 2147483648 does not.
        if (value > 1LL << 32)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

double ReadDecimalLiteral(std::string_view text)
{
    std::string number;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
    };
    // Blanks between digits are dropped too, so "1 2.5" reads as 12.5; the result tells whether at
    // least one digit was found.
    auto takeDigits = [&] {
        bool any = false;
        for (skipBlanks(); i < text.size() && IsDigit(text[i]); skipBlanks()) {
            number += text[i++];
            any = true;
        }
        return any;
    };

    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    bool mantissa = takeDigits();
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        mantissa = takeDigits() || mantissa;
    }
    if (!mantissa)
        return 0.0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        const std::size_t mark = i;
        const std::size_t kept = number.size();
        // from_chars knows no D exponent, so either letter becomes e: "1D3" is converted as 1e3.
        number += 'e';
        ++i;
        skipBlanks();
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            number += text[i++];
        if (!takeDigits()) {  // a lone "E" does not continue the number
            number.resize(kept);
            i = mark;
        }
    }
    const bool negative = !number.empty() && number.front() == '-';
    // from_chars takes no leading plus, so the sign is cut off here and put back at the return.
    const std::size_t from = (!number.empty() && (number.front() == '+' || negative)) ? 1 : 0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data() + from, number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        value = number.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

std::optional<std::int32_t> RoundToInt32(double value)
{
    // NaN would pass both range comparisons below and reach the cast, so it is stopped here.
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value);  // default mode: ties to even
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

bool AllDigits(std::string_view text)
{
    for (char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

std::optional<std::int32_t> DigitsToInt32(std::string_view digits, bool& overflow)
{
    overflow = false;
    if (digits.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Tested after each digit, so even a very long text cannot overflow the long long.
        if (value > std::numeric_limits<std::int32_t>::max()) {
            overflow = true;
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace trip
