// The link's state, its port and queue, the receive handler and the
// register cache.
#include "sub_main.h"

#include "link_log.h"
#include "port_table.h"
#include "protocol.h"
#include "text_util.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <mutex>

namespace trip {

namespace {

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

const char* OpenErrorText(long error)
{
    switch (error) {
    case 0: return "opened";
    case kErrNoSuchPort: return "no such device";
    case kErrPortInUse: return "held by another program";
    case kErrPortUnavailable: return "cannot be used (permission or device error)";
    default: return "error";
    }
}

}  // namespace

namespace {

// Deletes the application object only on the thread that made it: Qt tears
// it down with that thread's data, and doing so on any other thread crashes.
// When the last share goes on another thread (the maker ended first, or a
// probe thread's link outlived the search), the object stays for the life
// of the process.
// (Thread ids are reused once a thread has ended, so the maker is marked
// in its own thread-local storage instead.)
thread_local bool madeTheApplication = false;

struct DeleteOnMakingThread {
    void operator()(QCoreApplication* application) const
    {
        if (madeTheApplication)
            std::default_delete<QCoreApplication>()(application);
    }
};

}  // namespace

std::shared_ptr<QCoreApplication> AcquireCoreApplication()
{
    // The application object made here lives while some thread's link holds
    // it, so it goes before the toolkit's own globals at process exit. Two
    // threads making their first object at once must not both make one.
    static std::mutex guard;
    static int argc = 1;
    static char name[] = "trip";
    static char* argv[] = {name, nullptr};
    static std::weak_ptr<QCoreApplication> ours;
    const std::lock_guard lock(guard);
    if (auto application = ours.lock())
        return application;
    if (QCoreApplication::instance())
        return nullptr;  // the host's own, or ours kept after its maker ended
    std::shared_ptr<QCoreApplication> application(std::make_unique<QCoreApplication>(argc, argv).release(),
                                                  DeleteOnMakingThread{});
    madeTheApplication = true;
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
    EndConnection();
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
    EndConnection();
    box_.reset();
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
    const auto port = static_cast<std::size_t>(std::clamp<int>(nCurPort, 0, kMaxPortNumber));
    return bIsZELTrip[port];
}

bool SubMain::TripPresent() const
{
    const auto port = static_cast<std::size_t>(std::clamp<int>(nCurPort, 0, kMaxPortNumber));
    return bIsZELTrip[port] != 0;
}

void SubMain::ResetLink()
{
    EndConnection();
    bIsZELTrip.fill(0);
    for (int i = 0; i <= kMaxRegisters; ++i) {
        sRegValue[i] = "n.a.";
        sAvail_Regs[i].clear();
        rUpdateInterval[i] = kNeverStale;
        rLastUpdateTime[i] = 0.0F;
    }
    nCurPort = 0;
    SetUpdateTimerEnabled(false);
    DropQueue();
    sZELaddress = ' ';
    sSpec_RegCodes = std::string(kMaxRegisters, ' ');
    sZELdisplaymode = ' ';
    sCurDisplaymode = ' ';
    ZEL_PowerUpState = true;
    ZEL_RegUpdActive = false;
    bTripLost = false;
}

long SubMain::OpenPort(int n)
{
    const std::string device = DevicePathOfPort(n);
    const long error = device.empty() ? kErrNoSuchPort : box().COMport().open(device);
    qCDebug(lcLink, "open COM%d (%s): %s (%ld)", n, device.empty() ? "no device" : device.c_str(), OpenErrorText(error),
            error);
    if (error == 0)
        nCurPort = static_cast<std::int16_t>(n);
    return error;
}

void SubMain::ClosePort()
{
    EndConnection();
    if (box_ && box_->COMport().isOpen()) {
        qCDebug(lcLink, "close COM%d", nCurPort);
        box_->COMport().close();
    }
}

bool SubMain::PortIsOpen() const
{
    return box_ && box_->COMport().isOpen();
}

void SubMain::LoseTrip(const char* why)
{
    if (!PortIsOpen())
        return;  // once: the port is closed below
    qCDebug(lcLink, "COM%d hung up (%s): port closed, tripmeter forgotten", nCurPort, why);
    EndConnection();
    ObjectBox& b = box();
    b.sRxBuffer.clear();
    b.bTxBusy = false;
    b.nNoAnswerTicks = 0;
    SetUpdateTimerEnabled(false);
    b.COMport().close();
    DropQueue();
    // Only a port with a tripmeter on it makes its objects search again; a
    // port that hangs up while a search tries it is simply passed over.
    bTripLost = bTripLost || TripPresent();
    bIsZELTrip.fill(0);
    ZEL_RegUpdActive = false;
}

std::shared_ptr<const LinkWatch> SubMain::StartConnection()
{
    EndConnection();
    connectionAlive_ = std::make_shared<LinkWatch>();
    return connectionAlive_;
}

void SubMain::HeardAnswer()
{
    if (connectionAlive_)
        connectionAlive_->answers.fetch_add(1);
}

void SubMain::EndConnection()
{
    if (connectionAlive_)
        connectionAlive_->alive.store(false);
    connectionAlive_.reset();
}

bool SubMain::WriteToPort(std::string_view data)
{
    SerialPort& port = box().COMport();
    const bool written = port.write(data);
    if (written) {
        qCDebug(lcLink, "sent %s", qPrintable(Printable(data)));
        if (connectionAlive_)
            connectionAlive_->requests.fetch_add(1);
    } else {
        qCDebug(lcLink, "write failed, %s not sent", qPrintable(Printable(data)));
        if (port.hungUp())
            LoseTrip("write failed");
    }
    return written;
}

void SubMain::DropQueue()
{
    sTxQueue.clear();
    queuedTickets_.clear();
}

std::uint64_t SubMain::Transmit(const std::string& frame)
{
    const std::uint64_t ticket = NextTicket();
    if (frame.size() > kMaxLineLength) {
        qCDebug(lcLink, "frame of %zu characters refused: longer than any line", frame.size());
        return ticket;
    }
    if (QueueWanted()) {
        sTxQueue += frame;
        queuedTickets_.push_back(ticket);
        return ticket;
    }
    WriteToPort(frame);
    return ticket;
}

void SubMain::ZEL_Txm()
{
    ObjectBox& b = box();
    const std::size_t lf = sTxQueue.find(LF);
    if (lf == std::string::npos || b.bTxBusy)
        return;
    const std::string line = sTxQueue.substr(0, lf + 1);
    sTxQueue.erase(0, lf + 1);
    if (!queuedTickets_.empty())
        queuedTickets_.pop_front();
    // A line that did not go out waits for no answer.
    b.bTxBusy = WriteToPort(line);
}

void SubMain::OnComm(int code)
{
    ObjectBox& b = box();
    switch (code) {
    case kEventHangUp:
        LoseTrip("device gone");
        return;
    case kEventFraming:
    case kEventOverrun:
    case kEventRxOverflow:
        qCDebug(lcLink, "line error %d: partial line dropped", code);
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
    const std::string received = b.COMport().readAll();
    bool lastWasRequest = false;
    for (const ReceivedLine& line : b.sRxBuffer.feed(received, sZELaddress, sAvail_Regs[0])) {
        if (line.drop == LineDrop::NoStart || line.drop == LineDrop::Overlong) {
            qCDebug(lcLink, "dropped (%s): %s", LineDropText(line.drop), qPrintable(Printable(line.text)));
            continue;
        }
        lastWasRequest = line.request;
        HandleLine(line);
    }
    if (!box_)
        return;  // the link went away inside a handler
    b.bTxBusy = !b.sRxBuffer.partial().empty();
    if (!lastWasRequest)
        ZEL_Txm();
}

void SubMain::HandleLine(const ReceivedLine& line)
{
    qCDebug(lcLink, "received %s", qPrintable(Printable(line.text)));
    if (line.powerUp) {
        ZEL_PowerUpState = true;
    } else if (line.powerDown) {
        ZEL_PowerUpState = false;
        ZEL_RegUpdActive = false;
    }
    if (line.request)
        return;
    HeardAnswer();
    if (line.displayMode)
        sCurDisplaymode = *line.displayMode;
    if (const auto& update = line.registerUpdate) {
        if (update->drop == LineDrop::None && update->index <= kMaxRegisters) {
            sRegValue[update->index] = update->value;
            rLastUpdateTime[update->index] = static_cast<float>(TimeOfDay());
            if (box_)
                emit box_->registerStored(static_cast<int>(update->index));
        } else {
            qCDebug(lcLink, "register line dropped (%s)", LineDropText(update->drop));
        }
        ZEL_RegUpdActive = ZEL_PowerUpState;
    }
}

std::string SubMain::ExtractReg(std::string& text, bool store)
{
    const std::size_t lf = text.find(LF);
    if (text.empty() || lf == std::string::npos)
        return {};
    const std::string line = text.substr(0, lf + 1);
    text.erase(0, lf + 1);

    const RegisterReading reading = ReadRegisterLine(line, sAvail_Regs[0]);
    if (reading.drop != LineDrop::None || reading.index > kMaxRegisters)
        return {};
    if (store) {
        sRegValue[reading.index] = reading.value;
        rLastUpdateTime[reading.index] = static_cast<float>(TimeOfDay());
        if (box_)
            emit box_->registerStored(static_cast<int>(reading.index));
    }
    return reading.value;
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
    const std::string wanted = Upper(name);
    const std::size_t count = std::min<std::size_t>(sAvail_Regs[0].size(), kMaxRegisters);
    for (std::size_t i = 1; i <= count; ++i)
        if (Upper(sAvail_Regs[i]) == wanted)
            return std::string(1, sAvail_Regs[0][i - 1]);
    return {};
}

long SubMain::RegIndexOf(char letter) const
{
    const std::size_t p = sAvail_Regs[0].find(letter);
    return p == std::string::npos ? 0 : static_cast<long>(p + 1);
}

}  // namespace trip
