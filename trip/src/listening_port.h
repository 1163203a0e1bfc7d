// The port as the link holds it: passes everything to the device port and
// notes what was heard since it was opened, so that a search can tell a
// silent line from one whose answers are garbled and from one that answers in
// some other language. A search
// running on another thread can be called off: the waits then end at once.
#pragma once

#include "serial_port.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace trip {

class ListeningPort final : public SerialPort {
public:
    // `device` may be null: a port that never opens (a stand-in for a port
    // that was handed on).
    explicit ListeningPort(std::unique_ptr<SerialPort> device);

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

    // Bytes received since the port was last opened.
    std::size_t bytesHeard() const { return heard_; }
    // Lines heard since then that began with STX, and those of them whose
    // checksum was right.
    std::size_t framesHeard() const { return frames_; }
    std::size_t soundFramesHeard() const { return soundFrames_; }
    // Once `flag` is set, waits for data end at once and nothing more is
    // written.
    void setCallOff(std::shared_ptr<const std::atomic<bool>> flag) { callOff_ = std::move(flag); }
    bool calledOff() const { return callOff_ && callOff_->load(); }

private:
    void Tally(std::string_view data);

    std::unique_ptr<SerialPort> device_;
    std::size_t heard_ = 0;
    std::size_t frames_ = 0;
    std::size_t soundFrames_ = 0;
    std::string frame_;  // the line heard so far from its STX
    std::shared_ptr<const std::atomic<bool>> callOff_;
};

}  // namespace trip
