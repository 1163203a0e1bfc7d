/*
 * Turns the raw numbers of a setup into values a user can read and back again, and judges whether
 * those numbers make sense. The functions share no state: the setters and the "next unit"
 * functions produce raw register values, while the label, check and limit functions derive their
 * answer afresh from the record they are given. CalibrationValue feeds both its label and the
 * speed limit, and the unit codes feed the names, the labels and the choice between MPH and km/h.
 */
#include "setup_record.h"

#include "translatable.h"

#include <cmath>

#include "text_helpers.h"

namespace diag {

// The position in the list is the register address, so a value inserted or dropped would shift all
// that follow. The first pair gives 3 * 256 + 232 = 1000, and with a last digit of 0 the
// calibration value is 10000. In the fuel line the added volumes 0, 64, 64, 64, 63 sum to 0, 64,
// 128, 192, 255, equal to the sensor readings beside them.
SetupRecord FactoryDefaults()
{
    return {3, 232, 3, 232, 3, 232, 0,                 // calibration constant 10000
            129, 129, 129,                             // 1:st basic setup
            70,                                        // serial port
            0,                                         // time calibration
            0,                                         // metres and km/h
            0, 100, 5,                                 // 2:nd basic setup
            1, 144, 0, 0, 0, 0,                        // not interpreted
            0, 0, 64, 64, 64, 128, 64, 192, 63, 255};  // straight fuel line
}

std::int64_t CalibrationValue(const SetupRecord& s)
{
    return (std::int64_t{s[reg::kCalHigh1]} * 256 + s[reg::kCalLow1]) * 10 +
           s[reg::kCalLastDigit] / 16;
}

namespace {

// Byte length of the last UTF-8 character of a non-empty text.
std::size_t LastCharacterLength(std::string_view text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so stepping back over them finds the lead
    // byte. The test on start keeps malformed text made only of such bytes from running off the
    // front.
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0U) == 0x80U) --start;
    return text.size() - start;
}

}  // namespace

void SetCalibrationFromText(SetupRecord& s, std::string_view text)
{
    if (text.empty()) throw ConversionError(text);
    const std::size_t lastLength = LastCharacterLength(text);
    const std::int32_t digit = StrToInt(text.substr(text.size() - lastLength));
    // Multiplying by 17 puts the digit in both halves of the byte: 5 becomes 85, which is 5 * 16 +
    // 5. CalibrationValue reads the upper half, and CalibrationConsistent compares the two.
    s[reg::kCalLastDigit] = static_cast<std::int32_t>(std::int64_t{digit} * 17);
    const std::int32_t main = StrToInt(text.substr(0, text.size() - lastLength));
    // For "12345" the main part is 1234, giving high 4 and low 210. All three copies are written
    // alike, as CalibrationConsistent demands.
    const std::int32_t high = main / 256;
    const std::int32_t low = main - 256 * high;
    s[reg::kCalHigh1] = s[reg::kCalHigh2] = s[reg::kCalHigh3] = high;
    s[reg::kCalLow1] = s[reg::kCalLow2] = s[reg::kCalLow3] = low;
}

std::int32_t TimeConstantFromStored(std::int32_t stored)
{
    // Stored values from 128 up stand for negative corrections, counting down from -1: 128 gives
    // -1 and 254 gives -127.
    return stored <= 127 ? stored : static_cast<std::int32_t>(127 - std::int64_t{stored});
}

std::int32_t TimeConstantToStored(std::int32_t value)
{
    // The 64-bit subtraction keeps a very large negative value from overflowing before the cast.
    return value >= 0 ? value : static_cast<std::int32_t>(127 - std::int64_t{value});
}

bool TimeConstantInRange(std::int64_t value)
{
    return value >= kTimeConstantMin && value <= kTimeConstantMax;
}

// For register value 37 the distance code is 5 and the speed code 2. A negative value is passed on
// unchanged, so that UnitCodeValid rejects it.
int DistanceUnitCode(std::int32_t r12)
{
    // "Reduced by 16 until below 16": a negative value is already below.
    return r12 >= 16 ? r12 % 16 : r12;
}

int SpeedUnitCode(std::int32_t r12) { return r12 / 16; }

bool UnitCodeValid(int code) { return code >= 0 && code <= 5; }

std::int32_t WithNextDistanceUnit(std::int32_t r12)
{
    const std::int64_t speed = r12 / 16;
    const std::int64_t distance = r12 - 16 * speed;
    // Code 5 wraps to 0 without carrying into the speed half: 37 becomes 32, still speed 2.
    const std::int64_t next = distance == 5 ? 0 : distance + 1;
    return static_cast<std::int32_t>(next + 16 * speed);
}

std::int32_t WithNextSpeedUnit(std::int32_t r12)
{
    const std::int64_t speed = r12 / 16;
    const std::int64_t next = speed == 5 ? 0 : speed + 1;
    // Only the difference in speed codes is added, which leaves the distance half alone: 82 (speed
    // 5, distance 2) becomes 2.
    return static_cast<std::int32_t>(r12 + 16 * (next - speed));
}

