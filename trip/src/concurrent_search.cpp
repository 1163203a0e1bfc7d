// SearchTrip with every port of the range probed at once, each on a thread of
// its own with a link of its own. The outcomes are then taken in port order
// exactly as the one-port-after-the-other search would meet them, so that
// the result and every piece of state end the same; only the probing
// overlaps. The port that wins is handed on open to this thread's link.
#include "trip/ZEL_Trip.h"

#include "listening_port.h"
#include "port_table.h"
#include "qt_serial_port.h"
#include "search_call_off.h"
#include "search_report.h"
#include "sub_main.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace trip {

namespace {

// What identification leaves in the object and its link on a port where it
// finds a tripmeter.
struct FoundState {
    std::uint8_t typeCode = 0;
    std::string ident;
    std::string identification;
    std::int32_t calDis = 0;
    std::int32_t specRegCount = 0;
    std::array<std::string, kMaxRegisters + 1> availRegs;
    std::array<float, kMaxRegisters + 1> updateInterval{};
    std::string specRegCodes;
};

// What probing one port found, and what it would have left in the link.
struct ProbeResult {
    long openError = 0;
    bool found = false;
    std::string outcome;
    // Learnt from an identification answer, even one that failed later.
    std::optional<char> address;
    char displayMode = ' ';
    // The rest only when found.
    FoundState state;
    // The open port, when found; `keeper` owns its Qt objects and has been
    // moved to the searching thread.
    std::unique_ptr<ListeningPort> port;
    std::unique_ptr<QObject> keeper;
};

// Results as they come in from the probing threads. A port that names a
// device already probed under an earlier port's name shares that port's
// result.
class ProbeBoard {
public:
    explicit ProbeBoard(int first, int last)
        : first_(first), results_(static_cast<std::size_t>(last - first + 1)), probedAs_(results_.size())
    {
        for (int port = first; port <= last; ++port)
            probedAs_[index(port)] = port;
    }

    // `port` gets the result of `probedPort`, the same device.
    void shareResult(int port, int probedPort) { probedAs_[index(port)] = probedPort; }

    void post(int port, ProbeResult result)
    {
        {
            const std::lock_guard lock(mutex_);
            results_[index(port)] = std::move(result);
        }
        changed_.notify_all();
    }
    // Waits until `port` has a result; the result is then the caller's.
    ProbeResult& await(int port)
    {
        port = probedAs_[index(port)];
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return results_[index(port)].has_value(); });
        return *results_[index(port)];
    }

private:
    std::size_t index(int port) const { return static_cast<std::size_t>(port - first_); }

    int first_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<ProbeResult>> results_;
    std::vector<int> probedAs_;  // set before the probes start
};

using CallOff = std::shared_ptr<std::atomic<bool>>;

ProbeResult AbsentPort()
{
    ProbeResult absent;
    absent.openError = kErrNoSuchPort;
    absent.outcome = kOutcomeAbsent;
    return absent;
}

}  // namespace

// The steps of the search that reach into the object: identification on the
// probing threads, and taking the outcomes over on the searching thread.
class PortProbe {
public:
    // Runs on a probing thread with that thread's link.
    static ProbeResult Run(int n, const std::vector<std::string>& names, const CallOff& callOff, QThread* home)
    {
        ProbeResult r;
        SubMain& probeLink = SubMain::current();
        auto keeper = std::make_unique<QObject>();
        probeLink.UsePort(std::make_unique<QtSerialPort>(keeper.get()));
        probeLink.box().COMport().setCallOff(callOff);
        probeLink.sZELaddress = '\0';  // no address learnt yet
        {
            ZEL_Trip probe;
            probe.Spec_Regs = names;
            Identify(probe, probeLink, n, r);
            if (r.found) {
                KeepFound(probe, probeLink, n, r);
                keeper->moveToThread(home);
                r.keeper = std::move(keeper);
            } else {
                probeLink.ClosePort();
            }
        }
        probeLink.Shutdown();
        return r;
    }

    // The ports in the order the search in turn takes them, up to the first
    // with a tripmeter, which is returned.
    static std::optional<int> TakeInTurn(ZEL_Trip& trip, SubMain& link, ProbeBoard& board, int first, int last,
                                         std::string& result)
    {
        for (int n = first; n <= last; ++n) {
            if (link.bIsZELTrip[static_cast<std::size_t>(n)] != 0)
                continue;
            // A port without a device is no line of the report.
            const std::string device = DevicePathOfPort(n);
            if (!device.empty())
                trip.TellProgress(n, device);
            ProbeResult& r = board.await(n);
            if (!device.empty())
                trip.reportLines_.push_back(ReportLine(n, device, r.outcome));
            if (r.openError != 0) {
                if (r.openError == kErrPortInUse)
                    result = "Failure:COM-port busy";
                continue;
            }
            link.nCurPort = static_cast<std::int16_t>(n);
            if (r.address) {
                link.sZELaddress = *r.address;
                link.sZELdisplaymode = r.displayMode;
            }
            if (r.found)
                return n;
        }
        return std::nullopt;
    }

