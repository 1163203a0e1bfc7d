// How live the main window stays with the component on its own thread. The
// real window runs offscreen with the trip library of the build on its
// thread, against simulators on pseudo-terminals. Prints:
// - the longest stall of the window's event loop (the longest gap between
//   ticks of a 5 ms timer) during a search over 18 silent ports, during the
//   Yes path of the no-contact question, and during eight setup reads;
// - the time from plugging the instrument in (its device appears), alone
//   and beside three silent adapters, to the last of its setup reads and to
//   its values shown;
// - the time from Cancel during a search over 18 silent ports to an idle
//   window.
// Goals: stalls under 50 ms, plug-in to the last setup read under 1 s also
// beside three silent ports, Cancel under 300 ms.

#include "application_setup.h"
#include "frm_main.h"
#include "hexor_sim.h"
#include "scripted_dialogs.h"
#include "trip_thread.h"
#include "zel_trip_client.h"

#include <QApplication>

#include <QElapsedTimer>
#include <QLibrary>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The longest gap between ticks of a short timer of the window's thread.
class StallMeter {
public:
    StallMeter()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0) longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        clock_.start();
        timer_.start(5);
    }
    double LongestMs() const { return static_cast<double>(longest_) / 1e6; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    qint64 longest_ = 0;
};

// A main window with its component on a thread, in a folder of its own.
struct Setting {
    QTemporaryDir folder;
    diag::test::ScriptedDialogs dialogs;
    std::unique_ptr<diag::TripThread> trip;
    std::unique_ptr<diag::TFrmMain> window;

    Setting()
    {
        trip = std::make_unique<diag::TripThread>([] {
            return diag::TripObject::Own(std::make_unique<diag::TZEL_Trip>(
                diag::TZEL_Trip::DefaultCandidates(QCoreApplication::applicationDirPath())));
        });
        diag::AppEnvironment env;
        env.storeFolder = folder.path().toStdString();
        env.configFile = (folder.path() + QStringLiteral("/DiagIniFile.ini")).toStdString();
        env.dialogs = &dialogs;
        env.trip = trip.get();
        env.search = trip.get();
        env.quit = [] {};
        window = std::make_unique<diag::TFrmMain>(env);
        window->show();
        window->findChild<QTimer*>(QStringLiteral("TmrStart"))->stop();
    }
    ~Setting()
    {
        window.reset();
        trip.reset();
    }
    bool Idle() const { return !window->InCommand() && !window->InComponentCall(); }
    // Runs `command` from the event loop and waits until the window is idle
    // again; the seconds it took, or a negative number after `limitMs`.
    double RunAndWait(const std::function<void()>& command, int limitMs)
    {
        QElapsedTimer clock;
        bool started = false;
        QTimer::singleShot(0, [&] {
            started = true;
            clock.start();
            command();
        });
        if (!QTest::qWaitFor([&] { return started && Idle(); }, limitMs)) return -1;
        return static_cast<double>(clock.elapsed()) / 1000.0;
    }
};

std::vector<std::unique_ptr<hexorsim::Simulator>> SilentPorts(int count)
{
    std::vector<std::unique_ptr<hexorsim::Simulator>> sims;
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        sims.push_back(std::make_unique<hexorsim::Simulator>());
        sims.back()->start();
        sims.back()->setFault(hexorsim::Fault::Silent);
        paths << QString::fromStdString(sims.back()->devicePath());
    }
    qputenv("TRIP_PORTS", paths.join(QLatin1Char(':')).toUtf8());
    return sims;
}

void PrintStall(const char* what, double seconds, double stallMs)
{
    if (seconds < 0) {
        std::printf("%-34s did not end in time\n", what);
        return;
    }
    std::printf("%-34s %8.1f s %10.1f ms\n", what, seconds, stallMs);
}

void SearchOverSilentPorts()
{
    const auto sims = SilentPorts(18);
    Setting s;
    s.dialogs.confirms = {false};
    StallMeter meter;
    const double seconds = s.RunAndWait([&] { s.window->TmrStartTimer(); }, 300000);
    PrintStall("start-up search, 18 silent ports", seconds, meter.LongestMs());
}

void YesPath()
{
    const auto sims = SilentPorts(3);
    Setting s;
    s.dialogs.confirms = {true};
    StallMeter meter;
    const double seconds = s.RunAndWait([&] { s.window->TmrStartTimer(); }, 600000);
    PrintStall("Yes path, 3 silent ports", seconds, meter.LongestMs());
}

