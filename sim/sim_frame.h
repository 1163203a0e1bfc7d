// Line format of the Hexor serial protocol, as the instrument sees it:
// checksum, answer lines and the splitting of the received stream into frames.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hexorsim {

inline constexpr char kStx = '\x02';
inline constexpr char kLf = '\n';

// Checksum character (code 63..126) of a text. A leading STX is skipped and,
// when the text ends in LF, the checksum character and the LF are left out.
char Checksum(std::string_view text);

// STX, body, checksum of the body, LF.
std::string Frame(std::string_view body);

// A received frame (STX .. LF) whose checksum character matches.
bool FrameIsSound(std::string_view frame);

// The parts of a sound request frame: STX, address, "b", command, operands.
struct Request {
    char address = 0;
    std::string command;   // three characters, e.g. "RV?"
    std::string operands;  // may be empty
};

// Splits a sound request frame; nullopt when the frame is not a request
// (no "b" marker or shorter than a command).
std::optional<Request> ParseRequest(std::string_view frame);

// Collects the bytes read from the line into frames. Bytes before the last
// STX of a line are line noise and are dropped; a line without STX is dropped.
class FrameCollector {
public:
    // Appends received bytes; complete frames (STX .. LF) come back in order.
    template <typename Sink>
    void feed(std::string_view bytes, Sink&& sink)
    {
        for (char c : bytes) {
            if (c == kStx) {
                pending_.assign(1, c);
            } else if (c == kLf) {
                if (!pending_.empty()) {
                    pending_.push_back(c);
                    sink(std::string_view(pending_));
                }
                pending_.clear();
            } else if (!pending_.empty()) {
                pending_.push_back(c);
            }
        }
    }

private:
    std::string pending_;
};

}  // namespace hexorsim
