// Why a device could not be opened, as the search needs to know it: missing,
// held by another program, or not ours to use.
#include "hexor_sim.h"
#include "qt_serial_port.h"

#include <QObject>
#include <QSerialPort>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trip::testing {
namespace {

class OpenErrorsTest : public ::testing::Test {
protected:
    void SetUp() override { sim.start(); }

    // The open result of a fresh port on `path`.
    static int openResult(const std::string& path)
    {
        QObject owner;
        QtSerialPort port(&owner);
        const int result = port.open(path);
        port.close();
        return result;
    }

    hexorsim::Simulator sim;
};

TEST_F(OpenErrorsTest, FreeDeviceOpens)
{
    EXPECT_EQ(openResult(sim.devicePath()), 0);
}

TEST_F(OpenErrorsTest, MissingDevice)
{
    EXPECT_EQ(openResult("/dev/trip-no-such-device"), kErrNoSuchPort);
    EXPECT_EQ(openResult(""), kErrNoSuchPort);
}

TEST_F(OpenErrorsTest, DeviceHeldByAnotherProgram)
{
    QSerialPort other;
    other.setPortName(QString::fromStdString(sim.devicePath()));
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    EXPECT_EQ(openResult(sim.devicePath()), kErrPortInUse);
    other.close();
    EXPECT_EQ(openResult(sim.devicePath()), 0);
}

TEST_F(OpenErrorsTest, DeviceWithoutPermission)
{
    // Tried in a child process that may not use the device: a user outside
    // the device's group (root gives itself up to "nobody" for this).
    const std::string path = sim.devicePath();
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(100);
        } else if (::chmod(path.c_str(), 0) != 0) {
            ::_exit(101);
        }
        ::_exit(openResult(path) == kErrPortUnavailable ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "100/101: could not give up the permission";
}

}  // namespace
}  // namespace trip::testing