void EightSetupReads()
{
    hexorsim::Options options;
    options.pace = true;  // the wire speed of 9600 baud
    hexorsim::Simulator sim(options);
    sim.start();
    qputenv("TRIP_PORTS", QByteArray::fromStdString(sim.devicePath()));
    Setting s;
    s.RunAndWait([&] { s.window->TmrStartTimer(); }, 60000);  // finds it
    StallMeter meter;
    const double seconds = s.RunAndWait([&] { s.window->ReadSetupFromHexorClick(); }, 60000);
    PrintStall("eight setup reads (F7)", seconds, meter.LongestMs());
}

bool LibraryHas(const char* function)
{
    QLibrary library(diag::TZEL_Trip::DefaultCandidates(QCoreApplication::applicationDirPath()).first());
    return library.load() && library.resolve(function) != nullptr;
}

// Plugging the instrument in beside `silentCount` silent adapters: its
// device appears, and the window probes it first.
void PlugIn(int silentCount)
{
    const std::string what = "plug-in beside " + std::to_string(silentCount) + " silent ports";
    if (!LibraryHas("zel_trip_get_connection")) {
        std::printf("%-34s not measured: the library cannot tell its connection\n", what.c_str());
        return;
    }
    const auto sims = SilentPorts(silentCount);
    QTemporaryDir ports;
    const QString link = ports.path() + QStringLiteral("/hexor");
    QStringList list;
    for (const auto& sim : sims) list << QString::fromStdString(sim->devicePath());
    list << link;
    qputenv("TRIP_PORTS", list.join(QLatin1Char(':')).toUtf8());
    Setting s;
    s.dialogs.confirms = {false};
    s.RunAndWait([&] { s.window->TmrStartTimer(); }, 60000);
    hexorsim::Options options;
    options.pace = true;
    options.linkPath = link.toStdString();
    hexorsim::Simulator sim(options);
    QElapsedTimer clock;
    clock.start();
    sim.start();
    // Found, the last of the eight setup reads answered, the values shown.
    (void)QTest::qWaitFor([&] { return s.trip->State().connected; }, 30000);
    const double found = static_cast<double>(clock.elapsed()) / 1000.0;
    if (!QTest::qWaitFor([&] { return s.window->TripSetupRead(); }, 30000)) {
        std::printf("%-34s no setup read within 30 s\n", what.c_str());
        return;
    }
    const double read = static_cast<double>(clock.elapsed()) / 1000.0;
    (void)QTest::qWaitFor([&] { return s.Idle(); }, 30000);
    const double shown = static_cast<double>(clock.elapsed()) / 1000.0;
    std::printf("%-34s %8.3f s to the last setup read (found %.3f s, values shown %.3f s)\n", what.c_str(), read,
                found, shown);
}

void CancelToIdle()
{
    if (!LibraryHas("zel_trip_cancel")) {
        std::printf("%-34s not measured: the library cannot call off a search\n", "Cancel to idle");
        return;
    }
    const auto sims = SilentPorts(18);
    Setting s;
    s.dialogs.confirms = {false};
    QElapsedTimer clock;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* cancel = s.window->findChild<QPushButton*>(QStringLiteral("BtnCancelSearch"));
        if (cancel == nullptr || !cancel->isVisible()) return;
        watch.stop();
        clock.start();
        cancel->click();
    });
    watch.start(5);
    s.RunAndWait([&] { s.window->TmrStartTimer(); }, 300000);
    if (!clock.isValid()) {
        std::printf("%-34s no search seen\n", "Cancel to idle");
        return;
    }
    std::printf("%-34s %8.3f s\n", "Cancel to idle", static_cast<double>(clock.elapsed()) / 1000.0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    diag::SetUpApplication();
    std::printf("%-34s %10s %13s\n", "what", "duration", "longest stall");
    // "plug-in" as the argument: only the plug-in figures.
    if (argc > 1 && std::string(argv[1]) == "plug-in") {
        PlugIn(0);
        PlugIn(3);
        return 0;
    }
    SearchOverSilentPorts();
    YesPath();
    EightSetupReads();
    PlugIn(0);
    PlugIn(3);
    CancelToIdle();
    return 0;
}