std::string DistanceUnitName(int code)
{
    // The index is the unit code, so the order is fixed by what register 12 holds. The macro only
    // marks the texts for translation; the English text is returned.
    static constexpr const char* kNames[] = {
        QT_TRANSLATE_NOOP("Units", "Meter"), QT_TRANSLATE_NOOP("Units", "Miles"),
        QT_TRANSLATE_NOOP("Units", "Miles/Yards"), QT_TRANSLATE_NOOP("Units", "Feet"),
        QT_TRANSLATE_NOOP("Units", "Nautical miles"), QT_TRANSLATE_NOOP("Units", "Miles/Feet")};
    return UnitCodeValid(code) ? kNames[code] : "";
}

std::string SpeedUnitName(int code)
{
    static constexpr const char* kNames[] = {
        QT_TRANSLATE_NOOP("Units", "km/h"), QT_TRANSLATE_NOOP("Units", "MPH"),
        QT_TRANSLATE_NOOP("Units", "m/min"), QT_TRANSLATE_NOOP("Units", "Feet/min"),
        QT_TRANSLATE_NOOP("Units", "Knots"), QT_TRANSLATE_NOOP("Units", "m/sec")};
    return UnitCodeValid(code) ? kNames[code] : "";
}

std::string DistanceUnitLabel(int code)
{
    if (!UnitCodeValid(code)) return "  No valid unit for distance!!  ";
    return "Unit for distance:  " + DistanceUnitName(code);
}

std::string SpeedUnitLabel(int code)
{
    if (!UnitCodeValid(code)) return "  No valid unit for speed!!  ";
    return "Unit for speed:  " + SpeedUnitName(code);
}

std::string CalibrationValueLabel(const SetupRecord& s)
{
    return "Calibration value:   " + std::to_string(CalibrationValue(s));
}

std::string TimeCalibrationLabel(const SetupRecord& s)
{
    return "Time calibration constant:   " + std::to_string(s[reg::kTimeCalibration]) +
           " (s/24 hrs)";
}

namespace {

bool SameAsDefault(const SetupRecord& m, const SetupRecord& defaults, RegisterRange range)
{
    for (int r = range.first; r <= range.last; ++r) {
        if (m[r] != defaults[r]) return false;
    }
    return true;
}

}  // namespace

bool BasicSetupsAtDefault(const SetupRecord& m, const SetupRecord& defaults)
{
    // The last register of the second group belongs to it but is
    // deliberately not compared.
    const RegisterRange compared2{reg::kBasicSetup2Range.first, reg::kBasicSetup2Range.last - 1};
    return SameAsDefault(m, defaults, reg::kBasicSetup1Range) && SameAsDefault(m, defaults, compared2);
}

bool CalibrationConsistent(const SetupRecord& m)
{
    const std::int32_t r6 = m[reg::kCalLastDigit];
    // The last condition compares the lower half of R6 with its upper half: 85 passes with 5 and
    // 5, while 84 fails with 4 and 5.
    return m[0] == m[2] && m[2] == m[4] && m[1] == m[3] && m[3] == m[5] &&
           r6 - 16 * (r6 / 16) == r6 / 16;
}

// The sensor readings in the odd registers 23 to 31 must strictly rise or strictly fall; two equal
// neighbours clear both flags. The volumes added after the first point must not be zero, but
// register 22 is exempt, and the factory defaults do hold 0 there.
bool FuelCalibrationValid(const SetupRecord& m)
{
    bool increasing = true;
    bool decreasing = true;
    for (int r = 25; r <= 31; r += 2) {
        if (m[r] <= m[r - 2]) increasing = false;
        if (m[r] >= m[r - 2]) decreasing = false;
    }
    for (int r = 24; r <= 30; r += 2) {
        if (m[r] == 0) return false;
    }
    return increasing || decreasing;
}

bool SerialPortAtDefault(const SetupRecord& m, const SetupRecord& defaults)
{
    return SameAsDefault(m, defaults, reg::kSerialPortRange);
}

bool TimeCalibrationAtDefault(const SetupRecord& m, const SetupRecord& defaults)
{
    return SameAsDefault(m, defaults, reg::kTimeCalibrationRange);
}

bool UnitsAtDefault(const SetupRecord& m, const SetupRecord& defaults)
{
    return SameAsDefault(m, defaults, reg::kUnitsRange);
}

SpeedLimit SpeedLimitOf(const SetupRecord& m)
{
    SpeedLimit limit;
    const std::int64_t n = CalibrationValue(m);
    limit.inMph = SpeedUnitCode(m[reg::kUnits]) == 1;
    limit.installationInvalid = n > 100000;
    // Leaving here keeps figure at 0 and ensures that the division below has a divisor above
    // 100000.
    if (!limit.installationInvalid) return limit;
    // The limit falls as the calibration value grows: 150000 gives 160 km/h, or 100 MPH after
    // dividing by 1.6.
    double figure = 240.0 / static_cast<double>(n) * 100000;
    if (limit.inMph) figure = figure / 1.6;
    // Default rounding mode: halves go to the even neighbour.
    limit.figure = static_cast<std::int64_t>(std::nearbyint(figure));
    return limit;
}

std::string InvalidInstallationMessage(const SetupRecord& m)
{
    const SpeedLimit limit = SpeedLimitOf(m);
    if (!limit.installationInvalid) return {};
    return "Tripmeter installation is invalid. Unit will not work properly at speeds over " +
           std::to_string(limit.figure) + (limit.inMph ? " MPH" : " km/h");
}

}  // namespace diag
