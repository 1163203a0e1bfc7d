// Wire format of the tripmeter line: frames, checksum and answer fields.
// Plain C++: the same code serves the link, the tests and the tools.
#pragma once

#include <string>
#include <string_view>

namespace trip {

inline constexpr char STX = '\x02';
inline constexpr char LF = '\n';

// Checksum character code (63..126) of a request body, or of a whole received
// line: a leading STX is skipped and, when the text ends in LF, the checksum
// character and the LF are left out. The STX always counts in the sum.
int MakeChecksum(std::string_view text);

// STX + body + checksum character + LF.
std::string MakeFrame(std::string_view body);

// A received line ending in LF is sound when its second-to-last character is
// its own checksum; a line of fewer than two characters never is.
bool LineIsSound(std::string_view line);

// The data of an answer after `key` and `skip` further characters, without
// the checksum, the LF and `trail` characters before them; empty when the key
// is missing or nothing is left.
std::string ExtractRespData(std::string_view key, int skip, std::string_view answer, int trail);

}  // namespace trip
