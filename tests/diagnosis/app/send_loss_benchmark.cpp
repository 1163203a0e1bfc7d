// What a lost instrument costs a send: the time from the write an instrument
// no longer answers (switched off behind a live adapter) to the window's
// message and to tripctl's exit, for few and for many registers left; and
// the registers written to another instrument plugged in behind the same
// device after a pull. Prints figures.
//   diagnosis_send_loss_benchmark TRIPCTL

#include "application_setup.h"
#include "frm_main.h"
#include "hexor_sim.h"
#include "observed_trip.h"
#include "scripted_dialogs.h"
#include "zel_trip_client.h"

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Differs from the factory defaults in every group, and passes the checks
// that are not asked.
const std::array<int, 32> kInstalled = {4, 210, 4, 210, 4, 210, 85, 129, 129, 129, 71, 254, 1, 0, 100, 5,
                                        2, 145, 1, 2, 3, 4, 1, 0, 60, 70, 60, 130, 60, 190, 60, 250};

// The registers from `first` on that a send of the one setup over the other writes.
int RegistersLeft(int first)
{
    const std::array<int, 32> factory = hexorsim::FactorySetup();
    int left = 0;
    for (int n = first; n < 32; ++n) left += kInstalled[static_cast<std::size_t>(n)] != factory[static_cast<std::size_t>(n)];
    return left;
}

struct Window {
    QTemporaryDir folder;
    diag::test::ScriptedDialogs dialogs;
    std::unique_ptr<diag::TZEL_Trip> trip;
    std::unique_ptr<diag::test::ObservedTrip> observed;
    std::unique_ptr<diag::TFrmMain> window;

    bool Start()
    {
        trip = std::make_unique<diag::TZEL_Trip>(
            diag::TZEL_Trip::DefaultCandidates(QCoreApplication::applicationDirPath()));
        observed = std::make_unique<diag::test::ObservedTrip>(*trip);
        diag::AppEnvironment env;
        env.storeFolder = folder.path().toStdString();
        env.configFile = (folder.path() + QStringLiteral("/DiagIniFile.ini")).toStdString();
        env.dialogs = &dialogs;
        env.trip = observed.get();
        env.search = trip.get();
        env.quit = [] {};
        dialogs.confirms = {false, false, false};
        window = std::make_unique<diag::TFrmMain>(env);
        window->show();
        return QTest::qWaitFor([&] { return window->TripSetupRead() && !window->InCommand(); }, 60000);
    }
    void SendFactoryDefaults()
    {
        QAction* send = window->findChild<QAction*>(QStringLiteral("MnuSetallDefaultFactorySettings"));
        send->trigger();
    }
};

// Seconds from the first call of the register `silentAt` to the window's
// message.
double WindowSilence(int silentAt)
{
    hexorsim::Options options;
    options.setup = kInstalled;
    options.silentFrom = "M1SE" + std::to_string(silentAt);
    hexorsim::Simulator sim(options);
    sim.start();
    qputenv("TRIP_PORTS", QByteArray::fromStdString(sim.devicePath()));
    Window w;
    if (!w.Start()) return -1;
    std::optional<Clock::time_point> silence;
    w.observed->before = [&](const diag::test::TripCall& call) {
        if (!silence && call.reg.rfind(options.silentFrom, 0) == 0) silence = Clock::now();
    };
    w.SendFactoryDefaults();
    if (!silence || w.dialogs.Texts("Message").empty()) return -1;
    return std::chrono::duration<double>(Clock::now() - *silence).count();
}

// Registers written to another instrument plugged in behind the same device
// right after the cable was pulled at the write of E03.
int WrittenToTheOther()
{
    QTemporaryDir folder;
    const std::filesystem::path link = (folder.path() + QStringLiteral("/hexor")).toStdString();
    hexorsim::Options options;
    options.setup = kInstalled;
    options.hangUpOn = "M1SE3";
    options.linkPath = link.string();
    hexorsim::Simulator sim(options);
    sim.start();
    hexorsim::Simulator other;
    other.start();
    qputenv("TRIP_PORTS", QByteArray::fromStdString(link.string()));
    Window w;
    if (!w.Start()) return -1;
    w.observed->after = [&](const diag::test::TripCall& call) {
        if (call.reg.rfind("M1SE3", 0) != 0 || std::filesystem::read_symlink(link) == other.devicePath()) return;
        std::filesystem::remove(link);
        std::filesystem::create_symlink(other.devicePath(), link);
    };
    w.SendFactoryDefaults();
    int writes = 0;
    for (const std::string& frame : other.receivedFrames()) {
        if (frame.find("M1SE") != std::string::npos) ++writes;
    }
    return writes;
}

// A set-up file: int32 LE cells, the name's length and bytes, 32 registers.
bool WriteSetupFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(1) << qint32('x');
    for (const int v : kInstalled) out << qint32(v);
    return out.status() == QDataStream::Ok;
}

// Seconds from the first frame of the write of `silentAt` to tripctl's exit
// from apply.
double TripctlSilence(const QString& tripctl, int silentAt)
{
    QTemporaryDir folder;
    const QString mark = folder.path() + QStringLiteral("/silence");
    const QString file = folder.path() + QStringLiteral("/installed.s_u");
    if (!WriteSetupFile(file)) return -1;
    hexorsim::Options options;  // factory setup: apply writes every register but E07 and E23
    options.silentFrom = "M1SE" + std::to_string(silentAt);
    options.runOn = options.silentFrom;
    options.runCommand = "touch '" + mark.toStdString() + "'";
    hexorsim::Simulator sim(options);
    sim.start();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TRIP_PORTS"), QString::fromStdString(sim.devicePath()));
    process.setProcessEnvironment(env);
    process.start(tripctl, {QStringLiteral("--no-history"), QStringLiteral("apply"), file});
    if (!process.waitForStarted()) return -1;
    std::optional<Clock::time_point> silence;
    while (process.state() != QProcess::NotRunning) {
        if (!silence && QFile::exists(mark)) silence = Clock::now();
        process.waitForFinished(10);
    }
    if (!silence) return -1;
    return std::chrono::duration<double>(Clock::now() - *silence).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    diag::SetUpApplication();
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s TRIPCTL\n", argv[0]);
        return 2;
    }
    const QString tripctl = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    std::printf("Silence at a write to the end of the send (goal: at most 8 s)\n");
    std::printf("%-10s %14s %10s %10s\n", "silent at", "registers left", "window s", "tripctl s");
    for (const int reg : {3, 22, 31}) {
        const double window = WindowSilence(reg);
        const double tool = TripctlSilence(tripctl, reg);
        std::printf("E%02d        %14d %10.1f %10.1f\n", reg, RegistersLeft(reg), window, tool);
        ok = ok && window >= 0 && tool >= 0 && window <= 8.0 && tool <= 8.0;
    }
    const int other = WrittenToTheOther();
    std::printf("Registers written to an instrument found during a send (goal: 0): %d\n", other);
    return ok && other == 0 ? 0 : 1;
}
