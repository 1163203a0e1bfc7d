/*
 * Turns arbitrary bytes into text that can stand in HTML. HtmlText walks the input one UTF-8
 * sequence at a time: SequenceLength checks the bytes, CodePoint decodes those that passed,
 * Unwanted picks out characters to replace, and AppendAscii escapes the single bytes. The check
 * has to come first, because CodePoint trusts the length and form of what it is given.
 */
#include "html_escape.h"

namespace web {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the UTF-8 sequence at `i`, 0 when it is not one (bad lead
// byte, cut short, overlong, a surrogate or beyond U+10FFFF).
std::size_t SequenceLength(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so these leads
    // get 0, as do stray continuation bytes.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                              : lead >= 0xF0 && lead <= 0xF4   ? 4
                                                                                               : 0;
    // Must precede the loop, which reads up to `length` - 1 bytes past the lead.
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
    if (lead == 0xED && second > 0x9F) return 0;  // surrogates
    if (lead == 0xF0 && second < 0x90) return 0;  // overlong
    if (lead == 0xF4 && second > 0x8F) return 0;  // beyond U+10FFFF
    return length;
}

// The code point of a valid sequence.
char32_t CodePoint(std::string_view sequence)
{
    if (sequence.size() == 1) return static_cast<unsigned char>(sequence[0]);
    const unsigned leadBits = sequence.size() == 2 ? 0x1F : sequence.size() == 3 ? 0x0F
                                                                                 : 0x07;
    // The lead gives the top bits and each further byte adds six: E2 82 AC goes 0x2, 0x82, 0x20AC.
    char32_t c = static_cast<unsigned char>(sequence[0]) & leadBits;
    for (std::size_t k = 1; k < sequence.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
    return c;
}

// Carriage return counts as a control, so "\r\n" comes out as U+FFFD and a line feed.
bool Unwanted(char32_t c)
{
    const bool control = (c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7F && c <= 0x9F);
    const bool bidi = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
                      c == 0x061C;
    return control || bidi;
}

void AppendAscii(std::string& out, char c)
{
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&#39;"; break;
    default: out += c;
    }
}

}  // namespace

std::string HtmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            out += kReplacement;
            // Skips one byte only, so a good character right after a broken one survives: C3
            // followed by "A" gives U+FFFD and "A".
            ++i;
            continue;
        }
        const std::string_view sequence = text.substr(i, length);
        if (Unwanted(CodePoint(sequence))) {
            out += kReplacement;
        } else if (length == 1) {
            AppendAscii(out, sequence[0]);
        } else {
            out += sequence;
        }
        i += length;
    }
    return out;
}

}  // namespace web
