// What the program costs while its instrument is gone: the main window runs
// offscreen with its real timers against the simulator through the trip
// library of the build; once the values are shown the simulator is stopped
// (a pulled adapter) or falls silent (a hung instrument). Prints, for a
// period of the event loop, the process's CPU use and the component calls
// the window made.

#include "application_setup.h"
#include "frm_main.h"
#include "hexor_sim.h"
#include "observed_trip.h"
#include "scripted_dialogs.h"
#include "zel_trip_client.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

bool Measure(const char* way, int seconds)
{
    QTemporaryDir folder;
    hexorsim::Simulator sim;
    sim.start();
    qputenv("TRIP_PORTS", QByteArray::fromStdString(sim.devicePath()));

    diag::test::ScriptedDialogs dialogs;
    diag::TZEL_Trip trip(diag::TZEL_Trip::DefaultCandidates(QCoreApplication::applicationDirPath()));
    diag::test::ObservedTrip observed(trip);
    diag::AppEnvironment env;
    env.storeFolder = folder.path().toStdString();
    env.configFile = (folder.path() + QStringLiteral("/DiagIniFile.ini")).toStdString();
    env.dialogs = &dialogs;
    env.trip = &observed;
    env.quit = [] {};

    diag::TFrmMain window(env);
    window.show();
    const bool shown = QTest::qWaitFor(
        [&] { return window.MemorySetup()[7] != 0 && !window.InComponentCall() && !window.InCommand(); }, 60000);
    if (!shown) {
        std::printf("%-8s no values shown within 60 s\n", way);
        return false;
    }
    if (std::string(way) == "stopped") {
        sim.stop();
    } else {
        sim.setFault(hexorsim::Fault::Silent);
    }
    observed.calls.clear();
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    const double cpu = CpuSeconds() - cpuBefore;
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    std::printf("%-8s %8.1f %8.1f %7.1f %6zu\n", way, elapsed, cpu, 100.0 * cpu / elapsed, observed.calls.size());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    diag::SetUpApplication();
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    std::printf("Instrument gone after the start-up reading, fuel timer running\n");
    std::printf("%-8s %8s %8s %7s %6s\n", "way", "wall s", "cpu s", "cpu %", "calls");
    bool ok = Measure("stopped", seconds);
    ok = Measure("silent", seconds) && ok;
    return ok ? 0 : 1;
}
