// A plain POSIX client of the simulator's pseudo-terminal, with its own
// framing, so that the tests check the simulator against the protocol and
// not against its own code.
#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace simtest {

using namespace std::chrono_literals;

inline char WireChecksum(std::string_view text)
{
    std::size_t first = 0;
    std::size_t end = text.size();
    if (!text.empty() && text.front() == '\x02')
        first = 1;
    if (!text.empty() && text.back() == '\n')
        end = text.size() >= 2 ? text.size() - 2 : 0;
    unsigned sum = 2;
    for (std::size_t i = first; i < end; ++i) {
        sum += static_cast<unsigned char>(text[i]);
        if (sum > 255)
            sum -= 255;
    }
    return static_cast<char>(((sum / 64) + sum) % 64 + 63);
}

inline std::string WireFrame(std::string_view body)
{
    return "\x02" + std::string(body) + WireChecksum(body) + "\n";
}

// STX .. LF with a matching checksum character.
inline bool WireSound(std::string_view line)
{
    return line.size() >= 3 && line.front() == '\x02' && line.back() == '\n' &&
           line[line.size() - 2] == WireChecksum(line);
}

// The text of an answer line after its address, without checksum and LF.
inline std::string AnswerPayload(std::string_view line)
{
    if (line.size() < 5)
        return {};
    return std::string(line.substr(3, line.size() - 5));
}

class PtyClient {
public:
    explicit PtyClient(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC))
    {
        if (fd_ < 0)
            throw std::runtime_error("cannot open " + path);
        termios raw{};
        ::tcgetattr(fd_, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(fd_, TCSANOW, &raw);
    }
    ~PtyClient() { ::close(fd_); }
    PtyClient(const PtyClient&) = delete;
    PtyClient& operator=(const PtyClient&) = delete;

    void write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n <= 0)
                throw std::runtime_error("write to the simulator failed");
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    void send(std::string_view body) { write(WireFrame(body)); }

    // Whatever one read returns within the timeout ("" when nothing came).
    std::string readSome(std::chrono::milliseconds timeout)
    {
        if (!pending_.empty()) {
            std::string out;
            out.swap(pending_);
            return out;
        }
        return readFd(timeout);
    }

    // Bytes up to and including the next LF; "" when none completes in time.
    std::string readLine(std::chrono::milliseconds timeout = 1000ms)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const auto lf = pending_.find('\n');
            if (lf != std::string::npos) {
                std::string line = pending_.substr(0, lf + 1);
                pending_.erase(0, lf + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return {};
            pending_ += readFd(left);
        }
    }

    // The next line, skipping what comes before its STX.
    std::string readFrame(std::chrono::milliseconds timeout = 1000ms)
    {
        const std::string line = readLine(timeout);
        const auto stx = line.rfind('\x02');
        return stx == std::string::npos ? line : line.substr(stx);
    }

    // Asks and returns the answer frame.
    std::string ask(std::string_view body, std::chrono::milliseconds timeout = 1000ms)
    {
        send(body);
        return readFrame(timeout);
    }

private:
    std::string readFd(std::chrono::milliseconds timeout)
    {
        pollfd in{fd_, POLLIN, 0};
        if (::poll(&in, 1, static_cast<int>(timeout.count())) <= 0)
            return {};
        char buffer[512];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }

    int fd_;
    std::string pending_;
};

}  // namespace simtest
