// Which appearing files the device watcher reports: only the listed ports,
// also when TRIP_PORTS names them relative to the working folder, and in
// /dev only the default ports' device names.
#include "device_watcher.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace diag {
namespace {

TEST(DeviceWatcherTest, DefaultPortNames)
{
    for (const char* name : {"ttyUSB0", "ttyACM12", "ttyS3"}) EXPECT_TRUE(IsDefaultPortName(QString::fromLatin1(name))) << name;
    for (const char* name : {"ttyUSB", "ttyS3a", "tty0", "pts", "ttyUSB0.lock"}) {
        EXPECT_FALSE(IsDefaultPortName(QString::fromLatin1(name))) << name;
    }
}

TEST(DeviceWatcherTest, ListedPortsAppearingAreReportedAlsoWhenNamedRelatively)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    QStringList seen;
    DeviceWatcher watcher(QByteArray("hexor::") + dir.filePath(QStringLiteral("other")).toLocal8Bit(),
                          [&](const QString& path) { seen << path; });
    QDir::setCurrent(before);

    for (const char* name : {"unlisted", "hexor", "other"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList expected{dir.filePath(QStringLiteral("hexor")), dir.filePath(QStringLiteral("other"))};
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 2; }, 5000)) << seen.join(QLatin1Char(' ')).toStdString();
    QTest::qWait(100);
    seen.sort();
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace diag
