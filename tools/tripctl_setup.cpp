// tripctl: the instrument's setup against set-up files: export, diff,
// apply, check, and the setting of the clock.
#include "tripctl_record.h"
#include "tripctl_requests.h"
#include "tripctl_writes.h"

#include "clock_setting.h"
#include "file_io.h"
#include "register_write.h"
#include "setup_checks.h"
#include "setup_file.h"
#include "setup_words.h"
#include "windows1252.h"

#include <algorithm>
#include <system_error>

namespace tripctl {

namespace {

// Registers whose values differ between the two setups, in address order.
std::vector<int> Differing(const diag::SetupRecord& a, const diag::SetupRecord& b)
{
    std::vector<int> registers;
    for (int n = 0; n < diag::kRegisterCount; ++n) {
        if (a[static_cast<std::size_t>(n)] != b[static_cast<std::size_t>(n)]) registers.push_back(n);
    }
    return registers;
}

std::int32_t At(const diag::SetupRecord& s, int n) { return s[static_cast<std::size_t>(n)]; }

std::optional<diag::SetupRecord> ReadInstrument(Report& report, Context& context)
{
    std::optional<diag::SetupRecord> setup = ReadInstrumentSetup(context.trip);
    if (!setup) report.Fail(NoContactMessage(context.trip));
    if (setup) context.RememberSetup(setup);
    return setup;
}

// The name as the store keeps it: Windows-1252 bytes, refused where the
// program refuses it. Empty optional after a failure was reported.
std::optional<std::string> StoredName(Report& report, const std::string& typed)
{
    const QString name = QString::fromUtf8(typed);
    std::optional<std::string> bytes = diag::ToWindows1252(name);
    if (!bytes) {
        report.Fail("The name cannot be written: a set-up file keeps names in the Windows-1252 character set, "
                    "which has no place for " +
                    diag::CharactersOutsideWindows1252(name).toStdString());
        return std::nullopt;
    }
    if (const std::string problem = diag::SetupFileNameProblem(*bytes); !problem.empty()) {
        report.Fail("A set-up file cannot carry " + problem);
        return std::nullopt;
    }
    return bytes;
}

// The first value that does not fit a register, as a message; empty when
// all fit.
std::string ValueOutOfRange(const diag::SetupRecord& s)
{
    for (int n = 0; n < diag::kRegisterCount; ++n) {
        if (!diag::FitsARegister(At(s, n))) {
            return "register " + RegisterName(n) + " holds " + std::to_string(At(s, n)) +
                   ", which does not fit a register (0 to 255); nothing was written";
        }
    }
    return {};
}

QJsonObject Difference(int n, std::int32_t instrument, std::int32_t file)
{
    QJsonObject difference;
    difference.insert(QStringLiteral("register"), n);
    difference.insert(QStringLiteral("group"), QString::fromStdString(GroupName(n)));
    difference.insert(QStringLiteral("instrument"), instrument);
    difference.insert(QStringLiteral("file"), file);
    return difference;
}

std::string RegisterList(const std::vector<int>& registers)
{
    std::string list;
    for (const int n : registers) list += (list.empty() ? "" : ", ") + RegisterName(n);
    return list;
}

}  // namespace

// The set-up file as the program's import reads it; a failure is reported.
// A file that cannot be decoded is named as not a set-up file first; bytes
// after the registers are not read, as by the import, but warned about.
std::optional<diag::SetupFileContent> ReadSetupFileReported(Report& report, const std::string& file)
{
    report.Set("file", QString::fromStdString(file));
    std::string raw;
    try {
        raw = diag::fileio::ReadStartOfRegularFile(file, diag::kLargestSetupFileBytes + 1);
    } catch (const diag::fileio::IoError& e) {
        report.Fail(e.what());
        return std::nullopt;
    }
    try {
        const std::vector<std::uint8_t> data(raw.begin(), raw.end());
        diag::SetupFileContent content = diag::DecodeSetupFile(data, file);
        const std::size_t used = 4 * (content.name.size() + 1 + diag::kRegisterCount);
        if (data.size() > used) {
            const std::string warning = file + " has bytes after its registers; they are not read";
            report.Warn(warning);
        }
        return content;
    } catch (const diag::SetupFileError& e) {
        report.Fail(file + " is not a set-up file (.s_u): " + e.what());
        return std::nullopt;
    }
}

// False, with a failure reported, when `file` exists and --force was not
// given: a file is replaced only on purpose.
bool MayWriteFile(const Context& context, Report& report, const std::string& file)
{
    std::error_code error;
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, error));
    if (!exists || context.options.force) return true;
    report.Fail(file + " exists; it is left as it is (--force replaces it)");
    return false;
}

