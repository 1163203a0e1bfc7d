// The HTML escaping on arbitrary bytes: whatever the record holds, the
// text written into a page opens no tag, ends no attribute, starts only
// the character references it wrote itself, is well-formed UTF-8 without
// control or bidirectional characters, and escaping text that was never
// special changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "html_escape.h"

namespace {

bool OnlyOwnReferences(const std::string& html)
{
    for (std::size_t at = html.find('&'); at != std::string::npos; at = html.find('&', at + 1)) {
        const std::string_view rest = std::string_view(html).substr(at);
        bool known = false;
        for (const std::string_view reference : {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"}) {
            known = known || rest.substr(0, reference.size()) == reference;
        }
        if (!known) return false;
    }
    return true;
}

// Decodes UTF-8 strictly; false for any malformed, control or
// bidirectional character.
bool CleanUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2
                                           : (lead & 0xF0) == 0xE0   ? 3
                                           : (lead & 0xF8) == 0xF0   ? 4
                                                                     : 0;
        if (length == 0 || i + length > text.size()) return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            c = (c << 6) | (b & 0x3F);
        }
        const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < lowest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        if ((c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7F && c <= 0x9F)) return false;
        if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string html = web::HtmlText(text);
    if (html.find_first_of("<>\"'") != std::string::npos) std::abort();
    if (!OnlyOwnReferences(html)) std::abort();
    if (!CleanUtf8(html)) std::abort();
    // Clean text without the five special characters comes out unchanged.
    if (CleanUtf8(text) && text.find_first_of("&<>\"'") == std::string::npos && html != text) std::abort();
    return 0;
}
