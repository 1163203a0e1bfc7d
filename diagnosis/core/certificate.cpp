/*
 * Turns one entry of the workshop's record into a Certificate whose texts are already worded,
 * translated and formatted, so that a painter needs no knowledge of registers. MakeCertificate
 * drives the work: it hands the entry and the language to one helper per part and decides from the
 * entry's clock fields whether setup, fuel and registers appear at all. The helpers keep no state;
 * the only value passed between them is the count of changed registers, which RegisterRows finds
 * and RegistersNote words. AddCheckCode is a second, optional step on a certificate already made,
 * because it needs the entry as the server holds it.
 */
#include "certificate.h"

#include "request_code.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "check_code.h"
#include "clock_text.h"
#include "fuel_plot.h"
#include "setup_checks.h"
#include "setup_registers.h"
#include "setup_words.h"
#include "vehicle_name.h"

namespace diag {

namespace {

// The register number must lie within the record. It is cast to an unsigned index, so a negative
// number would become a huge one.
std::int32_t At(const SetupRecord& s, int n) { return s[static_cast<std::size_t>(n)]; }

std::string Or(const std::string& text, const std::string& none) { return text.empty() ? none : text; }

// Pads to two digits: 7 gives "E07", 12 gives "E12".
std::string RegisterName(int n) { return (n < 10 ? "E0" : "E") + std::to_string(n); }

// "E12 (Units; it holds Miles, MPH), E07 (Basic setups)": each register
// refused with its group and, where known, what it holds in words.
std::string FailedInWords(const HistoryEntry& e, const CertificateLanguage& l)
{
    // Builds the list piece by piece. A register with neither a group nor words for its content
    // appears as its bare name, without brackets.
    std::string text;
    for (const int n : e.failedRegisters) {
        const std::string group(DescribeRegister(n).group);
        // A register of no group keeps the empty text and is not looked up in the translations.
        std::string detail = group.empty() ? group : l.Text("Registers", group.c_str());
        // The words describe what the register held when read after the write, not the value it
        // refused. Without that reading only the group is given.
        const std::string words = e.after ? RegisterInWords(*e.after, n) : std::string();
        // Two patterns are used because the semicolon belongs only between a group and the words.
        // Each is a whole text of its own, so a translation can order its words freely.
        if (!words.empty()) {
            detail += FillIn(l.Text(detail.empty() ? QT_TRANSLATE_NOOP("Certificate", "it holds %1")
                                                   : QT_TRANSLATE_NOOP("Certificate", "; it holds %1")),
                             {words});
        }
        // The comma goes in front of each register but the first, which is recognised by the text
        // still being empty.
        text += (text.empty() ? "" : ", ") + RegisterName(n) + (detail.empty() ? "" : " (" + detail + ")");
    }
    return text;
}

std::string FuelResolutionText(const SetupRecord& s, const CertificateLanguage& l)
{
    // A rounded resolution of 1 or less takes the singular sentence; 2 and up are filled into the
    // plural one.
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
    // A verified entry gets no alert, as VerifiedNotice words it instead. An entry therefore never
    // has both an alert and a notice. The switch has no default, so a compiler can warn when an
    // outcome is added, and the return after it serves values outside the list.
    switch (e.outcome) {
    case Outcome::kSet: return {};
    case Outcome::kFailed:
        // A write can be recorded as failed with no register named; the general sentence then
        // avoids an empty place in the text.
        return e.failedRegisters.empty()
                   ? l.Text(QT_TRANSLATE_NOOP("Certificate", "THIS WRITE FAILED: the instrument did not take every "
                                                             "register. The setup below is what it holds after the "
                                                             "write."))
                   : FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate",
                                                     "THIS WRITE FAILED: the instrument did not take %1. The setup "
                                                     "below is what it holds after the write.")),
                            {FailedInWords(e, l)});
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
    case Outcome::kVerified: return {};
    }
    return {};
}

// What a verified entry found. The file is the one its request names
// ("apply FILE"); a setup recorded as read names none.
std::string VerifiedNotice(const HistoryEntry& e, const CertificateLanguage& l)
{
    // The notice is chosen by how the request begins. It is compared with the English command
    // words as the entry stores them, so these must not be translated.
    if (e.outcome != Outcome::kVerified) return {};
    const std::string applied = "apply ";
    // The request must be longer than the prefix, or the sentence would name an empty file. "apply
    // van.txt" yields "van.txt", while "apply " alone falls through to the last sentence.
    if (e.request.rfind(applied, 0) == 0 && e.request.size() > applied.size()) {
        return FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Verified: the setup was found as in %1; nothing was "
                                                              "written")),
                      {e.request.substr(applied.size())});
    }
    const std::string restored = "restore ";
    // The same test for a restored setup: "restore 12" yields "12", the number of the entry named
    // in the notice.
    if (e.request.rfind(restored, 0) == 0 && e.request.size() > restored.size()) {
        return FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Verified: the setup was found as before entry %1; "
                                                              "nothing was written")),
                      {e.request.substr(restored.size())});
    }
    return l.Text(QT_TRANSLATE_NOOP("Certificate", "Verified: the setup was found as read; nothing was written"));
}

