/*
 * Watches device folders for new serial port nodes and works out the COM number of a given device
 * path. The constructor settles which folders matter and records the ports already in them; each
 * directory change then runs Rewatch, lists the affected folders again and reports the paths
 * missing from the recorded set. PortNumberOf shares none of that state and works from its
 * arguments at each call. Paths are compared as text, without resolving symbolic links, so a link
 * and its target count as different ports.
 */
#include "device_watcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <utility>
#include <vector>

namespace diag {

namespace {
Q_LOGGING_CATEGORY(lcDevices, "hexor.diagnosis.devices", QtWarningMsg)

const QString kDeviceFolder = QStringLiteral("/dev");
}  // namespace

QStringList ListedPorts(const QByteArray& tripPorts)
{
    QStringList ports;
    // An unset value splits into one empty entry, which is dropped, so the list comes out empty
    // and stands for the default ports.
    for (const QString& entry : QString::fromLocal8Bit(tripPorts).split(QLatin1Char(':'))) {
        // Absolute, as the paths found in the watched folders are: an entry
        // relative to the working folder must match them too.
        if (!entry.isEmpty()) ports << QFileInfo(entry).absoluteFilePath();
    }
    return ports;
}

bool IsDefaultPortName(const QString& name)
{
    for (const char* const family : {"ttyUSB", "ttyACM", "ttyS"}) {
        const QLatin1StringView prefix(family);
        // At least one digit must follow the family name: "ttyUSB0" passes, "ttyS" alone and
        // "ttyS0a" do not.
        if (name.size() <= prefix.size() || !name.startsWith(prefix)) continue;
        bool digits = true;
        for (qsizetype i = prefix.size(); i < name.size(); ++i) digits = digits && name.at(i).isDigit();
        if (digits) return true;
    }
    return false;
}

namespace {

constexpr int kHighestPort = 19;

// Family rank and number of a default port's name.
std::pair<int, qulonglong> DefaultPortKey(const QString& name)
{
    // Keys compare by rank first, then as numbers: ttyUSB2 gives {0, 2} and sorts before ttyUSB10
    // with {0, 10}, where plain text order would swap them.
    int rank = 0;
    for (const char* const family : {"ttyUSB", "ttyACM", "ttyS"}) {
        const QLatin1StringView prefix(family);
        if (name.startsWith(prefix)) return {rank, name.mid(prefix.size()).toULongLong()};
        ++rank;
    }
    return {rank, 0};
}

// A ttyS node of a legacy UART without hardware behind it reports type 0.
bool HasHardwareBehind(const QString& name, const QString& ttyClassFolder)
{
    if (!name.startsWith(QLatin1String("ttyS"))) return true;
    QFile type(ttyClassFolder + QLatin1Char('/') + name + QStringLiteral("/type"));
    // Without a readable type the port is kept; leaving it out would lower the number of every
    // port after it.
    if (!type.open(QIODevice::ReadOnly)) return true;
    bool ok = false;
    const int code = QString::fromLatin1(type.readAll()).trimmed().toInt(&ok);
    return !ok || code != 0;
}

}  // namespace

int PortNumberOf(const QString& device, const QByteArray& tripPorts, const QString& deviceFolder,
                 const QString& ttyClassFolder)
{
    const QString wanted = QFileInfo(device).absoluteFilePath();
    if (!tripPorts.isEmpty()) {
        const QStringList entries = QString::fromLocal8Bit(tripPorts).split(QLatin1Char(':'));
        // Empty entries are skipped but keep their place: in "/dev/a::/dev/b" the second device
        // gets 3, not 2. A path listed twice gets its first place.
        for (int i = 0; i < entries.size() && i < kHighestPort; ++i) {
            if (!entries[i].isEmpty() && QFileInfo(entries[i]).absoluteFilePath() == wanted) return i + 1;
        }
        return 0;
    }
    const QDir dir(deviceFolder);
    std::vector<std::pair<std::pair<int, qulonglong>, QString>> ports;
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (IsDefaultPortName(name) && HasHardwareBehind(name, ttyClassFolder))
            ports.push_back({DefaultPortKey(name), dir.filePath(name)});
    }
    std::sort(ports.begin(), ports.end());
    for (std::size_t i = 0; i < ports.size() && i < static_cast<std::size_t>(kHighestPort); ++i) {
        if (ports[i].second == wanted) return static_cast<int>(i) + 1;
    }
    return 0;
}

