#include "sub_main.h"

#include "port_table.h"
#include "protocol.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

namespace trip {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr int kAnswerWindowMs = 500;
constexpr int kGatherMs = 3;
constexpr long kTicksPerPoll = 9000 / 40;

// The calling thread's link while it exists; plain data, so it stays valid
// to read after the link itself is gone.
thread_local SubMain* tlsLink = nullptr;

void ShutdownMainThreadLink()
{
    // Runs while the application object is being destroyed: the port and
    // timer must go while the event dispatcher still exists.
    if (tlsLink)
        tlsLink->Shutdown();
}

// Runs the thread's event loop for `msecs`, or until `quit` is called.
void RunEventLoopFor(long msecs, QEventLoop& loop)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(static_cast<int>(std::clamp(msecs, 0L, 24L * 3600 * 1000)));
    loop.exec();
}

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

double SystemTimeOfDay()
{
    // The local time of day read once, then carried on by the monotonic
    // clock: reading the local time costs a time-zone lookup on every call,
    // and ages stay right when the wall clock is set or changes to summer time.
    struct Origin {
        double secondsOfDay;
        std::chrono::steady_clock::time_point at;
    };
    static const Origin origin{QTime::currentTime().msecsSinceStartOfDay() / 1000.0, std::chrono::steady_clock::now()};
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - origin.at).count();
    return std::fmod(origin.secondsOfDay + elapsed, kSecondsPerDay);
}

std::shared_ptr<QCoreApplication> AcquireCoreApplication()
{
    // The application object made here lives while some thread's link holds
    // it, so it goes before the toolkit's own globals at process exit.
    static int argc = 1;
    static char name[] = "trip";
    static char* argv[] = {name, nullptr};
    static std::weak_ptr<QCoreApplication> ours;
    if (auto application = ours.lock())
        return application;
    if (QCoreApplication::instance())
        return nullptr;  // the host's own
    auto application = std::make_shared<QCoreApplication>(argc, argv);
    ours = application;
    return application;
}

SubMain& SubMain::current()
{
    thread_local SubMain link;
    return link;
}

SubMain* SubMain::existing()
{
    return tlsLink;
}

SubMain::SubMain()
{
    tlsLink = this;
    sRegValue.fill("n.a.");
    rUpdateInterval.fill(kNeverStale);
    rLastUpdateTime.fill(0.0F);
}

SubMain::~SubMain()
{
    tlsLink = nullptr;
}

ObjectBox& SubMain::box()
{
    if (!box_)
        InstallBox(nullptr);
    return *box_;
}

void SubMain::InstallBox(std::unique_ptr<SerialPort> port)
{
    if (!application_)
        application_ = AcquireCoreApplication();
    {
        // A thread not started by Qt gets its event dispatcher with its first
        // event loop; the port's notifier and the timer need it from the start.
        const QEventLoop dispatcherFirst;
    }
    box_.reset();
    box_ = std::make_unique<ObjectBox>(std::move(port));
    box_->COMport().setEventHandler([this](int code) { OnComm(code); });
    QObject::connect(&box_->UpdateTimer(), &QTimer::timeout, box_.get(), [this] { OnTimer(); });
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        static std::once_flag registered;
        std::call_once(registered, [] { qAddPostRoutine(ShutdownMainThreadLink); });
    }
}

void SubMain::UsePort(std::unique_ptr<SerialPort> port)
{
    InstallBox(std::move(port));
    ResetLink();
}

void SubMain::Shutdown()
{
    box_.reset();
}

void SubMain::SetClock(TimeOfDayClock clock)
{
    clock_ = std::move(clock);
}

double SubMain::TimeOfDay() const
{
    return clock_ ? clock_() : SystemTimeOfDay();
}

double SubMain::SecondsSince(double start) const
{
    double elapsed = TimeOfDay() - start;
    if (elapsed < 0)
        elapsed += kSecondsPerDay;
    return elapsed;
}

bool SubMain::UpdateTimerEnabled() const
{
    return box_ && box_->UpdateTimer().isActive();
}

void SubMain::SetUpdateTimerEnabled(bool enabled)
{
    if (enabled)
        box().UpdateTimer().start();
    else if (box_)
        box_->UpdateTimer().stop();
}

void SubMain::SetReceiveThreshold(int characters)
{
    ObjectBox& b = box();
    b.receiveThreshold = characters;
    if (characters > 0) {
        // Text that waited in the port while notifications were off is
        // handled at the next turn of the event loop.
        QTimer::singleShot(0, &b, [this] { OnComm(kEventReceive); });
    }
}

std::uint8_t& SubMain::TypeCodeOfCurrentPort()
{
    const auto port = static_cast<std::size_t>(std::clamp<int>(nCurPort, 0, 19));
    return bIsZELTrip[port];
}

bool SubMain::TripPresent() const
{
    const auto port = static_cast<std::size_t>(std::clamp<int>(nCurPort, 0, 19));
    return bIsZELTrip[port] != 0;
}

