// Port numbers 1..19 and the serial devices behind them.
#pragma once

#include <string>
#include <vector>

namespace trip {

// Device path of port `number` (1-based); empty when there is no such port.
// When TRIP_PORTS is set it is the whole table: device paths separated by
// ':', the first being port 1. Otherwise the serial devices that exist:
// /dev/ttyUSB*, /dev/ttyACM*, /dev/ttyS*, each family by number.
std::string DevicePathOfPort(int number);

// The table from a TRIP_PORTS text.
std::vector<std::string> PortTableFromList(const std::string& list);

// The table from device names found in /dev (e.g. "ttyS1", "ttyUSB0"),
// ordered by family and number; names of other devices are left out.
std::vector<std::string> PortTableFromDeviceNames(const std::vector<std::string>& names);

inline constexpr int kMaxPortNumber = 19;

}  // namespace trip