DeviceWatcher::DeviceWatcher(const QByteArray& tripPorts, std::function<void(const QString&)> appeared,
                             QObject* parent)
    : QObject(parent), listed_(ListedPorts(tripPorts)), appeared_(std::move(appeared))
{
    if (listed_.isEmpty()) {
        folders_ << kDeviceFolder;
    } else {
        for (const QString& port : listed_) {
            const QString folder = QFileInfo(port).absolutePath();
            if (!folders_.contains(folder)) folders_ << folder;
        }
    }
    // The devices there at start are no appearances.
    for (const QString& folder : folders_) {
        // A missing folder gets no entry here; FolderChanged takes that absence as the sign that
        // all it later holds is new.
        if (QFileInfo(folder).isDir()) present_[folder] = PortsIn(folder);
    }
    Rewatch();
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DeviceWatcher::FolderChanged);
}

QString DeviceWatcher::NearestExistingParent(const QString& folder)
{
    QString path = folder;
    while (!QFileInfo(path).isDir()) {
        const QString up = QFileInfo(path).absolutePath();
        // The root is its own parent, which ends the climb.
        if (up == path) return {};
        path = up;
    }
    return path;
}

void DeviceWatcher::Rewatch()
{
    // Each folder is watched itself where it exists, else through its
    // nearest existing parent, whose changes tell when it is made.
    QStringList targets;
    for (const QString& folder : folders_) {
        if (QFileInfo(folder).isDir()) {
            targets << folder;
            continue;
        }
        // Gone (or never there): what it holds when it comes is new.
        present_.erase(folder);
        const QString parent = NearestExistingParent(folder);
        if (!parent.isEmpty()) targets << parent;
    }
    targets.removeDuplicates();
    for (const QString& watched : watcher_.directories()) {
        if (!targets.contains(watched)) watcher_.removePath(watched);
    }
    for (const QString& target : targets) {
        // The watcher drops a folder that is deleted, so one made again must be added anew. A
        // failed add is only logged and is tried again at the next change.
        if (!watcher_.directories().contains(target) && !watcher_.addPath(target))
            qCDebug(lcDevices) << "cannot watch" << target;
    }
}

QSet<QString> DeviceWatcher::PortsIn(const QString& folder) const
{
    QSet<QString> ports;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        if (listed_.isEmpty() ? IsDefaultPortName(name) : listed_.contains(path)) ports.insert(path);
    }
    return ports;
}

void DeviceWatcher::FolderChanged(const QString& changed)
{
    // Must come first: it erases the record of a folder that has gone, which the test below needs
    // to tell a remade folder from an unchanged one.
    Rewatch();
    for (const QString& folder : folders_) {
        // The folder that changed, and every folder that has just been
        // made (a parent changed), are looked into.
        if (!QFileInfo(folder).isDir() || (folder != changed && present_.count(folder) > 0)) continue;
        const QSet<QString> now = PortsIn(folder);
        // A folder just made gets an empty set here, so each port found in it is reported.
        QSet<QString>& before = present_[folder];
        for (const QString& path : now) {
            if (before.contains(path)) continue;
            qCDebug(lcDevices) << "device appeared:" << path;
            if (appeared_) appeared_(path);
        }
        // Ports that have gone drop out too, so a device plugged in again is reported again.
        before = now;
    }
}

}  // namespace diag
