// The search report: one line per port tried, with why there was no contact.
#include "sim_fixture.h"

#include <QSerialPort>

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
    const std::string expected = Line(1, held.devicePath(), busy) + Line(2, "/nonexistent/tty", "absent") +
                                 Line(3, silent.devicePath(), "silent") +
                                 Line(4, old.devicePath(), "version not supported") +
                                 Line(5, unknown.devicePath(), "unknown model 6") + Line(6, "", "absent") +
                                 Line(7, hexor.devicePath(), "tripmeter found");
    for (const char* mode : {"sequential", ""}) {
        setenv("TRIP_SEARCH", mode, 1);
        ZEL_Trip trip;
        std::vector<std::pair<int, std::string>> progress;
        trip.SetSearchProgress([&](int port, const std::string& device) { progress.emplace_back(port, device); });
        EXPECT_EQ(trip.SearchReport(), "");
        ASSERT_EQ(trip.Init_trip(""), kHexorRegisters) << mode;
        EXPECT_EQ(trip.SearchReport(), expected) << mode;
        // Every port in order as the search comes to it, then the end.
        ASSERT_EQ(progress.size(), 8U) << mode;
        for (int n = 1; n <= 7; ++n)
            EXPECT_EQ(progress[static_cast<std::size_t>(n - 1)].first, n) << mode;
        EXPECT_EQ(progress[2].second, silent.devicePath()) << mode;
        EXPECT_EQ(progress.back(), (std::pair<int, std::string>{0, ""})) << mode;
    }
    unsetenv("TRIP_SEARCH");
}

TEST_F(ReportTest, AnswerInAnotherLanguageIsNoTripmeter)
{
    hexorsim::Simulator& sim = oneSim();
    sim.setFault(hexorsim::Fault::BadChecksum);  // answers, but never a sound line
    ZEL_Trip trip;
    EXPECT_EQ(trip.Init_trip("COM1"), "Failure:No Trip available");
    EXPECT_EQ(trip.SearchReport(), Line(1, sim.devicePath(), "not a tripmeter"));
}

TEST_F(ReportTest, MissingRegisterAndNamedPorts)
{
    hexorsim::Simulator& sim = oneSim();
    ZEL_Trip trip;
    EXPECT_EQ(trip.Init_trip("COM1 NOPE"), "Failure:A specified register not available");
    EXPECT_EQ(trip.SearchReport(), Line(1, sim.devicePath(), "register not available"));
    EXPECT_EQ(trip.Init_trip("COM2"), "Failure:Non-existing COM-port");
    EXPECT_EQ(trip.SearchReport(), Line(2, "", "absent"));
    EXPECT_EQ(trip.Init_trip("COM20"), "Failure:Invalid COM-port");
    EXPECT_EQ(trip.SearchReport(), "");
}

TEST_F(ReportTest, DeviceWithoutPermissionNamesTheGroup)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may open any device";
    hexorsim::Simulator& sim = oneSim();
    ASSERT_EQ(::chmod(sim.devicePath().c_str(), 0), 0);
    ZEL_Trip trip;
    EXPECT_EQ(trip.Init_trip(""), "Failure:No Trip available");
    EXPECT_EQ(trip.SearchReport().rfind("COM1\t" + sim.devicePath() + "\tno permission (join the group ", 0), 0U);
}

}  // namespace
}  // namespace trip::testing