std::vector<std::string> WorkshopLines(const Workshop& w, const CertificateLanguage& l)
{
    std::vector<std::string> lines;
    if (!w.name.empty()) lines.push_back(w.name);
    if (!w.address.empty()) lines.push_back(w.address);
    if (!w.phone.empty()) lines.push_back(FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Phone %1")), {w.phone}));
    // Reached with no lines exactly when WorkshopUnnamed() is true, as both look at the same three
    // fields. The list returned is never empty.
    if (lines.empty()) lines.push_back(l.Text(kWorkshopNotNamed));
    return lines;
}

std::string UserText(const HistoryEntry& e, const CertificateLanguage& l)
{
    // A missing user is replaced before the host is added, so an entry with only a host still
    // reads as a full phrase: "not known on" and the host.
    const std::string user = Or(e.user, l.Text(QT_TRANSLATE_NOOP("Certificate", "not known")));
    return e.host.empty() ? user : FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "%1 on %2")), {user, e.host});
}

CertificateSection VehicleSection(const HistoryEntry& e, const CertificateLanguage& l)
{
    const std::string notKnown = l.Text(QT_TRANSLATE_NOOP("Certificate", "not known"));
    // The device stands in brackets after the port; "not known" is used only when both are
    // missing.
    const std::string port = e.device.empty() ? Or(e.port, notKnown) : e.port + " (" + e.device + ")";
    CertificateSection section{
        l.Text(QT_TRANSLATE_NOOP("Certificate", "Vehicle and instrument")),
        {{l.Text(QT_TRANSLATE_NOOP("Certificate", "Vehicle")),
          Or(EscapedVehicleName(e.vehicle), l.Text(QT_TRANSLATE_NOOP("Certificate", "(not named)")))},
         {l.Text(QT_TRANSLATE_NOOP("Certificate", "Identification")), Or(e.identification, notKnown)},
         {l.Text(QT_TRANSLATE_NOOP("Certificate", "Port")), port},
         {l.Text(QT_TRANSLATE_NOOP("Certificate", "Date and time")), CertificateTime(e, l)},
         {l.Text(QT_TRANSLATE_NOOP("Certificate", "User")), UserText(e, l)},
         {l.Text(QT_TRANSLATE_NOOP("Certificate", "Program")),
          e.tool + (e.toolVersion.empty() ? "" : " " + e.toolVersion)},
         {l.Text(QT_TRANSLATE_NOOP("Certificate", "Request")), Or(RequestInLanguage(e, l), notKnown)}}};
    // The fleet follows the vehicle, where the entry names one.
    if (!e.fleet.empty()) {
        // Position 1 is right behind "Vehicle", the first field in the list above. Placing another
        // field ahead of it would separate the fleet from its vehicle.
        section.fields.insert(section.fields.begin() + 1,
                              {l.Text(QT_TRANSLATE_NOOP("Certificate", "Fleet")), EscapedVehicleName(e.fleet)});
    }
    return section;
}

std::vector<CertificateField> SetupFields(const SetupRecord& s, const CertificateLanguage& l)
{
    // Both units are decoded from the same register, which holds one code for distance and one for
    // speed.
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
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Serial port")), SerialPortText(s, l)},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Basic setups")), BasicSetupsText(s, l)},
        {l.Text(QT_TRANSLATE_NOOP("Certificate", "Checks")), ChecksText(s, l)},
    };
}

CertificateSection SetupSection(const HistoryEntry& e, const CertificateLanguage& l)
{
    // A verified entry wrote nothing, so its setup is titled as found. Every other outcome uses
    // the other title, failed and interrupted writes included.
    CertificateSection section{e.outcome == Outcome::kVerified
                                   ? l.Text(QT_TRANSLATE_NOOP("Certificate", "Setup as found"))
                                   : l.Text(QT_TRANSLATE_NOOP("Certificate", "Setup as written")),
                               {}};
    // Without a reading after the write there is nothing to decode, so one field says so and the
    // section is never empty.
    if (!e.after) {
        section.fields.push_back(
            {l.Text(QT_TRANSLATE_NOOP("Certificate", "Setup")),
             l.Text(QT_TRANSLATE_NOOP("Certificate", "not known: the instrument was not read after the write"))});
        return section;
    }
    section.fields = SetupFields(*e.after, l);
    return section;
}

