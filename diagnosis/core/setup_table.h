#pragma once
// The setup table: the three setups of the program side by side, one row per
// register, with the combined values of multi-register groups, the rows whose
// memory value differs from the instrument's, and the checks a row fails.
// Plain data and text; the window shows it, copies it as tab-separated text
// and writes it as CSV.

#include "translatable.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "certificate_language.h"
#include "setup_record.h"

namespace diag {

struct SetupTableRow {
    int address = 0;
    std::string group;  // empty for registers of no group
    std::string meaning;
    std::int32_t memory = 0;
    std::optional<std::int32_t> instrument;  // none before the instrument was read
    std::int32_t factory = 0;
    // The value a group's registers make together, on the group's first row
    // (calibration value, fuel points) and decoded single registers (time
    // constant, units); empty on the other rows.
    std::string memoryValue;
    std::string instrumentValue;
    std::string defaultValue;
    bool differs = false;                   // memory and instrument disagree
    bool differsFromDefault = false;        // memory and factory default disagree
    std::vector<std::string> failedChecks;  // the setup checks this register fails in memory
};

struct SetupTable {
    std::vector<SetupTableRow> rows;  // registers 0..31 in order
    // The setups the rows were made of, so that their values can be worded
    // in another language.
    SetupRecord memory{};
    std::optional<SetupRecord> instrument;
    SetupRecord defaults{};
    bool instrumentKnown = false;
    int differing = 0;  // rows that differ from the instrument
};

// instrument is empty until a reading has reached the instrument; no row
// differs then.
SetupTable MakeSetupTable(const SetupRecord& memory, const std::optional<SetupRecord>& instrument,
                          const SetupRecord& defaults);

// "1 register differs from the instrument", "N registers differ from the
// instrument", or a note that the instrument has not been read yet.
std::string SetupTableSummary(const SetupTable& table);
// A failed check's text begins so for an installation invalid over a speed
// ("Installation invalid over 120 km/h").
inline constexpr const char* kInstallationInvalidPrefix = "Installation invalid over ";
inline constexpr const char* kNotReadSummary = QT_TRANSLATE_NOOP("SetupTable", "The instrument has not been read yet");

// A failed check the fleet reference explains: "<check>: as in <reference>".
inline constexpr const char* kAsInReferenceInfix = ": as in ";

// The marker of a differing row in the "Differs" column.
inline constexpr const char* kDiffersMarker = "*";

// Column titles and a row's cells in the same order.
const std::vector<std::string>& SetupTableHeader();
std::vector<std::string> SetupTableCells(const SetupTableRow& row);
// The failed checks of a row as one cell.
std::string FailedChecksText(const SetupTableRow& row);

// The same in a language: the header, a row's cells (group, meaning, values
// and failed checks worded in it), one failed check and the summary. With
// the default (English) they equal the texts above.
std::vector<std::string> SetupTableHeaderIn(const CertificateLanguage& l);
std::vector<std::string> SetupTableCellsIn(const SetupTable& table, const SetupTableRow& row,
                                           const CertificateLanguage& l);
std::string FailedCheckIn(const std::string& check, const CertificateLanguage& l);
std::string SetupTableSummaryIn(const SetupTable& table, const CertificateLanguage& l);

// Header line, one line per register and the summary as the last line. CSV:
// comma-separated, fields quoted when they hold a comma, a quote or a line
// break, CRLF line ends, UTF-8. Tab-separated: LF line ends, tabs and line
// breaks inside cells become blanks.
// The CSV is data and stays English; the tab-separated text is what the
// window copies, in its language.
std::string SetupTableCsv(const SetupTable& table);
std::string SetupTableTabSeparated(const SetupTable& table, const CertificateLanguage& l = {});
// Tab-separated: the header line and the rows of the given registers, in
// register order, without the summary (what a selection copies).
std::string SetupTableTabSeparatedRows(const SetupTable& table, const std::vector<int>& addresses,
                                       const CertificateLanguage& l = {});

// What a register means, in full: "Register 12, <group>: <meaning>".
std::string SetupTableRowTip(const SetupTableRow& row, const CertificateLanguage& l = {});

// What a confirmed "Export CSV..." dialog leads to: the file written (".csv"
// added when the chosen name has no extension) and the folder remembered for
// the next dialog, with a trailing separator (empty for a bare name).
struct CsvFileChoice {
    std::filesystem::path file;
    std::string folder;
};
CsvFileChoice DeriveCsvFile(const std::filesystem::path& chosen);

// Writes the CSV text through a temporary file that replaces the file only
// when complete. Throws fileio::IoError naming the file.
void WriteSetupTableCsv(const SetupTable& table, const std::filesystem::path& file);

}  // namespace diag
