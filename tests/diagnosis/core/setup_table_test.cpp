/*
 * Builds setup tables from three sources (the setup in memory, the instrument's setup if it was
 * read, and the factory defaults) and checks what the user gets to see of them. MakeSetupTable
 * fills in rows, differences and failed checks. The summary, CSV, tab-separated text and row tips
 * are then made from that table without going back to the records. Most expectations are exact
 * strings, so a change of wording, column order or line end in the output has to be repeated here.
 * The last two tests cover choosing a CSV file name and writing the file.
 */
#include "setup_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core_test_support.h"
#include "file_io.h"
#include "setup_registers.h"

namespace diag {
namespace {

using testing_support::With;

// Collects the addresses whose differs flag is set, without comparing values itself. Comparing the
// whole set also catches a row flagged by mistake, which testing single rows would miss.
std::set<int> DifferingRows(const SetupTable& t)
{
    std::set<int> rows;
    for (const SetupTableRow& row : t.rows) {
        if (row.differs) rows.insert(row.address);
    }
    return rows;
}

// Rows that pass are left out, so comparing the whole map also proves that no other register
// fails. The texts keep their order within a row, so that order counts in a comparison.
std::map<int, std::vector<std::string>> FailedRows(const SetupTable& t)
{
    std::map<int, std::vector<std::string>> rows;
    for (const SetupTableRow& row : t.rows) {
        if (!row.failedChecks.empty()) rows[row.address] = row.failedChecks;
    }
    return rows;
}

TEST(RegisterTableTest, NamesEveryRegisterAndRefusesOthers)
{
    EXPECT_EQ(DescribeRegister(0).group, "Calibration constant for distance");
    EXPECT_EQ(DescribeRegister(10).group, "Properties for serial port");
    EXPECT_EQ(DescribeRegister(12).group, "Units for distance and speed");
    EXPECT_EQ(DescribeRegister(15).group, "2:nd basic setup");
    // An empty group is a valid answer for a known register; the meaning is what must not be
    // empty, as the loop below requires for register 16 too.
    EXPECT_EQ(DescribeRegister(16).group, "");
    EXPECT_EQ(DescribeRegister(31).meaning, "Sensor reading at the fifth point");
    for (int a = 0; a < kRegisterCount; ++a) EXPECT_FALSE(DescribeRegister(a).meaning.empty()) << a;
    // The two addresses just outside 0 to 31 must throw, not return an empty description that
    // could pass for an ungrouped register.
    EXPECT_THROW(DescribeRegister(-1), std::out_of_range);
    EXPECT_THROW(DescribeRegister(32), std::out_of_range);
}

TEST(SetupTableTest, FactoryDefaultsBeforeAnyReading)
{
    const SetupRecord d = FactoryDefaults();
    // The arguments are memory, instrument and defaults, in that order. std::nullopt stands for an
    // instrument not read, which is not the same as one holding zeros.
    const SetupTable t = MakeSetupTable(d, std::nullopt, d);
    ASSERT_EQ(t.rows.size(), 32U);
    EXPECT_FALSE(t.instrumentKnown);
    EXPECT_EQ(t.differing, 0);
    // The differing count is 0 here as well, so the summary has to look at instrumentKnown first;
    // otherwise it would claim that 0 registers differ.
    EXPECT_EQ(SetupTableSummary(t), "The instrument has not been read yet");
    for (const SetupTableRow& row : t.rows) {
        SCOPED_TRACE(row.address);
        EXPECT_EQ(row.memory, d[static_cast<std::size_t>(row.address)]);
        EXPECT_EQ(row.factory, row.memory);
        // With no reading the cell is absent and its text empty, and a missing value does not
        // count as a difference.
        EXPECT_FALSE(row.instrument.has_value());
        EXPECT_EQ(row.instrumentValue, "");
        EXPECT_FALSE(row.differs);
        EXPECT_FALSE(row.differsFromDefault);
        EXPECT_TRUE(row.failedChecks.empty());
        EXPECT_EQ(row.memoryValue, row.defaultValue);
    }
    // The combined values sit on the first row of their group only.
    const std::map<int, std::string> combined = {
        {0, "10000"},
        {11, "0 s/24 hrs"},
        {12, "Meter, km/h"},
        {22, "Point 1: volume 0 at reading 0"},
        {24, "Point 2: volume 64 at reading 64"},
        {26, "Point 3: volume 128 at reading 128"},
        {28, "Point 4: volume 192 at reading 192"},
        {30, "Point 5: volume 255 at reading 255"},
    };
    // Rows missing from the map must show an empty text. Fuel volumes are running totals of the
    // stored steps: 0, then 64, 64, 64 and 63 give 64, 128, 192 and 255, each shown with the
    // reading from the next register.
    for (const SetupTableRow& row : t.rows) {
        const auto it = combined.find(row.address);
        EXPECT_EQ(row.memoryValue, it == combined.end() ? "" : it->second) << row.address;
    }
}

TEST(SetupTableTest, AfterAnEditTheEditedRowsDifferFromTheInstrument)
{
    const SetupRecord d = FactoryDefaults();
    // Calibration 12345 and Miles/Feet with MPH typed in; the instrument
    // still holds the defaults.
    const SetupRecord memory = With({{0, 4}, {1, 210}, {2, 4}, {3, 210}, {4, 4}, {5, 210}, {6, 85}, {12, 21}});
    const SetupTable t = MakeSetupTable(memory, d, d);
    EXPECT_TRUE(t.instrumentKnown);
    // The constant is stored as its leading digits in two bytes, three times over, plus the last
    // digit. 12345 gives 1234 = 4 x 256 + 210, while the default 10000 gives 1000 = 3 x 256 + 232,
    // so both bytes of each copy differ. Registers 6 and 12 make it eight rows.
    EXPECT_EQ(DifferingRows(t), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 12}));
    EXPECT_EQ(t.differing, 8);
    EXPECT_EQ(SetupTableSummary(t), "8 registers differ from the instrument");
    EXPECT_EQ(t.rows[0].memoryValue, "12345");
    EXPECT_EQ(t.rows[0].instrumentValue, "10000");
    EXPECT_EQ(t.rows[0].defaultValue, "10000");
    // 21 is 5 + 16 x 1: the low half 5 reads as Miles/Feet, the high half 1 as MPH.
    EXPECT_EQ(t.rows[12].memoryValue, "Miles/Feet, MPH");
    EXPECT_EQ(t.rows[12].instrumentValue, "Meter, km/h");
    // The last digit 5 is stored in both halves of the byte: 5 x 17 = 85.
    EXPECT_EQ(t.rows[6].memory, 85);
    EXPECT_EQ(t.rows[6].instrument, 0);
    EXPECT_TRUE(t.rows[12].differsFromDefault);
    EXPECT_FALSE(t.rows[13].differsFromDefault);
    // Units away from the default fail their check; the calibration is
    // consistent, so its rows fail none.
    EXPECT_EQ(FailedRows(t), (std::map<int, std::vector<std::string>>{{12, {"Units not default"}}}));
}

