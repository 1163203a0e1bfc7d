#pragma once
// Names in the setup store and in set-up files are one byte per character,
// and those files travel between machines whose single-byte code page is
// Windows-1252: bytes 0x80 to 0x9F are the euro sign, curly quotes, dashes
// and so on, not control characters.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace diag {

// Every byte gives a character. The five bytes Windows-1252 leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the control character of
// the same number, so that they come back unchanged when encoded.
QString FromWindows1252(std::string_view bytes);

// The bytes of `text`, or nothing when a character has no byte.
std::optional<std::string> ToWindows1252(const QString& text);

// The characters of `text` that have no byte, each once, in order of first
// appearance.
QString CharactersOutsideWindows1252(const QString& text);

}  // namespace diag
