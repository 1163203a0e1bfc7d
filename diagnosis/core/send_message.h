#pragma once
// The message of a send that lost its instrument, in words: which
// registers were written, which not confirmed (sent when contact went, so
// perhaps written), which not written, each range with what it holds, and
// what a send group left in part means. Plain C++: each piece is a text
// marked for translation (context "SendMessage") with its arguments, so the
// window words it in its language and English needs nothing.

#include "send_outcome.h"
#include "setup_write_engine.h"

#include <string>
#include <vector>

namespace diag {

// A text with %1, %2... filled by its arguments; without a format, the
// literal text (a register name).
struct MessagePiece {
    const char* format = nullptr;
    std::vector<MessagePiece> args;
    std::string literal;
    // Tells the translator this format from another spelled alike.
    const char* disambiguation = nullptr;
};

// What the registers of send group `group` (SendGroupOf) hold: "the
// calibration constant for distance".
const char* SendGroupContents(int group);

// "E00 to E06, the calibration constant for distance; E07, part of the
// 1:st basic setup": registers split by send group, each range followed by
// what it holds.
MessagePiece RegisterContentsText(const std::vector<int>& registers);

// The lines a send ended by lost contact reports, in order: where contact
// went, written, not confirmed (only when one is), not written, and the
// group left in part (only when one is).
std::vector<MessagePiece> ContactLostLines(const WriteRun& run);

// The line a called-off send adds to its report: "Called off. Not
// written: registers 12 to 31." (with what was not confirmed first).
MessagePiece CalledOffLine(const SendOutcome& outcome);

// A piece as English text; `translate` renders formats in another language.
std::string MessageText(const MessagePiece& piece);

}  // namespace diag
