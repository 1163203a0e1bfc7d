#pragma once

// DeviceWatcher: tells when a serial device that the trip component would
// search appears. It watches the folders the component takes its ports
// from: /dev for the default ports (ttyUSB, ttyACM and ttyS devices), or
// the folders of the TRIP_PORTS entries, where only the listed paths count.
// Only appearances count: a device that stays or goes says nothing.
//
// A folder that does not exist, or is removed (as /dev/serial/by-id goes
// with the last USB serial adapter), is watched through its nearest
// existing parent; once it is made again, it is watched itself and the
// listed devices in it count as appeared.

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace diag {

// The ports as the component would take them: the TRIP_PORTS entries
// (colon-separated) as absolute paths, empty for the default ports.
QStringList ListedPorts(const QByteArray& tripPorts);
// True when `name`, an entry of /dev, is one of the default ports' devices.
bool IsDefaultPortName(const QString& name);
// The COM number the component gives `device`, as it numbers its ports:
// the place of the TRIP_PORTS entry (colon-separated, empty entries
// counted), or without TRIP_PORTS the place among the default ports in
// `deviceFolder` (ttyUSB, then ttyACM, then ttyS with hardware behind, each
// family by number). 0 when it is none of them or beyond COM19.
int PortNumberOf(const QString& device, const QByteArray& tripPorts, const QString& deviceFolder = QStringLiteral("/dev"),
                 const QString& ttyClassFolder = QStringLiteral("/sys/class/tty"));

class DeviceWatcher final : public QObject {
    Q_OBJECT
public:
    // `appeared` is called with the path of each device that appears.
    // `tripPorts` is the TRIP_PORTS setting (unset: empty).
    DeviceWatcher(const QByteArray& tripPorts, std::function<void(const QString&)> appeared,
                  QObject* parent = nullptr);

    QStringList WatchedFolders() const { return watcher_.directories(); }

private:
    void FolderChanged(const QString& changed);
    // Watches each folder, or its nearest existing parent.
    void Rewatch();
    static QString NearestExistingParent(const QString& folder);
    QSet<QString> PortsIn(const QString& folder) const;

    QStringList listed_;   // empty: the default ports in /dev
    QStringList folders_;  // where the ports are
    QFileSystemWatcher watcher_;
    // Per existing folder, the ports there; none for a folder that is not.
    std::map<QString, QSet<QString>> present_;
    std::function<void(const QString&)> appeared_;
};

}  // namespace diag
