// The history's texts on arbitrary bytes: registers read back from the
// file decode only when they are 32 integers and encode back to a text
// that decodes alike; a time typed for a filter parses or is refused, and
// its "until" lies after its start; any bytes in an entry's texts, and any
// registers with their setup in words, give one line of JSON that is
// well-formed UTF-8 without raw control characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "history.h"

namespace {

// True when `s` is well-formed UTF-8 without control characters (JSON
// escapes them).
bool CleanUtf8(const std::string& s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return false;
        const std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2
                                              : (c & 0xF0) == 0xE0   ? 3
                                              : (c & 0xF8) == 0xF0   ? 4
                                                                     : 0;
        if (length == 0 || i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

void CheckRegisters(const std::string& text)
{
    const std::optional<diag::SetupRecord> s = diag::DecodeRegisters(text);
    if (!s) return;
    if (diag::DecodeRegisters(diag::EncodeRegisters(*s)) != s) std::abort();
}

void CheckJson(const std::string& text)
{
    diag::HistoryEntry e;
    e.vehicle = text;
    e.request = text;
    e.identification = text;
    e.instrumentTime = text;
    e.timeMs = static_cast<std::int64_t>(text.size()) * 1'000'003;
    e.before = diag::DecodeRegisters(text);
    e.after = e.before;
    const std::string json = diag::HistoryEntryJson(e);
    if (json.empty() || json.front() != '{' || json.back() != '}' || !CleanUtf8(json)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckRegisters(text);
    const std::optional<std::int64_t> since = diag::ParseHistoryTime(text);
    const std::optional<std::int64_t> until = diag::ParseHistoryUntil(text);
    if (since.has_value() != until.has_value() || (since && *until <= *since)) std::abort();
    CheckJson(text);
    return 0;
}