Status RunExport(Context& context, const Arguments& args)
{
    Report report = context.MakeReport("export");
    report.Set("file", QString::fromStdString(args[0]));
    report.Set("name", QString::fromUtf8(args[1]));
    if (args[1].empty()) {
        report.Fail("the name is empty; give the setup a name");
        return report.Finish(kFailed);
    }
    const std::optional<std::string> name = StoredName(report, args[1]);
    if (!name) return report.Finish(kFailed);
    if (!MayWriteFile(context, report, args[0])) return report.Finish(kFailed);
    const std::optional<diag::SetupRecord> setup = ReadInstrument(report, context);
    if (!setup) return report.Finish(kFailed);
    try {
        diag::WriteSetupFile(args[0], *name, *setup);
    } catch (const diag::SetupFileError& e) {
        report.Fail(e.what());
        return report.Finish(kFailed);
    }
    report.Set("registers", RegistersJson(*setup));
    report.Line("Exported the setup as \"" + args[1] + "\" to " + args[0]);
    return report.Finish(kSucceeded);
}

Status RunDiff(Context& context, const Arguments& args)
{
    Report report = context.MakeReport("diff");
    const std::optional<diag::SetupFileContent> file = ReadSetupFileReported(report, args[0]);
    if (!file) return report.Finish(kFailed);
    const std::optional<diag::SetupRecord> setup = ReadInstrument(report, context);
    if (!setup) return report.Finish(kFailed);
    QJsonArray differences;
    const std::vector<int> differing = Differing(*setup, file->registers);
    if (!differing.empty()) report.Line("register\tgroup\tHexor\tfile");
    for (const int n : differing) {
        report.Line(RegisterName(n) + "\t" + GroupName(n) + "\t" + std::to_string(At(*setup, n)) + "\t" +
                    std::to_string(At(file->registers, n)));
        differences.append(Difference(n, At(*setup, n), At(file->registers, n)));
    }
    report.Set("equal", differing.empty());
    report.Set("differences", differences);
    return report.Finish(differing.empty() ? kSucceeded : kDiffers);
}

