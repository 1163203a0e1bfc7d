/*
 * Converts between Windows-1252 bytes and QString through one table for 0x80 to 0x9F; outside that
 * range byte and character have the same number. Decoding indexes the table and encoding searches
 * it, so decoded bytes encode back to themselves. When encoding gives nothing, the third function
 * lists the characters that stood in the way.
 */
#include "windows1252.h"

#include <array>

namespace diag {

namespace {

// Characters of the bytes 0x80 to 0x9F; an unassigned byte keeps its own
// number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

std::optional<char> ByteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // A code from 0x80 to 0x9F passes only if the table holds it: 0x81 gives byte 0x81, but 0x85
    // gives nothing, as that byte stands for 0x2026.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

}  // namespace

QString FromWindows1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        text.append(QChar(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80]
                                                      : static_cast<char16_t>(byte)));
    }
    return text;
}

std::optional<std::string> ToWindows1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const std::optional<char> byte = ByteOf(c.unicode());
        if (!byte) return std::nullopt;
        bytes.push_back(*byte);
    }
    return bytes;
}

QString CharactersOutsideWindows1252(const QString& text)
{
    QString outside;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the 16-bit range comes as a pair of halves.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        // A high half at the very end of the text is tested alone and, being in no table entry, is
        // listed too.
        if (length == 1 && ByteOf(character[0].unicode())) continue;
        if (!outside.contains(character)) outside += character;
    }
    return outside;
}

}  // namespace diag