TEST(SetupTableTest, InstrumentValuesOfTheirOwn)
{
    // The instrument's setup shows in its column, with its own combined values.
    const SetupRecord d = FactoryDefaults();
    const SetupRecord trip = With({{11, 128}, {24, 10}, {25, 20}});
    const SetupTable t = MakeSetupTable(d, trip, d);
    // Differences are found on the stored register values. Register 26 is the same on both sides
    // and stays out, although its combined text changes below.
    EXPECT_EQ(DifferingRows(t), (std::set<int>{11, 24, 25}));
    // A negative clock correction has its own encoding: a stored 128 reads as -1, not as 128
    // seconds.
    EXPECT_EQ(t.rows[11].instrumentValue, "-1 s/24 hrs");
    EXPECT_EQ(t.rows[24].instrumentValue, "Point 2: volume 10 at reading 20");
    // The lower step at point 2 carries on into later points: 0 + 10 + 64 = 74, where the defaults
    // give 128. A combined value therefore depends on registers before its own row.
    EXPECT_EQ(t.rows[26].instrumentValue, "Point 3: volume 74 at reading 128");
    EXPECT_EQ(SetupTableSummary(t), "3 registers differ from the instrument");
}

// One setup and the complete set of failures expected from it. An empty map means that the setup
// must pass every check.
struct FailureCase {
    const char* what;
    SetupRecord memory;
    std::map<int, std::vector<std::string>> failed;
};

