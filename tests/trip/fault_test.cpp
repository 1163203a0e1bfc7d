// The component under the faults of real instruments: a device that hangs
// up or vanishes and comes back, two names of one device, a write queued
// behind lines that get no answer.
#include "sim_fixture.h"

#include "qt_serial_port.h"

#include <QObject>
#include <QTemporaryDir>

namespace trip::testing {
namespace {

class FaultTest : public SimFixture {
protected:
    // One Hexor as COM1, reached through a link that follows it to a new
    // device after a re-plug.
    hexorsim::Simulator& linkedSim()
    {
        hexorsim::Options options;
        options.linkPath = dir.filePath(QStringLiteral("hexor")).toStdString();
        hexorsim::Simulator& sim = addSim(options);
        setPorts({options.linkPath});
        return sim;
    }
    QTemporaryDir dir;
};

TEST_F(FaultTest, HangUpClosesThePortOnce)
{
    hexorsim::Simulator& sim = oneSim();
    ASSERT_EQ(link().OpenPort(1), 0);
    link().bIsZELTrip[1] = 129;
    link().box().receiveThreshold = 1;
    link().box().sRxBuffer.feed("\x02"
                                "0ARVAF 4",
                                'A', "F");
    sim.setFault(hexorsim::Fault::HangUp);
    link().Pause(300);
    EXPECT_FALSE(link().PortIsOpen());
    EXPECT_TRUE(link().bTripLost);
    EXPECT_FALSE(link().TripPresent());
    EXPECT_TRUE(link().box().sRxBuffer.partial().empty());
}

TEST_F(FaultTest, ReplugAfterAHangUpBringsTheInstrumentBack)
{
    hexorsim::Simulator& sim = linkedSim();
    ZEL_Trip trip;
    ASSERT_EQ(trip.Get_trip_value("VER"), "3.0b,Hexor");
    sim.setFault(hexorsim::Fault::HangUp);  // pulled and plugged in again at once
    link().Pause(300);
    EXPECT_FALSE(link().PortIsOpen());
    EXPECT_EQ(trip.Get_trip_value("M4?E0"), "003232003232");
    EXPECT_TRUE(trip.tripFound());
    EXPECT_TRUE(link().PortIsOpen());
}

// A hang-up during a parameter exchange leaves the link stopped: the
// exchange must not start the polling again on a port that is gone.
TEST_F(FaultTest, HangUpDuringAParameterReadLeavesThePollingOff)
{
    hexorsim::Options options;
    options.hangUpOn = "M4?E12";
    options.unsolicited = true;
    oneSim(options);
    ZEL_Trip trip;
    ASSERT_EQ(trip.Get_trip_value("VER"), "3.0b,Hexor");
    link().Pause(300);  // updates flowing
    ASSERT_TRUE(link().UpdateTimerEnabled());
    EXPECT_EQ(trip.Get_trip_value("M4?E12"), "n.a.");
    EXPECT_FALSE(link().PortIsOpen());
    EXPECT_TRUE(link().bTripLost);
    EXPECT_FALSE(link().UpdateTimerEnabled());
    EXPECT_FALSE(link().ZEL_RegUpdActive);
}

TEST_F(FaultTest, VanishedDeviceIsFoundAgainOnItsNewDevice)
{
    hexorsim::Simulator& sim = linkedSim();
    ZEL_Trip trip;
    ASSERT_TRUE(trip.Send_trip_command("M1SE12021", ""));

    sim.setFault(hexorsim::Fault::Vanish);
    link().Pause(300);
    EXPECT_FALSE(link().PortIsOpen());
    EXPECT_EQ(trip.Get_trip_value("M4?E12"), "n.a.");  // searched, nothing there
    EXPECT_FALSE(trip.tripFound());

    sim.setFault(hexorsim::Fault::None);  // plugged in again, as a new device
    EXPECT_EQ(trip.Get_trip_value("M4?E12").substr(0, 3), "021");
    EXPECT_TRUE(trip.tripFound());
}

TEST_F(FaultTest, EveryNameOfOneDeviceSharesOneLock)
{
    hexorsim::Simulator& sim = linkedSim();
    const std::string linkPath = dir.filePath(QStringLiteral("hexor")).toStdString();
    const struct {
        std::string first, second;
    } cases[] = {
        {sim.devicePath(), linkPath},
        {linkPath, sim.devicePath()},
    };
    for (const auto& c : cases) {
        QObject owner;
        QtSerialPort one(&owner);
        QtSerialPort two(&owner);
        ASSERT_EQ(one.open(c.first), 0) << c.first;
        EXPECT_EQ(two.open(c.second), kErrPortInUse) << c.second;
        one.close();
        EXPECT_EQ(two.open(c.second), 0) << c.second;
        two.close();
    }
}

TEST_F(FaultTest, RegisterWriteQueuedBehindUnansweredLinesIsConfirmed)
{
    oneSim();
    ZEL_Trip trip;
    ASSERT_EQ(trip.Init_trip("COM1"), kHexorRegisters);
    // Key lines get no answer: each keeps the link busy for three ticks.
    for (int i = 0; i < 4; ++i)
        link().Transmit(MakeFrame("AbKUC"));
    EXPECT_TRUE(trip.Send_trip_command(".Hour..1", "120000"));
}

TEST_F(FaultTest, OverlongRequestsAreRefusedUnwritten)
{
    hexorsim::Simulator& sim = oneSim();
    ZEL_Trip trip;
    ASSERT_EQ(trip.Init_trip("COM1"), kHexorRegisters);
    sim.clearReceived();
    const std::string zeros(1 << 20, '0');
    EXPECT_EQ(trip.Get_trip_value("M4?E" + zeros + "1"), "n.a.");
    EXPECT_FALSE(trip.Send_trip_command("M1SE" + zeros + "1021", ""));
    EXPECT_FALSE(trip.Send_trip_command(".CAL.DIS", zeros + "10000"));
    link().Pause(200);
    for (const std::string& frame : sim.receivedFrames())
        EXPECT_LT(frame.size(), 100U);
}

}  // namespace
}  // namespace trip::testing