namespace {

std::vector<PlannedWrite> PlanWrites(const diag::SetupRecord& setup, const diag::SetupRecord& file)
{
    std::vector<PlannedWrite> plan;
    for (const int n : Differing(setup, file)) plan.push_back({n, At(setup, n), At(file, n)});
    return plan;
}

// The setups before and after a planned write, for its value in words,
// which follows the register's line.
struct WriteSetups {
    diag::SetupRecord from;
    diag::SetupRecord to;
};

std::string WriteLine(const PlannedWrite& write, const char* outcome, const WriteSetups* setups = nullptr)
{
    std::string line = RegisterName(write.n) + "\t" + GroupName(write.n) + "\t" + std::to_string(write.from) +
                       " -> " + std::to_string(write.to) + "\t" + outcome;
    if (setups == nullptr) return line;
    const diag::RegisterMeaning from = diag::MeaningOfRegister(setups->from, write.n);
    const diag::RegisterMeaning to = diag::MeaningOfRegister(setups->to, write.n);
    if (to.what.empty()) return line;
    // On a line of its own, indented by a tab: the register's line keeps
    // its outcome last.
    return line + "\n\t" + to.what + " " + (from.value == to.value ? to.value : from.value + " -> " + to.value);
}

QJsonObject WriteJson(const PlannedWrite& write, const char* outcome)
{
    QJsonObject object = Difference(write.n, write.from, write.to);
    object.insert(QStringLiteral("outcome"), QString::fromLatin1(outcome));
    return object;
}

Status DryRun(Report& report, const std::vector<PlannedWrite>& plan, const std::string& what, const WriteSetups& setups)
{
    QJsonArray writes;
    for (const PlannedWrite& write : plan) {
        report.Line(WriteLine(write, "would write", &setups));
        writes.append(WriteJson(write, "would write"));
    }
    report.Set("writes", writes);
    report.Set("equal", plan.empty());
    report.Line(plan.empty() ? "Hexor equals " + what : std::string("Dry run: nothing was written"));
    return report.Finish(plan.empty() ? kSucceeded : kDiffers);
}

// What a cut group leaves behind, for the messages of an early end.
std::string CutGroupText(const WriteRun& run)
{
    if (!run.groupCut()) return {};
    std::string range = RegisterName(run.cutFirst);
    if (run.cutLast != run.cutFirst) range += " to " + RegisterName(run.cutLast);
    std::string text = "; the group " + range + " (" + GroupName(run.cutFirst) + ") may be mixed, part old and part new";
    if (run.cutFirst == diag::reg::kCalibrationRange.first) text += ": the calibration constant's copies now disagree";
    return text;
}

std::string WrittenText(const WriteRun& run)
{
    const std::vector<int> written = run.Registers(RegisterOutcome::Written);
    return written.empty() ? "nothing written" : RegisterRanges(written) + " written";
}

// "E03 not confirmed (perhaps written), E04 to E06 not written": the write
// under way at a loss was sent and not read back.
std::string NotWrittenText(const WriteRun& run)
{
    std::vector<int> left = run.Registers(RegisterOutcome::NotWritten);
    const std::vector<int> failed = run.Registers(RegisterOutcome::Failed);
    left.insert(left.end(), failed.begin(), failed.end());
    std::sort(left.begin(), left.end());
    const std::vector<int> unconfirmed = run.Registers(RegisterOutcome::NotConfirmed);
    std::string text = unconfirmed.empty() ? std::string() : RegisterRanges(unconfirmed) + " not confirmed (perhaps written)";
    if (!left.empty() || text.empty()) text += (text.empty() ? "" : ", ") + RegisterRanges(left) + " not written";
    return text;
}

// The registers as the Hexor holds them after a run that ended early: the
// written ones hold their new values (the component reads each write back),
// the ones never sent their old ones. Unknown after a failed write, except
// the write that lost the contact: the record lists it as not written.
std::optional<diag::SetupRecord> SetupAfterRun(const diag::SetupRecord& before, const WriteRun& run)
{
    diag::SetupRecord after = before;
    for (const RegisterResult& result : run.registers) {
        if (result.outcome == RegisterOutcome::Failed && run.end != WriteEnd::ContactLost) return std::nullopt;
        if (result.outcome == RegisterOutcome::Written) after[static_cast<std::size_t>(result.write.n)] = result.write.to;
    }
    return after;
}

diag::Outcome EarlyOutcome(const WriteRun& run)
{
    if (run.end == WriteEnd::ContactLost) return diag::Outcome::kContactLost;
    const bool anyTried = std::any_of(run.registers.begin(), run.registers.end(),
                                      [](const RegisterResult& r) { return r.outcome != RegisterOutcome::NotWritten; });
    return anyTried ? diag::Outcome::kInterrupted : diag::Outcome::kCalledOff;
}

// The end of an apply that stopped before its last register.
Status EndedEarly(Context& context, Report& report, const WriteRun& run, const diag::SetupRecord& before,
                  EntryRecord& record)
{
    const std::optional<diag::SetupRecord> after = SetupAfterRun(before, run);
    context.RememberSetup(after);
    const std::vector<int> notWritten = run.end == WriteEnd::ContactLost ? run.NotWritten() : std::vector<int>{};
    record.Complete(report, {after, EarlyOutcome(run), notWritten, std::nullopt,
                             run.Registers(RegisterOutcome::NotConfirmed)});
    for (const RegisterResult& result : run.registers) {
        if (result.outcome == RegisterOutcome::NotWritten) report.Line(WriteLine(result.write, "not written"));
    }
    report.Set("equal", false);
    if (run.end == WriteEnd::Interrupted) {
        context.interrupted = true;
        report.Set("interrupted", true);
        report.Fail("interrupted: " + NotWrittenText(run) + CutGroupText(run));
        return report.Finish(kFailed);
    }
    report.Set("contact_lost", true);
    if (run.silent) {
        report.Fail(std::string(kNoContact) + ": the Hexor stopped answering; " + WrittenText(run) + ", " +
                    NotWrittenText(run) + CutGroupText(run) +
                    "; check that the Hexor is switched on and plugged in, and run apply again");
        return report.Finish(kFailed);
    }
    report.Fail(std::string(kNoContact) + ": the link to the Hexor was lost; " + WrittenText(run) + ", " +
                NotWrittenText(run) + CutGroupText(run) + "; plug the Hexor in and run apply again");
    return report.Finish(kFailed);
}

// What a setup is written from: the file of apply, the entry of restore.
struct WriteTarget {
    diag::SetupRecord registers;
    std::string what;                    // "the file"
    std::string request;                 // as recorded: "apply fleet.s_u"
    std::optional<std::string> vehicle;  // recorded when --vehicle names none
    // restore: the identification of the instrument the entry was recorded
    // on, which must be of the connected one's model (unless --force).
    std::optional<std::string> identification;
    std::optional<std::string> fleet{};  // recorded with `vehicle`
};

// A setup found as the target: recorded as "verified", before and after
// the registers read, so that the vehicle has its entry and certificate.
Status RecordVerified(Context& context, Report& report, const WriteTarget& target, const diag::SetupRecord& setup)
{
    std::optional<EntryRecord> record = BeginRecord(context, report, {target.request, setup, {}, {}}, target.vehicle, target.fleet);
    if (!record) return report.Finish(kFailed);
    record->Complete(report, {setup, diag::Outcome::kVerified, {}, std::nullopt});
    report.Set("writes", QJsonArray());
    report.Set("equal", true);
    report.Set("differing", QJsonArray());
    report.Line("Hexor equals " + target.what);
    if (record->Recorded()) report.Line("Nothing written; recorded as verified in entry " + std::to_string(record->Id()));
    return report.Finish(kSucceeded);
}

// "E12 (Units for distance and speed) wanted Miles, MPH, reads Kilometer,
// km/h": each refused register with its group, the value wanted and the
// value read, in words where there are words for it.
std::string FailedInWords(const std::vector<int>& failed, const diag::SetupRecord& wanted,
                          const diag::SetupRecord& read)
{
    std::string text;
    for (const int n : failed) {
        std::string want = diag::MeaningOfRegister(wanted, n).value;
        std::string got = diag::MeaningOfRegister(read, n).value;
        if (want.empty() || want == got) {
            want = std::to_string(At(wanted, n));
            got = std::to_string(At(read, n));
        }
        text += (text.empty() ? "" : "; ") + RegisterName(n) + " (" + GroupName(n) + ") wanted " + want + ", reads " + got;
    }
    return text;
}

// "Hexor" of "Hexor 3.0b": the identification without its version.
std::string ModelOf(const std::string& identification)
{
    const std::size_t space = identification.rfind(' ');
    return space == std::string::npos ? identification : identification.substr(0, space);
}

// Why the setup of `target` does not belong on the connected instrument
// (its model differs: E07, the type code, or the identification), or "".
std::string OtherModel(const Context& context, const WriteTarget& target, const diag::SetupRecord& setup)
{
    constexpr std::size_t kTypeCode = 7;
    if (!target.identification || context.options.force) return {};
    const std::string connected = context.trip.Connection().identification;
    if (target.registers[kTypeCode] != setup[kTypeCode]) {
        return "E07 (the model's type code) is " + std::to_string(target.registers[kTypeCode]) + " in " +
               target.what + " and " + std::to_string(setup[kTypeCode]) + " on the connected " + ModelOf(connected);
    }
    if (!target.identification->empty() && ModelOf(*target.identification) != ModelOf(connected)) {
        return target.what + " was read from a " + ModelOf(*target.identification) + ", the connected instrument is a " +
               ModelOf(connected);
    }
    return {};
}

// Reads the instrument once more after the writes and compares it with the
// target; the status of the request.
Status CompareAfterWrites(Context& context, Report& report, const WriteTarget& target, const std::vector<int>& failed,
                          EntryRecord& record)
{
    const std::optional<diag::SetupRecord> after = ReadInstrumentSetup(context.trip);
    context.RememberSetup(after);
    if (!after) {
        record.Complete(report, {std::nullopt, diag::Outcome::kContactLost, {}, std::nullopt});
        report.Fail(NoContactMessage(context.trip) + " when reading the setup back");
        return report.Finish(kFailed);
    }
    const std::vector<int> differing = Differing(*after, target.registers);
    const std::vector<int>& notTaken = failed.empty() ? differing : failed;
    record.Complete(report, {after, notTaken.empty() ? diag::Outcome::kSet : diag::Outcome::kFailed, notTaken,
                             std::nullopt});
    QJsonArray still;
    for (const int n : differing) still.append(n);
    report.Set("equal", differing.empty());
    report.Set("differing", still);
    if (!failed.empty()) report.Fail("the write of " + RegisterList(failed) + " failed: " + FailedInWords(failed, target.registers, *after));
    if (!differing.empty()) {
        report.Line("Hexor differs from " + target.what + " in " + RegisterList(differing));
        if (failed.empty()) report.Fail("the Hexor differs from " + target.what + " in " + RegisterList(differing));
        return report.Finish(kFailed);
    }
    report.Line("Hexor equals " + target.what);
    return report.Finish(failed.empty() ? kSucceeded : kFailed);
}

// Writes the registers of `target` that differ from the Hexor's, as the
// program sends them, with the workshop's record begun before the first
// write; then reads the setup back.
Status WriteSetup(Context& context, Report& report, const WriteTarget& target, const std::string& source)
{
    if (const std::string problem = ValueOutOfRange(target.registers); !problem.empty()) {
        report.Fail(source + ": " + problem);
        return report.Finish(kFailed);
    }
    const std::optional<diag::SetupRecord> setup = ReadInstrument(report, context);
    if (!setup) return report.Finish(kFailed);
    if (const std::string other = OtherModel(context, target, *setup); !other.empty()) {
        report.Fail("not restored: " + other + "; nothing was written (--force restores it all the same)");
        return report.Finish(kFailed);
    }
    const std::vector<PlannedWrite> plan = PlanWrites(*setup, target.registers);
    const WriteSetups setups{*setup, target.registers};
    if (context.options.dryRun) return DryRun(report, plan, target.what, setups);
    if (plan.empty()) return RecordVerified(context, report, target, *setup);
    std::optional<EntryRecord> begun = BeginRecord(context, report, {target.request, *setup, {}, {}}, target.vehicle, target.fleet);
    if (!begun) return report.Finish(kFailed);
    EntryRecord record = std::move(*begun);
    const WriteRun run = WriteRegisters(context.trip, plan, context.stop, [&](const RegisterResult& result) {
        report.Line(WriteLine(result.write, OutcomeText(result.outcome), &setups));
    });
    QJsonArray writes;
    for (const RegisterResult& result : run.registers) writes.append(WriteJson(result.write, OutcomeText(result.outcome)));
    report.Set("writes", writes);
    if (run.end == WriteEnd::Interrupted || run.end == WriteEnd::ContactLost) {
        return EndedEarly(context, report, run, *setup, record);
    }
    return CompareAfterWrites(context, report, target, run.Registers(RegisterOutcome::Failed), record);
}

// Why the entry's "before" cannot be restored, or "". A "before" that the
// history holds damaged is never restored; one of an entry that did not end
// as it should (unfinished, failed, contact lost) is not known to be whole,
// and is restored only with --force.
std::string NotRestorable(const Context& context, const diag::HistoryEntry& entry)
{
    if (entry.beforeDamaged) {
        return "holds a damaged setup before its write (not 32 values), so there is nothing to restore";
    }
    if (!entry.before) return "does not know the setup before its write, so there is nothing to restore";
    const bool whole = entry.outcome != diag::Outcome::kUnfinished && entry.outcome != diag::Outcome::kFailed &&
                       entry.outcome != diag::Outcome::kContactLost;
    if (whole || context.options.force) return {};
    return std::string("ended as \"") + diag::OutcomeName(entry.outcome) +
           "\": its setup before the write is not known to be whole; nothing was written (--force restores it all the "
           "same)";
}

// The entry "ID" of the workshop's record, read for restore; nullopt after
// a failure was reported.
std::optional<diag::HistoryEntry> EntryToRestore(const Context& context, Report& report, const std::string& text)
{
    const bool number = !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos;
    if (!number) {
        report.Fail("\"" + text + "\" is not an entry's number");
        return std::nullopt;
    }
    std::optional<diag::HistoryEntry> entry;
    try {
        entry = diag::History::Open(HistoryFolder(context), diag::History::Mode::kRead).Get(std::stoll(text));
    } catch (const std::exception& e) {  // HistoryError, StoreError of the default folder
        report.Fail(e.what());
        return std::nullopt;
    }
    if (!entry) {
        report.Fail("the history holds no entry " + text);
    } else if (const std::string problem = NotRestorable(context, *entry); !problem.empty()) {
        report.Fail("entry " + text + " " + problem);
        entry.reset();
    }
    return entry;
}

}  // namespace

