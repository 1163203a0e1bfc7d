#include "setup_checks.h"

namespace diag {

namespace {

bool BasicSetups(const SetupRecord& m, const SetupRecord& defaults) { return BasicSetupsAtDefault(m, defaults); }
bool Calibration(const SetupRecord& m, const SetupRecord&) { return CalibrationConsistent(m); }
bool Fuel(const SetupRecord& m, const SetupRecord&) { return FuelCalibrationValid(m); }

}  // namespace

const std::vector<SetupCheck>& SetupChecks()
{
    static const std::vector<SetupCheck> checks = {
        {SetupCheckId::BasicSetups,
         "Basic setups not default",
         BasicSetups,
         false,
         {{reg::kBasicSetup1Range, "1:st basic setup has been changed", "Failed to do 1:st basic setup"},
          {reg::kBasicSetup2Range, "2:nd basic setup has been changed", "Failed to do 2:nd basic setup"}}},
        {SetupCheckId::Calibration,
         "Calibration constant not consistent",
         Calibration,
         false,
         {{reg::kCalibrationRange, "Calibration constant has been set to default",
           "Failed to set calibration constant to default"}}},
        {SetupCheckId::FuelCalibration,
         "Fuel calibration invalid",
         Fuel,
         true,
         {{reg::kFuelRange, "Fuel calibration has been set to default", "Failed to set fuel calibration to default"}}},
        {SetupCheckId::SerialPort,
         "Serial port configuration not default",
         SerialPortAtDefault,
         true,
         {{reg::kSerialPortRange, "Serial port configuration has been set to default",
           "Failed to set serial port configuration to default"}}},
        {SetupCheckId::TimeCalibration,
         "Time calibration not default",
         TimeCalibrationAtDefault,
         true,
         {{reg::kTimeCalibrationRange, "Time calibration has been set to default",
           "Failed to set time calibration to default"}}},
        {SetupCheckId::Units,
         "Measuring units not default",
         UnitsAtDefault,
         true,
         {{reg::kUnitsRange, "Units have been set to default", "Failed to set units to default"}}},
    };
    return checks;
}

std::string ResetQuestion(const SetupCheck& check) { return std::string(check.problem) + ". Set to default?"; }

bool CheckAsInReference(const SetupCheck& check, const SetupRecord& setup, const SetupRecord& reference)
{
    for (const GroupReset& reset : check.resets) {
        for (int n = reset.range.first; n <= reset.range.last; ++n) {
            const auto k = static_cast<std::size_t>(n);
            if (setup[k] != reference[k]) return false;
        }
    }
    return true;
}

}  // namespace diag
