// A scripted serial port: records what the link writes and delivers what a
// test (or its responder) makes the far end say.
#pragma once

#include "serial_port.h"

#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace trip::testing {

// What the test sees and steers; outlives the port, which the link owns.
struct FakeLine {
    std::set<std::string> devices;       // paths that exist
    std::set<std::string> heldByOthers;  // paths another program holds
    std::string openDevice;              // "" while closed
    std::vector<std::string> written;    // every write, in order
    std::string pending;                 // received, not yet read
    std::deque<std::string> arriving;    // chunks a blocking wait delivers, one per wait
    bool notificationsBlocked = false;
    int failingWrites = 0;   // the next writes that fail
    bool failShort = false;  // ... by writing only half of their data
    bool hungUp = false;     // the device has gone
    int closes = 0;          // closes of an open port
    int waits = 0;
    // Called for every write; returns the chunks the far end sends back.
    std::function<std::vector<std::string>(const std::string& written)> responder;

    std::string allWritten() const;
};

class FakePort final : public SerialPort {
public:
    explicit FakePort(std::shared_ptr<FakeLine> line);

    int open(const std::string& devicePath) override;
    void close() override;
    bool isOpen() const override;
    bool write(std::string_view data) override;
    std::string readAll() override;
    bool waitForReadyRead(int msecs) override;
    void discardInput() override;
    bool hungUp() const override;
    void setNotificationsBlocked(bool blocked) override;
    void setEventHandler(EventHandler handler) override;

    // Received text that notifies the handler at the next turn of the event
    // loop, as a real port does (unless notifications are blocked then).
    void deliver(const std::string& chunk);
    // An error notification, at once.
    void raise(int code);

private:
    std::shared_ptr<FakeLine> line_;
    EventHandler handler_;
    QObject context_;
};

}  // namespace trip::testing
