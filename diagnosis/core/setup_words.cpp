/*
 * Puts a setup record into words in three forms: labelled lines for people in a chosen language,
 * the meaning of a single register, and a JSON object. The helpers at the top decode fuel points,
 * units and failed checks for these forms, so a change to one helper can show in several outputs.
 * Values are compared with FactoryDefaults(), fetched where needed and not passed in by the
 * caller. Fuel points count from 0 in the code and from 1 in the texts that number them.
 */
#include "setup_words.h"

#include <array>
#include <cstdio>

#include "setup_checks.h"

namespace diag {

namespace {

std::int32_t At(const SetupRecord& s, int n) { return s[static_cast<std::size_t>(n)]; }

// The registers hold steps, so a point's volume is the sum of the steps up to it: 0, 15 and 20
// give 35 for k = 2. The 64-bit sum takes five 32-bit steps without overflow.
std::int64_t FuelVolume(const SetupRecord& s, int k)
{
    std::int64_t volume = 0;
    for (int j = 0; j <= k; ++j) volume += At(s, reg::kFuelFirst + 2 * j);
    return volume;
}

std::int32_t FuelReading(const SetupRecord& s, int k) { return At(s, reg::kFuelFirst + 2 * k + 1); }

// In English for the JSON, which scripts read; in `l` for people.
std::vector<std::string> FailedChecks(const SetupRecord& s, const CertificateLanguage& l = {})
{
    const SetupRecord defaults = FactoryDefaults();
    std::vector<std::string> failed;
    for (const SetupCheck& check : SetupChecks()) {
        if (!check.passes(s, defaults)) failed.push_back(l.Text("Checks", check.problem));
    }
    // The speed limit is not one of SetupChecks(): its text carries a computed figure and unit,
    // which are filled in here. It comes last in the list.
    if (const SpeedLimit limit = SpeedLimitOf(s); limit.installationInvalid) {
        failed.push_back(FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Tripmeter installation is invalid. Unit will "
                                                                        "not work properly at speeds over %1")),
                                {std::to_string(limit.figure) + (limit.inMph ? " MPH" : " km/h")}));
    }
    return failed;
}

// A JSON string of ASCII text (the texts here are the program's own).
std::string Quoted(const std::string& text)
{
    // Escapes the quote and the backslash, so a"b becomes "a\"b". Control characters would go
    // through unchanged, and JSON does not allow them raw, so the text must hold none.
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string DistanceText(const SetupRecord& s, const CertificateLanguage& l = {})
{
    const int code = DistanceUnitCode(At(s, reg::kUnits));
    return UnitText(DistanceUnitName(code), code, l);
}

std::string SpeedText(const SetupRecord& s, const CertificateLanguage& l = {})
{
    const int code = SpeedUnitCode(At(s, reg::kUnits));
    return UnitText(SpeedUnitName(code), code, l);
}

std::string Volts(const SetupRecord& s, int k, const CertificateLanguage& l)
{
    // A reading counts twentieths of a volt: 47 gives 2.35 V. Dividing by 20.0 keeps the fraction
    // that integer division would drop, and two decimals are enough for any twentieth.
    return l.Decimal(FuelReading(s, k) / 20.0, 2) + " V";
}

}  // namespace

std::string UnitText(const std::string& name, int code, const CertificateLanguage& l)
{
    // An empty name marks a code without a unit; the code itself is then shown, so that the reader
    // can still see what the register held.
    return name.empty()
               ? FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "no valid unit (code %1)")), {std::to_string(code)})
               : l.Text("Units", name.c_str());
}

std::string TimeCalibrationText(const SetupRecord& s, const CertificateLanguage& l)
{
    const std::int32_t stored = At(s, reg::kTimeCalibration);
    const std::int32_t constant = TimeConstantFromStored(stored);
    std::string text = std::to_string(constant) + " s/24 h";
    // Added when decoding changed the value, so that the text can still be matched with the raw
    // register.
    if (constant != stored) {
        text += FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", " (register E11 holds %1)")), {std::to_string(stored)});
    }
    return text;
}

std::string SerialPortText(const SetupRecord& s, const CertificateLanguage& l)
{
    const SetupRecord defaults = FactoryDefaults();
    const std::string value = std::to_string(At(s, reg::kSerialPort));
    return SerialPortAtDefault(s, defaults)
               ? FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "%1 (the default)")), {value})
               : FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "%1 (not the default %2)")),
                        {value, std::to_string(At(defaults, reg::kSerialPort))});
}

std::string BasicSetupsText(const SetupRecord& s, const CertificateLanguage& l)
{
    return BasicSetupsAtDefault(s, FactoryDefaults()) ? l.Text(QT_TRANSLATE_NOOP("Certificate", "as required"))
                                                      : l.Text(QT_TRANSLATE_NOOP("Certificate", "NOT as required"));
}