TEST(SetupTableTest, RowsNameTheChecksTheyFail)
{
    // Registers 7, 8, 9 and 14 come under this text below. Register 15 is exempt, so a 6 in place
    // of its default 5 fails nothing.
    const std::string basic = "Basic setup not default";
    // High bytes are compared with high bytes and low bytes with low bytes. One odd copy marks its
    // whole trio, since the check can't tell which copy is right, but leaves the other trio alone.
    // The digit register is judged by itself: 5 has a 5 in one half and a 0 in the other, where 85
    // would agree.
    const std::string copies = "Calibration copies differ";
    // Readings may rise or fall, but neighbours must not be equal, and one such pair marks all
    // five reading rows. A zero volume step marks just its own row.
    const std::string fuel = "Fuel calibration not valid";
    // 150000 is 15000 = 58 x 256 + 152 with last digit 0, so the copies agree and only the speed
    // limit and the units fail. In the all-zero setup the calibration copies agree too, and
    // registers 11, 12 and 13 pass because their default is 0. Register 22 also passes, as the
    // first volume may be zero, unlike the later steps.
    const FailureCase cases[] = {
        {"register 8 read as 1", With({{8, 1}}), {{8, {basic}}}},
        {"register 15 is not compared", With({{15, 6}}), {}},
        {"third high byte differs", With({{4, 4}}), {{0, {copies}}, {2, {copies}}, {4, {copies}}}},
        {"second low byte differs", With({{3, 231}}), {{1, {copies}}, {3, {copies}}, {5, {copies}}}},
        {"digit in one half only", With({{6, 5}}), {{6, {copies}}}},
        {"equal neighbouring readings",
         With({{25, 64}, {27, 64}}),
         {{23, {fuel}}, {25, {fuel}}, {27, {fuel}}, {29, {fuel}}, {31, {fuel}}}},
        {"readings decreasing", With({{23, 255}, {25, 192}, {27, 128}, {29, 64}, {31, 0}}), {}},
        {"a zero step", With({{26, 0}}), {{26, {fuel}}}},
        {"serial port 71", With({{10, 71}}), {{10, {"Serial port not default"}}}},
        {"time constant -1", With({{11, 128}}), {{11, {"Time calibration not default"}}}},
        {"150000 in MPH",
         With({{0, 58}, {1, 152}, {2, 58}, {3, 152}, {4, 58}, {5, 152}, {12, 16}}),
         {{0, {"Installation invalid over 100 MPH"}}, {12, {"Units not default"}}}},
        {"all zeros",
         SetupRecord{},
         {{7, {basic}}, {8, {basic}}, {9, {basic}}, {10, {"Serial port not default"}}, {14, {basic}}, {23, {fuel}}, {24, {fuel}}, {25, {fuel}}, {26, {fuel}}, {27, {fuel}}, {28, {fuel}}, {29, {fuel}}, {30, {fuel}}, {31, {fuel}}}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // No instrument is passed, so the failures come from the memory record alone.
        EXPECT_EQ(FailedRows(MakeSetupTable(c.memory, std::nullopt, FactoryDefaults())), c.failed);
    }
}

TEST(SetupTableTest, ValuesOutsideAByteAreShownAsTheyAre)
{
    // 700000 typed in: a high byte of 273, carried unchanged.
    SetupRecord memory = FactoryDefaults();
    // The leading digits 70000 are 273 x 256 + 112. The high byte no longer fits in a byte, yet
    // the record holds it as typed, without cutting it to 17.
    SetCalibrationFromText(memory, "700000");
    const SetupTable t = MakeSetupTable(memory, FactoryDefaults(), FactoryDefaults());
    EXPECT_EQ(t.rows[0].memory, 273);
    EXPECT_EQ(t.rows[0].memoryValue, "700000");
    // Cells follow the header order, so index 3 is the Memory column, after Register, Group and
    // Meaning.
    EXPECT_EQ(SetupTableCells(t.rows[0])[3], "273");
    // The limit is worded in km/h because the units are still at their default; the MPH case in
    // the failure table gets its text in MPH.
    EXPECT_EQ(FailedChecksText(t.rows[0]), "Installation invalid over 34 km/h");
}

TEST(SetupTableTest, CsvBytes)
{
    const SetupRecord d = FactoryDefaults();
    // Memory edited to Miles and km/h, instrument at the factory defaults.
    const SetupTable t = MakeSetupTable(With({{12, 1}}), d, d);
    // Lines end in CR LF, and a field is quoted only where its content needs it, as with the comma
    // in "Miles, km/h". A differing row carries * in the Differs column; other rows leave it
    // empty. The summary follows as a last line with a single field.
    const std::string expected =
        "Register,Group,Meaning,Memory,Instrument,Default,Differs,Memory value,Instrument value,"
        "Default value,Failed checks\r\n"
        "0,Calibration constant for distance,High byte of the main part (first copy),3,3,3,,10000,"
        "10000,10000,\r\n"
        "1,Calibration constant for distance,Low byte of the main part (first copy),232,232,232,,,,,"
        "\r\n"
        "2,Calibration constant for distance,High byte (second copy),3,3,3,,,,,\r\n"
        "3,Calibration constant for distance,Low byte (second copy),232,232,232,,,,,\r\n"
        "4,Calibration constant for distance,High byte (third copy),3,3,3,,,,,\r\n"
        "5,Calibration constant for distance,Low byte (third copy),232,232,232,,,,,\r\n"
        "6,Calibration constant for distance,\"Last decimal digit, in both halves of the byte (digit "
        "x 17)\",0,0,0,,,,,\r\n"
        "7,1:st basic setup,Not interpreted; must hold its default,129,129,129,,,,,\r\n"
        "8,1:st basic setup,Not interpreted; must hold its default,129,129,129,,,,,\r\n"
        "9,1:st basic setup,Not interpreted; must hold its default,129,129,129,,,,,\r\n"
        "10,Properties for serial port,The instrument's serial-port properties (not decoded),70,70,"
        "70,,,,,\r\n"
        "11,Calibration constant for time,\"Clock correction in seconds per 24 hours (signed, "
        "encoded)\",0,0,0,,0 s/24 hrs,0 s/24 hrs,0 s/24 hrs,\r\n"
        "12,Units for distance and speed,Low half: distance unit; div 16: speed unit,1,0,0,*,"
        "\"Miles, km/h\",\"Meter, km/h\",\"Meter, km/h\",Units not default\r\n"
        "13,2:nd basic setup,Not interpreted; must hold its default,0,0,0,,,,,\r\n"
        "14,2:nd basic setup,Not interpreted; must hold its default,100,100,100,,,,,\r\n"
        "15,2:nd basic setup,Not interpreted; not compared with its default,5,5,5,,,,,\r\n"
        "16,,Not interpreted; sent only with the whole setup,1,1,1,,,,,\r\n"
        "17,,Not interpreted; sent only with the whole setup,144,144,144,,,,,\r\n"
        "18,,Not interpreted; sent only with the whole setup,0,0,0,,,,,\r\n"
        "19,,Not interpreted; sent only with the whole setup,0,0,0,,,,,\r\n"
        "20,,Not interpreted; sent only with the whole setup,0,0,0,,,,,\r\n"
        "21,,Not interpreted; sent only with the whole setup,0,0,0,,,,,\r\n"
        "22,Fuel calibration,Volume at the first calibration point,0,0,0,,Point 1: volume 0 at "
        "reading 0,Point 1: volume 0 at reading 0,Point 1: volume 0 at reading 0,\r\n"
        "23,Fuel calibration,Fuel-sensor reading at the first point,0,0,0,,,,,\r\n"
        "24,Fuel calibration,Volume added up to the second point,64,64,64,,Point 2: volume 64 at "
        "reading 64,Point 2: volume 64 at reading 64,Point 2: volume 64 at reading 64,\r\n"
        "25,Fuel calibration,Sensor reading at the second point,64,64,64,,,,,\r\n"
        "26,Fuel calibration,Volume added up to the third point,64,64,64,,Point 3: volume 128 at "
        "reading 128,Point 3: volume 128 at reading 128,Point 3: volume 128 at reading 128,\r\n"
        "27,Fuel calibration,Sensor reading at the third point,128,128,128,,,,,\r\n"
        "28,Fuel calibration,Volume added up to the fourth point,64,64,64,,Point 4: volume 192 at "
        "reading 192,Point 4: volume 192 at reading 192,Point 4: volume 192 at reading 192,\r\n"
        "29,Fuel calibration,Sensor reading at the fourth point,192,192,192,,,,,\r\n"
        "30,Fuel calibration,Volume added up to the fifth point,63,63,63,,Point 5: volume 255 at "
        "reading 255,Point 5: volume 255 at reading 255,Point 5: volume 255 at reading 255,\r\n"
        "31,Fuel calibration,Sensor reading at the fifth point,255,255,255,,,,,\r\n"
        "1 register differs from the instrument\r\n";
    // One comparison of the entire text, so column order, empty trailing fields and line ends are
    // all fixed by it.
    EXPECT_EQ(SetupTableCsv(t), expected);
}

TEST(SetupTableTest, CsvQuotesWhatWouldSplitAField)
{
    // Built by hand, because the real register texts contain neither quotes nor line breaks. The
    // fields left unset give 0 for memory and default, an empty instrument cell and the summary
    // for an unread instrument.
    SetupTable t;
    SetupTableRow row;
    row.address = 5;
    row.group = "say \"hi\"";
    row.meaning = "two\r\nlines";
    t.rows.push_back(row);
    const std::string csv = SetupTableCsv(t);
    // Skips the header up to and including its CR LF; the 2 is the length of that line end.
    const std::string line = csv.substr(csv.find("\r\n") + 2);
    // Inner quotes are doubled, and the line break inside the meaning stays as it is because the
    // field is quoted.
    EXPECT_EQ(line, "5,\"say \"\"hi\"\"\",\"two\r\nlines\",0,,0,,,,,\r\nThe instrument has not been read yet\r\n");
}

TEST(SetupTableTest, TabSeparatedTextForTheClipboard)
{
    const SetupRecord d = FactoryDefaults();
    SetupTable t = MakeSetupTable(d, std::nullopt, d);
    // Puts both characters that would break the layout, a tab and a line feed, into one row; this
    // format has no quoting to protect them.
    t.rows[16].meaning = "tab\there\nand a line";
    const std::string text = SetupTableTabSeparated(t);
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Splits at each line feed and moves from just past it. Text after the last line feed would
    // not be collected, which is why from is compared with the text's size afterwards.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    EXPECT_EQ(from, text.size()) << "the text ends with a line end";
    // One header, 32 registers and the summary. A line feed left in the changed meaning would make
    // it 35.
    ASSERT_EQ(lines.size(), 34U);
    EXPECT_EQ(lines[0],
              "Register\tGroup\tMeaning\tMemory\tInstrument\tDefault\tDiffers\tMemory value\t"
              "Instrument value\tDefault value\tFailed checks");
    // No quoting: a comma stays as it is; the instrument column is empty.
    EXPECT_EQ(lines[13],
              "12\tUnits for distance and speed\tLow half: distance unit; div 16: speed unit\t0\t\t0\t\t"
              "Meter, km/h\t\tMeter, km/h\t");
    // The tab and the line feed have each become one space, so the row keeps its 11 columns.
    // Register 16 is at index 17 because the header comes first.
    EXPECT_EQ(lines[17], "16\t\ttab here and a line\t1\t\t1\t\t\t\t\t");
    // The summary is the last line.
    EXPECT_EQ(lines[33], "The instrument has not been read yet");
}

TEST(SetupTableTest, SummaryCountsInSingularAndPlural)
{
    const SetupRecord d = FactoryDefaults();
    const struct {
        SetupRecord instrument;
        const char* summary;
    } cases[] = {
        {d, "0 registers differ from the instrument"},
        {With({{12, 1}}), "1 register differs from the instrument"},
        {With({{12, 1}, {10, 71}}), "2 registers differ from the instrument"},
    };
    // Memory stays at the defaults and the instrument varies, so the count follows the
    // instrument's changes alone. Zero takes the plural.
    for (const auto& c : cases) EXPECT_EQ(SetupTableSummary(MakeSetupTable(d, c.instrument, d)), c.summary);
}

TEST(SetupTableTest, SelectedRowsAsTabSeparatedText)
{
    const SetupRecord d = FactoryDefaults();
    const SetupTable t = MakeSetupTable(With({{12, 1}}), d, d);
    // In register order whatever order they were chosen in, with the
    // header line and without the summary.
    EXPECT_EQ(SetupTableTabSeparatedRows(t, {12, 10}),
              "Register\tGroup\tMeaning\tMemory\tInstrument\tDefault\tDiffers\tMemory value\t"
              "Instrument value\tDefault value\tFailed checks\n"
              "10\tProperties for serial port\tThe instrument's serial-port properties (not decoded)\t"
              "70\t70\t70\t\t\t\t\t\n"
              "12\tUnits for distance and speed\tLow half: distance unit; div 16: speed unit\t1\t0\t0\t*\t"
              "Miles, km/h\tMeter, km/h\tMeter, km/h\tUnits not default\n");
    // An empty selection still gives the header line. The + 1 keeps its line feed in the expected
    // text.
    EXPECT_EQ(SetupTableTabSeparatedRows(t, {}),
              SetupTableTabSeparated(t).substr(0, SetupTableTabSeparated(t).find('\n') + 1));
}

TEST(SetupTableTest, RowTipsGiveTheMeaningInFull)
{
    const SetupRecord d = FactoryDefaults();
    const SetupTable t = MakeSetupTable(d, d, d);
    EXPECT_EQ(SetupTableRowTip(t.rows[12]),
              "Register 12, Units for distance and speed: Low half: distance unit; div 16: speed unit");
    // Without a group the comma and group name drop out, so no stray separator is left before the
    // colon.
    EXPECT_EQ(SetupTableRowTip(t.rows[16]), "Register 16: Not interpreted; sent only with the whole setup");
}

TEST(SetupTableFileTest, ChosenNameAndRememberedFolder)
{
    // .csv is added only when the file name has no extension, so van.txt keeps its own and the dot
    // in the folder u.d does not count. The folder keeps its trailing slash, and a bare name gives
    // an empty folder.
    const struct {
        const char* chosen;
        const char* file;
        const char* folder;
    } cases[] = {
        {"/home/u/tables/van", "/home/u/tables/van.csv", "/home/u/tables/"},
        {"/home/u/tables/van.csv", "/home/u/tables/van.csv", "/home/u/tables/"},
        {"/home/u/tables/van.txt", "/home/u/tables/van.txt", "/home/u/tables/"},
        {"/home/u.d/van", "/home/u.d/van.csv", "/home/u.d/"},
        {"/van.csv", "/van.csv", "/"},
        {"van", "van.csv", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const CsvFileChoice choice = DeriveCsvFile(c.chosen);
        EXPECT_EQ(choice.file, std::filesystem::path(c.file));
        EXPECT_EQ(choice.folder, c.folder);
    }
}

TEST(SetupTableFileTest, WritesTheCsvBytesOrNamesTheFileItCouldNotWrite)
{
    testing_support::TempFolder folder;
    const SetupRecord d = FactoryDefaults();
    const SetupTable t = MakeSetupTable(d, d, d);
    const std::filesystem::path file = folder / "table.csv";
    // The target exists already, so the comparison below fails if the table is appended to the old
    // content instead of replacing it.
    testing_support::WriteBytes(file, "old content that is longer than nothing");
    WriteSetupTableCsv(t, file);
    EXPECT_EQ(testing_support::ReadBytes(file), SetupTableCsv(t));

    const std::filesystem::path missing = folder / "no-such-folder" / "table.csv";
    try {
        WriteSetupTableCsv(t, missing);
        // Without this line a write that reports no error would pass the test, as the catch block
        // would simply be skipped.
        ADD_FAILURE() << "no error for a file in a missing folder";
    } catch (const fileio::IoError& e) {
        // The message has to name the file, so that the user learns which one could not be
        // written.
        EXPECT_NE(std::string(e.what()).find("table.csv"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace diag