void SubMain::ResetLink()
{
    bIsZELTrip.fill(0);
    for (int i = 0; i <= kMaxRegisters; ++i) {
        sRegValue[i] = "n.a.";
        sAvail_Regs[i].clear();
        rUpdateInterval[i] = kNeverStale;
        rLastUpdateTime[i] = 0.0F;
    }
    nCurPort = 0;
    SetUpdateTimerEnabled(false);
    sTxQueue.clear();
    sZELaddress = ' ';
    sSpec_RegCodes = std::string(25, ' ');
    sZELdisplaymode = ' ';
    sCurDisplaymode = ' ';
    ZEL_PowerUpState = true;
    ZEL_RegUpdActive = false;
}

long SubMain::OpenPort(int n)
{
    const std::string device = DevicePathOfPort(n);
    if (device.empty())
        return kErrNoSuchPort;
    const int error = box().COMport().open(device);
    if (error == 0)
        nCurPort = static_cast<std::int16_t>(n);
    return error;
}

void SubMain::ClosePort()
{
    if (box_)
        box_->COMport().close();
}

bool SubMain::PortIsOpen() const
{
    return box_ && box_->COMport().isOpen();
}

void SubMain::Transmit(const std::string& frame)
{
    if (TripPresent() && (ZEL_RegUpdActive || UpdateTimerEnabled())) {
        sTxQueue += frame;
        return;
    }
    box().COMport().write(frame);
}

void SubMain::ZEL_Txm()
{
    ObjectBox& b = box();
    const std::size_t lf = sTxQueue.find(LF);
    if (lf == std::string::npos || b.bTxBusy)
        return;
    b.COMport().write(std::string_view(sTxQueue).substr(0, lf + 1));
    b.bTxBusy = true;
    sTxQueue.erase(0, lf + 1);
}

void SubMain::OnComm(int code)
{
    ObjectBox& b = box();
    switch (code) {
    case kEventFraming:
    case kEventOverrun:
    case kEventRxOverflow:
        b.sRxBuffer.clear();
        b.bTxBusy = false;
        return;
    case kEventReceive:
        break;
    default:
        return;
    }
    if (b.receiveThreshold <= 0)
        return;  // received text stays in the port for the next reader

    b.nNoAnswerTicks = 0;
    b.sRxBuffer += b.COMport().readAll();
    bool lastWasRequest = false;

    const std::string own(1, sZELaddress);
    for (std::size_t lf = b.sRxBuffer.find(LF); lf != std::string::npos; lf = b.sRxBuffer.find(LF)) {
        std::string line = b.sRxBuffer.substr(0, lf + 1);
        b.sRxBuffer.erase(0, lf + 1);

        const std::size_t s = line.find(STX);
        if (s == std::string::npos)
            continue;
        if (line.find(own + "PU") != std::string::npos) {
            ZEL_PowerUpState = true;
        } else if (line.find(own + "PD") != std::string::npos) {
            ZEL_PowerUpState = false;
            ZEL_RegUpdActive = false;
        }
        lastWasRequest = s + 2 < line.size() && line[s + 2] == 'b';
        if (lastWasRequest)
            continue;
        if (const std::size_t q = line.find(own + "RMA"); q != std::string::npos && q + 4 < line.size())
            sCurDisplaymode = line[q + 4];
        if (line.find(own + "RVA") != std::string::npos) {
            // Checked from its STX: noise received between two frames must
            // not spoil the checksum of the frame that follows it.
            std::string frame = line.substr(s);
            ExtractReg(frame, true);
            ZEL_RegUpdActive = ZEL_PowerUpState;
        }
    }
    b.bTxBusy = !b.sRxBuffer.empty();
    if (!lastWasRequest)
        ZEL_Txm();
}

void SubMain::OnTimer()
{
    if (!TripPresent())
        return;
    ObjectBox& b = box();
    ++b.nTickCount;

    if (b.nNoAnswerTicks > 1) {
        b.nNoAnswerTicks = 0;
        b.bTxBusy = false;
    }
    if (b.bTxBusy)
        ++b.nNoAnswerTicks;
    else
        ZEL_Txm();

    if (b.nTickCount <= kTicksPerPoll)
        return;
    b.nTickCount = 0;

    // Poll step: the next named register, asked for only when stale.
    const auto codeAt = [this](long pos) { return static_cast<unsigned char>(sSpec_RegCodes[static_cast<std::size_t>(pos - 1)]); };
    unsigned char c = 0;
    do {
        ++b.nPollPos;
        c = codeAt(std::min(b.nPollPos, 25L));
    } while (!(c > '@' || b.nPollPos >= 25));
    if (b.nPollPos >= 25) {
        b.nPollPos = 1;
        c = codeAt(1);
    }
    const bool due = !RegIsFresh(RegIndexOf(static_cast<char>(c)));
    if (c > '@' && due) {
        sTxQueue += MakeFrame(std::string(1, sZELaddress) + "bRV?" + static_cast<char>(c));
        ZEL_Txm();
    }
}

