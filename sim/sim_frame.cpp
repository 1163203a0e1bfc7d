#include "sim_frame.h"

namespace hexorsim {

char Checksum(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();  // one past the last summed character
    if (!text.empty() && text.front() == kStx)
        first = 1;
    if (!text.empty() && text.back() == kLf)
        last = text.size() >= 2 ? text.size() - 2 : 0;
    // The STX always counts, whether or not the text holds it.
    unsigned sum = 2;
    for (std::size_t i = first; i < last; ++i) {
        sum += static_cast<unsigned char>(text[i]);
        if (sum > 255)
            sum = sum - 256 + 1;  // end-around carry
    }
    return static_cast<char>(((sum / 64) + sum) % 64 + 63);
}

std::string Frame(std::string_view body)
{
    std::string frame;
    frame.reserve(body.size() + 3);
    frame.push_back(kStx);
    frame.append(body);
    frame.push_back(Checksum(body));
    frame.push_back(kLf);
    return frame;
}

bool FrameIsSound(std::string_view frame)
{
    if (frame.size() < 3 || frame.front() != kStx || frame.back() != kLf)
        return false;
    return frame[frame.size() - 2] == Checksum(frame);
}

std::optional<Request> ParseRequest(std::string_view frame)
{
    // STX, address, "b", three command characters, operands, checksum, LF.
    if (frame.size() < 8 || frame[2] != 'b')
        return std::nullopt;
    Request request;
    request.address = frame[1];
    request.command = std::string(frame.substr(3, 3));
    request.operands = std::string(frame.substr(6, frame.size() - 8));
    return request;
}

}  // namespace hexorsim
