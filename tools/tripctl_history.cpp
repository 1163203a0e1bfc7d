// tripctl: the workshop's record (history.sqlite in the store's folder),
// read only: the entries newest first, and one entry's registers.
#include "tripctl_requests.h"

#include "tripctl_record_sync.h"

#include "clock_text.h"
#include "history.h"
#include "setup_words.h"
#include "vehicle_name.h"

#include <iostream>

namespace tripctl {

// Answers history and history-show from the local store, or hands over to the record server's
// versions when a server is asked for. Both open the history in read mode through one helper, and
// a HistoryError while opening or reading becomes a reported failure that ends with kFailed. A
// listed entry is one tab-separated line, a shown entry a block of lines with its register table,
// and in JSON an entry is printed as one object instead. The block printer is exported too, so
// that a server's entry is laid out like a local one. The fleet column brings its own tab, so an
// entry without a fleet gets no empty column at its end.
std::string FleetColumn(const diag::HistoryEntry& e)
{
    return e.fleet.empty() ? std::string() : "\t" + diag::EscapedVehicleName(e.fleet);
}

namespace {

// Reports the reason itself when the history cannot be opened, so a caller that gets nullopt only
// has to finish with kFailed.
std::optional<diag::History> OpenHistory(const Context& context, Report& report)
{
    const std::filesystem::path folder = context.options.store ? *context.options.store : DefaultStoreFolder();
    try {
        return diag::History::Open(folder, diag::History::Mode::kRead);
    } catch (const diag::HistoryError& e) {
        report.Fail(e.what());
        return std::nullopt;
    }
}

// id, time (UTC), tool, vehicle, request, outcome, and the fleet when the
// entry names one; tab-separated.
std::string EntryLine(const diag::HistoryEntry& e)
{
    return std::to_string(e.id) + "\t" + diag::HistoryTimeUtc(e) + "\t" + e.tool + "\t" + diag::EscapedVehicleName(e.vehicle) + "\t" +
           e.request + "\t" + diag::OutcomeText(e) + FleetColumn(e);
}

// The damage flag is asked first: a damaged record shows "damaged" in its column whatever s holds,
// and "-" means that no record was kept. n must be a register's index, from 0 to kRegisterCount -
// 1, as PrintEntry's loop passes it.
std::string Value(const std::optional<diag::SetupRecord>& s, bool damaged, int n)
{
    if (damaged) return "damaged";
    return s ? std::to_string((*s)[static_cast<std::size_t>(n)]) : "-";
}

// What the registers mean, before and after, a line for each part.
void PrintWords(const diag::HistoryEntry& e, const Report& report)
{
    const std::vector<diag::SetupWord> before = e.before ? diag::SetupInWords(*e.before) : std::vector<diag::SetupWord>();
    const std::vector<diag::SetupWord> after = e.after ? diag::SetupInWords(*e.after) : std::vector<diag::SetupWord>();
    // Lines are paired by position, so this relies on SetupInWords giving the same parts in the
    // same order for both records. With only the record after, its labels are used and the Before
    // column shows "-".
    const std::vector<diag::SetupWord>& labels = e.before ? before : after;
    if (labels.empty()) return;
    report.Line("Setup\tBefore\tAfter");
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const std::string was = before.empty() ? "-" : before[k].text;
        const std::string is = after.empty() ? "-" : after[k].text;
        report.Line(labels[k].label + "\t" + was + "\t" + is);
    }
}

// Also prints entries of the record server, through PrintHistoryEntry.
void PrintEntry(const diag::HistoryEntry& e, const Report& report)
{
    report.Line("Entry " + std::to_string(e.id) + "\t" + diag::HistoryTimeUtc(e) + " (local offset " +
                diag::HistoryLocalOffset(e) + ")\t" + e.tool + " " + e.toolVersion + "\t" + e.user + "@" + e.host);
    report.Line("Port " + e.port + " (" + e.device + ")\t" + e.identification + "\tvehicle: " + diag::EscapedVehicleName(e.vehicle) +
                (e.fleet.empty() ? "" : "\tfleet: " + diag::EscapedVehicleName(e.fleet)));
    report.Line("Request: " + e.request + "\toutcome: " + diag::OutcomeText(e));
    if (e.instrumentTime) report.Line("Instrument's time before: " + diag::ClockTimeText(*e.instrumentTime));
    if (e.timeSet) report.Line("PC time set: " + diag::ClockTimeText(*e.timeSet));
    report.Line("Register\tGroup\tBefore\tAfter");
    for (int n = 0; n < diag::kRegisterCount; ++n) {
        // A change is marked only where both records exist. 12 before and 15 after ends the row
        // with "changed"; an unknown record before shows "-" and leaves the row unmarked.
        const bool changed = e.before && e.after &&
                             (*e.before)[static_cast<std::size_t>(n)] != (*e.after)[static_cast<std::size_t>(n)];
        report.Line(RegisterName(n) + "\t" + GroupName(n) + "\t" + Value(e.before, e.beforeDamaged, n) + "\t" +
                    Value(e.after, e.afterDamaged, n) +
                    (changed ? "\tchanged" : ""));
    }
    PrintWords(e, report);
}

// At most 18 digits are taken: the largest, 999999999999999999, is below the 64-bit limit of about
// 9.2e18, so stoll cannot overflow. "007" gives 7, while "-1", "+1" and " 12" are refused because
// of their non-digits.
std::optional<std::int64_t> EntryNumber(const std::string& text)
{
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoll(text);
}

}  // namespace

