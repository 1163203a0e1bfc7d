/*
 * Stores the path of a fleet's reference file in the configuration and rewords setup table entries
 * for deviations that match that reference. MarkChecksAsInReference picks the checks, and
 * MarkRange swaps the exact failure text in the rows of the registers those checks reset.
 */
#include "fleet_reference.h"

#include "setup_checks.h"

namespace diag {

namespace {

// The text the setup table gives a register that fails the check.
const char* TableText(SetupCheckId id)
{
    // These texts are compared for equality with the table's entries, so a wording changed on one
    // side only would leave rows unmarked.
    switch (id) {
    case SetupCheckId::BasicSetups: return "Basic setup not default";
    case SetupCheckId::Calibration: return "Calibration copies differ";
    case SetupCheckId::FuelCalibration: return "Fuel calibration not valid";
    case SetupCheckId::SerialPort: return "Serial port not default";
    case SetupCheckId::TimeCalibration: return "Time calibration not default";
    case SetupCheckId::Units: return "Units not default";
    }
    return "";
}

void MarkRange(SetupTable& table, RegisterRange range, const std::string& failed, const std::string& marked)
{
    // Both ends of the range are included, and the register number is the row index.
    for (int n = range.first; n <= range.last; ++n) {
        for (std::string& text : table.rows[static_cast<std::size_t>(n)].failedChecks) {
            // A row may list several failed checks; only the matching one changes.
            if (text == failed) text = marked;
        }
    }
}

}  // namespace

std::string ReadFleetReference(const ConfigFile& config)
{
    return config.ReadString(kFleetSection, kFleetReferenceKey, "");
}

void WriteFleetReference(ConfigFile& config, const std::string& path)
{
    config.WriteString(kFleetSection, kFleetReferenceKey, path);
}

std::string AsInReferenceText(const std::string& failed, const std::string& referenceName)
{
    return failed + kAsInReferenceInfix + referenceName;
}

void MarkChecksAsInReference(SetupTable& table, const SetupRecord& memory, const SetupRecord& defaults,
                             const SetupRecord& reference, const std::string& referenceName)
{
    // Rows are indexed by register number, so a table of another size is left as it is.
    if (table.rows.size() != static_cast<std::size_t>(kRegisterCount)) return;
    for (const SetupCheck& check : SetupChecks()) {
        // Skips checks that pass, and failures whose registers differ from the reference, which
        // keep their plain text.
        if (check.passes(memory, defaults) || !CheckAsInReference(check, memory, reference)) continue;
        const std::string failed = TableText(check.id);
        const std::string marked = AsInReferenceText(failed, referenceName);
        for (const GroupReset& reset : check.resets) MarkRange(table, reset.range, failed, marked);
    }
}

}  // namespace diag
