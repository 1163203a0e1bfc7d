#include "certificate.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "fuel_plot.h"
#include "setup_checks.h"
#include "setup_registers.h"
#include "setup_words.h"

namespace diag {

namespace {

std::int32_t At(const SetupRecord& s, int n) { return s[static_cast<std::size_t>(n)]; }

std::string Or(const std::string& text, const char* none) { return text.empty() ? none : text; }

std::string RegisterName(int n) { return (n < 10 ? "E0" : "E") + std::to_string(n); }

// "E12 (Units; it holds Miles, MPH), E07 (Basic setups)": each register
// refused with its group and, where known, what it holds in words.
std::string FailedInWords(const HistoryEntry& e)
{
    std::string text;
    for (const int n : e.failedRegisters) {
        std::string detail(DescribeRegister(n).group);
        const std::string words = e.after ? RegisterInWords(*e.after, n) : std::string();
        if (!words.empty()) detail += (detail.empty() ? "it holds " : "; it holds ") + words;
        text += (text.empty() ? "" : ", ") + RegisterName(n) + (detail.empty() ? "" : " (" + detail + ")");
    }
    return text;
}

// What happened, for a write that did not end as set; empty when it did.
std::string Alert(const HistoryEntry& e)
{
    switch (e.outcome) {
    case Outcome::kSet: return {};
    case Outcome::kFailed:
        return "THIS WRITE FAILED: the instrument did not take " +
               (e.failedRegisters.empty() ? std::string("every register") : FailedInWords(e)) +
               ". The setup below is what it holds after the write.";
    case Outcome::kUnfinished:
        return "THIS WRITE IS UNFINISHED: it was begun and never completed (the program ended during it). "
               "What the instrument holds is not known.";
    case Outcome::kInterrupted:
        return "THIS WRITE WAS INTERRUPTED: it was stopped before its end; some registers were not written.";
    case Outcome::kContactLost:
        return "CONTACT WAS LOST DURING THIS WRITE: the instrument stopped answering before its end.";
    case Outcome::kCalledOff: return "THIS WRITE WAS CALLED OFF: nothing was written to the instrument.";
    case Outcome::kVerified: return {};
    }
    return {};
}

// What a verified entry found. The file is the one its request names
// ("apply FILE"); a setup recorded as read names none.
std::string VerifiedNotice(const HistoryEntry& e)
{
    if (e.outcome != Outcome::kVerified) return {};
    const std::string applied = "apply ";
    if (e.request.rfind(applied, 0) == 0 && e.request.size() > applied.size()) {
        return "Verified: the setup was found as in " + e.request.substr(applied.size()) + "; nothing was written";
    }
    const std::string restored = "restore ";
    if (e.request.rfind(restored, 0) == 0 && e.request.size() > restored.size()) {
        return "Verified: the setup was found as before entry " + e.request.substr(restored.size()) +
               "; nothing was written";
    }
    return "Verified: the setup was found as read; nothing was written";
}

std::vector<std::string> WorkshopLines(const Workshop& w)
{
    std::vector<std::string> lines;
    if (!w.name.empty()) lines.push_back(w.name);
    if (!w.address.empty()) lines.push_back(w.address);
    if (!w.phone.empty()) lines.push_back("Phone " + w.phone);
    if (lines.empty()) lines.emplace_back(kWorkshopNotNamed);
    return lines;
}

CertificateSection VehicleSection(const HistoryEntry& e)
{
    const std::string port = e.device.empty() ? Or(e.port, "not known") : e.port + " (" + e.device + ")";
    return {"Vehicle and instrument",
            {{"Vehicle", Or(e.vehicle, "(not named)")},
             {"Identification", Or(e.identification, "not known")},
             {"Port", port},
             {"Date and time", CertificateTime(e)},
             {"User", e.host.empty() ? Or(e.user, "not known") : Or(e.user, "not known") + " on " + e.host},
             {"Program", e.tool + (e.toolVersion.empty() ? "" : " " + e.toolVersion)},
             {"Request", Or(e.request, "not known")}}};
}

CertificateSection SetupSection(const HistoryEntry& e)
{
    CertificateSection section{e.outcome == Outcome::kVerified ? "Setup as found" : "Setup as written", {}};
    if (!e.after) {
        section.fields.push_back({"Setup", "not known: the instrument was not read after the write"});
        return section;
    }
    const SetupRecord& s = *e.after;
    section.fields = {
        {"Calibration value", std::to_string(CalibrationValue(s)) + " (calibration constant for distance)"},
        {"Unit for distance", UnitText(DistanceUnitName(DistanceUnitCode(At(s, reg::kUnits))),
                                       DistanceUnitCode(At(s, reg::kUnits)))},
        {"Unit for speed",
         UnitText(SpeedUnitName(SpeedUnitCode(At(s, reg::kUnits))), SpeedUnitCode(At(s, reg::kUnits)))},
        {"Time calibration", TimeCalibrationText(s)},
        {"Serial port", SerialPortText(s)},
        {"Basic setups", BasicSetupsText(s)},
        {"Checks", ChecksText(s)},
    };
    return section;
}

CertificateSection ClockSection(const HistoryEntry& e)
{
    return {"Clock setting",
            {{"Instrument's time before", e.instrumentTime ? *e.instrumentTime : "not known"},
             {"Time set", e.timeSet ? *e.timeSet : "not known"}}};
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

// "2026-12-14": the entry's local date at its offset.
std::string LocalDate(const HistoryEntry& entry)
{
    return CertificateTime(entry).substr(0, 10);
}

// "certificate-VAN 12-2026-12-14.pdf": the characters a file name cannot
// hold on the PCs the file goes to (/ \ : * ? " < > | and controls)
// become "-".
std::string CertificateFileName(const HistoryEntry& e)
{
    std::string vehicle;
    for (const char c : e.vehicle) {
        const bool reserved = std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        vehicle += reserved || static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '-' : c;
    }
    return "certificate-" + (vehicle.empty() ? "" : vehicle + "-") + LocalDate(e) + ".pdf";
}

}  // namespace

bool WorkshopUnnamed(const Workshop& workshop)
{
    return workshop.name.empty() && workshop.address.empty() && workshop.phone.empty();
}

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
    c.notice = VerifiedNotice(e);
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
    c.fileName = CertificateFileName(e);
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