    // The winner's state and open port become this thread's.
    static void TakeOver(ZEL_Trip& trip, SubMain& link, int port, ProbeResult& r)
    {
        SwapFound(trip, link, port, r.state);
        r.keeper->setParent(nullptr);
        link.box().AdoptPort(std::move(r.port), std::move(r.keeper));
        link.box().COMport().setEventHandler([&link](int code) { link.OnComm(code); });
    }

private:
    // Out of the probe on its thread into `state`, and later out of `state`
    // into the searching object and link; what `state` gets back in that
    // second swap is thrown away.
    static void SwapFound(ZEL_Trip& trip, SubMain& link, int port, FoundState& state)
    {
        using std::swap;
        swap(link.bIsZELTrip[static_cast<std::size_t>(port)], state.typeCode);
        swap(trip.sTripIdent, state.ident);
        swap(trip.identification_, state.identification);
        swap(trip.lCalDis, state.calDis);
        swap(trip.nSpecRegs, state.specRegCount);
        swap(link.sAvail_Regs, state.availRegs);
        swap(link.rUpdateInterval, state.updateInterval);
        swap(link.sSpec_RegCodes, state.specRegCodes);
    }

    static void Identify(ZEL_Trip& probe, SubMain& probeLink, int n, ProbeResult& r)
    {
        const std::string device = DevicePathOfPort(n);
        r.openError = probeLink.OpenPort(n);
        if (r.openError != 0) {
            r.outcome = OutcomeOfOpenError(static_cast<int>(r.openError), device);
        } else {
            r.found = probe.FindZelTrip();
            if (!r.found && probeLink.PortIsOpen())
                r.found = probe.FindZelTrip();
            r.outcome = probe.identifyOutcome_;
            // Waits cut short by a call-off tell nothing about the port.
            if (probeLink.box().COMport().calledOff())
                r.outcome = kOutcomeCalledOff;
        }
        if (probeLink.sZELaddress != '\0')
            r.address = probeLink.sZELaddress;
        r.displayMode = probeLink.sZELdisplaymode;
    }

    static void KeepFound(ZEL_Trip& probe, SubMain& probeLink, int n, ProbeResult& r)
    {
        SwapFound(probe, probeLink, n, r.state);
        r.port = probeLink.box().ReleasePort();
        r.port->setCallOff(nullptr);
    }
};

namespace {

// The device a path leads to, so that two names of one device are known as
// one; the path itself when it leads nowhere.
std::string RealPath(const std::string& path)
{
    std::error_code error;
    std::filesystem::path real = std::filesystem::canonical(path, error);
    return error ? path : real.string();
}

// A thread for each device of the range that is still to be searched,
// probed under the first port that names it: a device opened under two names
// at once would find itself locked. Ports without a device are posted as
// absent at once.
std::vector<std::unique_ptr<QThread>> StartProbes(const SubMain& link, ProbeBoard& board, int first, int last,
                                                  const std::vector<std::string>& names, const CallOff& callOff)
{
    QThread* const home = QThread::currentThread();
    std::vector<std::unique_ptr<QThread>> probes;
    std::map<std::string, int> probedDevices;  // real path -> port probing it
    for (int n = first; n <= last; ++n) {
        if (link.bIsZELTrip[static_cast<std::size_t>(n)] != 0)
            continue;
        const std::string device = DevicePathOfPort(n);
        if (device.empty()) {
            board.post(n, AbsentPort());
            continue;
        }
        if (const auto [probed, isNew] = probedDevices.emplace(RealPath(device), n); !isNew) {
            board.shareResult(n, probed->second);
            continue;
        }
        probes.emplace_back(QThread::create([n, names, callOff, home, &board] {
            board.post(n, PortProbe::Run(n, names, callOff, home));
        }));
        probes.back()->start();
    }
    return probes;
}

// The running probes, called off and waited for on every way out of the
// search, also when the host's progress callback throws.
class ProbeThreads {
public:
    ProbeThreads(std::vector<std::unique_ptr<QThread>> threads, CallOff callOff)
        : threads_(std::move(threads)), callOff_(std::move(callOff))
    {
    }
    ~ProbeThreads() { CallOffAndWait(); }
    ProbeThreads(const ProbeThreads&) = delete;
    ProbeThreads& operator=(const ProbeThreads&) = delete;

    void CallOffAndWait() const
    {
        callOff_->store(true);
        for (const auto& thread : threads_)
            thread->wait();
    }

private:
    std::vector<std::unique_ptr<QThread>> threads_;
    CallOff callOff_;
};

}  // namespace

void ZEL_Trip::SearchPortsAtOnce(int first, int last, std::string& result)
{
    SubMain& link = SubMain::current();
    ProbeBoard board(first, last);
    auto callOff = std::make_shared<std::atomic<bool>>(false);
    // Calling the search off calls off its probes: each then ends at once
    // with its outcome "called off", and the turn below runs to its end.
    const SearchCallOff::Wake wake(*callOff_, [callOff] { callOff->store(true); });
    const ProbeThreads probes(StartProbes(link, board, first, last, Spec_Regs, callOff), callOff);
    const std::optional<int> winner = PortProbe::TakeInTurn(*this, link, board, first, last, result);
    // The probes of later ports are called off.
    probes.CallOffAndWait();
    if (winner)
        PortProbe::TakeOver(*this, link, *winner, board.await(*winner));
    // Tripmeters found on later ports are let go: their ports close with
    // the board.
}

}  // namespace trip
