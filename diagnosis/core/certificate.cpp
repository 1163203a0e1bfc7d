#include "certificate.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "fuel_plot.h"
#include "setup_checks.h"
#include "setup_registers.h"

namespace diag {

namespace {

std::int32_t At(const SetupRecord& s, int n) { return s[static_cast<std::size_t>(n)]; }

std::string Or(const std::string& text, const std::string& none) { return text.empty() ? none : text; }

std::string RegisterName(int n) { return (n < 10 ? "E0" : "E") + std::to_string(n); }

std::string FailedList(const std::vector<int>& failed)
{
    std::string text;
    for (const int n : failed) text += (text.empty() ? "" : ", ") + RegisterName(n);
    return text;
}

std::string FuelResolutionText(const SetupRecord& s, const CertificateLanguage& l)
{
    const Resolution resolution = FuelResolution(s);
    if (resolution.rounded <= 1) {
        return l.Text(QT_TRANSLATE_NOOP("Certificate", "Resolution: 1 volume unit"));
    }
    return FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Resolution: %1 volume units")),
                  {std::to_string(resolution.rounded)});
}

// What happened, for a write that did not end as set; empty when it did.
std::string Alert(const HistoryEntry& e, const CertificateLanguage& l)
{
    switch (e.outcome) {
    case Outcome::kSet: return {};
    case Outcome::kFailed:
        return e.failedRegisters.empty()
                   ? l.Text(QT_TRANSLATE_NOOP("Certificate", "THIS WRITE FAILED: the instrument did not take every "
                                                             "register. The setup below is what it holds after the "
                                                             "write."))
                   : FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate",
                                                     "THIS WRITE FAILED: the instrument did not take %1. The setup "
                                                     "below is what it holds after the write.")),
                            {FailedList(e.failedRegisters)});
    case Outcome::kUnfinished:
        return l.Text(QT_TRANSLATE_NOOP("Certificate", "THIS WRITE IS UNFINISHED: it was begun and never completed "
                                                       "(the program ended during it). What the instrument holds is "
                                                       "not known."));
    case Outcome::kInterrupted:
        return l.Text(QT_TRANSLATE_NOOP("Certificate", "THIS WRITE WAS INTERRUPTED: it was stopped before its end; "
                                                       "some registers were not written."));
    case Outcome::kContactLost:
        return l.Text(QT_TRANSLATE_NOOP("Certificate", "CONTACT WAS LOST DURING THIS WRITE: the instrument stopped "
                                                       "answering before its end."));
    case Outcome::kCalledOff:
        return l.Text(
            QT_TRANSLATE_NOOP("Certificate", "THIS WRITE WAS CALLED OFF: nothing was written to the instrument."));
    }
    return {};
}

std::vector<std::string> WorkshopLines(const Workshop& w, const CertificateLanguage& l)
{
    std::vector<std::string> lines;
    if (!w.name.empty()) lines.push_back(w.name);
    if (!w.address.empty()) lines.push_back(w.address);
    if (!w.phone.empty()) lines.push_back(FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Phone %1")), {w.phone}));
    if (lines.empty()) {
        lines.push_back(l.Text(
            QT_TRANSLATE_NOOP("Certificate", "(workshop not named: Diagnosis, Communicate > Workshop...)")));
    }
    return lines;
}

std::string UserText(const HistoryEntry& e, const CertificateLanguage& l)
{
    const std::string user = Or(e.user, l.Text(QT_TRANSLATE_NOOP("Certificate", "not known")));
    return e.host.empty() ? user : FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "%1 on %2")), {user, e.host});
}

CertificateSection VehicleSection(const HistoryEntry& e, const CertificateLanguage& l)
{
    const std::string notKnown = l.Text(QT_TRANSLATE_NOOP("Certificate", "not known"));
    const std::string port = e.device.empty() ? Or(e.port, notKnown) : e.port + " (" + e.device + ")";
    return {l.Text(QT_TRANSLATE_NOOP("Certificate", "Vehicle and instrument")),
            {{l.Text(QT_TRANSLATE_NOOP("Certificate", "Vehicle")),
              Or(e.vehicle, l.Text(QT_TRANSLATE_NOOP("Certificate", "(not named)")))},
             {l.Text(QT_TRANSLATE_NOOP("Certificate", "Identification")), Or(e.identification, notKnown)},
             {l.Text(QT_TRANSLATE_NOOP("Certificate", "Port")), port},
             {l.Text(QT_TRANSLATE_NOOP("Certificate", "Date and time")), CertificateTime(e, l)},
             {l.Text(QT_TRANSLATE_NOOP("Certificate", "User")), UserText(e, l)},
             {l.Text(QT_TRANSLATE_NOOP("Certificate", "Program")),
              e.tool + (e.toolVersion.empty() ? "" : " " + e.toolVersion)},
             {l.Text(QT_TRANSLATE_NOOP("Certificate", "Request")), Or(e.request, notKnown)}}};
}

