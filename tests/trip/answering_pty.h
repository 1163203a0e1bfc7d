// A serial device that answers whatever it is sent with the same text, the
// way a modem or another instrument on the wrong port would: a
// pseudo-terminal whose other side a thread serves.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace trip::testing {

class AnsweringPty {
public:
    explicit AnsweringPty(std::string answer) : answer_(std::move(answer))
    {
        int slave = -1;
        char name[256] = {};
        if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0)
            return;
        ::close(slave);
        path_ = name;
        server_ = std::thread([this] { Serve(); });
    }
    ~AnsweringPty()
    {
        stop_ = true;
        if (server_.joinable())
            server_.join();
        if (master_ >= 0)
            ::close(master_);
    }
    AnsweringPty(const AnsweringPty&) = delete;
    AnsweringPty& operator=(const AnsweringPty&) = delete;

    // Empty when no pseudo-terminal could be made.
    const std::string& devicePath() const { return path_; }

private:
    void Serve()
    {
        while (!stop_) {
            pollfd master{master_, POLLIN, 0};
            if (::poll(&master, 1, 20) <= 0 || (master.revents & POLLIN) == 0) {
                if (master.revents & POLLHUP)
                    ::usleep(20000);  // no reader on the other side yet
                continue;
            }
            char request[256];
            if (::read(master_, request, sizeof request) > 0)
                (void)!::write(master_, answer_.data(), answer_.size());
        }
    }

    std::string answer_;
    int master_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::thread server_;
};

}  // namespace trip::testing
