// Receive side of the link in plain C++: bytes from the port in, complete
// lines out, each classified the way the receive handler acts on it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trip {

// No line the tripmeter sends comes near this length (the longest, a
// register list or a parameter block, is well under 100 characters); a
// partial line that grows beyond it is noise and is dropped.
inline constexpr std::size_t kMaxLineLength = 4096;

// Why a received line carries nothing for the link.
enum class LineDrop {
    None,
    NoStart,          // no STX in the line
    Overlong,         // a partial line grew beyond kMaxLineLength
    BadChecksum,      // a register line whose checksum character is wrong
    NoRegisterField,  // no "RVA" in the line
    UnknownRegister,  // a register letter the tripmeter does not list
};

const char* LineDropText(LineDrop drop);

// The register value of one "RVA" line (ending in LF): checksum tested over
// the whole line, letter looked up in `letters` (register i is letter i,
// from 1).
struct RegisterReading {
    LineDrop drop = LineDrop::None;
    std::size_t index = 0;  // 1-based register number; 0 when dropped
    std::string value;
};
RegisterReading ReadRegisterLine(std::string_view line, std::string_view letters);

// One complete line and what it says.
struct ReceivedLine {
    std::string text;  // as received, up to and including its LF
    LineDrop drop = LineDrop::None;
    bool request = false;                           // a request coming back ("b" two after STX)
    bool powerUp = false;                           // address + "PU"
    bool powerDown = false;                         // address + "PD" (when not "PU")
    std::optional<char> displayMode;                // address + "RMA" + mode
    std::optional<RegisterReading> registerUpdate;  // address + "RVA", read from its STX
};

class LineDecoder {
public:
    // Appends `bytes` and returns every line they complete, in order.
    // `address` is the tripmeter's address, `letters` its register letters.
    std::vector<ReceivedLine> feed(std::string_view bytes, char address, std::string_view letters);
    // Drops the partial line (line errors).
    void clear();
    // Received characters not yet ending in LF.
    const std::string& partial() const { return partial_; }

private:
    std::string partial_;
    bool discarding_ = false;  // within an overlong line, up to its LF
};

// What the receive handler acts on in one complete line.
ReceivedLine ClassifyLine(std::string line, char address, std::string_view letters);

}  // namespace trip
