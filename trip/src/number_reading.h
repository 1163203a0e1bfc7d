// How the component reads numbers out of texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace trip {

// Command numbers: blanks are dropped, an optional leading sign and the digits
// after it make the number, reading stops at the first other character, no
// digits give 0. Empty when the number does not fit 32 bits.
std::optional<std::int32_t> ReadCommandNumber(std::string_view text);

// A decimal literal at the start of `text`: blanks are skipped, an optional
// sign, digits, a fraction and an exponent ("E" or "D"); reading stops at the
// first character that cannot continue the number; no number gives 0.
double ReadDecimalLiteral(std::string_view text);

// Nearest integer, ties to even; empty when the result does not fit 32 bits.
std::optional<std::int32_t> RoundToInt32(double value);

// True when every character of `text` is one of "0123456789".
bool AllDigits(std::string_view text);

// Unsigned decimal digits as a 32-bit number: empty text gives no value,
// a number beyond the 32-bit range sets `overflow`.
std::optional<std::int32_t> DigitsToInt32(std::string_view digits, bool& overflow);

}  // namespace trip