Status RunApply(Context& context, const Arguments& args)
{
    Report report = context.MakeReport("apply");
    report.Set("dry_run", context.options.dryRun);
    const std::optional<diag::SetupFileContent> file = ReadSetupFileReported(report, args[0]);
    if (!file) return report.Finish(kFailed);
    return WriteSetup(context, report,
                      {file->registers, "the file", RequestText("apply", args), std::nullopt, std::nullopt}, args[0]);
}

Status RunRestore(Context& context, const Arguments& args)
{
    Report report = context.MakeReport("restore");
    report.Set("dry_run", context.options.dryRun);
    report.Set("entry", QString::fromStdString(args[0]));
    const std::optional<diag::HistoryEntry> entry = EntryToRestore(context, report, args[0]);
    if (!entry) return report.Finish(kFailed);
    const std::string what = "the setup before entry " + args[0];
    if (!context.options.vehicle) report.Set("vehicle", QString::fromUtf8(entry->vehicle));
    if (!context.options.vehicle && !context.options.fleet) report.Set("fleet", QString::fromUtf8(entry->fleet));
    return WriteSetup(context, report,
                      {*entry->before, what, RequestText("restore", args), entry->vehicle, entry->identification,
                       entry->fleet},
                      "entry " + args[0]);
}

namespace {

// " E10=70 (now 71)" for each register of the check's resets whose value
// differs from the default.
std::string ResetValues(const diag::SetupCheck& check, const diag::SetupRecord& setup,
                        const diag::SetupRecord& defaults, QJsonArray& registers)
{
    std::string text;
    for (const diag::GroupReset& reset : check.resets) {
        for (int n = reset.range.first; n <= reset.range.last; ++n) {
            if (At(setup, n) == At(defaults, n)) continue;
            text += (text.empty() ? "" : ", ") + RegisterName(n) + "=" + std::to_string(At(defaults, n)) +
                    " (now " + std::to_string(At(setup, n)) + ")";
            QJsonObject value;
            value.insert(QStringLiteral("register"), n);
            value.insert(QStringLiteral("value"), At(setup, n));
            value.insert(QStringLiteral("reset"), At(defaults, n));
            registers.append(value);
        }
    }
    return text;
}

QJsonObject FailedCheck(const std::string& words, const QJsonArray& registers)
{
    QJsonObject failure;
    failure.insert(QStringLiteral("check"), QString::fromStdString(words));
    failure.insert(QStringLiteral("registers"), registers);
    return failure;
}

}  // namespace

