#pragma once
// The 32 setup registers of the Hexor, their meaning and the rules that judge
// a setup. Pure functions; no I/O.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "translatable.h"

namespace diag {

inline constexpr int kRegisterCount = 32;

// Element i holds register i. Values read from the instrument are 0..255, but
// edits and loaded files may carry anything; nothing here clamps them.
using SetupRecord = std::array<std::int32_t, kRegisterCount>;

// Register addresses used by name.
namespace reg {
inline constexpr int kCalHigh1 = 0;
inline constexpr int kCalLow1 = 1;
inline constexpr int kCalHigh2 = 2;
inline constexpr int kCalLow2 = 3;
inline constexpr int kCalHigh3 = 4;
inline constexpr int kCalLow3 = 5;
inline constexpr int kCalLastDigit = 6;
inline constexpr int kSerialPort = 10;
inline constexpr int kTimeCalibration = 11;
inline constexpr int kUnits = 12;
inline constexpr int kFuelFirst = 22;
inline constexpr int kFuelLast = 31;
}  // namespace reg

// Consecutive registers first..last that are read, checked and sent together.
struct RegisterRange {
    int first;
    int last;
};

// The groups of the setup, each named once.
namespace reg {
inline constexpr RegisterRange kCalibrationRange{kCalHigh1, kCalLastDigit};
inline constexpr RegisterRange kBasicSetup1Range{7, 9};
inline constexpr RegisterRange kBasicSetup2Range{13, 15};
inline constexpr RegisterRange kSerialPortRange{kSerialPort, kSerialPort};
inline constexpr RegisterRange kTimeCalibrationRange{kTimeCalibration, kTimeCalibration};
inline constexpr RegisterRange kUnitsRange{kUnits, kUnits};
inline constexpr RegisterRange kFuelRange{kFuelFirst, kFuelLast};
inline constexpr RegisterRange kWholeSetup{0, kRegisterCount - 1};
}  // namespace reg

// The factory defaults (the program's DefaultSetup).
SetupRecord FactoryDefaults();

// (R0 * 256 + R1) * 10 + R6 div 16. Wider than a register, as edits may put
// values above 255 into R0.
std::int64_t CalibrationValue(const SetupRecord& s);

// The editor's order: the last character is converted first and R6 becomes
// digit * 17; then the rest becomes the main part in R0..R5. Throws
// ConversionError (text_helpers.h); R6 may already have changed by then.
// An empty text throws without changing anything. Text is UTF-8.
void SetCalibrationFromText(SetupRecord& s, std::string_view text);

// Clock correction (seconds per 24 h) <-> stored register 11.
std::int32_t TimeConstantFromStored(std::int32_t stored);
std::int32_t TimeConstantToStored(std::int32_t value);
inline constexpr std::int32_t kTimeConstantMin = -127;
inline constexpr std::int32_t kTimeConstantMax = 128;
bool TimeConstantInRange(std::int64_t value);
inline constexpr const char* kTimeConstantRangeMessage = QT_TRANSLATE_NOOP("TFrmMain", "Value must be min -127 and max 128");

// Unit codes of register 12 (0..5 valid).
int DistanceUnitCode(std::int32_t r12);
int SpeedUnitCode(std::int32_t r12);
bool UnitCodeValid(int code);
// Register 12 after one click on the distance / speed label.
std::int32_t WithNextDistanceUnit(std::int32_t r12);
std::int32_t WithNextSpeedUnit(std::int32_t r12);

// Unit names for codes 0..5 ("Meter", "km/h", ...); empty for other codes.
std::string DistanceUnitName(int code);
std::string SpeedUnitName(int code);

// Label texts of the main window.
std::string DistanceUnitLabel(int code);                  // "Unit for distance:  Meter", ...
std::string SpeedUnitLabel(int code);                     // "Unit for speed:  km/h", ...
std::string CalibrationValueLabel(const SetupRecord& s);  // "Calibration value:   10000"
std::string TimeCalibrationLabel(const SetupRecord& s);   // "Time calibration constant:   0 (s/24 hrs)"
inline constexpr const char* kDistanceUnitUnknown = QT_TRANSLATE_NOOP("TFrmMain", "Unit for distance: Unknown");
inline constexpr const char* kSpeedUnitUnknown = QT_TRANSLATE_NOOP("TFrmMain", "Unit for speed: Unknown");
inline constexpr const char* kCalibrationValueUnknown = QT_TRANSLATE_NOOP("TFrmMain", "Calibration value: Unknown");
inline constexpr const char* kTimeCalibrationUnknown = QT_TRANSLATE_NOOP("TFrmMain", "Time calibration constant: Unknown");
inline constexpr const char* kFuelLevelUnknown = QT_TRANSLATE_NOOP("TFrmMain", "Current fuel level: Unknown");

// The checks, in the order the program runs them.
bool BasicSetupsAtDefault(const SetupRecord& m, const SetupRecord& defaults);
bool CalibrationConsistent(const SetupRecord& m);
bool FuelCalibrationValid(const SetupRecord& m);
bool SerialPortAtDefault(const SetupRecord& m, const SetupRecord& defaults);
bool TimeCalibrationAtDefault(const SetupRecord& m, const SetupRecord& defaults);
bool UnitsAtDefault(const SetupRecord& m, const SetupRecord& defaults);

// Highest usable speed when the calibration value exceeds 100000.
struct SpeedLimit {
    bool installationInvalid = false;
    std::int64_t figure = 0;  // meaningful only when installationInvalid
    bool inMph = false;
};
SpeedLimit SpeedLimitOf(const SetupRecord& m);
// "Tripmeter installation is invalid. Unit will not work properly at speeds
// over <figure> MPH" (or " km/h"); empty when the installation is valid.
std::string InvalidInstallationMessage(const SetupRecord& m);

}  // namespace diag
