// The search report: one line per port tried, with why there was no contact.
#include "sim_fixture.h"

#include "answering_pty.h"

#include "search_report.h"
#include "serial_port.h"

#include <QSerialPort>

#include <grp.h>
#include <sys/wait.h>

#include <sys/stat.h>
#include <unistd.h>

namespace trip::testing {
namespace {

using ReportTest = SimFixture;

std::string Line(int port, const std::string& device, const std::string& outcome)
{
    return "COM" + std::to_string(port) + "\t" + device + "\t" + outcome + "\n";
}

TEST_F(ReportTest, EveryPortTriedHasItsOutcome)
{
    hexorsim::Options oldFirmware;
    oldFirmware.version = "HX-2.9";
    hexorsim::Options model6;
    model6.typeCode = 6;
    hexorsim::Simulator& held = addSim();
    hexorsim::Simulator& silent = addSim();
    silent.setFault(hexorsim::Fault::Silent);
    hexorsim::Simulator& old = addSim(oldFirmware);
    hexorsim::Simulator& unknown = addSim(model6);
    hexorsim::Simulator& hexor = addSim();
    QSerialPort other;
    other.setPortName(QString::fromStdString(held.devicePath()));
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    setPorts({held.devicePath(), "/nonexistent/tty", silent.devicePath(), old.devicePath(), unknown.devicePath(), "",
              hexor.devicePath()});
    const std::string busy = "busy (held by " + std::string(program_invocation_short_name).substr(0, 15) +
                             ", process " + std::to_string(::getpid()) + ")";
    // COM6 has no device and no line.
    const std::vector<std::string> lines = {Line(1, held.devicePath(), busy), Line(2, "/nonexistent/tty", "absent"),
                                            Line(3, silent.devicePath(), "silent"),
                                            Line(4, old.devicePath(), "version not supported (HX-2.9)"),
                                            Line(5, unknown.devicePath(), "unknown model 6"),
                                            Line(7, hexor.devicePath(), "tripmeter found")};
    std::string expected;
    for (const std::string& line : lines)
        expected += line;
    for (const char* mode : {"sequential", ""}) {
        setenv("TRIP_SEARCH", mode, 1);
        ZEL_Trip trip;
        std::vector<std::pair<int, std::string>> progress;
        std::vector<std::string> reportsSoFar;  // read inside the progress calls
        trip.SetSearchProgress([&](int port, const std::string& device) {
            progress.emplace_back(port, device);
            reportsSoFar.push_back(trip.SearchReport());
        });
        EXPECT_EQ(trip.SearchReport(), "");
        ASSERT_EQ(trip.Init_trip(""), kHexorRegisters) << mode;
        EXPECT_EQ(trip.SearchReport(), expected) << mode;
        // Every port with a device in order as the search comes to it, then
        // the end.
        ASSERT_EQ(progress.size(), 7U) << mode;
        const int ports[] = {1, 2, 3, 4, 5, 7};
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(progress[i].first, ports[i]) << mode;
        EXPECT_EQ(progress[2].second, silent.devicePath()) << mode;
        EXPECT_EQ(progress.back(), (std::pair<int, std::string>{0, ""})) << mode;
        // During the search the report holds the ports finished so far.
        std::string soFar;
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(reportsSoFar[i], soFar) << mode << " at COM" << ports[i];
            soFar += lines[i];
        }
        EXPECT_EQ(reportsSoFar.back(), expected) << mode;
    }
    unsetenv("TRIP_SEARCH");
}

TEST_F(ReportTest, AnswersThatAllFailTheirChecksumAreGarbled)
{
    hexorsim::Simulator& sim = oneSim();
    sim.setFault(hexorsim::Fault::BadChecksum);  // answers, but never a sound line
    ZEL_Trip trip;
    EXPECT_EQ(trip.Init_trip("COM1"), "Failure:No Trip available");
    EXPECT_EQ(trip.SearchReport(), Line(1, sim.devicePath(), "garbled answers"));
}

TEST_F(ReportTest, AnswerInAnotherLanguageIsNoTripmeter)
{
    // Plain text, and a line of the protocol's shape that is sound but no
    // answer to the request: both are another device.
    for (const std::string& answer : {std::string("OK\r\n"), MakeFrame("0ANAK")}) {
        AnsweringPty other(answer);
        ASSERT_FALSE(other.devicePath().empty());
        setPorts({other.devicePath()});
        ZEL_Trip trip;
        EXPECT_EQ(trip.Init_trip("COM1"), "Failure:No Trip available");
        EXPECT_EQ(trip.SearchReport(), Line(1, other.devicePath(), "not a tripmeter")) << answer;
    }
}

TEST_F(ReportTest, MissingRegisterAndNamedPorts)
{
    hexorsim::Simulator& sim = oneSim();
    ZEL_Trip trip;
    EXPECT_EQ(trip.Init_trip("COM1 NOPE"), "Failure:A specified register not available");
    EXPECT_EQ(trip.SearchReport(), Line(1, sim.devicePath(), "register not available"));
    // A port without a device has no line; a named path that is not there
    // is absent.
    EXPECT_EQ(trip.Init_trip("COM2"), "Failure:Non-existing COM-port");
    EXPECT_EQ(trip.SearchReport(), "");
    setPorts({sim.devicePath(), "/nonexistent/tty"});
    EXPECT_EQ(trip.Init_trip("COM2"), "Failure:Non-existing COM-port");
    EXPECT_EQ(trip.SearchReport(), Line(2, "/nonexistent/tty", "absent"));
    EXPECT_EQ(trip.Init_trip("COM20"), "Failure:Invalid COM-port");
    EXPECT_EQ(trip.SearchReport(), "");
}

TEST_F(ReportTest, DeviceWithoutPermissionNamesTheGroup)
{
    // Judged in a child process that may not use the device: a user outside
    // its group (root gives itself up to "nobody" for this).
    hexorsim::Simulator& sim = addSim();
    const std::string path = sim.devicePath();
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    const group* owners = ::getgrgid(info.st_gid);
    const std::string expected =
        std::string("no permission (join the group ") + (info.st_gid != 0 && owners ? owners->gr_name : "dialout") + ")";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(100);
        } else if (::chmod(path.c_str(), 0) != 0) {
            ::_exit(101);
        }
        const bool right = OutcomeOfOpenError(kErrPortUnavailable, path) == expected &&
                           OutcomeOfOpenError(kErrPortUnavailable, "/nonexistent/tty") == "absent";
        ::_exit(right ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "expected \"" << expected << "\"; 100/101: could not give up the permission";
}

}  // namespace
}  // namespace trip::testing