namespace {

// The reference of --against, when given; false after a failure was
// reported.
bool ReadReference(const Context& context, Report& report, std::optional<diag::SetupRecord>& reference)
{
    if (!context.options.against) return true;
    const std::optional<diag::SetupFileContent> file = ReadSetupFileReported(report, *context.options.against);
    if (!file) return false;
    reference = file->registers;
    return true;
}

}  // namespace

Status RunCheck(Context& context, const Arguments&)
{
    Report report = context.MakeReport("check");
    std::optional<diag::SetupRecord> reference;
    if (!ReadReference(context, report, reference)) return report.Finish(kFailed);
    const std::optional<diag::SetupRecord> setup = ReadInstrument(report, context);
    if (!setup) return report.Finish(kFailed);
    const diag::SetupRecord defaults = diag::FactoryDefaults();
    QJsonArray failures;
    QJsonArray chosen;
    for (const diag::SetupCheck& check : diag::SetupChecks()) {
        if (check.passes(*setup, defaults)) continue;
        if (reference && diag::CheckAsInReference(check, *setup, *reference)) {
            report.Line(std::string(check.problem) + ": as in " + *context.options.against);
            chosen.append(QString::fromLatin1(check.problem));
            continue;
        }
        QJsonArray registers;
        const std::string values = ResetValues(check, *setup, defaults, registers);
        report.Line(std::string(check.problem) + ": a reset sets " + values);
        failures.append(FailedCheck(check.problem, registers));
    }
    // The program's last check: no reset, only a warning.
    if (const std::string invalid = diag::InvalidInstallationMessage(*setup); !invalid.empty()) {
        report.Line(invalid);
        failures.append(FailedCheck(invalid, QJsonArray()));
    }
    report.Set("passed", failures.isEmpty());
    report.Set("failures", failures);
    if (reference) report.Set("as_in_file", chosen);
    return report.Finish(failures.isEmpty() ? kSucceeded : kDiffers);
}

