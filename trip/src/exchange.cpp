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

// The answer window of one try: waits for more text on the port until the
// window closes or the port can deliver no more.
class AnswerWindow {
public:
    AnswerWindow(const SubMain& link, SerialPort& port) : link_(link), port_(port), start_(link.TimeOfDay()) {}

    // False once the window has closed or the port cannot deliver any more.
    bool AwaitMore()
    {
        const int remaining = RemainingMs();
        if (remaining <= 0)
            return false;
        if (!port_.waitForReadyRead(remaining)) {
            gone_ = port_.hungUp();
            return false;
        }
        // Answers come at line speed, about one character a millisecond:
        // letting a few gather before reading wakes this thread a few
        // times per answer instead of once per character.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(RemainingMs(), 0, kGatherMs)));
        return true;
    }
    // Whether the port hung up while waiting.
    bool gone() const { return gone_; }

private:
    int RemainingMs() const
    {
        return static_cast<int>(std::ceil(kAnswerWindowMs - link_.SecondsSince(start_) * 1000.0));
    }

    const SubMain& link_;
    SerialPort& port_;
    double start_;
    bool gone_ = false;
};

// The first line that carries `code` and answers `body`, from its STX to
// its LF and whatever came behind it in the same read; empty when none
// came within the window.
std::string CollectAnswer(SerialPort& port, AnswerWindow& window, const std::string& body, const std::string& code)
{
    std::string collected;
    for (;;) {
        collected += port.readAll();
        const std::size_t p = collected.find(code);
        if (p == std::string::npos) {
            if (!window.AwaitMore())
                return {};
            continue;
        }
        collected.erase(0, p >= 3 ? p - 3 : 0);  // from the answer's STX
        while (collected.find(LF) == std::string::npos && window.AwaitMore())
            collected += port.readAll();
        const std::size_t lf = collected.find(LF);
        if (lf == std::string::npos)
            return {};
        if (AnswerFitsRequest(body, std::string_view(collected).substr(0, lf + 1)))
            return collected;
        // A late answer to an earlier request: not ours, look on.
        qCDebug(lcLink, "answer to another request dropped: %s",
                qPrintable(Printable(std::string_view(collected).substr(0, lf + 1))));
        collected.erase(0, lf + 1);
    }
}

}  // namespace

bool SubMain::QueueWanted() const
{
    return TripPresent() && (ZEL_RegUpdActive || UpdateTimerEnabled());
}

// Hands the request to the queue while the queue runs, else writes it
// straight to the port; false when nothing went out.
bool SubMain::SendRequest(const std::string& frame)
{
    if (QueueWanted()) {
        Transmit(frame);
        return true;
    }
    NextTicket();
    return WriteToPort(frame);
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
        if (!SendRequest(frame))
            return {};  // nothing went out: no answer can come
        AnswerWindow window(*this, port);
        const std::string result = CollectAnswer(port, window, body, code);
        if (window.gone()) {
            LoseTrip("no more data");
            return {};
        }
        if (result.empty()) {
            qCDebug(lcLink, "no answer \"%s\" within %d ms (try %ld of %ld)", code.c_str(), kAnswerWindowMs, attempt, tries);
            continue;
        }
        qCDebug(lcLink, "received %s", qPrintable(Printable(result)));
        HeardAnswer();
        if (LineIsSound(result))
            return result;
        qCDebug(lcLink, "answer dropped (%s)", LineDropText(LineDrop::BadChecksum));
    }
    return {};
}

}  // namespace trip