void PrintHistoryEntry(const diag::HistoryEntry& entry, const Report& report) { PrintEntry(entry, report); }

Status RunHistory(Context& context, const Arguments& /*args*/)
{
    // Asked before a report is made, as the server's version makes its own.
    if (context.options.server) return RunServerHistory(context);
    Report report = context.MakeReport("history");
    diag::HistoryFilter filter;
    filter.vehicle = context.options.vehicle.value_or("");
    filter.fleet = context.options.fleet.value_or("");
    filter.sinceMs = context.options.sinceMs;
    filter.untilMs = context.options.untilMs;
    // Without --limit this is 0, the value that RunServerHistory passes for --all.
    filter.limit = context.options.limit.value_or(0);
    std::optional<diag::History> history = OpenHistory(context, report);
    if (!history) return report.Finish(kFailed);
    try {
        for (const diag::HistoryEntry& e : history->List(filter)) {
            if (context.json()) {
                std::cout << diag::HistoryEntryJson(e) << "\n";
            } else {
                report.Line(EntryLine(e));
            }
        }
        std::cout.flush();
    } catch (const diag::HistoryError& e) {
        report.Fail(e.what());
        return report.Finish(kFailed);
    }
    return kSucceeded;  // in JSON, the entries are the objects
}

Status RunHistoryShow(Context& context, const Arguments& args)
{
    if (context.options.server) return RunServerHistoryShow(context, args);
    Report report = context.MakeReport("history-show");
    // Checked before the history is opened, so a mistyped number fails without touching the store.
    // args[0] is read unchecked: the caller must pass an argument.
    const std::optional<std::int64_t> id = EntryNumber(args[0]);
    if (!id) {
        report.Fail("\"" + args[0] + "\" is not an entry's number");
        return report.Finish(kFailed);
    }
    std::optional<diag::History> history = OpenHistory(context, report);
    if (!history) return report.Finish(kFailed);
    try {
        const std::optional<diag::HistoryEntry> entry = history->Get(*id);
        // A number that no entry has is a failure, not an empty success, so scripts can tell by
        // the status.
        if (!entry) {
            report.Fail("the history holds no entry " + args[0]);
            return report.Finish(kFailed);
        }
        if (context.json()) {
            std::cout << diag::HistoryEntryJson(*entry) << std::endl;
        } else {
            PrintEntry(*entry, report);
        }
    } catch (const diag::HistoryError& e) {
        report.Fail(e.what());
        return report.Finish(kFailed);
    }
    return kSucceeded;
}

}  // namespace tripctl