namespace {

// "HH:MM:SS" for a six-digit clock text; any other text as it is.
std::string ClockText(const std::string& digits)
{
    if (digits.size() != 6) return digits;
    return digits.substr(0, 2) + ":" + digits.substr(2, 2) + ":" + digits.substr(4, 2);
}

}  // namespace

namespace {

// Thrown by the clock setting's first write when its entry could not be
// begun: nothing is written.
struct NotRecorded {};

// The clock setting, with the entry begun at its first write, after the
// Hexor's time was read: no request is added for the record. nullopt
// after the history's failure was reported.
std::optional<diag::ClockSetting> SetClockRecorded(Context& context, Report& report, std::optional<EntryRecord>& record,
                                                   std::optional<std::string>& timeSet)
{
    trip::ZEL_Trip& trip = context.trip;
    std::optional<std::string> instrumentTime;
    const auto get = [&](const std::string& reg) {
        std::string value = trip.Get_trip_value(reg);
        if (!instrumentTime) instrumentTime = value;
        return value;
    };
    const auto send = [&](const std::string& reg, const std::string& command) {
        if (reg == ".Hour..1") timeSet = command;
        if (!record) {
            record = BeginRecord(context, report, {"set-clock", context.KnownSetup(), instrumentTime, timeSet});
            if (!record) throw NotRecorded{};
        }
        return trip.Send_trip_command(reg, command);
    };
    try {
        return diag::SetInstrumentClock(get, send, diag::LocalTimeOfDay);
    } catch (const NotRecorded&) {
        return std::nullopt;
    }
}

}  // namespace

