// The port search under the faults of real instruments, in both search
// modes: a device that hangs up while it is being identified, and one device
// reached under two names.
#include "sim_fixture.h"

#include <QSerialPort>
#include <QTemporaryDir>

#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace trip::testing {
namespace {

constexpr const char* kModes[] = {"sequential", "at once"};

class SearchFaultTest : public SimFixture {
protected:
    void TearDown() override
    {
        unsetenv("TRIP_SEARCH");
        SimFixture::TearDown();
    }
    static void useMode(const std::string& mode)
    {
        setenv("TRIP_SEARCH", mode == "sequential" ? "sequential" : "", 1);
    }
    // The outcome column of the report, one entry per line, without the
    // ports that have no device.
    static std::vector<std::string> outcomes(const ZEL_Trip& trip)
    {
        std::vector<std::string> out;
        std::istringstream report(trip.SearchReport());
        for (std::string line; std::getline(report, line);) {
            std::string outcome = line.substr(line.rfind('\t') + 1);
            if (outcome != "absent")
                out.push_back(std::move(outcome));
        }
        return out;
    }
};

// A device that hangs up at any step of its identification is passed over
// as "hung up", and the instrument on the next port is found and stays in
// use without another search.
TEST_F(SearchFaultTest, HangUpDuringIdentificationIsPassedOver)
{
    for (const char* request : {"RM?", "VE?", "M4?E07", "RV?G", "FT?G", "RS?", "FT?F"}) {
        for (const std::string mode : kModes) {
            SCOPED_TRACE(std::string(request) + ", " + mode);
            sims.clear();
            hexorsim::Options hangingUp;
            hangingUp.hangUpOn = request;
            hexorsim::Simulator& first = addSim(hangingUp);
            hexorsim::Simulator& second = addSim();
            setPorts({first.devicePath(), second.devicePath()});
            useMode(mode);
            link().UsePort(nullptr);

            ZEL_Trip trip;
            EXPECT_EQ(trip.Init_trip(""), kHexorRegisters);
            EXPECT_EQ(outcomes(trip), (std::vector<std::string>{"hung up", "tripmeter found"}));
            EXPECT_EQ(link().nCurPort, 2);
            EXPECT_FALSE(link().bTripLost);
            second.clearReceived();
            EXPECT_EQ(trip.Get_trip_value("M4?E0"), "003232003232");
            EXPECT_EQ(bodies(second), (std::vector<std::string>{"AbM4?E0"}));  // no new search
        }
    }
}

// A host's progress callback that throws ends the search: the exception
// reaches the host once every probe has been called off and let its port go
// (a silent port is asked no more than its first request or two, not the
// six of a whole identification), and the next search works.
TEST_F(SearchFaultTest, ThrowingProgressCallbackEndsTheSearchCleanly)
{
    std::vector<hexorsim::Simulator*> silent;
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        hexorsim::Simulator& sim = addSim();
        if (i < 2) {
            sim.setFault(hexorsim::Fault::Silent);  // keeps its probe busy
            silent.push_back(&sim);
        }
        paths.push_back(sim.devicePath());
    }
    setPorts(paths);
    for (const std::string mode : kModes) {
        SCOPED_TRACE(mode);
        useMode(mode);
        ZEL_Trip trip;
        trip.SetSearchProgress([](int port, const std::string&) {
            if (port == 1)
                throw std::runtime_error("host gives up");
        });
        EXPECT_THROW(trip.Init_trip(""), std::runtime_error);
        for (hexorsim::Simulator* sim : silent) {
            EXPECT_LE(bodies(*sim).size(), 2U);
            sim->clearReceived();
        }
        for (const std::string& path : paths) {
            QSerialPort other;
            other.setPortName(QString::fromStdString(path));
            EXPECT_TRUE(other.open(QIODevice::ReadWrite)) << path;
        }
        trip.SetSearchProgress({});
        EXPECT_EQ(trip.Init_trip(""), kHexorRegisters);
        for (hexorsim::Simulator* sim : silent)
            sim->clearReceived();
    }
}

// One device listed under its own path and a link to it: it is identified
// once, under the first name, exactly as the search in turn finds it; its own
// lock never makes either name look busy.
class TwoNamesTest : public SearchFaultTest {
protected:
    void SetUp() override
    {
        SearchFaultTest::SetUp();
        linked.linkPath = dir.filePath(QStringLiteral("hexor")).toStdString();
        sim = &addSim(linked);
    }
    // Searches in turn once, then `roundsAtOnce` times with all ports at once
    // (the probes' race for the lock was lost now and then).
    void expectSearches(const std::vector<std::string>& ports, const std::string& result,
                        const std::vector<std::string>& expected, int roundsAtOnce)
    {
        setPorts(ports);
        for (const std::string mode : kModes) {
            useMode(mode);
            const int rounds = mode == "sequential" ? 1 : roundsAtOnce;
            for (int round = 0; round < rounds; ++round) {
                SCOPED_TRACE(ports[0] + ", " + mode + " round " + std::to_string(round));
                ZEL_Trip trip;
                EXPECT_EQ(trip.Init_trip(""), result);
                EXPECT_EQ(outcomes(trip), expected);
                EXPECT_EQ(link().nCurPort, expected.size());
            }
        }
    }
    QTemporaryDir dir;
    hexorsim::Options linked;
    hexorsim::Simulator* sim = nullptr;
};

TEST_F(TwoNamesTest, InstrumentIsFoundUnderTheFirstName)
{
    expectSearches({sim->devicePath(), linked.linkPath}, kHexorRegisters, {"tripmeter found"}, 20);
    expectSearches({linked.linkPath, sim->devicePath()}, kHexorRegisters, {"tripmeter found"}, 5);
}

TEST_F(TwoNamesTest, SilentDeviceIsSilentUnderBothNames)
{
    sim->setFault(hexorsim::Fault::Silent);
    expectSearches({sim->devicePath(), linked.linkPath}, "Failure:No Trip available", {"silent", "silent"}, 2);
}

}  // namespace
}  // namespace trip::testing
