#include "setup_words.h"

#include <array>
#include <cstdio>

#include "setup_checks.h"

namespace diag {

namespace {

std::int32_t At(const SetupRecord& s, int n) { return s[static_cast<std::size_t>(n)]; }

std::int64_t FuelVolume(const SetupRecord& s, int k)
{
    std::int64_t volume = 0;
    for (int j = 0; j <= k; ++j) volume += At(s, reg::kFuelFirst + 2 * j);
    return volume;
}

std::int32_t FuelReading(const SetupRecord& s, int k) { return At(s, reg::kFuelFirst + 2 * k + 1); }

std::vector<std::string> FailedChecks(const SetupRecord& s)
{
    const SetupRecord defaults = FactoryDefaults();
    std::vector<std::string> failed;
    for (const SetupCheck& check : SetupChecks()) {
        if (!check.passes(s, defaults)) failed.emplace_back(check.problem);
    }
    const std::string invalid = InvalidInstallationMessage(s);
    if (!invalid.empty()) failed.push_back(invalid);
    return failed;
}

// A JSON string of ASCII text (the texts here are the program's own).
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string DistanceText(const SetupRecord& s)
{
    const int code = DistanceUnitCode(At(s, reg::kUnits));
    return UnitText(DistanceUnitName(code), code);
}

std::string SpeedText(const SetupRecord& s)
{
    const int code = SpeedUnitCode(At(s, reg::kUnits));
    return UnitText(SpeedUnitName(code), code);
}

}  // namespace

std::string UnitText(const std::string& name, int code)
{
    return name.empty() ? "no valid unit (code " + std::to_string(code) + ")" : name;
}

std::string TimeCalibrationText(const SetupRecord& s)
{
    const std::int32_t stored = At(s, reg::kTimeCalibration);
    const std::int32_t constant = TimeConstantFromStored(stored);
    std::string text = std::to_string(constant) + " s/24 h";
    if (constant != stored) text += " (register E11 holds " + std::to_string(stored) + ")";
    return text;
}

std::string SerialPortText(const SetupRecord& s)
{
    const SetupRecord defaults = FactoryDefaults();
    const std::string value = std::to_string(At(s, reg::kSerialPort));
    return SerialPortAtDefault(s, defaults)
               ? value + " (the default)"
               : value + " (not the default " + std::to_string(At(defaults, reg::kSerialPort)) + ")";
}

std::string BasicSetupsText(const SetupRecord& s)
{
    return BasicSetupsAtDefault(s, FactoryDefaults()) ? "as required" : "NOT as required";
}

std::string FuelPointText(const SetupRecord& s, int k)
{
    std::array<char, 32> volts{};
    std::snprintf(volts.data(), volts.size(), "%.2f V", FuelReading(s, k) / 20.0);
    return "volume " + std::to_string(FuelVolume(s, k)) + ", reading " + std::to_string(FuelReading(s, k)) + " (" +
           volts.data() + ")";
}

std::string ChecksText(const SetupRecord& s)
{
    std::string text;
    for (const std::string& problem : FailedChecks(s)) text += (text.empty() ? "" : "; ") + problem;
    return text.empty() ? "all passed" : text;
}

std::vector<SetupWord> SetupInWords(const SetupRecord& s)
{
    std::vector<SetupWord> words = {
        {"Calibration value", std::to_string(CalibrationValue(s))},
        {"Unit for distance", DistanceText(s)},
        {"Unit for speed", SpeedText(s)},
        {"Time calibration", TimeCalibrationText(s)},
        {"Serial port", SerialPortText(s)},
        {"Basic setups", BasicSetupsText(s)},
    };
    for (int k = 0; k < 5; ++k) words.push_back({"Fuel point " + std::to_string(k + 1), FuelPointText(s, k)});
    words.push_back({"Checks", ChecksText(s)});
    return words;
}

RegisterMeaning MeaningOfRegister(const SetupRecord& s, int n)
{
    if (n >= reg::kCalibrationRange.first && n <= reg::kCalibrationRange.last) {
        return {"calibration value", std::to_string(CalibrationValue(s))};
    }
    if (n == reg::kSerialPort) return {"serial port", SerialPortText(s)};
    if (n == reg::kTimeCalibration) return {"time calibration", TimeCalibrationText(s)};
    if (n == reg::kUnits) return {"units", DistanceText(s) + ", " + SpeedText(s)};
    if (n >= reg::kFuelFirst && n <= reg::kFuelLast) {
        const int k = (n - reg::kFuelFirst) / 2;
        const std::string point = "fuel point " + std::to_string(k + 1);
        if ((n - reg::kFuelFirst) % 2 == 0) return {point + " volume", std::to_string(FuelVolume(s, k))};
        std::array<char, 32> volts{};
        std::snprintf(volts.data(), volts.size(), "%.2f V", FuelReading(s, k) / 20.0);
        return {point + " reading", std::to_string(FuelReading(s, k)) + " (" + volts.data() + ")"};
    }
    return {};
}

std::string RegisterInWords(const SetupRecord& s, int n)
{
    const RegisterMeaning meaning = MeaningOfRegister(s, n);
    return meaning.what.empty() ? std::string() : meaning.what + " " + meaning.value;
}

std::string SetupWordsJson(const SetupRecord& s)
{
    const SetupRecord defaults = FactoryDefaults();
    std::string out = "{\"calibration_value\":" + std::to_string(CalibrationValue(s)) +
                      ",\"distance_unit\":" + Quoted(DistanceText(s)) + ",\"speed_unit\":" + Quoted(SpeedText(s)) +
                      ",\"time_calibration\":" + std::to_string(TimeConstantFromStored(At(s, reg::kTimeCalibration))) +
                      ",\"serial_port\":" + std::to_string(At(s, reg::kSerialPort)) +
                      ",\"serial_port_default\":" + (SerialPortAtDefault(s, defaults) ? "true" : "false") +
                      ",\"basic_setups_as_required\":" + (BasicSetupsAtDefault(s, defaults) ? "true" : "false") +
                      ",\"fuel_points\":[";
    for (int k = 0; k < 5; ++k) {
        out += (k == 0 ? "{" : ",{") + std::string("\"volume\":") + std::to_string(FuelVolume(s, k)) +
               ",\"reading\":" + std::to_string(FuelReading(s, k)) + "}";
    }
    out += "],\"failed_checks\":[";
    const std::vector<std::string> failed = FailedChecks(s);
    for (std::size_t k = 0; k < failed.size(); ++k) out += (k == 0 ? "" : ",") + Quoted(failed[k]);
    return out + "]}";
}

}  // namespace diag
