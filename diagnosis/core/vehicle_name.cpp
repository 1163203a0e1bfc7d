/*
 * Finds or escapes the characters that a vehicle's or a fleet's name may not hold. Both walks over
 * the text take one character at a time from CharacterAt and put it to IsRefused: NameProblem
 * stops at the first refused one and words the reason, while EscapedVehicleName goes on to the end
 * and rewrites each. As they share that one test, what is refused in a name is exactly what is
 * escaped when it is shown.
 */
#include "vehicle_name.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace diag {

namespace {

// One character of UTF-8 text at `pos`: its code point and length; nullopt
// for a byte that starts no well-formed character.
struct Character {
    char32_t code = 0;
    std::size_t length = 1;
};

// pos must lie inside the text, as the lead byte is read unchecked. Its top bits give the length,
// its other bits begin the code, and each further byte adds six bits: E2 80 AE gives 0x2, 0x80,
// then 0x202E.
std::optional<Character> CharacterAt(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return Character{lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        code = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        code = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        code = lead & 0x07U;
    } else {
        return std::nullopt;
    }
    // A character cut off by the end of the text is rejected before its missing bytes would be
    // read.
    if (pos + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0U) != 0x80U) return std::nullopt;
        code = (code << 6U) | (next & 0x3FU);
    }
    return Character{code, length};
}

bool IsRefused(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

std::string CodeText(char32_t code)
{
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(code));
    return text.data();
}

// Empty for refused codes without an entry, such as U+0001; NameProblem then leaves out the
// parentheses.
std::string NameOf(char32_t code)
{
    switch (code) {
    case 0x09: return "tab";
    case 0x0A: return "line feed";
    case 0x0D: return "carriage return";
    case 0x1B: return "escape";
    case 0x7F: return "delete";
    case 0x202A: return "left-to-right embedding";
    case 0x202B: return "right-to-left embedding";
    case 0x202C: return "pop directional formatting";
    case 0x202D: return "left-to-right override";
    case 0x202E: return "right-to-left override";
    case 0x2066: return "left-to-right isolate";
    case 0x2067: return "right-to-left isolate";
    case 0x2068: return "first strong isolate";
    case 0x2069: return "pop directional isolate";
    default: return {};
    }
}

std::string Escape(char32_t code)
{
    std::array<char, 16> text{};
    if (code < 0x80) {
        std::snprintf(text.data(), text.size(), "\\x%02X", static_cast<unsigned>(code));
    } else {
        std::snprintf(text.data(), text.size(), "\\u%04X", static_cast<unsigned>(code));
    }
    return text.data();
}

}  // namespace

namespace {

std::string NameProblem(std::string_view utf8, const char* whose)
{
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<Character> c = CharacterAt(utf8, pos);
        if (c && IsRefused(c->code)) {
            // One comparison is enough here, because the other refused codes end at 0x9F.
            const bool bidirectional = c->code >= 0x202A;
            const std::string name = NameOf(c->code);
            return "it holds " + CodeText(c->code) + (name.empty() ? "" : " (" + name + ")") + ", " +
                   (bidirectional ? "a bidirectional control" : "a control character") +
                   "; " + whose + " name takes text only";
        }
        // A byte that does not decode is stepped over alone, so a control right after it is still
        // found.
        pos += c ? c->length : 1;
    }
    return {};
}

}  // namespace

std::string VehicleNameProblem(std::string_view utf8) { return NameProblem(utf8, "a vehicle's"); }

std::string FleetNameProblem(std::string_view utf8) { return NameProblem(utf8, "a fleet's"); }

std::string EscapedVehicleName(std::string_view utf8)
{
    std::string shown;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<Character> c = CharacterAt(utf8, pos);
        const std::size_t length = c ? c->length : 1;
        if (c && IsRefused(c->code)) {
            shown += Escape(c->code);
        } else {
            // Bytes that do not decode are copied unchanged, one at a time.
            shown.append(utf8.substr(pos, length));
        }
        pos += length;
    }
    return shown;
}

}  // namespace diag
