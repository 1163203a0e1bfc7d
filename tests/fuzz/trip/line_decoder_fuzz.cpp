// The receive decoder on arbitrary bytes: no crash, no undefined behaviour,
// lines within their bound, and the same lines however the bytes are split
// into reads.
//
// Input: address, read size, letter count, the letters, then the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "line_decoder.h"
#include "protocol.h"

namespace {

// Compares field by field: text, drop reason and request of each line, and index and value of its
// register update. Order counts too, so the same lines in another order are a difference.
bool SameLines(const std::vector<trip::ReceivedLine>& a, const std::vector<trip::ReceivedLine>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text || a[i].drop != b[i].drop || a[i].request != b[i].request)
            return false;
        const auto& ua = a[i].registerUpdate;
        const auto& ub = b[i].registerUpdate;
        // Presence is compared first. The right side dereferences both once ua holds a value,
        // because ub is then known to hold one too.
        if (ua.has_value() != ub.has_value() || (ua && (ua->index != ub->index || ua->value != ub->value)))
            return false;
    }
    return true;
}

void Check(const std::vector<trip::ReceivedLine>& lines, std::string_view letters)
{
    for (const trip::ReceivedLine& line : lines) {
        if (line.text.size() > trip::kMaxLineLength)
            std::abort();
        // An overlong line is the one kind that may be empty or lack its LF.
        if (line.drop != trip::LineDrop::Overlong && (line.text.empty() || line.text.back() != trip::LF))
            std::abort();
        if (const auto& update = line.registerUpdate) {
            const bool stored = update->drop == trip::LineDrop::None;
            // The index counts from 1: with the letters "ADE" it may be 1 to 3, and with no
            // letters a stored update aborts at once.
            if (stored && (update->index < 1 || update->index > letters.size()))
                std::abort();
            if (stored && update->value.size() >= line.text.size())
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const char address = static_cast<char>(data[0]);
    // 1 to 256 bytes per read, so the loop below moves on even when the byte is 0.
    const std::size_t readSize = 1 + data[1];
    std::size_t count = data[2] % 26;
    std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    // Must come before remove_prefix(), which is undefined for a count beyond the size.
    count = std::min(count, rest.size());
    const std::string letters(rest.substr(0, count));
    rest.remove_prefix(count);

    trip::LineDecoder whole;
    const auto all = whole.feed(rest, address, letters);
    Check(all, letters);

    trip::LineDecoder pieces;
    std::vector<trip::ReceivedLine> split;
    for (std::size_t at = 0; at < rest.size(); at += readSize) {
        // One decoder takes all the pieces, so a line cut by a read boundary has to survive from
        // one feed() to the next.
        auto lines = pieces.feed(rest.substr(at, readSize), address, letters);
        for (auto& line : lines)
            split.push_back(std::move(line));
    }
    Check(split, letters);
    if (!SameLines(all, split) || whole.partial() != pieces.partial())
        std::abort();
    if (whole.partial().size() > trip::kMaxLineLength)
        std::abort();
    return 0;
}