std::string UnitText(const std::string& name, int code, const CertificateLanguage& l)
{
    return name.empty() ? FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "no valid unit (code %1)")),
                                 {std::to_string(code)})
                        : l.Text("Units", name.c_str());
}

std::string TimeCalibrationText(const SetupRecord& s, const CertificateLanguage& l)
{
    const std::int32_t stored = At(s, reg::kTimeCalibration);
    const std::int32_t constant = TimeConstantFromStored(stored);
    std::string text = std::to_string(constant) + " s/24 h";
    if (constant != stored) {
        text += FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", " (register E11 holds %1)")), {std::to_string(stored)});
    }
    return text;
}

std::string SerialPortText(const SetupRecord& s, const SetupRecord& defaults, const CertificateLanguage& l)
{
    const std::string value = std::to_string(At(s, reg::kSerialPort));
    return SerialPortAtDefault(s, defaults)
               ? FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "%1 (the default)")), {value})
               : FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "%1 (not the default %2)")),
                        {value, std::to_string(At(defaults, reg::kSerialPort))});
}

// The problems of the checks the setup fails, in the program's words.
std::string ChecksText(const SetupRecord& s, const SetupRecord& defaults, const CertificateLanguage& l)
{
    std::string text;
    for (const SetupCheck& check : SetupChecks()) {
        if (!check.passes(s, defaults)) text += (text.empty() ? "" : "; ") + l.Text("Checks", check.problem);
    }
    if (const SpeedLimit limit = SpeedLimitOf(s); limit.installationInvalid) {
        text += (text.empty() ? "" : "; ") +
                FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Tripmeter installation is invalid. Unit will not work "
                                                               "properly at speeds over %1")),
                       {std::to_string(limit.figure) + (limit.inMph ? " MPH" : " km/h")});
    }
    return text.empty() ? l.Text(QT_TRANSLATE_NOOP("Certificate", "all passed")) : text;
}

std::vector<CertificateField> SetupFields(const SetupRecord& s, const CertificateLanguage& l)
{
    const SetupRecord defaults = FactoryDefaults();
    const int distance = DistanceUnitCode(At(s, reg::kUnits));
    const int speed = SpeedUnitCode(At(s, reg::kUnits));
    return {
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Calibration value")),
         FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "%1 (calibration constant for distance)")),
                {std::to_string(CalibrationValue(s))})},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Unit for distance")),
         UnitText(DistanceUnitName(distance), distance, l)},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Unit for speed")), UnitText(SpeedUnitName(speed), speed, l)},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Time calibration")), TimeCalibrationText(s, l)},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Serial port")), SerialPortText(s, defaults, l)},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Basic setups")),
         BasicSetupsAtDefault(s, defaults) ? l.Text(QT_TRANSLATE_NOOP("Certificate", "as required"))
                                           : l.Text(QT_TRANSLATE_NOOP("Certificate", "NOT as required"))},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Checks")), ChecksText(s, defaults, l)},
    };
}

CertificateSection SetupSection(const HistoryEntry& e, const CertificateLanguage& l)
{
    CertificateSection section{l.Text(QT_TRANSLATE_NOOP("Certificate", "Setup as written")), {}};
    if (!e.after) {
        section.fields.push_back(
            {l.Text(QT_TRANSLATE_NOOP("Certificate", "Setup")),
             l.Text(QT_TRANSLATE_NOOP("Certificate", "not known: the instrument was not read after the write"))});
        return section;
    }
    section.fields = SetupFields(*e.after, l);
    return section;
}

CertificateSection ClockSection(const HistoryEntry& e, const CertificateLanguage& l)
{
    const std::string notKnown = l.Text(QT_TRANSLATE_NOOP("Certificate", "not known"));
    return {l.Text(QT_TRANSLATE_NOOP("Certificate", "Clock setting")),
            {{l.Text(QT_TRANSLATE_NOOP("Certificate", "Instrument's time before")),
              e.instrumentTime ? *e.instrumentTime : notKnown},
             {l.Text(QT_TRANSLATE_NOOP("Certificate", "Time set")), e.timeSet ? *e.timeSet : notKnown}}};
}

