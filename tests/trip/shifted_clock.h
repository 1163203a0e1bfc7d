// A time of day that runs with the real clock from a chosen start, for
// crossing midnight on demand.
#pragma once

#include <chrono>
#include <cmath>

namespace trip::testing {

// Time of day that runs with the real clock from a chosen start.
class ShiftedClock {
public:
    void startAt(double secondsOfDay)
    {
        start_ = secondsOfDay;
        origin_ = std::chrono::steady_clock::now();
    }
    double now() const
    {
        const double t = start_ + std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
        return std::fmod(t, 86400.0);
    }

private:
    double start_ = 43200.0;
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

}  // namespace trip::testing
