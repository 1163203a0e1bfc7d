// The one UTF-8 check of text that leaves the PC, on arbitrary bytes: what
// it gives is well-formed UTF-8 as the strictest reader takes it (no
// surrogate, no overlong form, nothing past U+10FFFF, no NUL), checking it
// again changes nothing, and text that was well-formed already is kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "history.h"

namespace {

// An independent reading: true when every sequence is well formed.
bool WellFormed(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t length = 0;
        unsigned lowest = 0x80;
        unsigned highest = 0xBF;  // the second byte's range
        if (b == 0) return false;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) lowest = 0xA0;
            if (b == 0xED) highest = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) lowest = 0x90;
            if (b == 0xF4) highest = 0x8F;
        } else {
            return false;
        }
        if (i + length > s.size()) return false;
        const auto second = static_cast<unsigned char>(s[i + 1]);
        if (second < lowest || second > highest) return false;
        for (std::size_t k = 2; k < length; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string valid = diag::ValidUtf8(text);
    if (!WellFormed(valid)) std::abort();
    if (diag::ValidUtf8(valid) != valid) std::abort();
    if (WellFormed(text) && valid != text) std::abort();
    return 0;
}
