/*
 * Builds outgoing frames and checks, cuts up and matches the lines that come back. One checksum
 * routine serves both directions: MakeFrame runs it on a bare body and LineIsSound on a whole
 * line, whose framing it leaves out by itself. Matching leans towards acceptance: a request too
 * short to name its target, or an answer without the expected code, counts as a fit. Nothing is
 * remembered between calls.
 */
#include "protocol.h"

#include "text_util.h"

namespace trip {

int MakeChecksum(std::string_view text)
{
    std::size_t first = 0;
    std::size_t end = text.size();  // one past the last summed character
    if (!text.empty() && text.front() == STX)
        first = 1;
    // The last two characters of a received line are the checksum and LF; a lone LF leaves nothing
    // to sum.
    if (!text.empty() && text.back() == LF)
        end = text.size() >= 2 ? text.size() - 2 : 0;

    unsigned sum = 2;  // STX counts whether or not the text holds it
    for (std::size_t i = first; i < end; ++i) {
        sum += static_cast<unsigned char>(text[i]);
        // Keeps the sum within 8 bits: 200 + 100 = 300 becomes 45.
        if (sum > 255)
            sum = sum - 256 + 1;  // end-around carry
    }
    // Folds the top two bits onto the rest. Body "A" gives sum 2 + 65 = 67, then 1 + 67 = 68, 68 %
    // 64 = 4 and 4 + 63 = 67, the letter C.
    return static_cast<int>(((sum / 64) + sum) % 64 + 63);
}

std::string MakeFrame(std::string_view body)
{
    std::string frame;
    frame.reserve(body.size() + 3);
    frame += STX;
    frame += body;
    // The body must not end in LF, or MakeChecksum would take it for a received line and skip its
    // last two characters.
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
    // Signed, so that a short answer gives an end below the start instead of wrapping round. With
    // key "RVA", skip 1 and trail 0, the line STX "1bRVAC12.5" checksum LF has start 7 and end 11,
    // which cuts out "12.5".
    const long long end = static_cast<long long>(answer.size()) - 2 - trail;
    if (start < 0 || end < start)
        return {};
    return std::string(answer.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

}  // namespace trip

namespace trip {

namespace {

// The same number written with or without leading zeros.
bool SameNumber(std::string_view a, std::string_view b)
{
    const auto strip = [](std::string_view digits) {
        const std::size_t first = digits.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : digits.substr(first);
    };
    // No digits and all zeros both strip to nothing, so a missing number equals 0.
    return strip(a) == strip(b);
}

bool ParameterAnswerFits(std::string_view request, std::string_view answer)
{
    if (request.size() < 4)
        return true;
    const char type = request[3];
    std::string_view number = request.substr(4);
    if (request.substr(0, 3) == "M1S")  // the last three characters are the value
        number = number.size() >= 3 ? number.substr(0, number.size() - 3) : std::string_view();
    const std::size_t p = answer.find("M4A");
    if (p == std::string_view::npos)
        return true;
    const std::string_view rest = answer.substr(p + 3);
    if (rest.empty() || rest[0] < 'A' || rest[0] > 'Z')
        return true;  // the answer does not say what it answers
    std::size_t end = 1;
    while (end < rest.size() && IsDigit(rest[end]))
        ++end;
    if (rest[0] != type)
        return false;
    // A matching letter without digits is enough; with digits, "M1SE012003" accepts both E12 and
    // E012.
    return end == 1 || SameNumber(rest.substr(1, end - 1), number);
}

bool RegisterAnswerFits(std::string_view request, std::string_view answer)
{
    if (request.size() < 4)
        return true;
    const std::string code = std::string(request.substr(0, 2)) + "A";
    const std::size_t p = answer.find(code);
    if (p == std::string_view::npos)
        return true;
    // Once the code is found, the letter must follow: "RV?C" needs "RVAC", and a line that ends
    // before the letter does not fit.
    return p + 3 < answer.size() && answer[p + 3] == request[3];
}

}  // namespace

bool AnswerFitsRequest(std::string_view body, std::string_view answer)
{
    // The address in body[0] is not compared; a body without "b" after it accepts any answer.
    if (body.size() < 2 || body[1] != 'b')
        return true;
    const std::string_view request = body.substr(2);
    const std::string_view op = request.substr(0, 3);
    if (op == "M4?" || op == "M1S")
        return ParameterAnswerFits(request, answer);
    if (op == "RV?" || op == "FT?")
        return RegisterAnswerFits(request, answer);
    return true;
}

}  // namespace trip
