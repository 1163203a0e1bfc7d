// The QSerialPort behind the link: which of its notifications reach the
// receive handler, on a real pseudo-terminal.
#include "sim_fixture.h"

namespace trip::testing {
namespace {

class QtPortTest : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        sim = &oneSim();
        ASSERT_EQ(link().OpenPort(1), 0);
        link().box().receiveThreshold = 1;
        // A half-received line and a busy transmitter are set up so that a test can see whether an
        // error notification cleared them. The literal is split because the 0 and A would
        // otherwise count as part of the hex escape.
        link().box().sRxBuffer.feed("\x02"
                                    "0ARVAF 4",
                                    'A', "F");
        link().box().bTxBusy = true;
    }
    hexorsim::Simulator* sim = nullptr;
};

TEST_F(QtPortTest, WaitThatTimesOutIsNoLineError)
{
    EXPECT_FALSE(link().box().COMport().waitForReadyRead(20));
    // Runs the event loop, so that a notification queued by the wait would take effect before the
    // checks.
    link().Pause(20);
    EXPECT_EQ(link().box().sRxBuffer.partial(), "\x02"
                                                "0ARVAF 4");
    EXPECT_TRUE(link().box().bTxBusy);
}

TEST_F(QtPortTest, VanishedDeviceDropsThePartialLine)
{
    sim->stop();
    link().Pause(200);
    EXPECT_TRUE(link().box().sRxBuffer.partial().empty());
    EXPECT_FALSE(link().box().bTxBusy);
}

TEST_F(QtPortTest, ReceivedTextCompletesTheLine)
{
    link().sZELaddress = 'A';
    link().sAvail_Regs[0] = "F";
    // The half line from SetUp has to go first, or the new line would be appended to it.
    link().box().sRxBuffer.clear();
    sim->sendLine("RVAF 45.0 L");
    link().Pause(200);
    EXPECT_EQ(link().sRegValue[1], " 45.0 L");
    EXPECT_FALSE(link().box().bTxBusy);
}

}  // namespace
}  // namespace trip::testing