// Either time may be missing on its own, since the caller takes one of them as enough to call the
// entry a clock setting.
CertificateSection ClockSection(const HistoryEntry& e, const CertificateLanguage& l)
{
    const std::string notKnown = l.Text(QT_TRANSLATE_NOOP("Certificate", "not known"));
    return {l.Text(QT_TRANSLATE_NOOP("Certificate", "Clock setting")),
            {{l.Text(QT_TRANSLATE_NOOP("Certificate", "Instrument's time before")),
              e.instrumentTime ? ClockTimeText(*e.instrumentTime) : notKnown},
             {l.Text(QT_TRANSLATE_NOOP("Certificate", "Time set")), e.timeSet ? ClockTimeText(*e.timeSet) : notKnown}}};
}

std::vector<CertificateFuelPoint> FuelPoints(const SetupRecord& s, const CertificateLanguage& l)
{
    // The calibration lies in ten registers from kFuelFirst on, in pairs: the volume step up to a
    // point, then the sensor's reading there. Point 1 uses offsets 0 and 1, point 5 offsets 8 and
    // 9.
    std::vector<CertificateFuelPoint> points;
    // The registers hold steps, while the table shows totals: steps of 10, 10 and 20 give volumes
    // of 10, 20 and 40. The sum is 64 bits wide because five 32-bit steps can exceed 32 bits.
    std::int64_t volume = 0;
    for (int k = 0; k < 5; ++k) {
        volume += At(s, reg::kFuelFirst + 2 * k);
        const std::int32_t reading = At(s, reg::kFuelFirst + 2 * k + 1);
        // 20 counts make one volt, so a reading of 64 is shown as 3.20 V. The divisor must stay a
        // floating-point number; integer division would give 3.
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
    // The count is reset here, so the caller's value beforehand does not matter.
    changed = 0;
    // Every register gets a row, changed or not, so a row's position equals its register number.
    for (int n = 0; n < kRegisterCount; ++n) {
        const std::string group(DescribeRegister(n).group);
        CertificateRegisterRow row{RegisterName(n), group.empty() ? group : l.Text("Registers", group.c_str()),
                                   Value(e.before, n), Value(e.after, n)};
        // With one side unknown no change can be claimed, so the mark stays off even though the
        // row shows "-" beside a number.
        row.changed = e.before && e.after && At(*e.before, n) != At(*e.after, n);
        // Independent of the changed mark: a refused register can carry both. A number listed
        // twice has no further effect.
        for (const int failed : e.failedRegisters) row.failed = row.failed || failed == n;
        if (row.changed) ++changed;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string RegistersNote(const HistoryEntry& e, int changed, const CertificateLanguage& l)
{
    std::string note;
    // A count is given only when both setups are known, because RegisterRows leaves it at 0
    // otherwise and "0 registers changed" would be untrue.
    if (e.before && e.after) {
        note = changed == 1 ? FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "1 register changed (marked %1)")),
                                     {kChangedMark})
                            : FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "%1 registers changed (marked %2)")),
                                     {std::to_string(changed), kChangedMark});
    } else {
        // When neither setup is known, the sentence about the registers before the write is the
        // one used.
        note = e.before ? l.Text(QT_TRANSLATE_NOOP("Certificate", "The registers after the write are not known"))
                        : l.Text(QT_TRANSLATE_NOOP("Certificate", "The registers before the write are not known"));
    }
    if (!e.failedRegisters.empty()) {
        // Joined to the sentence before it with a semicolon. The patterns carry no full stop of
        // their own; it is added once at the end.
        note += FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "; %1 marks a register not taken")), {kFailedMark});
    }
    return note + ".";
}

// "2026-12-14": the entry's local date at its offset.
std::string LocalDate(const HistoryEntry& entry)
{
    // The default language is used on purpose: its date comes first and fills ten characters,
    // which a translated format need not do. File names thus carry the same form of date in every
    // language.
    return CertificateTime(entry, CertificateLanguage{}).substr(0, 10);
}

