#pragma once
// The workshop's record shared by several PCs: a copy of every PC's
// entries on a PostgreSQL server (the record server), beside each PC's
// history.sqlite, which stays the record that writes are committed to.
//
// Use:
//   diag::UploadOutcome sent = diag::UploadWaiting(history, url);  // never blocks longer than a connect timeout
//   if (!sent.error.empty()) ... "sent N, waiting M" and the reason
//   diag::RecordServer server = diag::RecordServer::Connect(url);  // throws RecordServerError
//   for (const diag::ServerEntry& e : server.List({.vehicle = "VAN"})) ...
//
// The server's owner makes its tables, roles and row policies once with
// Setup (tripctl record-server-setup, record_server_setup.cpp); the PCs
// sign in as roles of their own, members of hexor_pc, and only read,
// insert and update. Entries are keyed by their UUID: an upload sent twice
// changes nothing, and an entry's later revision (its completion) replaces
// the earlier one, never the other way round. The server keeps which PC
// sent each entry and every revision it took; a PC cannot change another
// PC's entry: that entry is refused, set aside, and the others still go.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "history.h"
#include "pg_db.h"

namespace diag {

inline constexpr int kRecordServerSchemaVersion = 3;
inline constexpr int kRecordServerConnectTimeoutSeconds = 3;

// An entry as the server keeps it, with the time the server received its
// last revision ("2026-12-14T17:31:12Z").
struct ServerEntry {
    HistoryEntry entry;
    std::string received;
    std::string pcRole;  // the role that sent the entry first
};

// One revision the server took of an entry.
struct ServerRevision {
    std::int64_t revision = 0;
    std::string sentBy;
    std::string received;
    Outcome outcome = Outcome::kUnfinished;
};

// Why the server would not take an entry.
enum class Refusal {
    kOtherPc,      // the entry belongs to another PC
    kContent,      // the server refused what the entry holds
    kInvalidUuid,  // the entry has no valid UUID and cannot be kept apart
};

struct RefusedEntry {
    std::int64_t id = 0;  // the local entry
    Refusal refusal = Refusal::kContent;
    std::string serverReason;  // the server's own words (kContent)
};

class RecordServer {
public:
    // Throws RecordServerError.
    static RecordServer Connect(const std::string& url,
                                int connectTimeoutSeconds = kRecordServerConnectTimeoutSeconds);

    // Makes or brings up to date the tables, roles, row policies and
    // rights, in one transaction; returns what it made ("role hexor_pc",
    // "table hexor_record", ...), nothing when all was there. Run by the
    // database's owner, with the right to create roles.
    std::vector<std::string> Setup();
    // Checks that the server was set up, for this version: throws
    // RecordServerError kNotSetUp or kNewer.
    void Prepare();
    // Sends the entries in one transaction; when the server refuses it,
    // entry by entry, each on its own. Returns the entries the server
    // refused (for their owner or content); the server's other failures
    // (connection lost) are thrown, and then nothing of the batch may
    // count as taken.
    std::vector<RefusedEntry> Upload(const std::vector<History::WaitingEntry>& entries);

    // Newest first; an empty list while the server holds no record yet.
    std::vector<ServerEntry> List(const HistoryFilter& filter);
    // Calls `row` for each entry, newest first, holding one at a time
    // (constant memory whatever the table holds); `limit` 0: all.
    // Returns how many entries match the filter beyond those given when
    // `countMore`, else 0.
    std::int64_t Each(const HistoryFilter& filter, const std::function<void(const ServerEntry&)>& row,
                      bool countMore = false);
    std::optional<ServerEntry> Get(const std::string& uuid);
    // Oldest first.
    std::vector<ServerRevision> Revisions(const std::string& uuid);

    const std::string& shownUrl() const { return connection_.shownUrl(); }
    bool encrypted() const { return connection_.encrypted(); }

private:
    explicit RecordServer(pg::Connection connection);
    // 0 when the server holds no record.
    std::int64_t SchemaVersion();
    [[noreturn]] void ThrowNewer(std::int64_t found) const;
    // Each entry on its own; what the server refused.
    std::vector<RefusedEntry> UploadOneByOne(const std::vector<History::WaitingEntry>& entries);
    pg::Connection connection_;
};

struct UploadOutcome {
    std::int64_t sent = 0;                         // entries (revisions) taken by the server
    std::int64_t waiting = 0;                      // entries still waiting afterwards
    std::int64_t refused = 0;                      // entries set aside: the server refused them
    std::string error;                             // why some still wait; empty when none does
    std::optional<RecordServerErrorInfo> failure;  // the same as a code, for the window's words
    bool encrypted = true;                         // false: beyond this PC without TLS
    // The refused entries, with the server's reasons (all set aside, not
    // only this upload's).
    std::vector<History::RefusedUpload> refusals;
};

struct UploadOptions {
    int connectTimeoutSeconds = kRecordServerConnectTimeoutSeconds;
    int batch = 500;  // entries per server transaction
    // Called after each batch the server took (the count so far).
    std::function<void(std::int64_t)> afterBatch;
    // Set by another thread: no further batch is begun.
    const std::atomic<bool>* stop = nullptr;
};

// Sends every entry of `history` that waits for the server. The server's
// failures end up in `error`; only the history's own (HistoryError) are
// thrown.
UploadOutcome UploadWaiting(History& history, const std::string& url, const UploadOptions& options = {});

// "sent N, waiting M, refused K".
std::string UploadSummary(const UploadOutcome& outcome);

// HistoryEntryJson with "uuid", "received" and "pc_role" added.
std::string ServerEntryJson(const ServerEntry& entry);

// The server's text as the local history shows a vehicle: control
// characters (ESC, CR, LF, TAB) and the bidirectional controls as escapes,
// so that a field stays in its column and an entry on one line.
std::string ServerTextShown(const std::string& text);
// The entry with every text the server gave so escaped.
HistoryEntry ServerEntryShown(HistoryEntry entry);

// The columns of a whole entry of hexor_record (or of a function that
// returns its rows), for a SELECT of the caller's, and an entry from one
// row of such a SELECT.
std::string ServerEntryColumns();
ServerEntry ServerEntryFromRow(const pg::Result& rows, int row);

// True for "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (hexadecimal digits).
bool IsUuid(const std::string& text);

}  // namespace diag
