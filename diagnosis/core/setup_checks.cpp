/*
 * Holds the table that drives the checking of a setup: each row ties a test function to its texts
 * and to the register ranges its reset covers. A caller walks the rows in order, calls the row's
 * function with the setup and the defaults, and finds in the same row what to show and reset on
 * failure. The comparison with a reference setup uses those reset ranges too, so a changed range
 * changes both.
 */
#include "setup_checks.h"

#include "translatable.h"

namespace diag {

namespace {

// These three wrappers give the checks one signature, so that the table can hold plain function
// pointers. The calibration and fuel checks judge the setup alone and ignore the defaults.
bool BasicSetups(const SetupRecord& m, const SetupRecord& defaults) { return BasicSetupsAtDefault(m, defaults); }
bool Calibration(const SetupRecord& m, const SetupRecord&) { return CalibrationConsistent(m); }
bool Fuel(const SetupRecord& m, const SetupRecord&) { return FuelCalibrationValid(m); }

}  // namespace

const std::vector<SetupCheck>& SetupChecks()
{
    // Built on the first call and kept until the program ends, so callers may hold references to
    // its rows.
    static const std::vector<SetupCheck> checks = {
        {SetupCheckId::BasicSetups,
         QT_TRANSLATE_NOOP("Checks", "Basic setups not default"),
         BasicSetups,
         false,
         {{reg::kBasicSetup1Range, QT_TRANSLATE_NOOP("Checks", "1:st basic setup has been changed"), QT_TRANSLATE_NOOP("Checks", "Failed to do 1:st basic setup")},
          {reg::kBasicSetup2Range, QT_TRANSLATE_NOOP("Checks", "2:nd basic setup has been changed"), QT_TRANSLATE_NOOP("Checks", "Failed to do 2:nd basic setup")}},
         QT_TRANSLATE_NOOP("Checks", "Basic setups")},
        {SetupCheckId::Calibration,
         QT_TRANSLATE_NOOP("Checks", "Calibration constant not consistent"),
         Calibration,
         false,
         {{reg::kCalibrationRange, QT_TRANSLATE_NOOP("Checks", "Calibration constant has been set to default"),
           QT_TRANSLATE_NOOP("Checks", "Failed to set calibration constant to default")}},
         QT_TRANSLATE_NOOP("Checks", "Calibration constant")},
        {SetupCheckId::FuelCalibration,
         QT_TRANSLATE_NOOP("Checks", "Fuel calibration invalid"),
         Fuel,
         true,
         {{reg::kFuelRange, QT_TRANSLATE_NOOP("Checks", "Fuel calibration has been set to default"), QT_TRANSLATE_NOOP("Checks", "Failed to set fuel calibration to default")}},
         QT_TRANSLATE_NOOP("Checks", "Fuel calibration")},
        {SetupCheckId::SerialPort,
         QT_TRANSLATE_NOOP("Checks", "Serial port configuration not default"),
         SerialPortAtDefault,
         true,
         {{reg::kSerialPortRange, QT_TRANSLATE_NOOP("Checks", "Serial port configuration has been set to default"),
           QT_TRANSLATE_NOOP("Checks", "Failed to set serial port configuration to default")}},
         QT_TRANSLATE_NOOP("Checks", "Serial port configuration")},
        {SetupCheckId::TimeCalibration,
         QT_TRANSLATE_NOOP("Checks", "Time calibration not default"),
         TimeCalibrationAtDefault,
         true,
         {{reg::kTimeCalibrationRange, QT_TRANSLATE_NOOP("Checks", "Time calibration has been set to default"),
           QT_TRANSLATE_NOOP("Checks", "Failed to set time calibration to default")}},
         QT_TRANSLATE_NOOP("Checks", "Time calibration")},
        {SetupCheckId::Units,
         QT_TRANSLATE_NOOP("Checks", "Measuring units not default"),
         UnitsAtDefault,
         true,
         {{reg::kUnitsRange, QT_TRANSLATE_NOOP("Checks", "Units have been set to default"), QT_TRANSLATE_NOOP("Checks", "Failed to set units to default")}},
         QT_TRANSLATE_NOOP("Checks", "Measuring units")},
    };
    return checks;
}

// Uses the problem text as it stands in the table, untranslated; it must not be null.
std::string ResetQuestion(const SetupCheck& check) { return std::string(check.problem) + ". Set to default?"; }

// Registers outside the ranges do not count: for the basic setups 7 to 9 and 13 to 15 are
// compared, and a difference in register 10 is ignored.
bool CheckAsInReference(const SetupCheck& check, const SetupRecord& setup, const SetupRecord& reference)
{
    for (const GroupReset& reset : check.resets) {
        for (int n = reset.range.first; n <= reset.range.last; ++n) {
            // The array access is unchecked, so the ranges in the table must stay within 0 to 31.
            const auto k = static_cast<std::size_t>(n);
            if (setup[k] != reference[k]) return false;
        }
    }
    return true;
}

}  // namespace diag