std::vector<CertificateFuelPoint> FuelPoints(const SetupRecord& s, const CertificateLanguage& l)
{
    std::vector<CertificateFuelPoint> points;
    std::int64_t volume = 0;
    for (int k = 0; k < 5; ++k) {
        volume += At(s, reg::kFuelFirst + 2 * k);
        const std::int32_t reading = At(s, reg::kFuelFirst + 2 * k + 1);
        points.push_back({std::to_string(k + 1), std::to_string(volume), std::to_string(reading),
                          l.Decimal(reading / 20.0, 2) + " V"});
    }
    return points;
}

std::string Value(const std::optional<SetupRecord>& s, int n)
{
    return s ? std::to_string(At(*s, n)) : std::string("-");
}

std::vector<CertificateRegisterRow> RegisterRows(const HistoryEntry& e, int& changed, const CertificateLanguage& l)
{
    std::vector<CertificateRegisterRow> rows;
    changed = 0;
    for (int n = 0; n < kRegisterCount; ++n) {
        const std::string group(DescribeRegister(n).group);
        CertificateRegisterRow row{RegisterName(n), group.empty() ? group : l.Text("Registers", group.c_str()),
                                   Value(e.before, n), Value(e.after, n)};
        row.changed = e.before && e.after && At(*e.before, n) != At(*e.after, n);
        for (const int failed : e.failedRegisters) row.failed = row.failed || failed == n;
        if (row.changed) ++changed;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string RegistersNote(const HistoryEntry& e, int changed, const CertificateLanguage& l)
{
    std::string note;
    if (e.before && e.after) {
        note = changed == 1 ? FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "1 register changed (marked %1)")),
                                     {kChangedMark})
                            : FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "%1 registers changed (marked %2)")),
                                     {std::to_string(changed), kChangedMark});
    } else {
        note = e.before ? l.Text(QT_TRANSLATE_NOOP("Certificate", "The registers after the write are not known"))
                        : l.Text(QT_TRANSLATE_NOOP("Certificate", "The registers before the write are not known"));
    }
    if (!e.failedRegisters.empty()) {
        note += FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "; %1 marks a register not taken")), {kFailedMark});
    }
    return note + ".";
}

// The outcome's name in the language; the failed registers as the record
// names them.
std::string OutcomeWords(const HistoryEntry& e, const CertificateLanguage& l)
{
    // The names of the outcomes, as OutcomeName() gives them.
    static constexpr std::array kNames = {QT_TRANSLATE_NOOP("Outcome", "set"),
                                          QT_TRANSLATE_NOOP("Outcome", "failed"),
                                          QT_TRANSLATE_NOOP("Outcome", "unfinished"),
                                          QT_TRANSLATE_NOOP("Outcome", "interrupted"),
                                          QT_TRANSLATE_NOOP("Outcome", "contact lost"),
                                          QT_TRANSLATE_NOOP("Outcome", "called off")};
    static_cast<void>(kNames);
    const std::string name = OutcomeName(e.outcome);
    const std::string text = OutcomeText(e);
    return l.Text("Outcome", name.c_str()) + text.substr(name.size());
}

}  // namespace

std::string CertificateTime(const HistoryEntry& entry, const CertificateLanguage& language)
{
    const std::time_t seconds = static_cast<std::time_t>(entry.timeMs / 1000 + entry.utcOffsetSeconds);
    std::tm local{};
    gmtime_r(&seconds, &local);
    return language.DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec) +
           " (UTC" + HistoryLocalOffset(entry) + ")";
}

Certificate MakeCertificate(const HistoryEntry& e, const Workshop& workshop, const CertificateLanguage& l)
{
    Certificate c;
    c.title = l.Text(QT_TRANSLATE_NOOP("Certificate", "Setup certificate"));
    c.alert = Alert(e, l);
    c.workshop = WorkshopLines(workshop, l);
    c.sections.push_back(VehicleSection(e, l));
    c.sections.push_back(SetupSection(e, l));
    if (e.instrumentTime || e.timeSet) c.sections.push_back(ClockSection(e, l));
    if (e.after) {
        c.fuelSetup = e.after;
        c.fuelPoints = FuelPoints(*e.after, l);
        c.fuelResolution = FuelResolutionText(*e.after, l);
    }
    int changed = 0;
    c.registers = RegisterRows(e, changed, l);
    c.registersNote = RegistersNote(e, changed, l);
    c.outcome = FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Outcome: %1")), {OutcomeWords(e, l)});
    c.entry = FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Entry %1 of the workshop's record")),
                     {std::to_string(e.id)});
    c.signatureLines = {l.Text(QT_TRANSLATE_NOOP("Certificate", "Installer's signature")),
                        l.Text(QT_TRANSLATE_NOOP("Certificate", "Date"))};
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
