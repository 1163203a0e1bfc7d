// SearchTrip with every port of the range probed at once, each on a thread of
// its own with a link of its own. The outcomes are then taken in port order
// exactly as the one-port-after-the-other search would meet them, so that
// the result and every piece of state end the same; only the probing
// overlaps. The port that wins is handed on open to this thread's link.
#include "trip/ZEL_Trip.h"

#include "listening_port.h"
#include "port_table.h"
#include "qt_serial_port.h"
#include "search_report.h"
#include "sub_main.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace trip {

namespace {

// What probing one port found, and what it would have left in the link.
struct ProbeResult {
    long openError = 0;
    bool found = false;
    std::string outcome;
    // Learnt from an identification answer, even one that failed later.
    std::optional<char> address;
    char displayMode = ' ';
    // The rest only when found.
    std::uint8_t typeCode = 0;
    std::string ident;
    std::int32_t calDis = 0;
    std::int32_t specRegCount = 0;
    std::array<std::string, kMaxRegisters + 1> availRegs;
    std::array<float, kMaxRegisters + 1> updateInterval{};
    std::string specRegCodes;
    // The open port, when found; `keeper` owns its Qt objects and has been
    // moved to the searching thread.
    std::unique_ptr<ListeningPort> port;
    std::unique_ptr<QObject> keeper;
};

// Results as they come in from the probing threads.
class ProbeBoard {
public:
    explicit ProbeBoard(int first, int last) : first_(first), results_(static_cast<std::size_t>(last - first + 1)) {}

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
};

}  // namespace

void ZEL_Trip::SearchPortsAtOnce(int first, int last, std::string& result)
{
    SubMain& link = SubMain::current();
    ProbeBoard board(first, last);
    auto callOff = std::make_shared<std::atomic<bool>>(false);
    QThread* const home = QThread::currentThread();
    const std::vector<std::string> names = Spec_Regs;

    std::vector<std::unique_ptr<QThread>> probes;
    for (int n = first; n <= last; ++n) {
        if (link.bIsZELTrip[static_cast<std::size_t>(n)] != 0)
            continue;
        if (DevicePathOfPort(n).empty()) {
            ProbeResult absent;
            absent.openError = kErrNoSuchPort;
            absent.outcome = kOutcomeAbsent;
            board.post(n, std::move(absent));
            continue;
        }
        probes.emplace_back(QThread::create([n, names, callOff, home, &board] {
            ProbeResult r;
            SubMain& probeLink = SubMain::current();
            auto keeper = std::make_unique<QObject>();
            probeLink.UsePort(std::make_unique<QtSerialPort>(keeper.get()));
            probeLink.box().COMport().setCallOff(callOff);
            probeLink.sZELaddress = '\0';  // no address learnt yet
            {
                ZEL_Trip probe;
                probe.Spec_Regs = names;
                const std::string device = DevicePathOfPort(n);
                r.openError = probeLink.OpenPort(n);
                if (r.openError != 0) {
                    r.outcome = OutcomeOfOpenError(static_cast<int>(r.openError), device);
                } else {
                    r.found = probe.FindZelTrip();
                    if (!r.found && probeLink.PortIsOpen())
                        r.found = probe.FindZelTrip();
                    r.outcome = probe.identifyOutcome_;
                }
                if (probeLink.sZELaddress != '\0')
                    r.address = probeLink.sZELaddress;
                r.displayMode = probeLink.sZELdisplaymode;
                if (r.found) {
                    r.typeCode = probeLink.bIsZELTrip[static_cast<std::size_t>(n)];
                    r.ident = probe.sTripIdent;
                    r.calDis = probe.lCalDis;
                    r.specRegCount = probe.nSpecRegs;
                    r.availRegs = probeLink.sAvail_Regs;
                    r.updateInterval = probeLink.rUpdateInterval;
                    r.specRegCodes = probeLink.sSpec_RegCodes;
                    r.port = probeLink.box().ReleasePort();
                    r.port->setCallOff(nullptr);
                    keeper->moveToThread(home);
                    r.keeper = std::move(keeper);
                } else {
                    probeLink.ClosePort();
                }
            }
            probeLink.Shutdown();
            board.post(n, std::move(r));
        }));
        probes.back()->start();
    }

    // The ports in the order the search in turn takes them, up to the first
    // with a tripmeter; the probes of later ports are called off.
    std::optional<int> winner;
    for (int n = first; n <= last && !winner; ++n) {
        if (link.bIsZELTrip[static_cast<std::size_t>(n)] != 0)
            continue;
        TellProgress(n, DevicePathOfPort(n));
        ProbeResult& r = board.await(n);
        reportLines_.push_back(ReportLine(n, DevicePathOfPort(n), r.outcome));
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
            winner = n;
    }
    callOff->store(true);
    for (const auto& probe : probes)
        probe->wait();

    if (!winner)
        return;
    ProbeResult& r = board.await(*winner);
    link.bIsZELTrip[static_cast<std::size_t>(*winner)] = r.typeCode;
    link.sAvail_Regs = r.availRegs;
    link.rUpdateInterval = r.updateInterval;
    link.sSpec_RegCodes = r.specRegCodes;
    sTripIdent = r.ident;
    lCalDis = r.calDis;
    nSpecRegs = r.specRegCount;
    r.keeper->setParent(nullptr);
    link.box().AdoptPort(std::move(r.port), std::move(r.keeper));
    link.box().COMport().setEventHandler([&link](int code) { link.OnComm(code); });
    // Tripmeters found on later ports are let go: their ports close with
    // the board.
}

}  // namespace trip
