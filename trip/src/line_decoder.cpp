/*
 * Cuts the received byte stream at each LF and works out what each line carries. feed joins the
 * pieces of a line across calls in partial_ and hands the complete line to ClassifyLine, which
 * passes register updates on to ReadRegisterLine; there the checksum is tested before letter and
 * value are read. A line over kMaxLineLength is reported once as Overlong and the rest of it
 * skipped, with discarding_ carrying that state from one call to the next.
 */
#include "line_decoder.h"

#include "protocol.h"

namespace trip {

const char* LineDropText(LineDrop drop)
{
    switch (drop) {
    case LineDrop::None: return "none";
    case LineDrop::NoStart: return "no start character";
    case LineDrop::Overlong: return "line too long";
    case LineDrop::BadChecksum: return "checksum wrong";
    case LineDrop::NoRegisterField: return "no register field";
    case LineDrop::UnknownRegister: return "register not listed";
    }
    return "unknown";
}

RegisterReading ReadRegisterLine(std::string_view line, std::string_view letters)
{
    RegisterReading reading;
    if (line.empty() || line.back() != LF) {
        reading.drop = LineDrop::NoStart;
        return reading;
    }
    const std::size_t lf = line.size() - 1;
    // The checksum character stands just before the LF; the cast keeps one above 127 from turning
    // negative where char is signed.
    const int expected = lf >= 1 ? static_cast<unsigned char>(line[lf - 1]) : -1;
    if (expected != MakeChecksum(line)) {
        reading.drop = LineDrop::BadChecksum;
        return reading;
    }
    const std::size_t q = line.find("RVA");
    if (q == std::string_view::npos) {
        reading.drop = LineDrop::NoRegisterField;
        return reading;
    }
    const std::size_t letter = q + 3 < line.size() ? letters.find(line[q + 3]) : std::string_view::npos;
    if (letter == std::string_view::npos) {
        reading.drop = LineDrop::UnknownRegister;
        return reading;
    }
    reading.index = letter + 1;
    // The value runs up to the checksum character.
    const long long length = static_cast<long long>(line.size()) - static_cast<long long>(q) - 6;
    // Six characters are not value: RVA, the letter, the checksum and the LF. With q = 2 in a line
    // of 12 characters, length is 4 and the value is characters 6 to 9.
    if (length > 0)
        reading.value = std::string(line.substr(q + 4, static_cast<std::size_t>(length)));
    return reading;
}

ReceivedLine ClassifyLine(std::string line, char address, std::string_view letters)
{
    ReceivedLine out;
    out.text = std::move(line);
    const std::string& text = out.text;
    const std::size_t s = text.find(STX);
    if (s == std::string::npos) {
        out.drop = LineDrop::NoStart;
        return out;
    }
    const std::string own(1, address);
    if (text.find(own + "PU") != std::string::npos)
        out.powerUp = true;
    else if (text.find(own + "PD") != std::string::npos)
        out.powerDown = true;
    out.request = s + 2 < text.size() && text[s + 2] == 'b';
    // A request ends here, so its own text is not taken for a display mode or a register value.
    if (out.request)
        return out;
    if (const std::size_t q = text.find(own + "RMA"); q != std::string::npos && q + 4 < text.size())
        out.displayMode = text[q + 4];
    if (text.find(own + "RVA") != std::string::npos) {
        // Read from its STX: noise received between two frames must not
        // spoil the checksum of the frame that follows it.
        out.registerUpdate = ReadRegisterLine(std::string_view(text).substr(s), letters);
        out.drop = out.registerUpdate->drop;
    }
    return out;
}

std::vector<ReceivedLine> LineDecoder::feed(std::string_view bytes, char address, std::string_view letters)
{
    std::vector<ReceivedLine> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find(LF);
        const std::size_t take = lf == std::string_view::npos ? bytes.size() : lf + 1;
        const std::string_view piece = bytes.substr(0, take);
        bytes.remove_prefix(take);
        const bool complete = lf != std::string_view::npos;

        // The piece that brings the LF is still dropped; the one after it starts a new line.
        if (discarding_) {
            discarding_ = !complete;
            continue;
        }
        // Tested before appending, so partial_ stays within the limit: with 4000 characters held,
        // 96 more fit and 97 drop the line.
        if (partial_.size() + piece.size() > kMaxLineLength) {
            ReceivedLine dropped;
            dropped.drop = LineDrop::Overlong;
            lines.push_back(std::move(dropped));
            std::string().swap(partial_);  // the memory goes back, too
            discarding_ = !complete;
            continue;
        }
        partial_ += piece;
        if (complete) {
            lines.push_back(ClassifyLine(std::move(partial_), address, letters));
            // The move leaves partial_ in an unspecified state, so it is emptied before the next
            // piece.
            partial_.clear();
        }
    }
    return lines;
}

void LineDecoder::clear()
{
    partial_.clear();
    discarding_ = false;
}

}  // namespace trip
