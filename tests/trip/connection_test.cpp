// The connection as a host sees it from any thread: its number grows with
// each tripmeter found anew, and it is no longer connected as soon as the
// link is lost, while the thread only runs its event loop.
#include "sim_fixture.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <future>
#include <utility>

namespace trip::testing {
namespace {

class ConnectionTest : public SimFixture {
protected:
    // One Hexor as COM1, reached through a link that follows it to a new
    // device after a re-plug.
    hexorsim::Simulator& linkedSim(hexorsim::Options options = {})
    {
        options.linkPath = linkPath();
        hexorsim::Simulator& sim = addSim(options);
        setPorts({options.linkPath});
        return sim;
    }
    std::string linkPath() const { return dir.filePath(QStringLiteral("hexor")).toStdString(); }

    // The connection, as another thread reads it.
    static ConnectionSnapshot FromAnotherThread(const ZEL_Trip& trip)
    {
        return std::async(std::launch::async, [&trip] { return trip.Connection(); }).get();
    }

    // The thread runs its event loop for a while, with no call of the object.
    static void RunEventLoop(int msecs)
    {
        QEventLoop loop;
        QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QTemporaryDir dir;
};

void ExpectConnection(const ConnectionSnapshot& c, std::uint64_t number, bool connected, int port,
                      const std::string& device, const std::string& identification)
{
    EXPECT_EQ(c.number, number);
    EXPECT_EQ(c.connected, connected);
    EXPECT_EQ(c.port, port);
    EXPECT_EQ(c.device, device);
    EXPECT_EQ(c.identification, identification);
}

TEST_F(ConnectionTest, NumberGrowsWithEachTripmeterFoundAnewAndTheLinkIsSeenLost)
{
    hexorsim::Simulator& sim = linkedSim();
    const std::string device = linkPath();
    ZEL_Trip trip;
    ExpectConnection(FromAnotherThread(trip), 0, false, 0, "", "");
    EXPECT_EQ(trip.Get_trip_value("VER"), "3.0b,Hexor");
    ExpectConnection(FromAnotherThread(trip), 1, true, 1, device, "Hexor 3.0b");

    sim.setFault(hexorsim::Fault::HangUp);  // pulled and plugged in again at once
    RunEventLoop(300);
    ExpectConnection(FromAnotherThread(trip), 1, false, 1, device, "Hexor 3.0b");
    EXPECT_EQ(trip.Get_trip_value("M4?E0"), "003232003232");
    ExpectConnection(FromAnotherThread(trip), 2, true, 1, device, "Hexor 3.0b");

    sim.setFault(hexorsim::Fault::Vanish);
    RunEventLoop(300);
    ExpectConnection(FromAnotherThread(trip), 2, false, 1, device, "Hexor 3.0b");
    EXPECT_EQ(trip.Get_trip_value("M4?E0"), "n.a.");  // searched, nothing found
    ExpectConnection(FromAnotherThread(trip), 2, false, 1, device, "Hexor 3.0b");

    sim.setFault(hexorsim::Fault::None);  // plugged in again, as a new device
    EXPECT_EQ(trip.Get_trip_value("M4?E0"), "003232003232");
    ExpectConnection(FromAnotherThread(trip), 3, true, 1, device, "Hexor 3.0b");

    // The same instrument found again by a new search counts anew; a search
    // that refuses it does not count.
    EXPECT_EQ(trip.Init_trip("COM1"), kHexorRegisters);
    EXPECT_EQ(FromAnotherThread(trip).number, 4U);
    EXPECT_EQ(trip.Init_trip("COM1 NOPE"), "Failure:A specified register not available");
    ExpectConnection(FromAnotherThread(trip), 4, false, 1, device, "Hexor 3.0b");
}

TEST_F(ConnectionTest, AnotherObjectsSearchEndsTheFirstObjectsConnection)
{
    hexorsim::Simulator& sim = oneSim();
    ZEL_Trip first;
    ASSERT_EQ(first.Init_trip("COM1"), kHexorRegisters);
    EXPECT_TRUE(first.Connection().connected);
    ZEL_Trip second;
    ASSERT_EQ(second.Init_trip("COM1"), kHexorRegisters);
    EXPECT_FALSE(first.Connection().connected);
    ExpectConnection(second.Connection(), 1, true, 1, sim.devicePath(), "Hexor 3.0b");
}

TEST_F(ConnectionTest, EveryWayTheLinkEndsEndsTheConnection)
{
    oneSim();
    ZEL_Trip trip;
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"port closed", [] { link().ClosePort(); }},
        {"link reset", [] { link().ResetLink(); }},
        {"link shut down", [] { link().Shutdown(); }},
        {"port replaced", [] { link().UsePort(nullptr); }},
    };
    for (const auto& [how, end] : ends) {
        ASSERT_EQ(trip.Init_trip("COM1"), kHexorRegisters) << how;
        ASSERT_TRUE(trip.Connection().connected) << how;
        end();
        EXPECT_FALSE(trip.Connection().connected) << how;
    }
}

TEST_F(ConnectionTest, IdentificationNamesTheModelAndTheVersionText)
{
    const struct {
        int typeCode;
        const char* version;
        const char* identification;
    } cases[] = {
        {129, "HX-3.0b", "Hexor 3.0b"},
        {129, "3.0", "Hexor 3.0"},  // no checksum character after it
        {131, "V 3.01 build 7", "Pirla/3 3.01"},
        {129, "3.0\t", "Hexor 3.0?"},  // what the instrument sends is made printable
    };
    for (const auto& c : cases) {
        hexorsim::Options options;
        options.typeCode = c.typeCode;
        options.version = c.version;
        oneSim(options);
        ZEL_Trip trip;
        ASSERT_EQ(trip.Init_trip("COM1"), kHexorRegisters) << c.version;
        EXPECT_EQ(trip.Connection().identification, c.identification);
        sims.clear();
    }
}

}  // namespace
}  // namespace trip::testing
