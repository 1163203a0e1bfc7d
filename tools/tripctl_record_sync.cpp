// tripctl: the record server shared by several PCs. Writes are committed
// to the local history first; the entries that wait are sent after the
// run's writes and by record-sync, and the server's record is read by
// history, history-show and certificate with --server.
#include "tripctl_record_sync.h"

#include "tripctl_record.h"

#include "history.h"
#include "record_server.h"

#include <iostream>

namespace tripctl {

namespace {

constexpr const char* kNoServer = "no record server is set (--record-server URL or HEXOR_RECORD_SERVER)";

// The store's history, opened for writing when it is there.
std::optional<diag::History> LocalHistory(const Context& context)
{
    const std::filesystem::path folder = HistoryFolder(context);
    std::error_code error;
    // A missing file gives nullopt, which both uploading callers take as nothing to send. With the
    // error_code overload a folder that cannot be examined counts as missing too, instead of
    // throwing.
    if (!std::filesystem::exists(folder / diag::kHistoryFileName, error)) return std::nullopt;
    return diag::History::Open(folder);
}

// Reports the reason itself, whether no server is set or the connection failed, so callers only
// have to finish with kFailed.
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

// uuid, time (UTC), host, tool, vehicle, request, outcome; tab-separated.
std::string ServerLine(const diag::ServerEntry& s)
{
    const diag::HistoryEntry& e = s.entry;
    return e.uuid + "\t" + diag::HistoryTimeUtc(e) + "\t" + e.host + "\t" + e.tool + "\t" + e.vehicle + "\t" +
           e.request + "\t" + diag::OutcomeText(e);
}

}  // namespace

// Sends the waiting entries and derives the status from what is left, not from what was sent: with
// 5 sent and 1 still waiting, the request fails.
Status RunRecordSync(Context& context, const Arguments& /*args*/)
{
    Report report = context.MakeReport("record-sync");
    if (!context.options.recordServer) {
        report.Fail(kNoServer);
        return report.Finish(kFailed);
    }
    // Declared outside the try because the lines after it report it; without a local history it is
    // reported as initialized here.
    diag::UploadOutcome outcome;
    try {
        std::optional<diag::History> history = LocalHistory(context);
        if (history) outcome = diag::UploadWaiting(*history, *context.options.recordServer);
    } catch (const std::exception& e) {  // HistoryError, StoreError of the default folder
        report.Fail(e.what());
        return report.Finish(kFailed);
    }
    report.Set("sent", static_cast<qint64>(outcome.sent));
    report.Set("waiting", static_cast<qint64>(outcome.waiting));
    report.Line(diag::UploadSummary(outcome));
    if (outcome.waiting == 0) return report.Finish(kSucceeded);
    // Entries can be left without an error when new ones arrived during the upload, so an empty
    // error text gets its own explanation.
    report.Fail(outcome.error.empty() ? "entries were added while they were sent; they wait for the next upload"
                                      : outcome.error);
    return report.Finish(kFailed);
}

// Returns nothing and catches what the upload throws, so a server that is down cannot change the
// status of a run whose writes are already done.
void UploadAfterWrites(const Context& context)
{
    if (!context.options.recordServer || context.options.noHistory) return;
    try {
        std::optional<diag::History> history = LocalHistory(context);
        // The count is read from the local history first, so a run with nothing waiting does not
        // start an upload.
        if (!history || history->WaitingCount() == 0) return;
        const diag::UploadOutcome outcome = diag::UploadWaiting(*history, *context.options.recordServer);
        if (outcome.waiting == 0) return;
        // Standard output is flushed before the warning goes to standard error, which keeps the
        // two in order when both reach the same terminal.
        std::cout.flush();
        std::cerr << "tripctl: warning: " << (outcome.error.empty() ? "the record server took part" : outcome.error)
                  << "; " << diag::UploadSummary(outcome) << " (the entries wait in the local record for "
                  << "'tripctl record-sync')" << std::endl;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "tripctl: warning: the entries could not be sent to the record server: " << e.what()
                  << std::endl;
    }
}

// Prints entries while looping over the server's list. If reading fails, Finish closes with the
// error, in JSON mode as one more object after those already printed.
Status RunServerHistory(Context& context)
{
    Report report = context.MakeReport("history");
    std::optional<diag::RecordServer> server = ConnectServer(context, report);
    if (!server) return report.Finish(kFailed);
    diag::HistoryFilter filter;
    filter.vehicle = context.options.vehicle.value_or("");
    filter.sinceMs = context.options.sinceMs;
    try {
        for (const diag::ServerEntry& e : server->List(filter)) {
            if (context.json()) {
                std::cout << diag::ServerEntryJson(e) << "\n";
            } else {
                report.Line(ServerLine(e));
            }
        }
        // The JSON entries end in "\n" without a flush, so one flush here serves the whole list
        // and still falls inside the try.
        std::cout.flush();
    } catch (const diag::RecordServerError& e) {
        report.Fail(e.what());
        return report.Finish(kFailed);
    }
    // Finish is skipped on success because in JSON mode it would print a further object that is
    // not an entry.
    return kSucceeded;  // in JSON, the entries are the objects
}

std::optional<diag::ServerEntry> ReadServerEntry(const Context& context, Report& report, const std::string& uuid)
{
    // Checked before connecting, so a mistyped UUID is refused without contacting the server.
    if (!diag::IsUuid(uuid)) {
        report.Fail("\"" + uuid + "\" is not an entry's UUID (the record server names its entries by UUID)");
        return std::nullopt;
    }
    report.Set("uuid", QString::fromStdString(uuid));
    std::optional<diag::RecordServer> server = ConnectServer(context, report);
    if (!server) return std::nullopt;
    try {
        std::optional<diag::ServerEntry> entry = server->Get(uuid);
        // An entry the server does not hold comes back as an empty optional with the failure
        // reported, so callers handle it like a failed connection.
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
    // args[0] is read without a check: the caller must have made sure that the argument is there.
    const std::optional<diag::ServerEntry> entry = ReadServerEntry(context, report, args[0]);
    if (!entry) return report.Finish(kFailed);
    if (context.json()) {
        std::cout << diag::ServerEntryJson(*entry) << std::endl;
    } else {
        report.Line("UUID " + entry->entry.uuid + "\treceived " + entry->received);
        PrintHistoryEntry(entry->entry, report);
    }
    // As in the list, the entry itself is the JSON output, so the report is not finished after a
    // success.
    return kSucceeded;
}

}  // namespace tripctl
