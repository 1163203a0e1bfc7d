// How long the program takes from its start to showing the instrument's
// values, with the instrument on COM1 at the wire speed of 9600 baud, and
// how much of that is the design's fixed waits.
//
// Runs the real main window offscreen against the simulator through the
// trip library of the build; prints one line per run and the median.

#include "application_setup.h"
#include "frm_main.h"
#include "hexor_sim.h"
#include "observed_trip.h"
#include "scripted_dialogs.h"
#include "zel_trip_client.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Waits of the design on this path: the start timer, and the pause that
// ends a successful port search.
constexpr double kStartTimerMs = 500.0;
constexpr double kSearchPauseMs = 500.0;

struct Run {
    double total = 0;      // window created -> values shown
    double startWait = 0;  // window created -> first component call
    double firstCall = 0;  // port search, identification, first four registers
    double rest = 0;       // seven more reads and the fuel level
};

Run Measure(const QString& folder)
{
    hexorsim::Options options;
    options.pace = true;
    hexorsim::Simulator sim(options);
    sim.start();
    qputenv("TRIP_PORTS", QByteArray::fromStdString(sim.devicePath()));

    diag::test::ScriptedDialogs dialogs;
    dialogs.confirms = {false, false};
    diag::TZEL_Trip trip(diag::TZEL_Trip::DefaultCandidates(QCoreApplication::applicationDirPath()));
    diag::test::ObservedTrip observed(trip);

    QElapsedTimer clock;
    auto now = [&clock] { return static_cast<double>(clock.nsecsElapsed()) / 1e6; };
    double firstCallAt = -1;
    double firstCallDone = -1;
    double shownAt = -1;
    QEventLoop loop;
    observed.before = [&](const diag::test::TripCall&) {
        if (firstCallAt < 0) firstCallAt = now();
    };
    observed.after = [&](const diag::test::TripCall& call) {
        if (firstCallDone < 0) firstCallDone = now();
        // The fuel level is the last value the reading shows.
        if (call.reg == "..FUEL." && shownAt < 0) {
            shownAt = now();
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        }
    };

    diag::AppEnvironment env;
    env.storeFolder = folder.toStdString();
    env.configFile = (folder + QStringLiteral("/DiagIniFile.ini")).toStdString();
    env.dialogs = &dialogs;
    env.trip = &observed;
    env.quit = [] {};

    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    clock.start();
    diag::TFrmMain window(env);
    window.show();
    loop.exec();

    Run run;
    run.total = shownAt;
    run.startWait = firstCallAt;
    run.firstCall = firstCallDone - firstCallAt;
    run.rest = shownAt - firstCallDone;
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    diag::SetUpApplication();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    std::printf("Start-up to values shown, instrument on COM1 at 9600 baud (ms)\n");
    std::printf("%4s %9s %11s %11s %11s %11s %9s\n", "run", "total", "start wait", "1st call", "other calls",
                "fixed waits", "the rest");
    std::vector<double> totals;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir dir;
        const Run r = Measure(dir.path());
        if (r.total < 0) {
            std::printf("%4d no values shown within 60 s\n", i + 1);
            return 1;
        }
        const double fixed = kStartTimerMs + kSearchPauseMs;
        std::printf("%4d %9.1f %11.1f %11.1f %11.1f %11.1f %9.1f\n", i + 1, r.total, r.startWait, r.firstCall,
                    r.rest, fixed, r.total - fixed);
        totals.push_back(r.total);
    }
    std::sort(totals.begin(), totals.end());
    std::printf("median total %.1f ms; fixed waits %.0f ms (start timer %.0f, search pause %.0f)\n",
                totals[totals.size() / 2], kStartTimerMs + kSearchPauseMs, kStartTimerMs, kSearchPauseMs);
    return 0;
}
