#include "protocol.h"

namespace trip {

int MakeChecksum(std::string_view text)
{
    std::size_t first = 0;
    std::size_t end = text.size();  // one past the last summed character
    if (!text.empty() && text.front() == STX)
        first = 1;
    if (!text.empty() && text.back() == LF)
        end = text.size() >= 2 ? text.size() - 2 : 0;

    unsigned sum = 2;  // STX counts whether or not the text holds it
    for (std::size_t i = first; i < end; ++i) {
        sum += static_cast<unsigned char>(text[i]);
        if (sum > 255)
            sum = sum - 256 + 1;  // end-around carry
    }
    return static_cast<int>(((sum / 64) + sum) % 64 + 63);
}

std::string MakeFrame(std::string_view body)
{
    std::string frame;
    frame.reserve(body.size() + 3);
    frame += STX;
    frame += body;
    frame += static_cast<char>(MakeChecksum(body));
    frame += LF;
    return frame;
}

bool LineIsSound(std::string_view line)
{
    if (line.size() < 2)
        return false;
    return static_cast<unsigned char>(line[line.size() - 2]) == MakeChecksum(line);
}

std::string ExtractRespData(std::string_view key, int skip, std::string_view answer, int trail)
{
    const std::size_t p = answer.find(key);
    if (p == std::string_view::npos)
        return {};
    // Positions counted from 0: the data starts after the key and `skip`
    // characters and ends before `trail` characters, the checksum and the LF.
    const long long start = static_cast<long long>(p + key.size()) + skip;
    const long long end = static_cast<long long>(answer.size()) - 2 - trail;
    if (start < 0 || end < start)
        return {};
    return std::string(answer.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

}  // namespace trip
