// ZEL_Trip against simulated instruments on pseudo-terminals; TRIP_PORTS
// names them as the ports.
#pragma once

#include "hexor_sim.h"
#include "protocol.h"
#include "sub_main.h"
#include "trip/ZEL_Trip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace trip::testing {

class SimFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        link().UsePort(nullptr);  // a fresh hidden object on a real port
    }
    void TearDown() override
    {
        link().SetClock({});
        link().Shutdown();
        sims.clear();
        unsetenv("TRIP_PORTS");
    }

    static SubMain& link() { return SubMain::current(); }

    hexorsim::Simulator& addSim(hexorsim::Options options = {})
    {
        sims.push_back(std::make_unique<hexorsim::Simulator>(options));
        sims.back()->start();
        return *sims.back();
    }

    // TRIP_PORTS from the given paths (port 1 first).
    static void setPorts(const std::vector<std::string>& paths)
    {
        std::string list;
        for (std::size_t i = 0; i < paths.size(); ++i)
            list += (i ? ":" : "") + paths[i];
        setenv("TRIP_PORTS", list.c_str(), 1);
    }

    // One Hexor as COM1.
    hexorsim::Simulator& oneSim(hexorsim::Options options = {})
    {
        hexorsim::Simulator& sim = addSim(options);
        setPorts({sim.devicePath()});
        return sim;
    }

    // The bodies of the frames the instrument received (no STX, checksum, LF).
    static std::vector<std::string> bodies(const hexorsim::Simulator& sim)
    {
        std::vector<std::string> out;
        for (const std::string& frame : sim.receivedFrames())
            out.push_back(frame.size() >= 3 ? frame.substr(1, frame.size() - 3) : frame);
        return out;
    }

    std::vector<std::unique_ptr<hexorsim::Simulator>> sims;
};

// The register list of the simulated Hexor, as Init_trip reports it.
inline const std::string kHexorRegisters = "..SPEED.,.Dist..1,.Dist..2,..FUEL.,.CAL.DIS,.Hour..1";

}  // namespace trip::testing