void SubMain::Pause(long ms)
{
    if (ms <= 0)
        return;
    box();  // an event loop needs the application object
    const double start = TimeOfDay();
    bool processed = false;
    for (;;) {
        const double elapsedMs = SecondsSince(start) * 1000.0;
        if (processed && elapsedMs > static_cast<double>(ms))
            return;
        const long remaining = static_cast<long>(std::ceil(static_cast<double>(ms) - elapsedMs)) + 1;
        QEventLoop loop;
        RunEventLoopFor(std::max(remaining, 0L), loop);
        processed = true;
    }
}

void SubMain::WaitForRegister(long i, long msecs)
{
    ObjectBox& b = box();
    if (msecs <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QObject::connect(&b, &ObjectBox::registerStored, &loop, [&loop, i](int index) {
        if (index == i)
            loop.quit();
    });
    RunEventLoopFor(msecs, loop);
}

std::string SubMain::SendAndWait(const std::string& body, const std::string& code, long tries)
{
    const std::string frame = MakeFrame(body);
    SerialPort& port = box().COMport();
    const NotificationBlocker quiet(port);

    for (long attempt = 1; attempt <= tries; ++attempt) {
        port.discardInput();
        std::string result;
        std::string collected;
        Transmit(frame);
        const double start = TimeOfDay();
        const auto remainingMs = [&] {
            return static_cast<int>(std::ceil(kAnswerWindowMs - SecondsSince(start) * 1000.0));
        };
        // Waits for more text; false once the window has closed or the port
        // cannot deliver any more.
        const auto awaitMore = [&] {
            const int remaining = remainingMs();
            if (remaining <= 0 || !port.waitForReadyRead(remaining))
                return false;
            // Answers come at line speed, about one character a millisecond:
            // letting a few gather before reading wakes this thread a few
            // times per answer instead of once per character.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(remainingMs(), 0, kGatherMs)));
            return true;
        };

        bool haveCode = false;
        for (;;) {
            collected += port.readAll();
            const std::size_t p = collected.find(code);
            if (p != std::string::npos) {
                collected.erase(0, p >= 3 ? p - 3 : 0);  // from the answer's STX
                haveCode = true;
                break;
            }
            if (!awaitMore())
                break;
        }
        if (haveCode) {
            for (;;) {
                if (collected.find(LF) != std::string::npos) {
                    result = collected;
                    break;
                }
                if (!awaitMore())
                    break;
                collected += port.readAll();
            }
        }
        if (!result.empty() && LineIsSound(result))
            return result;
    }
    return {};
}

std::string SubMain::ExtractReg(std::string& text, bool store)
{
    const std::size_t lf = text.find(LF);
    if (text.empty() || lf == std::string::npos)
        return {};
    const std::string line = text.substr(0, lf + 1);
    text.erase(0, lf + 1);

    const int expected = lf >= 1 ? static_cast<unsigned char>(line[lf - 1]) : -1;
    if (expected != MakeChecksum(line))
        return {};
    const std::size_t q = line.find("RVA");
    if (q == std::string::npos)
        return {};
    const long i = q + 3 < line.size() ? RegIndexOf(line[q + 3]) : 0;
    if (i < 1)
        return {};
    const long long length = static_cast<long long>(line.size()) - static_cast<long long>(q) - 6;
    const std::string value = length > 0 ? line.substr(q + 4, static_cast<std::size_t>(length)) : std::string{};
    if (store) {
        sRegValue[static_cast<std::size_t>(i)] = value;
        rLastUpdateTime[static_cast<std::size_t>(i)] = static_cast<float>(TimeOfDay());
        if (box_)
            emit box_->registerStored(static_cast<int>(i));
    }
    return value;
}

bool SubMain::RegIsFresh(long i) const
{
    if (i < 0 || i > kMaxRegisters)
        i = 0;
    float elapsed = static_cast<float>(TimeOfDay()) - rLastUpdateTime[static_cast<std::size_t>(i)];
    if (elapsed < 0)
        elapsed += static_cast<float>(kSecondsPerDay);
    return elapsed <= rUpdateInterval[static_cast<std::size_t>(i)];
}

std::string SubMain::RegCodeOf(const std::string& name) const
{
    const auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return s;
    };
    const std::string wanted = upper(name);
    const std::size_t count = std::min<std::size_t>(sAvail_Regs[0].size(), kMaxRegisters);
    for (std::size_t i = 1; i <= count; ++i)
        if (upper(sAvail_Regs[i]) == wanted)
            return std::string(1, sAvail_Regs[0][i - 1]);
    return {};
}

long SubMain::RegIndexOf(char letter) const
{
    const std::size_t p = sAvail_Regs[0].find(letter);
    return p == std::string::npos ? 0 : static_cast<long>(p + 1);
}

}  // namespace trip
