// The calling thread's link on a scripted port, with a steerable clock.
#pragma once

#include "fake_port.h"
#include "protocol.h"
#include "shifted_clock.h"
#include "sub_main.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace trip::testing {

class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        line = std::make_shared<FakeLine>();
        line->devices = {"/fake/1", "/fake/2", "/fake/3"};
        auto owned = std::make_unique<FakePort>(line);
        port = owned.get();
        link().UsePort(std::move(owned));
        link().SetClock([this] { return clock.now(); });
        setenv("TRIP_PORTS", "/fake/1:/fake/2:/fake/3", 1);
    }
    void TearDown() override
    {
        link().SetClock({});
        link().Shutdown();
        unsetenv("TRIP_PORTS");
    }

    static SubMain& link() { return SubMain::current(); }
    ObjectBox& box() { return link().box(); }

    // A running link: port 1 open, tripmeter 'A' with registers F, G, H.
    void makeRunning(bool timerOn = true)
    {
        ASSERT_EQ(link().OpenPort(1), 0);
        link().bIsZELTrip[1] = 129;
        link().sZELaddress = 'A';
        link().sAvail_Regs[0] = "FGH";
        link().sAvail_Regs[1] = "..FUEL.";
        link().sAvail_Regs[2] = ".CAL.DIS";
        link().sAvail_Regs[3] = ".Hour..1";
        box().receiveThreshold = 1;
        if (timerOn)
            link().SetUpdateTimerEnabled(true);
    }

    // An answer line from the instrument: STX, a second character, the address, the payload.
    static std::string answer(const std::string& payload, char address = 'A')
    {
        return MakeFrame(std::string(" ") + address + payload);
    }

    // Lets queued notifications run.
    static void settle() { link().Pause(5); }

    std::shared_ptr<FakeLine> line;
    FakePort* port = nullptr;  // owned by the link
    ShiftedClock clock;
};

}  // namespace trip::testing
