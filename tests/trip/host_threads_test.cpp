// Two host threads, each with its own object and so its own link, searching
// and reading at the same time, each on a simulator of its own.
#include "sim_fixture.h"

#include <barrier>
#include <thread>

namespace trip::testing {
namespace {

class HostThreadsTest : public SimFixture {};

TEST_F(HostThreadsTest, TwoThreadsSearchAtOnceOnSeparateSimulators)
{
    hexorsim::Simulator& first = addSim();
    hexorsim::Simulator& second = addSim();
    setPorts({first.devicePath(), second.devicePath()});
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::barrier start(2);
        std::string results[2];
        auto host = [&start, &results](int port) {
            ZEL_Trip trip;
            start.arrive_and_wait();
            std::string& result = results[port - 1];
            result = trip.Init_trip("COM" + std::to_string(port));
            result += "|" + trip.Get_trip_value("VER") + "|" + trip.Get_trip_value("M4?E0");
            result += "|" + std::to_string(SubMain::current().nCurPort);
        };
        std::thread a(host, 1);
        std::thread b(host, 2);
        a.join();
        b.join();
        for (int port = 1; port <= 2; ++port)
            EXPECT_EQ(results[port - 1], kHexorRegisters + "|3.0b,Hexor|003232003232|" + std::to_string(port));
    }
}

}  // namespace
}  // namespace trip::testing
