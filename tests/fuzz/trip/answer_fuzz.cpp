// Taking answers apart on arbitrary bytes: checksum, line check, answer data
// extraction and the match of an answer to its request.
//
// Input: skip and trail counts, then key (or request body) and answer text
// separated by the first NUL byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int skip = static_cast<int>(data[0] % 8) - 2;  // the component uses 0 and 1
    const int trail = static_cast<int>(data[1] % 8) - 2;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t nul = text.find('\0');
    const std::string_view key = nul == std::string_view::npos ? std::string_view() : text.substr(0, nul);
    const std::string_view answer = nul == std::string_view::npos ? text : text.substr(nul + 1);

    const int check = trip::MakeChecksum(answer);
    if (check < 63 || check > 126)
        std::abort();
    (void)trip::LineIsSound(answer);
    // A body that does not itself look like a line (leading STX, final LF)
    // makes a frame that passes the line check.
    const bool plainBody = !answer.empty() && answer.front() != trip::STX && answer.back() != trip::LF;
    if (plainBody && !trip::LineIsSound(trip::MakeFrame(answer)))
        std::abort();

    const std::string data1 = trip::ExtractRespData(key, skip, answer, trail);
    if (!data1.empty() && answer.find(data1) == std::string_view::npos)
        std::abort();  // the data is a piece of the answer
    (void)trip::AnswerFitsRequest(key, answer);
    return 0;
}
