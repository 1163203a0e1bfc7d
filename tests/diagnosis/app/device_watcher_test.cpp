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

#include <memory>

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

// A port folder that is not there at start (as /dev/serial/by-id before the
// first USB adapter), or is removed and made again, is still watched.
class LateFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("serial/by-id"));
        port = folder + QStringLiteral("/usb-adapter-port0");
    }
    void Start()
    {
        watcher = std::make_unique<DeviceWatcher>(port.toLocal8Bit(), [this](const QString& path) { seen << path; });
    }
    // Makes the folder (with its parent) and the port in it, as udev does.
    void Plug() const
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile device(port);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    }
    bool Seen()
    {
        return QTest::qWaitFor([this] { return seen.contains(port); }, 10000);
    }

    QTemporaryDir dir;
    QString folder;
    QString port;
    QStringList seen;
    std::unique_ptr<DeviceWatcher> watcher;
};

TEST_F(LateFolderTest, AFolderMadeAfterStartIsWatchedThroughItsNearestExistingParent)
{
    Start();
    EXPECT_EQ(watcher->WatchedFolders(), QStringList{dir.path()});
    Plug();
    EXPECT_TRUE(Seen());
    EXPECT_EQ(seen.count(port), 1);
    EXPECT_TRUE(watcher->WatchedFolders().contains(folder));
}

TEST_F(LateFolderTest, AFolderRemovedAndMadeAgainIsWatchedAgain)
{
    Plug();
    Start();
    EXPECT_EQ(watcher->WatchedFolders(), QStringList{folder});
    // The last adapter pulled: udev removes the folders.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("serial"))).removeRecursively());
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher->WatchedFolders() == QStringList{dir.path()}; }, 10000))
        << watcher->WatchedFolders().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(seen.isEmpty());
    Plug();
    EXPECT_TRUE(Seen());
    EXPECT_TRUE(watcher->WatchedFolders().contains(folder));
}

TEST(DeviceWatcherTest, PortNumbersAreTheComponents)
{
    // TRIP_PORTS: the place of the entry, empty entries counted.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    const QByteArray list = (a + QStringLiteral("::") + b).toLocal8Bit();
    EXPECT_EQ(PortNumberOf(a, list), 1);
    EXPECT_EQ(PortNumberOf(b, list), 3);
    EXPECT_EQ(PortNumberOf(dir.filePath(QStringLiteral("c")), list), 0);

    // Without: ttyUSB, ttyACM, then ttyS with hardware behind, by number.
    QDir dev(dir.filePath(QStringLiteral("dev")));
    QDir tty(dir.filePath(QStringLiteral("tty")));
    ASSERT_TRUE(QDir().mkpath(dev.path()) && QDir().mkpath(tty.path()));
    for (const char* name : {"ttyS0", "ttyS1", "ttyACM0", "ttyUSB10", "ttyUSB2", "tty0", "ttyS2"}) {
        QFile node(dev.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(node.open(QIODevice::WriteOnly));
    }
    // ttyS1 has no hardware behind it; ttyS2 says nothing.
    for (const auto& [name, type] : {std::pair{"ttyS0", "4\n"}, std::pair{"ttyS1", "0\n"}}) {
        ASSERT_TRUE(tty.mkpath(QString::fromLatin1(name)));
        QFile file(tty.filePath(QString::fromLatin1(name) + QStringLiteral("/type")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(type);
    }
    const struct {
        const char* name;
        int port;
    } cases[] = {{"ttyUSB2", 1}, {"ttyUSB10", 2}, {"ttyACM0", 3}, {"ttyS0", 4}, {"ttyS2", 5}, {"ttyS1", 0}, {"tty0", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PortNumberOf(dev.filePath(QString::fromLatin1(c.name)), {}, dev.path(), tty.path()), c.port) << c.name;
    }
}

}  // namespace
}  // namespace diag
