// Figures of the setup certificate (a program that prints, not a test):
//  - one certificate in the process: the entry read from the history, the
//    document made, painted as a PDF and written to a file; the first one
//    separately, as it loads the fonts;
//  - with TRIPCTL given, the whole request "tripctl certificate ID FILE",
//    from starting the program to its end.
//   certificate_benchmark [TRIPCTL]
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "certificate.h"
#include "certificate_painter.h"
#include "history.h"

namespace {

using Clock = std::chrono::steady_clock;
// Must stay at least 1, as must the count below: PrintFigures reads an element of the list without
// checking that there is one.
constexpr int kRuns = 30;
constexpr int kProgramRuns = 10;
constexpr double kGoalMs = 1000;

// Takes elapsed time, not processor time, so waiting for the disk or for a child process counts
// too.
double MillisecondsOf(const std::function<void()>& step)
{
    const Clock::time_point start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The list comes by value, so sorting leaves the caller's order alone. With an even count the
// median is the upper of the two middle values: for 30 runs, index 15, the 16th smallest. The goal
// is judged by the slowest run, not the median.
void PrintFigures(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-50s median %8.1f ms  max %8.1f ms  (goal <= %.0f ms: %s)\n", what, ms[ms.size() / 2], ms.back(),
                kGoalMs, ms.back() <= kGoalMs ? "met" : "NOT MET");
}

// The history opened here is closed on return, before Certificate opens its own. The id from Begin
// ties Complete to the same entry.
std::int64_t WriteEntry(const QTemporaryDir& folder)
{
    diag::History history = diag::History::Open(folder.path().toStdString());
    diag::HistoryRequest request;
    request.tool = "certificate_benchmark";
    request.port = "COM1";
    request.device = "/dev/ttyUSB0";
    request.identification = "3.0b,Hexor";
    request.vehicle = "VAN 12";
    request.request = "Send > Complete setup";
    request.before = diag::FactoryDefaults();
    const std::int64_t id = history.Begin(request);
    diag::SetupRecord after = diag::FactoryDefaults();
    diag::SetCalibrationFromText(after, "12345");
    history.Complete(id, {after, diag::Outcome::kFailed, {7}, std::nullopt});
    return id;
}

// Opens the history anew on each call, so that cost is part of the figure. k only names the file,
// which keeps runs from overwriting each other.
void Certificate(const QTemporaryDir& folder, std::int64_t id, int k)
{
    const diag::History history = diag::History::Open(folder.path().toStdString(), diag::History::Mode::kRead);
    const QByteArray pdf = diag::CertificatePdf(diag::MakeCertificate(*history.Get(id), {"Workshop", "Street", "1"}));
    QFile file(folder.filePath(QStringLiteral("c%1.pdf").arg(k)));
    // The order matters: an empty PDF stops here before a file is created.
    if (pdf.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        std::fprintf(stderr, "certificate %d could not be written\n", k);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform plugin when constructed.
    // No display is needed then, and child processes inherit the setting.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QTemporaryDir folder;
    const std::int64_t id = WriteEntry(folder);
    // With a single value, median and max are the same.
    PrintFigures("first certificate in the process (fonts loaded)", {MillisecondsOf([&] { Certificate(folder, id, 0); })});
    std::vector<double> ms;
    // Starts at 1 because the first certificate already used c0.pdf.
    for (int k = 1; k <= kRuns; ++k) ms.push_back(MillisecondsOf([&] { Certificate(folder, id, k); }));
    PrintFigures("certificate: read, made, painted as PDF, written", ms);
    if (argc < 2) return 0;
    std::vector<double> program;
    for (int k = 0; k < kProgramRuns; ++k) {
        const QString file = folder.filePath(QStringLiteral("t%1.pdf").arg(k));
        program.push_back(MillisecondsOf([&] {
            QProcess run;
            run.setStandardOutputFile(QProcess::nullDevice());
            run.setStandardErrorFile(QProcess::nullDevice());
            // The store is the temporary folder, so the program finds the entry under this id.
            run.start(QString::fromLocal8Bit(argv[1]), {QStringLiteral("--store"), folder.path(),
                                                        QStringLiteral("certificate"), QString::number(id), file});
            // -1 lifts the default limit of 30 seconds, so a slow run is timed to its end.
            run.waitForFinished(-1);
        }));
    }
    PrintFigures("tripctl certificate ID FILE, the whole program", program);
    return 0;
}
