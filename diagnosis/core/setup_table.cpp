#include "setup_table.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "file_io.h"
#include "setup_registers.h"
#include "translatable.h"

namespace diag {

namespace {

std::int32_t At(const SetupRecord& s, int address) { return s[static_cast<std::size_t>(address)]; }

// Even offsets from the first fuel register hold a point's volume step, the odd one after it the
// reading. The strict upper bound keeps address + 1, which FuelPointValue reads, within the fuel
// registers.
bool IsFuelPointStart(int address)
{
    return address >= reg::kFuelFirst && address < reg::kFuelLast && (address - reg::kFuelFirst) % 2 == 0;
}

std::string UnitsValue(std::int32_t r12, const CertificateLanguage& l)
{
    const std::string distance = DistanceUnitName(DistanceUnitCode(r12));
    const std::string speed = SpeedUnitName(SpeedUnitCode(r12));
    return (distance.empty() ? l.Text("SetupTable", QT_TRANSLATE_NOOP("SetupTable", "no valid distance unit"))
                             : l.Text("Units", distance.c_str())) +
           ", " +
           (speed.empty() ? l.Text("SetupTable", QT_TRANSLATE_NOOP("SetupTable", "no valid speed unit"))
                          : l.Text("Units", speed.c_str()));
}

// Fuel point k (0..4) starts at register 22 + 2k; its volume is the sum of
// the steps of points 0..k.
std::string FuelPointValue(const SetupRecord& s, int address, const CertificateLanguage& l)
{
    const int k = (address - reg::kFuelFirst) / 2;
    std::int64_t volume = 0;
    for (int j = 0; j <= k; ++j) volume += At(s, reg::kFuelFirst + 2 * j);
    return FillIn(l.Text("SetupTable", QT_TRANSLATE_NOOP("SetupTable", "Point %1: volume %2 at reading %3")),
                  {std::to_string(k + 1), std::to_string(volume), std::to_string(At(s, address + 1))});
}

std::string CombinedValue(const SetupRecord& s, int address, const CertificateLanguage& l)
{
    if (address == reg::kCalHigh1) return std::to_string(CalibrationValue(s));
    if (address == reg::kTimeCalibration) {
        return FillIn(l.Text("SetupTable", QT_TRANSLATE_NOOP("SetupTable", "%1 s/24 hrs")),
                      {std::to_string(TimeConstantFromStored(At(s, address)))});
    }
    if (address == reg::kUnits) return UnitsValue(At(s, address), l);
    if (IsFuelPointStart(address)) return FuelPointValue(s, address, l);
    return {};
}

using Failures = std::vector<std::vector<std::string>>;

// Appends, so a register that breaks several rules collects all their texts in the order the
// checks run. The addresses are used as indexes and must lie below kRegisterCount.
void Fail(Failures& failures, std::initializer_list<int> addresses, const std::string& text)
{
    for (int a : addresses) failures[static_cast<std::size_t>(a)].push_back(text);
}

// The rows each check of the setup model blames when it fails: the
// registers that break its rule.
Failures FailedChecks(const SetupRecord& m, const SetupRecord& d)
{
    Failures failures(kRegisterCount);
    if (!BasicSetupsAtDefault(m, d)) {
        for (int a : {7, 8, 9, 13, 14}) {
            if (At(m, a) != At(d, a)) Fail(failures, {a}, QT_TRANSLATE_NOOP("SetupTable", "Basic setup not default"));
        }
    }
    if (!CalibrationConsistent(m)) {
        const std::string text = QT_TRANSLATE_NOOP("SetupTable", "Calibration copies differ");
        // Registers 0, 2, 4 and registers 1, 3, 5 are two sets of three copies. Which copy is off
        // is not judged here, so a set that disagrees is blamed whole.
        if (!(m[0] == m[2] && m[2] == m[4])) Fail(failures, {0, 2, 4}, text);
        if (!(m[1] == m[3] && m[3] == m[5])) Fail(failures, {1, 3, 5}, text);
        const std::int32_t r6 = m[reg::kCalLastDigit];
        // The left side is the remainder of r6 by 16, so the rule is that quotient and remainder
        // hold the same digit. 85 passes, since 85 / 16 = 5 and 85 - 80 = 5; 86 fails, with
        // remainder 6 against quotient 5.
        if (r6 - 16 * (r6 / 16) != r6 / 16) Fail(failures, {reg::kCalLastDigit}, text);
    }
    if (!FuelCalibrationValid(m)) {
        const std::string text = QT_TRANSLATE_NOOP("SetupTable", "Fuel calibration not valid");
        // Starts at 24, not 22: the first point may lie at volume 0, but a zero step after it
        // would put two points at the same volume.
        for (int a = 24; a <= 30; a += 2) {
            if (At(m, a) == 0) Fail(failures, {a}, text);
        }
        bool increasing = true;
        bool decreasing = true;
        // The readings must run strictly one way, up or down. Equal neighbours clear both flags,
        // as in 10, 20, 20, 30, 40; the order as a whole is then wrong, so all five readings are
        // blamed.
        for (int a = 25; a <= 31; a += 2) {
            increasing = increasing && At(m, a) > At(m, a - 2);
            decreasing = decreasing && At(m, a) < At(m, a - 2);
        }
        if (!increasing && !decreasing) Fail(failures, {23, 25, 27, 29, 31}, text);
    }
    if (!SerialPortAtDefault(m, d)) Fail(failures, {reg::kSerialPort}, QT_TRANSLATE_NOOP("SetupTable", "Serial port not default"));
    if (!TimeCalibrationAtDefault(m, d)) {
        Fail(failures, {reg::kTimeCalibration}, QT_TRANSLATE_NOOP("SetupTable", "Time calibration not default"));
    }
    if (!UnitsAtDefault(m, d)) Fail(failures, {reg::kUnits}, QT_TRANSLATE_NOOP("SetupTable", "Units not default"));
    const SpeedLimit limit = SpeedLimitOf(m);
    if (limit.installationInvalid) {
        Fail(failures, {reg::kCalHigh1},
             kInstallationInvalidPrefix + std::to_string(limit.figure) + (limit.inMph ? " MPH" : " km/h"));
    }
    return failures;
}

std::string Optional(const std::optional<std::int32_t>& v)
{
    return v ? std::to_string(*v) : std::string();
}

std::string CsvField(const std::string& cell)
{
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string TabField(std::string cell)
{
    for (char& c : cell) {
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
    return cell;
}

// The header line, the rows `wanted` lets through and, with `withSummary`,
// the summary as a line of its own at the end, in language l.
template <class Field, class Wanted>
std::string Lines(const SetupTable& table, char separator, std::string_view lineEnd, Field field,
                  Wanted wanted, bool withSummary, const CertificateLanguage& l)
{
    std::string out;
    auto addLine = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += separator;
            out += field(cells[i]);
        }
        out += lineEnd;
    };
    addLine(SetupTableHeaderIn(l));
    for (const SetupTableRow& row : table.rows) {
        if (wanted(row)) addLine(SetupTableCellsIn(table, row, l));
    }
    if (withSummary) addLine({SetupTableSummaryIn(table, l)});
    return out;
}

bool AllRows(const SetupTableRow& /*row*/) { return true; }

}  // namespace

SetupTable MakeSetupTable(const SetupRecord& memory, const std::optional<SetupRecord>& instrument,
                          const SetupRecord& defaults)
{
    SetupTable table;
    table.memory = memory;
    table.instrument = instrument;
    table.defaults = defaults;
    table.instrumentKnown = instrument.has_value();
    const Failures failures = FailedChecks(memory, defaults);
    table.rows.reserve(kRegisterCount);
    for (int a = 0; a < kRegisterCount; ++a) {
        const RegisterDescription& description = DescribeRegister(a);
        SetupTableRow row;
        row.address = a;
        row.group = description.group;
        row.meaning = description.meaning;
        row.memory = At(memory, a);
        row.factory = At(defaults, a);
        row.memoryValue = CombinedValue(memory, a, {});
        row.defaultValue = CombinedValue(defaults, a, {});
        if (instrument) {
            row.instrument = At(*instrument, a);
            row.instrumentValue = CombinedValue(*instrument, a, {});
            row.differs = row.memory != *row.instrument;
        }
        row.differsFromDefault = row.memory != row.factory;
        row.failedChecks = failures[static_cast<std::size_t>(a)];
        if (row.differs) ++table.differing;
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string SetupTableSummary(const SetupTable& table)
{
    // Has to come before the count, which is 0 for an unread instrument too.
    if (!table.instrumentKnown) return kNotReadSummary;
    if (table.differing == 1) return "1 register differs from the instrument";
    return std::to_string(table.differing) + " registers differ from the instrument";
}

const std::vector<std::string>& SetupTableHeader()
{
    static const std::vector<std::string> kHeader = {
        QT_TRANSLATE_NOOP("SetupTable", "Register"), QT_TRANSLATE_NOOP("SetupTable", "Group"),
        QT_TRANSLATE_NOOP("SetupTable", "Meaning"), QT_TRANSLATE_NOOP("SetupTable", "Memory"),
        QT_TRANSLATE_NOOP("SetupTable", "Instrument"), QT_TRANSLATE_NOOP("SetupTable", "Default"),
        QT_TRANSLATE_NOOP("SetupTable", "Differs"), QT_TRANSLATE_NOOP("SetupTable", "Memory value"),
        QT_TRANSLATE_NOOP("SetupTable", "Instrument value"), QT_TRANSLATE_NOOP("SetupTable", "Default value"),
        QT_TRANSLATE_NOOP("SetupTable", "Failed checks")};
    return kHeader;
}

std::string FailedChecksText(const SetupTableRow& row)
{
    std::string text;
    for (const std::string& check : row.failedChecks) {
        if (!text.empty()) text += "; ";
        text += check;
    }
    return text;
}

std::vector<std::string> SetupTableCells(const SetupTableRow& row)
{
    return {std::to_string(row.address),
            row.group,
            row.meaning,
            std::to_string(row.memory),
            Optional(row.instrument),
            std::to_string(row.factory),
            row.differs ? kDiffersMarker : "",
            row.memoryValue,
            row.instrumentValue,
            row.defaultValue,
            FailedChecksText(row)};
}

std::vector<std::string> SetupTableHeaderIn(const CertificateLanguage& l)
{
    std::vector<std::string> header;
    for (const std::string& title : SetupTableHeader()) header.push_back(l.Text("SetupTable", title.c_str()));
    return header;
}

std::string FailedCheckIn(const std::string& check, const CertificateLanguage& l)
{
    const std::size_t asIn = check.find(kAsInReferenceInfix);
    if (asIn != std::string::npos) {
        return FillIn(l.Text("SetupTable", QT_TRANSLATE_NOOP("SetupTable", "%1: as in %2")),
                      {FailedCheckIn(check.substr(0, asIn), l),
                       check.substr(asIn + std::string_view(kAsInReferenceInfix).size())});
    }
    const std::string_view invalid = kInstallationInvalidPrefix;
    if (check.rfind(invalid, 0) == 0) {
        // "Installation invalid over 120 km/h": the figure, then its unit.
        const std::string rest = check.substr(invalid.size());
        const std::size_t blank = rest.find(' ');
        const std::string speed = blank == std::string::npos
                                      ? rest
                                      : rest.substr(0, blank + 1) + l.Text("Units", rest.substr(blank + 1).c_str());
        return FillIn(l.Text("SetupTable", QT_TRANSLATE_NOOP("SetupTable", "Installation invalid over %1")), {speed});
    }
    return l.Text("SetupTable", check.c_str());
}

std::vector<std::string> SetupTableCellsIn(const SetupTable& table, const SetupTableRow& row,
                                           const CertificateLanguage& l)
{
    std::vector<std::string> cells = SetupTableCells(row);
    auto described = [&l](const std::string& text) { return text.empty() ? text : l.Text("Registers", text.c_str()); };
    // The columns in the order of SetupTableHeader.
    enum Column : std::size_t { kGroup = 1,
                                kMeaning = 2,
                                kMemoryValue = 7,
                                kInstrumentValue,
                                kDefaultValue,
                                kFailed };
    cells[kGroup] = described(row.group);
    cells[kMeaning] = described(row.meaning);
    cells[kMemoryValue] = CombinedValue(table.memory, row.address, l);
    cells[kInstrumentValue] = table.instrument ? CombinedValue(*table.instrument, row.address, l) : std::string();
    cells[kDefaultValue] = CombinedValue(table.defaults, row.address, l);
    std::string failed;
    for (const std::string& check : row.failedChecks) {
        if (!failed.empty()) failed += "; ";
        failed += FailedCheckIn(check, l);
    }
    cells[kFailed] = failed;
    return cells;
}

std::string SetupTableSummaryIn(const SetupTable& table, const CertificateLanguage& l)
{
    if (!table.instrumentKnown) return l.Text("SetupTable", kNotReadSummary);
    if (table.differing == 1) {
        return l.Text("TFrmSetupTable", QT_TRANSLATE_NOOP("TFrmSetupTable", "1 register differs from the instrument"));
    }
    return FillIn(l.Text("TFrmSetupTable", QT_TRANSLATE_NOOP("TFrmSetupTable", "%1 registers differ from the instrument")),
                  {std::to_string(table.differing)});
}

std::string SetupTableCsv(const SetupTable& table)
{
    return Lines(table, ',', "\r\n", CsvField, AllRows, true, {});
}

std::string SetupTableTabSeparated(const SetupTable& table, const CertificateLanguage& l)
{
    return Lines(table, '\t', "\n", TabField, AllRows, true, l);
}

std::string SetupTableTabSeparatedRows(const SetupTable& table, const std::vector<int>& addresses,
                                       const CertificateLanguage& l)
{
    auto chosen = [&](const SetupTableRow& row) {
        return std::find(addresses.begin(), addresses.end(), row.address) != addresses.end();
    };
    return Lines(table, '\t', "\n", TabField, chosen, false, l);
}

std::string SetupTableRowTip(const SetupTableRow& row, const CertificateLanguage& l)
{
    const std::string address = std::to_string(row.address);
    const std::string meaning = l.Text("Registers", row.meaning.c_str());
    if (row.group.empty()) return FillIn(l.Text("SetupTable", QT_TRANSLATE_NOOP("SetupTable", "Register %1: %2")), {address, meaning});
    return FillIn(l.Text("SetupTable", QT_TRANSLATE_NOOP("SetupTable", "Register %1, %2: %3")),
                  {address, l.Text("Registers", row.group.c_str()), meaning});
}

// "setup" becomes "setup.csv", while "setup.v2" already has an extension and stays as it is. +=
// extends the file name itself, where /= would add a path component.
CsvFileChoice DeriveCsvFile(const std::filesystem::path& chosen)
{
    CsvFileChoice choice;
    choice.file = chosen;
    if (!chosen.has_extension()) choice.file += ".csv";
    const std::filesystem::path folder = chosen.parent_path();
    if (!folder.empty()) {
        choice.folder = folder.string();
        // The root folder already ends in a slash: "/setup" gives "/", "/data/setup" gives
        // "/data/".
        if (choice.folder.back() != '/') choice.folder += '/';
    }
    return choice;
}

void WriteSetupTableCsv(const SetupTable& table, const std::filesystem::path& file)
{
    fileio::ReplaceAtomically(file, SetupTableCsv(table));
}

}  // namespace diag
