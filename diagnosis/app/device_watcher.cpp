#include "device_watcher.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace diag {

namespace {
Q_LOGGING_CATEGORY(lcDevices, "hexor.diagnosis.devices", QtWarningMsg)

const QString kDeviceFolder = QStringLiteral("/dev");
}  // namespace

QStringList ListedPorts(const QByteArray& tripPorts)
{
    QStringList ports;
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
        if (name.size() <= prefix.size() || !name.startsWith(prefix)) continue;
        bool digits = true;
        for (qsizetype i = prefix.size(); i < name.size(); ++i) digits = digits && name.at(i).isDigit();
        if (digits) return true;
    }
    return false;
}

DeviceWatcher::DeviceWatcher(const QByteArray& tripPorts, std::function<void(const QString&)> appeared,
                             QObject* parent)
    : QObject(parent), listed_(ListedPorts(tripPorts)), appeared_(std::move(appeared))
{
    QStringList folders;
    if (listed_.isEmpty()) {
        folders << kDeviceFolder;
    } else {
        for (const QString& port : listed_) {
            const QString folder = QFileInfo(port).absolutePath();
            if (!folders.contains(folder)) folders << folder;
        }
    }
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir()) continue;
        present_[folder] = PortsIn(folder);
        watcher_.addPath(folder);
    }
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DeviceWatcher::FolderChanged);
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

void DeviceWatcher::FolderChanged(const QString& folder)
{
    const QSet<QString> now = PortsIn(folder);
    QSet<QString>& before = present_[folder];
    for (const QString& path : now) {
        if (before.contains(path)) continue;
        qCDebug(lcDevices) << "device appeared:" << path;
        if (appeared_) appeared_(path);
    }
    before = now;
}

}  // namespace diag
