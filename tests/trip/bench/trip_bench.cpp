// Figures of the trip component (a program that prints, not a test):
//  - CPU share of a 3-try synchronous exchange against a silent port;
//  - one M4? round trip against the simulator paced at 9600 baud, as a ratio
//    to the wire time of its two frames;
//  - a search that finds the instrument on COM1, and the eight setup reads,
//    each as a ratio to the wire time of the frames exchanged, with the
//    process's CPU share while it waits for answers;
//  - after the instrument's line hangs up: the CPU share of this thread for
//    2 s, and the time from the re-plug to the next good value, for a device
//    that comes back on its path at once and for one that vanished and comes
//    back as a new device behind the same link;
//  - searches over layouts of silent ports and the instrument;
//  - the time from calling off a search over 18 silent ports (from another
//    thread) to the return of the call that started it, in both modes.
// The simulator runs as its own process, so the CPU figures are ours alone;
// for the hang-up it runs in this process, and the CPU figure counts this
// thread only.
#include "hexor_sim.h"
#include "protocol.h"
#include "sub_main.h"
#include "trip/ZEL_Trip.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kCharSeconds = 10.0 / 9600.0;  // start, 8 data and stop bit

double ThreadCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Wall and CPU time of one call.
struct Measure {
    double wall = 0;
    double cpu = 0;
};

template <typename Call>
Measure Time(Call&& call)
{
    const double cpu0 = CpuSeconds();
    const auto t0 = Clock::now();
    call();
    return {std::chrono::duration<double>(Clock::now() - t0).count(), CpuSeconds() - cpu0};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// hexor-sim as a child process, published at a link in a temporary folder.
class SimProcess {
public:
    explicit SimProcess(const QString& program)
    {
        path_ = dir_.filePath(QStringLiteral("hexor"));
        process_.start(program, {QStringLiteral("--pace"), QStringLiteral("--link"), path_});
        process_.waitForStarted();
        for (int i = 0; i < 100 && !QFileInfo::exists(path_); ++i)
            QThread::msleep(20);
    }
    ~SimProcess()
    {
        process_.terminate();
        process_.waitForFinished(3000);
    }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    std::string path() const { return path_.toStdString(); }
    bool ready() const { return QFileInfo::exists(path_); }

private:
    QTemporaryDir dir_;
    QString path_;
    QProcess process_;
};

void SilentExchange()
{
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return;
    }
    ::close(slave);
    setenv("TRIP_PORTS", name, 1);
    trip::SubMain& link = trip::SubMain::current();
    link.UsePort(nullptr);
    if (link.OpenPort(1) != 0) {
        std::printf("silent port: cannot open %s\n", name);
        ::close(master);
        return;
    }
    const Measure m = Time([&] { link.SendAndWait("@bRM?", "RMA", 3); });
    std::printf("Silent port, SendAndWait with 3 tries: %.3f s wall, %.4f s CPU, CPU share %.2f %% (goal: under 2 %%)\n",
                m.wall, m.cpu, 100.0 * m.cpu / m.wall);
    link.ClosePort();
    ::close(master);
}

// Wire time of one exchange: the request frame and the answer frame.
double WireSeconds(const std::string& body, const std::string& answer)
{
    return static_cast<double>(trip::MakeFrame(body).size() + answer.size()) * kCharSeconds;
}

