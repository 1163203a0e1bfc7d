// The synchronous exchange: one request written straight to the port and its
// answer collected without processing any event.
#include "sub_main.h"

#include "line_decoder.h"
#include "link_log.h"
#include "protocol.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace trip {

namespace {

constexpr int kAnswerWindowMs = 500;
constexpr int kGatherMs = 3;

// Blocks the port's notifications for the lifetime of the object.
class NotificationBlocker {
public:
    explicit NotificationBlocker(SerialPort& port) : port_(port) { port_.setNotificationsBlocked(true); }
    ~NotificationBlocker() { port_.setNotificationsBlocked(false); }
    NotificationBlocker(const NotificationBlocker&) = delete;
    NotificationBlocker& operator=(const NotificationBlocker&) = delete;

private:
    SerialPort& port_;
};

}  // namespace

bool SubMain::QueueWanted() const
{
    return TripPresent() && (ZEL_RegUpdActive || UpdateTimerEnabled());
}

std::string SubMain::SendAndWait(const std::string& body, const std::string& code, long tries)
{
    const std::string frame = MakeFrame(body);
    if (frame.size() > kMaxLineLength) {
        qCDebug(lcLink, "request of %zu characters refused: longer than any line", frame.size());
        return {};
    }
    SerialPort& port = box().COMport();
    const NotificationBlocker quiet(port);

    for (long attempt = 1; attempt <= tries; ++attempt) {
        port.discardInput();
        std::string collected;
        if (QueueWanted()) {
            Transmit(frame);
        } else {
            ++framesHanded_;
            ++framesSettled_;
            if (!WriteToPort(frame))
                return {};  // nothing went out: no answer can come
        }
        const double start = TimeOfDay();
        const auto remainingMs = [&] {
            return static_cast<int>(std::ceil(kAnswerWindowMs - SecondsSince(start) * 1000.0));
        };
        bool gone = false;
        // Waits for more text; false once the window has closed or the port
        // cannot deliver any more.
        const auto awaitMore = [&] {
            const int remaining = remainingMs();
            if (remaining <= 0)
                return false;
            if (!port.waitForReadyRead(remaining)) {
                gone = port.hungUp();
                return false;
            }
            // Answers come at line speed, about one character a millisecond:
            // letting a few gather before reading wakes this thread a few
            // times per answer instead of once per character.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(remainingMs(), 0, kGatherMs)));
            return true;
        };

        std::string result;
        for (;;) {
            collected += port.readAll();
            const std::size_t p = collected.find(code);
            if (p == std::string::npos) {
                if (!awaitMore())
                    break;
                continue;
            }
            collected.erase(0, p >= 3 ? p - 3 : 0);  // from the answer's STX
            while (collected.find(LF) == std::string::npos && awaitMore())
                collected += port.readAll();
            const std::size_t lf = collected.find(LF);
            if (lf == std::string::npos)
                break;
            if (!AnswerFitsRequest(body, std::string_view(collected).substr(0, lf + 1))) {
                // A late answer to an earlier request: not ours, look on.
                qCDebug(lcLink, "answer to another request dropped: %s",
                        qPrintable(Printable(std::string_view(collected).substr(0, lf + 1))));
                collected.erase(0, lf + 1);
                continue;
            }
            result = collected;
            break;
        }
        if (gone) {
            LoseTrip("no more data");
            return {};
        }
        if (result.empty()) {
            qCDebug(lcLink, "no answer \"%s\" within %d ms (try %ld of %ld)", code.c_str(), kAnswerWindowMs, attempt, tries);
            continue;
        }
        qCDebug(lcLink, "received %s", qPrintable(Printable(result)));
        if (LineIsSound(result))
            return result;
        qCDebug(lcLink, "answer dropped (%s)", LineDropText(LineDrop::BadChecksum));
    }
    return {};
}

}  // namespace trip
