#include "certificate.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "clock_text.h"
#include "fuel_plot.h"
#include "setup_checks.h"
#include "setup_registers.h"
#include "vehicle_name.h"

namespace diag {

namespace {

std::int32_t At(const SetupRecord& s, int n) { return s[static_cast<std::size_t>(n)]; }

std::string Or(const std::string& text, const char* none) { return text.empty() ? none : text; }

std::string RegisterName(int n) { return (n < 10 ? "E0" : "E") + std::to_string(n); }

std::string FailedList(const std::vector<int>& failed)
{
    std::string text;
    for (const int n : failed) text += (text.empty() ? "" : ", ") + RegisterName(n);
    return text;
}

// What happened, for a write that did not end as set; empty when it did.
std::string Alert(const HistoryEntry& e)
{
    switch (e.outcome) {
    case Outcome::kSet: return {};
    case Outcome::kFailed:
        return "THIS WRITE FAILED: the instrument did not take " +
               (e.failedRegisters.empty() ? std::string("every register") : FailedList(e.failedRegisters)) +
               ". The setup below is what it holds after the write.";
    case Outcome::kUnfinished:
        return "THIS WRITE IS UNFINISHED: it was begun and never completed (the program ended during it). "
               "What the instrument holds is not known.";
    case Outcome::kInterrupted:
        return "THIS WRITE WAS INTERRUPTED: it was stopped before its end; some registers were not written.";
    case Outcome::kContactLost:
        return "CONTACT WAS LOST DURING THIS WRITE: the instrument stopped answering before its end.";
    case Outcome::kCalledOff: return "THIS WRITE WAS CALLED OFF: nothing was written to the instrument.";
    }
    return {};
}

std::vector<std::string> WorkshopLines(const Workshop& w)
{
    std::vector<std::string> lines;
    if (!w.name.empty()) lines.push_back(w.name);
    if (!w.address.empty()) lines.push_back(w.address);
    if (!w.phone.empty()) lines.push_back("Phone " + w.phone);
    if (lines.empty()) lines.emplace_back("(workshop not named: Diagnosis, Communicate > Workshop...)");
    return lines;
}

CertificateSection VehicleSection(const HistoryEntry& e)
{
    const std::string port = e.device.empty() ? Or(e.port, "not known") : e.port + " (" + e.device + ")";
    return {"Vehicle and instrument",
            {{"Vehicle", Or(EscapedVehicleName(e.vehicle), "(not named)")},
             {"Identification", Or(e.identification, "not known")},
             {"Port", port},
             {"Date and time", CertificateTime(e)},
             {"User", e.host.empty() ? Or(e.user, "not known") : Or(e.user, "not known") + " on " + e.host},
             {"Program", e.tool + (e.toolVersion.empty() ? "" : " " + e.toolVersion)},
             {"Request", Or(e.request, "not known")}}};
}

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

std::string SerialPortText(const SetupRecord& s, const SetupRecord& defaults)
{
    const std::string value = std::to_string(At(s, reg::kSerialPort));
    return SerialPortAtDefault(s, defaults)
               ? value + " (the default)"
               : value + " (not the default " + std::to_string(At(defaults, reg::kSerialPort)) + ")";
}

// The problems of the checks the setup fails, in the program's words.
std::string ChecksText(const SetupRecord& s, const SetupRecord& defaults)
{
    std::string text;
    for (const SetupCheck& check : SetupChecks()) {
        if (!check.passes(s, defaults)) text += (text.empty() ? "" : "; ") + std::string(check.problem);
    }
    const std::string invalid = InvalidInstallationMessage(s);
    if (!invalid.empty()) text += (text.empty() ? "" : "; ") + invalid;
    return text.empty() ? "all passed" : text;
}

CertificateSection SetupSection(const HistoryEntry& e)
{
    CertificateSection section{"Setup as written", {}};
    if (!e.after) {
        section.fields.push_back({"Setup", "not known: the instrument was not read after the write"});
        return section;
    }
    const SetupRecord& s = *e.after;
    const SetupRecord defaults = FactoryDefaults();
    section.fields = {
        {"Calibration value", std::to_string(CalibrationValue(s)) + " (calibration constant for distance)"},
        {"Unit for distance", UnitText(DistanceUnitName(DistanceUnitCode(At(s, reg::kUnits))),
                                       DistanceUnitCode(At(s, reg::kUnits)))},
        {"Unit for speed",
         UnitText(SpeedUnitName(SpeedUnitCode(At(s, reg::kUnits))), SpeedUnitCode(At(s, reg::kUnits)))},
        {"Time calibration", TimeCalibrationText(s)},
        {"Serial port", SerialPortText(s, defaults)},
        {"Basic setups", BasicSetupsAtDefault(s, defaults) ? "as required" : "NOT as required"},
        {"Checks", ChecksText(s, defaults)},
    };
    return section;
}

CertificateSection ClockSection(const HistoryEntry& e)
{
    return {"Clock setting",
            {{"Instrument's time before", e.instrumentTime ? ClockTimeText(*e.instrumentTime) : "not known"},
             {"Time set", e.timeSet ? ClockTimeText(*e.timeSet) : "not known"}}};
}

std::vector<CertificateFuelPoint> FuelPoints(const SetupRecord& s)
{
    std::vector<CertificateFuelPoint> points;
    std::int64_t volume = 0;
    for (int k = 0; k < 5; ++k) {
        volume += At(s, reg::kFuelFirst + 2 * k);
        const std::int32_t reading = At(s, reg::kFuelFirst + 2 * k + 1);
        std::array<char, 32> volts{};
        std::snprintf(volts.data(), volts.size(), "%.2f V", reading / 20.0);
        points.push_back({std::to_string(k + 1), std::to_string(volume), std::to_string(reading), volts.data()});
    }
    return points;
}

std::string Value(const std::optional<SetupRecord>& s, int n)
{
    return s ? std::to_string(At(*s, n)) : std::string("-");
}

std::vector<CertificateRegisterRow> RegisterRows(const HistoryEntry& e, int& changed)
{
    std::vector<CertificateRegisterRow> rows;
    changed = 0;
    for (int n = 0; n < kRegisterCount; ++n) {
        CertificateRegisterRow row{RegisterName(n), std::string(DescribeRegister(n).group), Value(e.before, n),
                                   Value(e.after, n)};
        row.changed = e.before && e.after && At(*e.before, n) != At(*e.after, n);
        for (const int failed : e.failedRegisters) row.failed = row.failed || failed == n;
        if (row.changed) ++changed;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string RegistersNote(const HistoryEntry& e, int changed)
{
    std::string note;
    if (e.before && e.after) {
        note = changed == 1 ? "1 register changed" : std::to_string(changed) + " registers changed";
        note += std::string(" (marked ") + kChangedMark + ")";
    } else {
        note = e.before ? "The registers after the write are not known"
                        : "The registers before the write are not known";
    }
    if (!e.failedRegisters.empty()) note += std::string("; ") + kFailedMark + " marks a register not taken";
    return note + ".";
}

}  // namespace

std::string CertificateTime(const HistoryEntry& entry)
{
    const std::time_t seconds = static_cast<std::time_t>(entry.timeMs / 1000 + entry.utcOffsetSeconds);
    std::tm local{};
    gmtime_r(&seconds, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text.data()) + " (UTC" + HistoryLocalOffset(entry) + ")";
}

Certificate MakeCertificate(const HistoryEntry& e, const Workshop& workshop)
{
    Certificate c;
    c.alert = Alert(e);
    c.workshop = WorkshopLines(workshop);
    c.sections.push_back(VehicleSection(e));
    c.sections.push_back(SetupSection(e));
    if (e.instrumentTime || e.timeSet) c.sections.push_back(ClockSection(e));
    if (e.after) {
        c.fuelSetup = e.after;
        c.fuelPoints = FuelPoints(*e.after);
        c.fuelResolution = FuelResolution(*e.after).text;
    }
    int changed = 0;
    c.registers = RegisterRows(e, changed);
    c.registersNote = RegistersNote(e, changed);
    c.outcome = "Outcome: " + OutcomeText(e);
    c.entry = "Entry " + std::to_string(e.id) + " of the workshop's record";
    c.signatureLines = {"Installer's signature", "Date"};
    return c;
}

std::optional<std::int64_t> LastEntryOf(const History& history, const std::string& device,
                                        const std::string& identification)
{
    for (const HistoryEntry& e : history.List({})) {
        if (e.device == device && e.identification == identification) return e.id;
    }
    return std::nullopt;
}

}  // namespace diag