void AgainstSimulator(const QString& simProgram)
{
    SimProcess sim(simProgram);
    if (!sim.ready()) {
        std::printf("simulator did not start (%s)\n", qPrintable(simProgram));
        return;
    }
    setenv("TRIP_PORTS", sim.path().c_str(), 1);
    trip::SubMain& link = trip::SubMain::current();
    link.UsePort(nullptr);

    trip::ZEL_Trip trip;
    const double searchCpu0 = CpuSeconds();
    const auto search0 = Clock::now();
    const std::string names = trip.Init_trip("COM1");
    const double searchWall = std::chrono::duration<double>(Clock::now() - search0).count();
    const double searchCpu = CpuSeconds() - searchCpu0;
    if (names.rfind("Failure:", 0) == 0) {
        std::printf("search failed: %s\n", names.c_str());
        return;
    }

    // The same exchanges once more, directly, to learn the answer lengths.
    link.SetUpdateTimerEnabled(false);
    const std::string a(1, link.sZELaddress);
    std::vector<std::pair<std::string, std::string>> identification = {
        {"@bRM?", "RMA"}, {a + "bVE?", "VEA"}, {a + "bM4?E07", "M4A"}, {a + "bRV?G", "RVAG"}, {a + "bFT?G", "FTA"}, {a + "bRS?", "RSA"}};
    for (char letter : link.sAvail_Regs[0])
        identification.push_back({a + "bFT?" + letter, "FTA"});
    double searchWire = 0;
    for (const auto& [body, code] : identification)
        searchWire += WireSeconds(body, link.SendAndWait(body, code, 3));

    std::vector<double> roundTrips;
    double m4Wire = 0;
    for (int i = 0; i < 20; ++i) {
        std::string answer;
        const Measure m = Time([&] { answer = link.SendAndWait(a + "bM4?E0", "M4A", 1); });
        m4Wire = WireSeconds(a + "bM4?E0", answer);
        roundTrips.push_back(m.wall);
    }
    double setupWire = 0;
    for (int n = 0; n < 32; n += 4) {
        const std::string body = a + "bM4?E" + std::to_string(n);
        setupWire += WireSeconds(body, link.SendAndWait(body, "M4A", 1));
    }
    link.SetUpdateTimerEnabled(true);

    std::printf("M4? round trip at 9600 baud: median %.1f ms, wire time %.1f ms, ratio %.2f (goal: under 1.3)\n",
                1000 * Median(roundTrips), 1000 * m4Wire, Median(roundTrips) / m4Wire);
    std::printf("Search finding the instrument on COM1: %.3f s, wire time %.3f s, ratio %.2f; "
                "without the designed closing pause of 0.5 s: %.3f s, ratio %.2f; CPU share %.2f %%\n",
                searchWall, searchWire, searchWall / searchWire, searchWall - 0.5, (searchWall - 0.5) / searchWire,
                100.0 * searchCpu / searchWall);

    std::vector<double> setupTimes;
    Measure total;
    for (int round = 0; round < 5; ++round) {
        const Measure m = Time([&] {
            for (int n = 0; n < 32; n += 4)
                trip.Get_trip_value("M4?E" + std::to_string(n));
        });
        setupTimes.push_back(m.wall);
        total.wall += m.wall;
        total.cpu += m.cpu;
    }
    std::printf("Eight setup reads: median %.3f s, wire time %.3f s, ratio %.2f (goal: under 1.3); "
                "CPU share while waiting %.2f %% (goal: under 2 %%)\n",
                Median(setupTimes), setupWire, Median(setupTimes) / setupWire, 100.0 * total.cpu / total.wall);
}

// Seconds until `trip` answers a parameter read again (at most ten calls).
double SecondsToNextGoodValue(trip::ZEL_Trip& trip)
{
    const auto t0 = Clock::now();
    for (int call = 0; call < 10; ++call) {
        if (trip.Get_trip_value("M4?E0") != "n.a.")
            return std::chrono::duration<double>(Clock::now() - t0).count();
    }
    return -1;
}

void AfterHangUp()
{
    QTemporaryDir dir;
    hexorsim::Options options;
    options.pace = true;
    options.linkPath = dir.filePath(QStringLiteral("hexor")).toStdString();
    hexorsim::Simulator sim(options);
    sim.start();
    setenv("TRIP_PORTS", options.linkPath.c_str(), 1);
    trip::SubMain& link = trip::SubMain::current();
    link.UsePort(nullptr);

    trip::ZEL_Trip trip;
    if (trip.Get_trip_value("M4?E0") == "n.a.") {
        std::printf("hang-up: the instrument did not answer\n");
        return;
    }
    sim.setFault(hexorsim::Fault::HangUp);
    const double cpu0 = ThreadCpuSeconds();
    const auto t0 = Clock::now();
    link.Pause(2000);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const double cpu = ThreadCpuSeconds() - cpu0;
    std::printf("After a hang-up, 2 s of waiting: CPU share %.2f %% (goal: under 2 %%); port %s\n", 100.0 * cpu / wall,
                link.PortIsOpen() ? "still open" : "closed");
    const double sameDevice = SecondsToNextGoodValue(trip);
    std::printf("Re-plug on the same device to the next good value: %.3f s (goal: one search, about 1 s)\n", sameDevice);

    sim.setFault(hexorsim::Fault::Vanish);
    link.Pause(200);
    trip.Get_trip_value("M4?E0");  // searched in vain while the device is away
    sim.setFault(hexorsim::Fault::None);
    const double newDevice = SecondsToNextGoodValue(trip);
    std::printf("Re-plug as a new device behind the same link to the next good value: %.3f s (goal: one search, about 1 s)\n",
                newDevice);
    link.Shutdown();
}

