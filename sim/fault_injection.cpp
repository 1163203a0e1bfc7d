// The simulator's fault injection: silence, corrupt checksums, split
// answers, noise between frames, late answers, a hung-up line and a vanished
// device.
#include "simulator_impl.h"

#include <algorithm>

namespace hexorsim {

namespace {

// Gap between the pieces of a split answer: short enough that a reader
// still sees one answer, long enough to arrive in separate reads.
constexpr auto kSplitGap = std::chrono::milliseconds(15);
constexpr int kSplitPieces = 3;
// The second character of every line the instrument sends.
constexpr char kSecondChar = '0';
// How long after its request a late answer leaves: past the 500 ms a
// client waits, so that it arrives while the client waits for its next
// answer.
constexpr auto kLateBy = std::chrono::milliseconds(700);

}  // namespace

void Simulator::Impl::sendPayload(const std::string& payload)
{
    std::string body;
    Fault current;
    bool corrupt = false;
    {
        std::lock_guard lock(mutex);
        body = std::string{kSecondChar, instrument.address()} + payload;
        current = fault;
        if (current == Fault::Silent)
            return;
        if (current == Fault::BadChecksum) {
            if (badCount == 0) {
                corrupt = true;
            } else if (badRemaining > 0) {
                corrupt = true;
                --badRemaining;
            }
        }
    }
    std::string line = Frame(body);
    if (corrupt) {
        // Any other character of the checksum range, so the line still ends
        // in checksum and LF.
        char& check = line[line.size() - 2];
        check = static_cast<char>(check == '~' ? '?' : check + 1);
    }
    if (current == Fault::Noise) {
        std::uniform_int_distribution<int> length(1, 6);
        std::uniform_int_distribution<int> byte(0x20, 0xff);
        std::string junk;
        for (int i = length(noise); i > 0; --i) {
            int c = byte(noise);
            if (c == 0x7f)
                c = 0xff;
            junk.push_back(static_cast<char>(c));
        }
        writeBytes(junk);
    }
    if (current == Fault::SplitAnswers && line.size() >= kSplitPieces) {
        const std::size_t piece = line.size() / kSplitPieces;
        for (int i = 0; i < kSplitPieces; ++i) {
            const std::size_t from = piece * static_cast<std::size_t>(i);
            const std::size_t count = i == kSplitPieces - 1 ? line.size() - from : piece;
            writeBytes(std::string_view(line).substr(from, count));
            if (i != kSplitPieces - 1 && !sleepUntil(Clock::now() + kSplitGap))
                return;
        }
        return;
    }
    writeBytes(line);
}

void Simulator::Impl::answer(const std::string& payload, Clock::time_point requestTime)
{
    {
        std::lock_guard lock(mutex);
        if (fault == Fault::Late) {
            lateAnswers.emplace_back(requestTime + kLateBy, payload);
            return;
        }
    }
    sendPayload(payload);
}

std::optional<Clock::time_point> Simulator::Impl::sendDueLateAnswers()
{
    while (!lateAnswers.empty() && lateAnswers.front().first <= Clock::now()) {
        const std::string payload = std::move(lateAnswers.front().second);
        lateAnswers.pop_front();
        sendPayload(payload);
    }
    if (lateAnswers.empty())
        return std::nullopt;
    return lateAnswers.front().first;
}

void Simulator::setFault(Fault fault)
{
    bool vanished = false;
    {
        std::lock_guard lock(impl_->mutex);
        vanished = impl_->fault == Fault::Vanish;
    }
    if (fault == Fault::Vanish) {
        if (!vanished)
            stop();
        std::lock_guard lock(impl_->mutex);
        impl_->fault = Fault::Vanish;
        return;
    }
    if (vanished)
        start();  // re-plugged: a new device
    if (fault == Fault::HangUp) {
        bool hungUp = false;
        {
            std::lock_guard lock(impl_->mutex);
            hungUp = impl_->hangUp();
        }
        if (!hungUp) {
            // Without the privilege the device is pulled and plugged in
            // again at once: clients see the same hang-up, and the device
            // comes back under a new path (the link path follows it).
            stop();
            start();
        }
        fault = Fault::None;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->fault = fault;
        impl_->badRemaining = impl_->badCount;
    }
    impl_->wake();
}

void Simulator::setBadChecksumCount(int count)
{
    std::lock_guard lock(impl_->mutex);
    impl_->badCount = std::max(0, count);
    impl_->badRemaining = impl_->badCount;
}

}  // namespace hexorsim
