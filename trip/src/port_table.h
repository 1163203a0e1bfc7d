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

// The table from the device nodes in `devDir` (normally /dev); a ttyS node
// whose `ttyClassDir`/<name>/type (normally under /sys/class/tty) reads 0 has
// no port behind it and is left out.
std::vector<std::string> PortTableFromDirectories(const std::string& devDir, const std::string& ttyClassDir);

// The table in force: TRIP_PORTS when set, else the devices that exist.
std::vector<std::string> CurrentPortTable();

inline constexpr int kMaxPortNumber = 19;

}  // namespace trip
