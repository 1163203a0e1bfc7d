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

namespace trip {

// Whether `answer` (a line holding the answer code) answers the request
// whose frame body is `body` (address, "b", request). Parameter reads and
// writes ("M4?", "M1S") need an answer of the same type letter and number,
// where the answer carries them; register reads ("RV?", "FT?") need the same
// register letter after the answer code. Other requests take any answer.
bool AnswerFitsRequest(std::string_view body, std::string_view answer);

}  // namespace trip
