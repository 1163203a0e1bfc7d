// tripctl: waiting for a tripmeter. A port search at once, again whenever
// a serial device appears in the folders the ports are taken from (plug
// and play), and every few seconds for an adapter that stays plugged in
// while the instrument behind it changes. With --next the connected
// tripmeter must first go away: a hang-up, its device gone, or no answer.
#include "tripctl_requests.h"

#include "port_table.h"
#include "sub_main.h"
#include "text_helpers.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <filesystem>

namespace tripctl {

namespace {

using Clock = std::chrono::steady_clock;

// A search on its own schedule besides the devices that appear.
constexpr int kSearchEveryMs = 5000;
// How often a connected tripmeter is asked whether it is still there.
constexpr long kAskEveryMs = 1000;

enum class WaitEnd { Found,
                     TimedOut,
                     Interrupted };

struct Deadline {
    std::optional<Clock::time_point> at;
    bool passed() const { return at && Clock::now() >= *at; }
    // Milliseconds left, capped at `most`.
    int left(int most) const
    {
        if (!at) return most;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*at - Clock::now()).count();
        return static_cast<int>(std::clamp<long long>(ms, 0, most));
    }
};

// The ports' devices that exist now, as absolute paths.
QSet<QString> PresentPorts()
{
    QSet<QString> present;
    for (const std::string& device : trip::CurrentPortTable()) {
        if (device.empty()) continue;
        std::error_code error;
        if (std::filesystem::exists(device, error)) present.insert(QFileInfo(QString::fromStdString(device)).absoluteFilePath());
    }
    return present;
}

// The folders in which a port's device would appear: those of the
// TRIP_PORTS entries, or /dev.
QStringList PortFolders()
{
    const char* list = std::getenv("TRIP_PORTS");
    if (list == nullptr) return {QStringLiteral("/dev")};
    QStringList folders;
    for (const std::string& device : trip::PortTableFromList(list)) {
        if (device.empty()) continue;
        const QString folder = QFileInfo(QString::fromStdString(device)).absolutePath();
        if (!folders.contains(folder) && QFileInfo(folder).isDir()) folders.append(folder);
    }
    return folders;
}

bool Search(trip::ZEL_Trip& trip) { return trip.Init_trip("").rfind("Failure:", 0) != 0; }

// True when a port's device exists now that was not in `before`.
bool NewDevice(const QSet<QString>& before)
{
    for (const QString& device : PresentPorts()) {
        if (!before.contains(device)) return true;
    }
    return false;
}

// Runs the thread's events until a port device appears that was not there
// before the last search (`before`), the next scheduled search is due, the
// deadline passes or a stop request comes; true when a search is due.
bool AwaitReason(const QSet<QString>& before, const Deadline& deadline, const Interruption& stop)
{
    if (stop.requested() || deadline.passed()) return false;
    QEventLoop loop;
    QFileSystemWatcher watcher(PortFolders());
    // A device that came during the search, before the watcher watched.
    if (NewDevice(before)) return true;
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
        if (NewDevice(before)) loop.exit(1);
    });
    QSocketNotifier signalled(stop.wakeDescriptor(), QSocketNotifier::Read);
    QObject::connect(&signalled, &QSocketNotifier::activated, &loop, [&] { loop.exit(0); });
    QTimer::singleShot(deadline.left(kSearchEveryMs), &loop, [&] { loop.exit(1); });
    return loop.exec() == 1 && !stop.requested() && !deadline.passed();
}

WaitEnd WaitForTripmeter(trip::ZEL_Trip& trip, const Deadline& deadline, const Interruption& stop)
{
    for (;;) {
        if (stop.requested()) return WaitEnd::Interrupted;
        const QSet<QString> before = PresentPorts();
        if (Search(trip)) return WaitEnd::Found;
        if (!AwaitReason(before, deadline, stop)) return stop.requested() ? WaitEnd::Interrupted : WaitEnd::TimedOut;
    }
}

// Whether the tripmeter found last is still there.
bool StillThere(trip::ZEL_Trip& trip)
{
    const trip::ConnectionSnapshot connection = trip.Connection();
    if (!connection.connected) return false;
    std::error_code error;
    if (!std::filesystem::exists(connection.device, error)) return false;
    return trip.Get_trip_value(diag::ReadBlockRequest(0)) != "n.a.";
}

WaitEnd WaitUntilGone(trip::ZEL_Trip& trip, const Deadline& deadline, const Interruption& stop)
{
    if (!Search(trip)) return WaitEnd::Found;  // none there: gone already
    while (StillThere(trip)) {
        if (stop.requested()) return WaitEnd::Interrupted;
        if (deadline.passed()) return WaitEnd::TimedOut;
        // The link's events run meanwhile, so that a hang-up is noticed.
        trip::SubMain::current().Pause(deadline.left(kAskEveryMs));
    }
    return WaitEnd::Found;
}

}  // namespace

Status RunWait(Context& context, const Arguments&)
{
    Report report = context.MakeReport("wait");
    Deadline deadline;
    if (context.options.timeoutSeconds) {
        deadline.at = Clock::now() + std::chrono::seconds(*context.options.timeoutSeconds);
        report.Set("timeout", *context.options.timeoutSeconds);
    }
    report.Set("next", context.options.next);
    WaitEnd end = context.options.next ? WaitUntilGone(context.trip, deadline, context.stop) : WaitEnd::Found;
    if (end == WaitEnd::Found) end = WaitForTripmeter(context.trip, deadline, context.stop);
    if (end == WaitEnd::Interrupted) {
        context.interrupted = true;
        report.Set("interrupted", true);
        report.Fail("interrupted: no tripmeter answered");
        return report.Finish(kFailed);
    }
    if (end == WaitEnd::TimedOut) {
        report.Fail(context.options.next && context.trip.Connection().connected
                        ? "the Hexor was still connected after " + std::to_string(*context.options.timeoutSeconds) + " s"
                        : "no tripmeter answered within " + std::to_string(*context.options.timeoutSeconds) + " s");
        return report.Finish(kFailed);
    }
    const trip::ConnectionSnapshot connection = context.trip.Connection();
    report.Line("Found " + connection.identification + " on COM" + std::to_string(connection.port) + " (" +
                connection.device + ")");
    return report.Finish(kSucceeded);
}

}  // namespace tripctl
