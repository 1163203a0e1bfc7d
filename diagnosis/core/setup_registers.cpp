#include "setup_registers.h"

#include <array>
#include <stdexcept>
#include <string>

#include "setup_record.h"

namespace diag {

namespace {

constexpr std::string_view kCalDistance = "Calibration constant for distance";
constexpr std::string_view kBasic1 = "1:st basic setup";
constexpr std::string_view kSerial = "Properties for serial port";
constexpr std::string_view kCalTime = "Calibration constant for time";
constexpr std::string_view kUnits = "Units for distance and speed";
constexpr std::string_view kBasic2 = "2:nd basic setup";
constexpr std::string_view kFuel = "Fuel calibration";
constexpr std::string_view kNone = "";

constexpr std::string_view kUnused = "Not interpreted; sent only with the whole setup";
constexpr std::string_view kMustBeDefault = "Not interpreted; must hold its default";

constexpr std::array<RegisterDescription, kRegisterCount> kRegisters = {{
    {kCalDistance, "High byte of the main part (first copy)"},
    {kCalDistance, "Low byte of the main part (first copy)"},
    {kCalDistance, "High byte (second copy)"},
    {kCalDistance, "Low byte (second copy)"},
    {kCalDistance, "High byte (third copy)"},
    {kCalDistance, "Low byte (third copy)"},
    {kCalDistance, "Last decimal digit, in both halves of the byte (digit x 17)"},
    {kBasic1, kMustBeDefault},
    {kBasic1, kMustBeDefault},
    {kBasic1, kMustBeDefault},
    {kSerial, "The instrument's serial-port properties (not decoded)"},
    {kCalTime, "Clock correction in seconds per 24 hours (signed, encoded)"},
    {kUnits, "Low half: distance unit; div 16: speed unit"},
    {kBasic2, kMustBeDefault},
    {kBasic2, kMustBeDefault},
    {kBasic2, "Not interpreted; not compared with its default"},
    {kNone, kUnused},
    {kNone, kUnused},
    {kNone, kUnused},
    {kNone, kUnused},
    {kNone, kUnused},
    {kNone, kUnused},
    {kFuel, "Volume at the first calibration point"},
    {kFuel, "Fuel-sensor reading at the first point"},
    {kFuel, "Volume added up to the second point"},
    {kFuel, "Sensor reading at the second point"},
    {kFuel, "Volume added up to the third point"},
    {kFuel, "Sensor reading at the third point"},
    {kFuel, "Volume added up to the fourth point"},
    {kFuel, "Sensor reading at the fourth point"},
    {kFuel, "Volume added up to the fifth point"},
    {kFuel, "Sensor reading at the fifth point"},
}};

}  // namespace

const RegisterDescription& DescribeRegister(int address)
{
    if (address < 0 || address >= kRegisterCount) {
        throw std::out_of_range("No setup register " + std::to_string(address));
    }
    return kRegisters[static_cast<std::size_t>(address)];
}

}  // namespace diag
