// tripctl: the record server shared by several PCs. Writes are committed
// to the local history first; the entries that wait are sent after the
// run's writes and by record-sync, and the server's record is read by
// history, history-show and certificate with --server.
#include "tripctl_record_sync.h"

#include "tripctl_record.h"

#include "history.h"
#include "record_server.h"
#include "vehicle_name.h"

#include <QJsonArray>

#include <iostream>

namespace tripctl {

namespace {

// Sends the local history's waiting entries to a shared record server and prints what that server
// holds. RunRecordSync makes the result of an upload its own status, while UploadAfterWrites only
// warns on standard error, because the writes it follows are already done. The reading requests
// and the server's setup connect through ConnectServer, which reports a server that is not set or
// cannot be reached. Showing one entry first reads it by UUID and then fetches its revisions over
// a second connection.
constexpr int kServerHistoryDefault = 50;

constexpr const char* kNoServer = "no record server is set (--record-server URL or HEXOR_RECORD_SERVER)";

// The store's history, opened for writing when it is there.
std::optional<diag::History> LocalHistory(const Context& context)
{
    const std::filesystem::path folder = HistoryFolder(context);
    // The error_code form does not throw when the file cannot be looked up; that counts as no
    // history, which the callers take as nothing to send.
    std::error_code error;
    if (!std::filesystem::exists(folder / diag::kHistoryFileName, error)) return std::nullopt;
    return diag::History::Open(folder);
}

// Reports the reason before returning nullopt, so the caller must not report it again but only end
// its request.
std::optional<diag::RecordServer> ConnectServer(const Context& context, Report& report)
{
    if (!context.options.recordServer) {
        report.Fail(kNoServer);
        return std::nullopt;
    }
    try {
        return diag::RecordServer::Connect(*context.options.recordServer);
    } catch (const diag::RecordServerError& e) {
        report.Fail(e.what());
        return std::nullopt;
    }
}

// The server's text as the local history shows a vehicle: control
// characters (ESC, CR, LF, TAB) and the bidirectional controls as escapes,
// so that a field stays in its column and an entry on one line.
std::string Shown(const std::string& text) { return diag::ServerTextShown(text); }

// uuid, time (UTC), host, tool, vehicle, request, outcome, and the fleet
// when the entry names one; tab-separated.
std::string ServerLine(const diag::ServerEntry& s)
{
    const diag::HistoryEntry& e = s.entry;
    // The UUID stands where a local line has the entry's number, since history-show with --server
    // takes a UUID, and the host tells the PCs apart.
    return Shown(e.uuid) + "\t" + diag::HistoryTimeUtc(e) + "\t" + Shown(e.host) + "\t" + Shown(e.tool) + "\t" +
           Shown(e.vehicle) + "\t" + Shown(e.request) + "\t" + diag::OutcomeText(e) +
           (e.fleet.empty() ? "" : "\t" + Shown(e.fleet));
}

// "refused: entry N belongs to another PC", "refused: entry N: REASON".
std::string RefusalLine(const diag::History::RefusedUpload& r)
{
    const std::string entry = "refused: entry " + std::to_string(r.id);
    if (r.refusal == "other-pc") return entry + " belongs to another PC";
    if (r.refusal == "invalid-uuid") return entry + " has no valid UUID";
    // Other refusals are told in the server's own words, escaped so that the reason stays on one
    // line.
    return entry + ": " + Shown(r.serverReason);
}

}  // namespace

Status RunRecordSync(Context& context, const Arguments& /*args*/)
{
    Report report = context.MakeReport("record-sync");
    // Tested before the local history is opened; both branches below dereference the option.
    if (!context.options.recordServer) {
        report.Fail(kNoServer);
        return report.Finish(kFailed);
    }
    // Where there is no local history only `encrypted` is filled in, and the counts keep their
    // initial values.
    diag::UploadOutcome outcome;
    try {
        std::optional<diag::History> history = LocalHistory(context);
        if (history) {
            outcome = diag::UploadWaiting(*history, *context.options.recordServer);
        } else {
            // Nothing to send: the server is checked all the same.
            diag::RecordServer server = diag::RecordServer::Connect(*context.options.recordServer);
            server.Prepare();
            outcome.encrypted = server.encrypted();
        }
    } catch (const diag::RecordServerError& e) {
        report.Fail(e.what());
        return report.Finish(kFailed);
    } catch (const std::exception& e) {  // HistoryError, StoreError of the default folder
        report.Fail(e.what());
        return report.Finish(kFailed);
    }
    // The figures are set before the outcome is judged, so a run that fails reports them too.
    report.Set("sent", static_cast<qint64>(outcome.sent));
    report.Set("waiting", static_cast<qint64>(outcome.waiting));
    report.Set("refused", static_cast<qint64>(outcome.refused));
    report.Set("encrypted", outcome.encrypted);
    report.Line(diag::UploadSummary(outcome) + (outcome.encrypted ? "" : " (not encrypted)"));
    for (const diag::History::RefusedUpload& r : outcome.refusals) report.Line(RefusalLine(r));
    // Success needs all three: nothing waiting, nothing refused and no error. A single refused
    // entry makes the request fail even if the others were sent.
    if (outcome.waiting == 0 && outcome.refused == 0 && outcome.error.empty()) return report.Finish(kSucceeded);
    // The upload's own error comes first, as it says why entries were left. With no error, 0
    // waiting and 2 refused, the message counts the 2 refusals; with no error and 3 waiting, the
    // entries must have come in during the upload.
    if (!outcome.error.empty()) {
        report.Fail(outcome.error);
    } else if (outcome.waiting == 0) {
        report.Fail(std::to_string(outcome.refused) + " entries were refused by the record server");
    } else {
        report.Fail("entries were added while they were sent; they wait for the next upload");
    }
    return report.Finish(kFailed);
}

// Can be run again: when Setup finds nothing to create, the request says so and still succeeds.
Status RunRecordServerSetup(Context& context, const Arguments& /*args*/)
{
    Report report = context.MakeReport("record-server-setup");
    std::optional<diag::RecordServer> server = ConnectServer(context, report);
    if (!server) return report.Finish(kFailed);
    try {
        const std::vector<std::string> created = server->Setup();
        QJsonArray made;
        for (const std::string& what : created) {
            made.append(QString::fromStdString(what));
            report.Line("created " + what);
        }
        // Set even when the list is empty, so the report carries "created" as an empty array
        // instead of lacking it.
        report.Set("created", made);
        if (created.empty()) report.Line("the record server is set up already; nothing was created");
    } catch (const diag::RecordServerError& e) {
        report.Fail(e.what());
        return report.Finish(kFailed);
    }
    return report.Finish(kSucceeded);
}

// Returns nothing, so trouble with the server does not change how the run ends. With --no-history
// it does not upload at all, even if entries of earlier runs wait.
void UploadAfterWrites(const Context& context)
{
    if (!context.options.recordServer || context.options.noHistory) return;
    try {
        std::optional<diag::History> history = LocalHistory(context);
        // Counted first, so a run with nothing to send does not start an upload and gives no
        // warning about a server it did not need.
        if (!history || history->WaitingCount() == 0) return;
        const diag::UploadOutcome outcome = diag::UploadWaiting(*history, *context.options.recordServer);
        // A complete upload stays silent; only entries left behind are worth a warning.
        if (outcome.waiting == 0 && outcome.refused == 0) return;
        // Standard output is flushed first, so that the warning follows the run's own lines when
        // both streams go to the same terminal.
        std::cout.flush();
        // Only waiting entries get the hint to run record-sync. With 2 waiting and 1 refused, this
        // branch prints the summary and the loop below adds the refusal.
        if (outcome.waiting > 0) {
            std::cerr << "tripctl: warning: "
                      << (outcome.error.empty() ? "the record server took part" : Shown(outcome.error)) << "; "
                      << diag::UploadSummary(outcome) << " (the entries wait in the local record for "
                      << "'tripctl record-sync')" << std::endl;
        } else {
            std::cerr << "tripctl: warning: " << diag::UploadSummary(outcome) << std::endl;
        }
        for (const diag::History::RefusedUpload& r : outcome.refusals) {
            std::cerr << "tripctl: warning: " << RefusalLine(r) << std::endl;
        }
    } catch (const std::exception& e) {
        // Errors of the local history end here too, as a warning: the Hexor has been written to by
        // now, and failing the run would not undo that.
        std::cout.flush();
        std::cerr << "tripctl: warning: the entries could not be sent to the record server: " << e.what()
                  << std::endl;
    }
}

Status RunServerHistory(Context& context)
{
    Report report = context.MakeReport("history");
    std::optional<diag::RecordServer> server = ConnectServer(context, report);
    if (!server) return report.Finish(kFailed);
    diag::HistoryFilter filter;
    filter.vehicle = context.options.vehicle.value_or("");
    filter.fleet = context.options.fleet.value_or("");
    filter.sinceMs = context.options.sinceMs;
    filter.untilMs = context.options.untilMs;
    // --all wins over --limit: both together give 0, --limit 10 alone gives 10, and neither gives
    // 50. The shared record can hold the entries of several PCs, so unlike the local listing this
    // one is bounded by default.
    filter.limit = context.options.all ? 0 : context.options.limit.value_or(kServerHistoryDefault);
    try {
        // Entries are printed as they are handed over, and the result counts the matching ones
        // left out: if 120 match and the limit is 50, it is 70.
        const std::int64_t more = server->Each(
            filter,
            [&context, &report](const diag::ServerEntry& e) {
                if (context.json()) {
                    std::cout << diag::ServerEntryJson(e) << "\n";
                } else {
                    report.Line(ServerLine(e));
                }
            },
            true);
        std::cout.flush();
        // Goes to standard error, so that standard output holds nothing but entries and JSON can
        // be read line by line.
        if (more > 0) {
            std::cerr << "tripctl: history: " << more << " more entries match (--limit N or --all lists them)"
                      << std::endl;
        }
    } catch (const diag::RecordServerError& e) {
        // Entries printed before a failure stay on the output; the status is what tells that the
        // list may be cut short.
        report.Fail(e.what());
        return report.Finish(kFailed);
    }
    return kSucceeded;  // in JSON, the entries are the objects
}

// Reports each way of finding no entry (a malformed UUID, no server, an unknown entry, a server
// error) before it returns nullopt, so the caller only finishes its report.
std::optional<diag::ServerEntry> ReadServerEntry(const Context& context, Report& report, const std::string& uuid)
{
    // Checked before connecting. A local entry's number such as "12", typed together with
    // --server, ends here with a message that says what is expected.
    if (!diag::IsUuid(uuid)) {
        report.Fail("\"" + uuid + "\" is not an entry's UUID (the record server names its entries by UUID)");
        return std::nullopt;
    }
    // Set only after the check, so the report's "uuid" is a well-formed one, also when a later
    // step fails.
    report.Set("uuid", QString::fromStdString(uuid));
    std::optional<diag::RecordServer> server = ConnectServer(context, report);
    if (!server) return std::nullopt;
    try {
        std::optional<diag::ServerEntry> entry = server->Get(uuid);
        // The empty entry is still returned below, and callers take it as the failure reported
        // here.
        if (!entry) report.Fail("the record server holds no entry " + uuid);
        return entry;
    } catch (const diag::RecordServerError& e) {
        report.Fail(e.what());
        return std::nullopt;
    }
}

Status RunServerHistoryShow(Context& context, const Arguments& args)
{
    Report report = context.MakeReport("history-show");
    const std::optional<diag::ServerEntry> entry = ReadServerEntry(context, report, args[0]);
    if (!entry) return report.Finish(kFailed);
    std::vector<diag::ServerRevision> revisions;
    try {
        // Connects anew, as the connection of ReadServerEntry ended with that call; the option is
        // known to be set because that call succeeded. The revisions are read before anything is
        // printed, so a failure here leaves no half-shown entry.
        revisions = diag::RecordServer::Connect(*context.options.recordServer).Revisions(entry->entry.uuid);
    } catch (const diag::RecordServerError& e) {
        report.Fail(e.what());
        return report.Finish(kFailed);
    }
    // JSON gives the entry's object alone; the table of revisions belongs to the text form.
    if (context.json()) {
        std::cout << diag::ServerEntryJson(*entry) << std::endl;
        return kSucceeded;
    }
    report.Line("UUID " + Shown(entry->entry.uuid) + "\treceived " + Shown(entry->received) + "\tsent by " +
                Shown(entry->pcRole));
    // PrintEntry puts out fields such as the tool, user, host and request as they are, so the
    // server's entry goes through ServerEntryShown first.
    PrintHistoryEntry(diag::ServerEntryShown(entry->entry), report);
    report.Line("Revision\tSent by\tReceived\tOutcome");
    // One line for each revision, in the order in which the server returned them.
    for (const diag::ServerRevision& r : revisions) {
        report.Line(std::to_string(r.revision) + "\t" + Shown(r.sentBy) + "\t" + Shown(r.received) + "\t" +
                    diag::OutcomeName(r.outcome));
    }
    return kSucceeded;
}

}  // namespace tripctl