std::string FuelPointText(const SetupRecord& s, int k, const CertificateLanguage& l)
{
    return FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "volume %1, reading %2 (%3)")),
                  {std::to_string(FuelVolume(s, k)), std::to_string(FuelReading(s, k)), Volts(s, k, l)});
}

std::string ChecksText(const SetupRecord& s, const CertificateLanguage& l)
{
    std::string text;
    // The separator is chosen before the text grows, so none stands in front. Text that is still
    // empty after the loop means that no check failed.
    for (const std::string& problem : FailedChecks(s, l)) text += (text.empty() ? "" : "; ") + problem;
    return text.empty() ? l.Text(QT_TRANSLATE_NOOP("Certificate", "all passed")) : text;
}

std::vector<SetupWord> SetupInWords(const SetupRecord& s, const CertificateLanguage& l)
{
    std::vector<SetupWord> words = {
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Calibration value")), std::to_string(CalibrationValue(s))},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Unit for distance")), DistanceText(s, l)},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Unit for speed")), SpeedText(s, l)},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Time calibration")), TimeCalibrationText(s, l)},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Serial port")), SerialPortText(s, l)},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Basic setups")), BasicSetupsText(s, l)},
    };
    for (int k = 0; k < 5; ++k) {
        words.push_back({FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Fuel point %1")), {std::to_string(k + 1)}),
                         FuelPointText(s, k, l)});
    }
    words.push_back({l.Text(QT_TRANSLATE_NOOP("Certificate", "Checks")), ChecksText(s, l)});
    return words;
}

// No language is passed on from here, so the texts come out in the default one. Any register of
// the calibration range gives the value of the whole group.
RegisterMeaning MeaningOfRegister(const SetupRecord& s, int n)
{
    if (n >= reg::kCalibrationRange.first && n <= reg::kCalibrationRange.last) {
        return {"calibration value", std::to_string(CalibrationValue(s))};
    }
    if (n == reg::kSerialPort) return {"serial port", SerialPortText(s)};
    if (n == reg::kTimeCalibration) return {"time calibration", TimeCalibrationText(s)};
    if (n == reg::kUnits) return {"units", DistanceText(s) + ", " + SpeedText(s)};
    if (n >= reg::kFuelFirst && n <= reg::kFuelLast) {
        // Integer division puts a step and its reading into the same point: offsets 4 and 5 both
        // give k = 2, "fuel point 3", and the parity below tells volume from reading.
        const int k = (n - reg::kFuelFirst) / 2;
        const std::string point = "fuel point " + std::to_string(k + 1);
        if ((n - reg::kFuelFirst) % 2 == 0) return {point + " volume", std::to_string(FuelVolume(s, k))};
        std::array<char, 32> volts{};
        // The lowest 32-bit reading gives "-107374182.40 V", 15 characters, so the buffer holds
        // the longest result and its terminator.
        std::snprintf(volts.data(), volts.size(), "%.2f V", FuelReading(s, k) / 20.0);
        return {point + " reading", std::to_string(FuelReading(s, k)) + " (" + volts.data() + ")"};
    }
    return {};
}

std::string RegisterInWords(const SetupRecord& s, int n)
{
    const RegisterMeaning meaning = MeaningOfRegister(s, n);
    // An empty `what` is how MeaningOfRegister answers for a register it has no words for; the
    // result is then empty and not a lone blank.
    return meaning.what.empty() ? std::string() : meaning.what + " " + meaning.value;
}

std::string SetupWordsJson(const SetupRecord& s)
{
    const SetupRecord defaults = FactoryDefaults();
    // time_calibration is the decoded constant, while serial_port is the register as stored. Both
    // go in as bare numbers, the unit names as quoted strings.
    std::string out = "{\"calibration_value\":" + std::to_string(CalibrationValue(s)) +
                      ",\"distance_unit\":" + Quoted(DistanceText(s)) + ",\"speed_unit\":" + Quoted(SpeedText(s)) +
                      ",\"time_calibration\":" + std::to_string(TimeConstantFromStored(At(s, reg::kTimeCalibration))) +
                      ",\"serial_port\":" + std::to_string(At(s, reg::kSerialPort)) +
                      ",\"serial_port_default\":" + (SerialPortAtDefault(s, defaults) ? "true" : "false") +
                      ",\"basic_setups_as_required\":" + (BasicSetupsAtDefault(s, defaults) ? "true" : "false") +
                      ",\"fuel_points\":[";
    for (int k = 0; k < 5; ++k) {
        // The comma goes before an element, except the first, so none trails. The std::string is
        // needed because two character literals cannot be joined with +.
        out += (k == 0 ? "{" : ",{") + std::string("\"volume\":") + std::to_string(FuelVolume(s, k)) +
               ",\"reading\":" + std::to_string(FuelReading(s, k)) + "}";
    }
    out += "],\"failed_checks\":[";
    const std::vector<std::string> failed = FailedChecks(s);
    for (std::size_t k = 0; k < failed.size(); ++k) out += (k == 0 ? "" : ",") + Quoted(failed[k]);
    return out + "]}";
}

}  // namespace diag