// "certificate-VAN 12-2026-12-14.pdf": the characters a file name cannot
// hold on the PCs the file goes to (/ \ : * ? " < > | and controls)
// become "-".
std::string CertificateFileName(const HistoryEntry& e)
{
    std::string vehicle;
    for (const char c : e.vehicle) {
        const bool reserved = std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        // The cast keeps the bytes of UTF-8 letters: where char is signed they are negative and
        // would otherwise count as controls below 0x20. "VAN 12/3" becomes "VAN 12-3".
        vehicle += reserved || static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '-' : c;
    }
    // The hyphen after the vehicle is added only with a vehicle, so an unnamed one does not leave
    // two in a row.
    return "certificate-" + (vehicle.empty() ? "" : vehicle + "-") + LocalDate(e) + ".pdf";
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
                                          QT_TRANSLATE_NOOP("Outcome", "called off"),
                                          QT_TRANSLATE_NOOP("Outcome", "verified")};
    // The array exists so that the translation tools find the names in the source. Nothing reads
    // it, and the cast keeps the compiler from warning about that.
    static_cast<void>(kNames);
    const std::string name = OutcomeName(e.outcome);
    const std::string text = OutcomeText(e);
    // Only the name is translated and the rest is appended as it is: from "failed: E07" the first
    // six characters are replaced and ": E07" is kept. This needs OutcomeText() to begin with
    // OutcomeName(); a shorter text would make substr throw.
    return l.Text("Outcome", name.c_str()) + text.substr(name.size());
}

}  // namespace

bool WorkshopUnnamed(const Workshop& workshop)
{
    return workshop.name.empty() && workshop.address.empty() && workshop.phone.empty();
}

std::string CertificateTime(const HistoryEntry& entry, const CertificateLanguage& language)
{
    // The offset is added first and the sum is then broken down as if it were UTC, so the result
    // depends on the entry and not on the time zone of the PC. With timeMs 1000500 and an offset
    // of 3600 the sum is 4600 seconds, shown as 01:16:40.
    const std::time_t seconds = static_cast<std::time_t>(entry.timeMs / 1000 + entry.utcOffsetSeconds);
    std::tm local{};
    gmtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0, hence the two additions.
    return language.DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec) +
           " (UTC" + HistoryLocalOffset(entry) + ")";
}

Certificate MakeCertificate(const HistoryEntry& e, const Workshop& workshop, const CertificateLanguage& l)
{
    Certificate c;
    c.title = l.Text(QT_TRANSLATE_NOOP("Certificate", "Setup certificate"));
    c.alert = Alert(e, l);
    c.notice = VerifiedNotice(e, l);
    c.workshop = WorkshopLines(workshop, l);
    c.sections.push_back(VehicleSection(e, l));
    // A clock setting writes no register: its setup, known or not, is not
    // what it certifies.
    const bool clock = e.instrumentTime || e.timeSet;
    c.setupShown = !clock;
    if (c.setupShown) c.sections.push_back(SetupSection(e, l));
    if (clock) c.sections.push_back(ClockSection(e, l));
    // Fuel data needs a setup read after the write. The three fuel fields are filled together or
    // stay empty together.
    if (e.after && c.setupShown) {
        c.fuelSetup = e.after;
        c.fuelPoints = FuelPoints(*e.after, l);
        c.fuelResolution = FuelResolutionText(*e.after, l);
    }
    if (c.setupShown) {
        // RegisterRows must run before RegistersNote, which words the count it leaves here.
        int changed = 0;
        c.registers = RegisterRows(e, changed, l);
        c.registersNote = RegistersNote(e, changed, l);
    }
    c.outcome = FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Outcome: %1")), {OutcomeWords(e, l)});
    c.entry = FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Entry %1 of the workshop's record")),
                     {std::to_string(e.id)});
    c.signatureLines = {l.Text(QT_TRANSLATE_NOOP("Certificate", "Installer's signature")),
                        l.Text(QT_TRANSLATE_NOOP("Certificate", "Date"))};
    c.fileName = CertificateFileName(e);
    return c;
}

void AddCheckCode(Certificate& c, const HistoryEntry& entry, const std::string& webAddress,
                  const CertificateLanguage& l)
{
    // Made before anything is stored, so when CheckCode throws the certificate is still as it was.
    c.checkCode = CheckCode(entry);
    c.checkLine = FillIn(l.Text(QT_TRANSLATE_NOOP("Certificate", "Check code: %1")), {c.checkCode});
    // Without a usable web address the certificate keeps its code and check line, and the caption,
    // address and QR code are left untouched.
    if (webAddress.empty() || !WebAddressProblem(webAddress).empty()) return;
    c.verifyCaption = l.Text(QT_TRANSLATE_NOOP("Certificate", "Anyone may check this certificate against the "
                                                              "workshop's record at:"));
    c.verifyAddress = VerifyAddress(webAddress, c.checkCode);
    // Encodes the very text stored above, so scanning and typing lead to the same place.
    c.verifyQr = EncodeQrCode(c.verifyAddress);
}

std::optional<std::int64_t> LastEntryOf(const History& history, const std::string& device,
                                        const std::string& identification)
{
    // The first match is returned, so the result is the newest entry only as long as List() gives
    // the newest first. Device and identification must both agree; another instrument seen on the
    // same device is passed over.
    for (const HistoryEntry& e : history.List({})) {
        if (e.device == device && e.identification == identification) return e.id;
    }
    return std::nullopt;
}

}  // namespace diag
