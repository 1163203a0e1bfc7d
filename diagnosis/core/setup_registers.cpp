/*
 * Answers what a setup register means from a constant table indexed by the register address. Each
 * row pairs a group heading, shared by the registers of that group, with a text of its own or a
 * shared remark. The texts are string literals marked for translation, so a lookup hands out
 * English source text and copies nothing. The table is built at compile time and never changes.
 */
#include "setup_registers.h"

#include <array>
#include <stdexcept>
#include <string>

#include "setup_record.h"
#include "translatable.h"

namespace diag {

namespace {

constexpr std::string_view kCalDistance = QT_TRANSLATE_NOOP("Registers", "Calibration constant for distance");
constexpr std::string_view kBasic1 = QT_TRANSLATE_NOOP("Registers", "1:st basic setup");
constexpr std::string_view kSerial = QT_TRANSLATE_NOOP("Registers", "Properties for serial port");
constexpr std::string_view kCalTime = QT_TRANSLATE_NOOP("Registers", "Calibration constant for time");
constexpr std::string_view kUnits = QT_TRANSLATE_NOOP("Registers", "Units for distance and speed");
constexpr std::string_view kBasic2 = QT_TRANSLATE_NOOP("Registers", "2:nd basic setup");
constexpr std::string_view kFuel = QT_TRANSLATE_NOOP("Registers", "Fuel calibration");
// An empty group is how a row says that its register belongs to no group.
constexpr std::string_view kNone = "";

constexpr std::string_view kUnused = QT_TRANSLATE_NOOP("Registers", "Not interpreted; sent only with the whole setup");
// Used for registers 7 to 9, 13 and 14, the same ones that BasicSetupsAtDefault compares. Register
// 15 has its own text because that check leaves it out.
constexpr std::string_view kMustBeDefault = QT_TRANSLATE_NOOP("Registers", "Not interpreted; must hold its default");

// Row i describes register i, so rows must stay in address order. Too many rows would not compile,
// but a missing one would go unnoticed: the rows after it would move up and the last would be left
// with empty texts. From register 22 on, volume and sensor reading alternate, which is why
// FuelCalibrationValid steps by two.
constexpr std::array<RegisterDescription, kRegisterCount> kRegisters = {{
    {kCalDistance, QT_TRANSLATE_NOOP("Registers", "High byte of the main part (first copy)")},
    {kCalDistance, QT_TRANSLATE_NOOP("Registers", "Low byte of the main part (first copy)")},
    {kCalDistance, QT_TRANSLATE_NOOP("Registers", "High byte (second copy)")},
    {kCalDistance, QT_TRANSLATE_NOOP("Registers", "Low byte (second copy)")},
    {kCalDistance, QT_TRANSLATE_NOOP("Registers", "High byte (third copy)")},
    {kCalDistance, QT_TRANSLATE_NOOP("Registers", "Low byte (third copy)")},
    {kCalDistance, QT_TRANSLATE_NOOP("Registers", "Last decimal digit, in both halves of the byte (digit x 17)")},
    {kBasic1, kMustBeDefault},
    {kBasic1, kMustBeDefault},
    {kBasic1, kMustBeDefault},
    {kSerial, QT_TRANSLATE_NOOP("Registers", "The instrument's serial-port properties (not decoded)")},
    {kCalTime, QT_TRANSLATE_NOOP("Registers", "Clock correction in seconds per 24 hours (signed, encoded)")},
    {kUnits, QT_TRANSLATE_NOOP("Registers", "Low half: distance unit; div 16: speed unit")},
    {kBasic2, kMustBeDefault},
    {kBasic2, kMustBeDefault},
    {kBasic2, QT_TRANSLATE_NOOP("Registers", "Not interpreted; not compared with its default")},
    {kNone, kUnused},
    {kNone, kUnused},
    {kNone, kUnused},
    {kNone, kUnused},
    {kNone, kUnused},
    {kNone, kUnused},
    {kFuel, QT_TRANSLATE_NOOP("Registers", "Volume at the first calibration point")},
    {kFuel, QT_TRANSLATE_NOOP("Registers", "Fuel-sensor reading at the first point")},
    {kFuel, QT_TRANSLATE_NOOP("Registers", "Volume added up to the second point")},
    {kFuel, QT_TRANSLATE_NOOP("Registers", "Sensor reading at the second point")},
    {kFuel, QT_TRANSLATE_NOOP("Registers", "Volume added up to the third point")},
    {kFuel, QT_TRANSLATE_NOOP("Registers", "Sensor reading at the third point")},
    {kFuel, QT_TRANSLATE_NOOP("Registers", "Volume added up to the fourth point")},
    {kFuel, QT_TRANSLATE_NOOP("Registers", "Sensor reading at the fourth point")},
    {kFuel, QT_TRANSLATE_NOOP("Registers", "Volume added up to the fifth point")},
    {kFuel, QT_TRANSLATE_NOOP("Registers", "Sensor reading at the fifth point")},
}};

}  // namespace

// The reference points into the constant table and stays valid for the whole run of the program,
// as do the views in it.
const RegisterDescription& DescribeRegister(int address)
{
    // The check comes before the cast to an unsigned index, where -1 would turn into a huge
    // number. Addresses 0 and 31 are the outermost accepted; 32 throws.
    if (address < 0 || address >= kRegisterCount) {
        throw std::out_of_range("No setup register " + std::to_string(address));
    }
    return kRegisters[static_cast<std::size_t>(address)];
}

}  // namespace diag
