// A setup in words: the texts of each part, a register's value in words,
// and the JSON object that history --json carries.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "setup_words.h"

namespace diag {
namespace {

// A valid setup that differs from the defaults in calibration, units, clock and one fuel step. The
// tests below share it, so a change here alters the expected texts and the JSON numbers.
SetupRecord FleetSetup()
{
    SetupRecord s = FactoryDefaults();
    SetCalibrationFromText(s, "12345");
    // The distance unit is in the low half and the speed unit in the high half, which makes 17.
    s[reg::kUnits] = 1 + 16 * 1;  // Miles, MPH
    // Stored in encoded form: -5 becomes 132, the number that the time calibration text quotes.
    s[reg::kTimeCalibration] = TimeConstantToStored(-5);
    // This is register 24, which holds the step from point 1 to point 2. The later steps stay at
    // 64, 64 and 63, so point 5 moves to 100 + 64 + 64 + 63 = 291.
    s[reg::kFuelFirst + 2] = 100;  // point 2 at volume 100
    return s;
}

// Looks a text up by its label, so the order of the parts does not matter. A missing label returns
// a marker naming it, which then shows in the failed comparison.
std::string WordOf(const std::vector<SetupWord>& words, const std::string& label)
{
    for (const SetupWord& w : words) {
        if (w.label == label) return w.text;
    }
    return "<no " + label + ">";
}

TEST(SetupWords, EachPartInWords)
{
    const std::vector<SetupWord> words = SetupInWords(FleetSetup());
    // Seven single parts and five fuel points; the checks are one of the seven.
    ASSERT_EQ(words.size(), 12U);
    EXPECT_EQ(WordOf(words, "Calibration value"), "12345");
    EXPECT_EQ(WordOf(words, "Unit for distance"), "Miles");
    EXPECT_EQ(WordOf(words, "Unit for speed"), "MPH");
    EXPECT_EQ(WordOf(words, "Time calibration"), "-5 s/24 h (register E11 holds 132)");
    EXPECT_EQ(WordOf(words, "Serial port"), "70 (the default)");
    EXPECT_EQ(WordOf(words, "Basic setups"), "as required");
    EXPECT_EQ(WordOf(words, "Fuel point 1"), "volume 0, reading 0 (0.00 V)");
    // Each step of the reading stands for 0.05 V: 64 gives 3.20 V and 255 gives 12.75 V.
    EXPECT_EQ(WordOf(words, "Fuel point 2"), "volume 100, reading 64 (3.20 V)");
    EXPECT_EQ(WordOf(words, "Fuel point 5"), "volume 291, reading 255 (12.75 V)");
    EXPECT_NE(WordOf(words, "Checks"), "all passed");  // a fleet's units fail the program's checks
    EXPECT_EQ(WordOf(SetupInWords(FactoryDefaults()), "Checks"), "all passed");

    SetupRecord odd = FactoryDefaults();
    // The low half is 15, which matches no distance unit; the text then gives the code instead of
    // a unit name.
    odd[reg::kUnits] = 15;
    odd[7] = 0;
    odd[reg::kSerialPort] = 71;
    const std::vector<SetupWord> oddWords = SetupInWords(odd);
    EXPECT_EQ(WordOf(oddWords, "Unit for distance"), "no valid unit (code 15)");
    EXPECT_EQ(WordOf(oddWords, "Basic setups"), "NOT as required");
    EXPECT_EQ(WordOf(oddWords, "Serial port"), "71 (not the default 70)");
}

TEST(SetupWords, ARegistersValueInWords)
{
    const SetupRecord s = FleetSetup();
    const std::pair<int, const char*> cases[] = {
        {0, "calibration value 12345"},
        {6, "calibration value 12345"},
        {7, ""},
        {10, "serial port 70 (the default)"},
        {11, "time calibration -5 s/24 h (register E11 holds 132)"},
        {12, "units Miles, MPH"},
        {16, ""},
        {24, "fuel point 2 volume 100"},
        {25, "fuel point 2 reading 64 (3.20 V)"},
        {30, "fuel point 5 volume 291"},
        {31, "fuel point 5 reading 255 (12.75 V)"},
    };
    // Registers 0 and 6 both give the whole calibration value, since one byte of it means little
    // alone. Register 30 gives the running total 291, not its stored 63. Uninterpreted registers
    // give an empty text.
    for (const auto& [n, words] : cases) EXPECT_EQ(RegisterInWords(s, n), words) << n;
}

TEST(SetupWords, JsonObject)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(SetupWordsJson(FleetSetup())));
    // Text that fails to parse gives a null document, so the test stops here and prints the JSON
    // itself.
    ASSERT_TRUE(doc.isObject()) << SetupWordsJson(FleetSetup());
    const QJsonObject o = doc.object();
    EXPECT_EQ(o["calibration_value"].toInteger(), 12345);
    EXPECT_EQ(o["distance_unit"].toString(), "Miles");
    EXPECT_EQ(o["speed_unit"].toString(), "MPH");
    EXPECT_EQ(o["time_calibration"].toInteger(), -5);
    EXPECT_EQ(o["serial_port"].toInteger(), 70);
    EXPECT_TRUE(o["serial_port_default"].toBool());
    EXPECT_TRUE(o["basic_setups_as_required"].toBool());
    const QJsonArray points = o["fuel_points"].toArray();
    // Must hold before the elements are read. The array counts from 0, so points[1] is fuel point
    // 2.
    ASSERT_EQ(points.size(), 5);
    EXPECT_EQ(points[1].toObject()["volume"].toInteger(), 100);
    EXPECT_EQ(points[1].toObject()["reading"].toInteger(), 64);
    EXPECT_EQ(points[4].toObject()["volume"].toInteger(), 291);
    EXPECT_FALSE(o["failed_checks"].toArray().isEmpty());
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(SetupWordsJson(FactoryDefaults())))
                    .object()["failed_checks"]
                    .toArray()
                    .isEmpty());
}

}  // namespace
}  // namespace diag