Status RunSetClock(Context& context, const Arguments&)
{
    Report report = context.MakeReport("set-clock");
    trip::ZEL_Trip& trip = context.trip;
    std::optional<EntryRecord> record;
    std::optional<std::string> timeSet;
    const std::optional<diag::ClockSetting> done = SetClockRecorded(context, report, record, timeSet);
    if (!done) return report.Finish(kFailed);
    const diag::ClockSetting& setting = *done;
    if (record) {
        const bool lost = setting.noContact || ContactLost(trip);
        const diag::Outcome outcome = setting.set && setting.commandsTaken ? diag::Outcome::kSet
                                      : lost                               ? diag::Outcome::kContactLost
                                                                           : diag::Outcome::kFailed;
        // An instrument already at the PC's time got no clock write: the
        // time set is the one it showed.
        if (setting.set && !timeSet) timeSet = setting.shown;
        record->Complete(report, {context.KnownSetup(), outcome, {}, timeSet});
    }
    if (setting.noContact) {
        report.Fail(NoContactMessage(trip));
        return report.Finish(kFailed);
    }
    if (!setting.set) {
        report.Fail("the Hexor's clock did not take the PC's time after " + std::to_string(diag::kClockSetAttempts) +
                    " writes (it reads \"" + setting.shown + "\")");
        return report.Finish(kFailed);
    }
    report.Set("clock", QString::fromStdString(ClockText(setting.shown)));
    if (!setting.commandsTaken) {
        report.Fail("the Hexor did not take a command of the clock setting (Send_trip_command answered False)");
        return report.Finish(kFailed);
    }
    report.Line("Clock set to " + ClockText(setting.shown));
    return report.Finish(kSucceeded);
}

}  // namespace tripctl
