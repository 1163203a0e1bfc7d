// tripctl: the instrument's setup against set-up files: export, diff,
// apply, check, and the setting of the clock.
#include "tripctl_requests.h"

#include "clock_setting.h"
#include "register_write.h"
#include "setup_checks.h"
#include "setup_file.h"
#include "windows1252.h"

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

// The set-up file as the program's import reads it; a failure is reported.
std::optional<diag::SetupFileContent> ReadFile(Report& report, const std::string& file)
{
    report.Set("file", QString::fromStdString(file));
    try {
        return diag::ReadSetupFile(file);
    } catch (const diag::SetupFileError& e) {
        report.Fail(e.what());
        return std::nullopt;
    }
}

std::optional<diag::SetupRecord> ReadInstrument(Report& report, trip::ZEL_Trip& trip)
{
    std::optional<diag::SetupRecord> setup = ReadInstrumentSetup(trip);
    if (!setup) report.Fail(kNoContact);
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

Status RunExport(Context& context, const Arguments& args)
{
    Report report("export", context.json);
    report.Set("file", QString::fromStdString(args[0]));
    report.Set("name", QString::fromUtf8(args[1]));
    const std::optional<std::string> name = StoredName(report, args[1]);
    if (!name) return report.Finish(kFailed);
    const std::optional<diag::SetupRecord> setup = ReadInstrument(report, context.trip);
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
    Report report("diff", context.json);
    const std::optional<diag::SetupFileContent> file = ReadFile(report, args[0]);
    if (!file) return report.Finish(kFailed);
    const std::optional<diag::SetupRecord> setup = ReadInstrument(report, context.trip);
    if (!setup) return report.Finish(kFailed);
    QJsonArray differences;
    const std::vector<int> differing = Differing(*setup, file->registers);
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

// Writes the registers of `file` that differ from `setup` with the
// program's register write; returns the registers whose write failed.
std::vector<int> WriteDiffering(Context& context, Report& report, const diag::SetupRecord& setup,
                                const diag::SetupRecord& file)
{
    const diag::CommandSender send = [&](const std::string& reg, const std::string& command) {
        return context.trip.Send_trip_command(reg, command);
    };
    std::vector<int> failed;
    QJsonArray writes;
    for (const int n : Differing(setup, file)) {
        const char* outcome = "would write";
        if (!context.dryRun) {
            const bool written = diag::WriteSetupRegister(send, n, At(file, n));
            outcome = written ? "written" : "failed";
            if (!written) failed.push_back(n);
        }
        report.Line(RegisterName(n) + "\t" + GroupName(n) + "\t" + std::to_string(At(setup, n)) + " -> " +
                    std::to_string(At(file, n)) + "\t" + outcome);
        QJsonObject write = Difference(n, At(setup, n), At(file, n));
        write.insert(QStringLiteral("outcome"), QString::fromLatin1(outcome));
        writes.append(write);
    }
    report.Set("writes", writes);
    return failed;
}

// Reads the instrument once more after the writes and compares it with the
// file; the status of the apply.
Status CompareAfterWrites(Context& context, Report& report, const diag::SetupRecord& file,
                          const std::vector<int>& failed)
{
    const std::optional<diag::SetupRecord> after = ReadInstrumentSetup(context.trip);
    if (!after) {
        report.Fail(std::string(kNoContact) + " when reading the setup back");
        return report.Finish(kFailed);
    }
    const std::vector<int> differing = Differing(*after, file);
    QJsonArray still;
    for (const int n : differing) still.append(n);
    report.Set("equal", differing.empty());
    report.Set("differing", still);
    if (!failed.empty()) report.Fail("the write of " + RegisterList(failed) + " failed");
    if (!differing.empty()) {
        report.Line("Hexor differs from the file in " + RegisterList(differing));
        if (failed.empty()) report.Fail("the Hexor differs from the file in " + RegisterList(differing));
        return report.Finish(kFailed);
    }
    report.Line("Hexor equals the file");
    return report.Finish(failed.empty() ? kSucceeded : kFailed);
}

}  // namespace

Status RunApply(Context& context, const Arguments& args)
{
    Report report("apply", context.json);
    report.Set("dry_run", context.dryRun);
    const std::optional<diag::SetupFileContent> file = ReadFile(report, args[0]);
    if (!file) return report.Finish(kFailed);
    if (const std::string problem = ValueOutOfRange(file->registers); !problem.empty()) {
        report.Fail(args[0] + ": " + problem);
        return report.Finish(kFailed);
    }
    const std::optional<diag::SetupRecord> setup = ReadInstrument(report, context.trip);
    if (!setup) return report.Finish(kFailed);
    const std::vector<int> failed = WriteDiffering(context, report, *setup, file->registers);
    if (context.dryRun) {
        const bool equal = Differing(*setup, file->registers).empty();
        report.Set("equal", equal);
        report.Line(equal ? "Hexor equals the file" : "Dry run: nothing was written");
        return report.Finish(equal ? kSucceeded : kFailed);
    }
    return CompareAfterWrites(context, report, file->registers, failed);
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

Status RunCheck(Context& context, const Arguments&)
{
    Report report("check", context.json);
    const std::optional<diag::SetupRecord> setup = ReadInstrument(report, context.trip);
    if (!setup) return report.Finish(kFailed);
    const diag::SetupRecord defaults = diag::FactoryDefaults();
    QJsonArray failures;
    for (const diag::SetupCheck& check : diag::SetupChecks()) {
        if (check.passes(*setup, defaults)) continue;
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

Status RunSetClock(Context& context, const Arguments&)
{
    Report report("set-clock", context.json);
    trip::ZEL_Trip& trip = context.trip;
    const diag::ClockSetting setting = diag::SetInstrumentClock(
        [&](const std::string& reg) { return trip.Get_trip_value(reg); },
        [&](const std::string& reg, const std::string& command) { return trip.Send_trip_command(reg, command); },
        diag::LocalTimeOfDay);
    if (!setting.set) {
        report.Fail("the Hexor's clock did not take the PC's time after " + std::to_string(diag::kClockSetAttempts) +
                    " writes (it reads \"" + setting.shown + "\")");
        return report.Finish(kFailed);
    }
    report.Set("time", QString::fromStdString(ClockText(setting.shown)));
    if (!setting.commandsTaken) {
        report.Fail("the Hexor did not take a command of the clock setting (Send_trip_command answered False)");
        return report.Finish(kFailed);
    }
    report.Line("Clock set to " + ClockText(setting.shown));
    return report.Finish(kSucceeded);
}

}  // namespace tripctl
