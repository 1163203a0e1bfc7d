/*
 * Reduces a time to six bare digits, then puts colons between the pairs; both separators must be
 * the same, so "08.00:01" comes back unchanged.
 */
#include "clock_text.h"

#include <algorithm>
#include <cctype>

namespace diag {

std::string ClockTimeText(const std::string& text)
{
    std::string digits = text;
    if (text.size() == 8 && text[2] == text[5] && (text[2] == '.' || text[2] == ':')) {
        digits = text.substr(0, 2) + text.substr(3, 2) + text.substr(6, 2);
    }
    const bool allDigits =
        std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (digits.size() != 6 || !allDigits) return text;
    return digits.substr(0, 2) + ":" + digits.substr(2, 2) + ":" + digits.substr(4, 2);
}

}  // namespace diag