// Ports that exist and never answer: pseudo-terminals nobody serves.
class SilentPorts {
public:
    explicit SilentPorts(int count)
    {
        for (int i = 0; i < count; ++i) {
            int master = -1;
            int slave = -1;
            char name[256] = {};
            if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
                break;
            ::close(slave);
            masters_.push_back(master);
            paths_.emplace_back(name);
        }
    }
    ~SilentPorts()
    {
        for (const int master : masters_)
            ::close(master);
    }
    SilentPorts(const SilentPorts&) = delete;
    SilentPorts& operator=(const SilentPorts&) = delete;
    const std::vector<std::string>& paths() const { return paths_; }

private:
    std::vector<int> masters_;
    std::vector<std::string> paths_;
};

// The next search of this thread goes over `ports` (COM1 first) in `mode`.
void UsePorts(const std::vector<std::string>& ports, const char* mode)
{
    std::string list;
    for (std::size_t i = 0; i < ports.size(); ++i)
        list += (i ? ":" : "") + ports[i];
    setenv("TRIP_PORTS", list.c_str(), 1);
    setenv("TRIP_SEARCH", mode, 1);
    trip::SubMain::current().UsePort(nullptr);
}

// Seconds of one search over COM1..COM19 with TRIP_PORTS = `ports`.
double SearchSeconds(const std::vector<std::string>& ports, const char* mode)
{
    UsePorts(ports, mode);
    trip::ZEL_Trip trip;
    std::string result;
    const Measure m = Time([&] { result = trip.Init_trip(""); });
    unsetenv("TRIP_SEARCH");
    if (result.rfind("Failure:", 0) == 0 && ports.size() > 1)
        std::printf("  (search failed: %s)\n", result.c_str());
    return m.wall;
}

void SearchLayouts(const QString& simProgram)
{
    SimProcess sim(simProgram);
    SilentPorts silent(18);
    if (!sim.ready() || silent.paths().size() != 18) {
        std::printf("search layouts: simulator or pseudo-terminals missing\n");
        return;
    }
    std::vector<std::string> last = silent.paths();
    last.push_back(sim.path());
    std::vector<std::string> first = {sim.path()};
    first.insert(first.end(), silent.paths().begin(), silent.paths().end());

    const double atOnce = SearchSeconds(last, "");
    std::printf("Search, 18 silent ports and the instrument on COM19, all ports at once: %.3f s, without the designed "
                "closing pause of 0.5 s: %.3f s (goal: under 3.5 s; a silent port alone takes 3 s of answer windows; "
                "one after the other takes about a minute)\n",
                atOnce, atOnce - 0.5);
    std::printf("Search, instrument on COM1 and 18 silent ports: all at once %.3f s, one after the other %.3f s "
                "(goal: no slower)\n",
                SearchSeconds(first, ""), SearchSeconds(first, "sequential"));
    std::printf("Search, no ports: all at once %.3f s, one after the other %.3f s (goal: unchanged)\n",
                SearchSeconds({""}, ""), SearchSeconds({""}, "sequential"));
}

// Milliseconds from calling off a search over `ports` half a second after it
// began to the return of Init_trip.
double CancelToIdleMs(const std::vector<std::string>& ports, const char* mode)
{
    UsePorts(ports, mode);
    trip::ZEL_Trip trip;
    Clock::time_point calledOff;
    std::thread caller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        calledOff = Clock::now();
        trip.CancelSearch();
    });
    trip.Init_trip("");
    const Clock::time_point idle = Clock::now();
    caller.join();
    unsetenv("TRIP_SEARCH");
    return std::chrono::duration<double, std::milli>(idle - calledOff).count();
}

void CancelToIdle()
{
    SilentPorts silent(18);
    if (silent.paths().size() != 18) {
        std::printf("cancel to idle: pseudo-terminals missing\n");
        return;
    }
    std::printf("Search over 18 silent ports called off from another thread, to the return of the call: all at once "
                "%.1f ms, one after the other %.1f ms (goal: under 300 ms)\n",
                CancelToIdleMs(silent.paths(), ""), CancelToIdleMs(silent.paths(), "sequential"));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QString simProgram = QStringLiteral(HEXOR_SIM_PROGRAM);
    if (argc > 1)
        simProgram = QString::fromLocal8Bit(argv[1]);
    SilentExchange();
    AgainstSimulator(simProgram);
    AfterHangUp();
    SearchLayouts(simProgram);
    CancelToIdle();
    trip::SubMain::current().Shutdown();
    return 0;
}
