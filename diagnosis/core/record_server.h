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
// The server keeps one table, hexor_record, made on first use together
// with hexor_record_schema (its version); afterwards the programs need only
// SELECT, INSERT and UPDATE on them. Entries are keyed by their UUID: an
// upload sent twice changes nothing, and an entry's later revision (its
// completion) replaces the earlier one, never the other way round.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "history.h"
#include "pg_db.h"

namespace diag {

inline constexpr int kRecordServerSchemaVersion = 1;
inline constexpr int kRecordServerConnectTimeoutSeconds = 3;

// An entry as the server keeps it, with the time the server received its
// last revision ("2026-12-14T17:31:12Z").
struct ServerEntry {
    HistoryEntry entry;
    std::string received;
};

class RecordServer {
public:
    // Throws RecordServerError.
    static RecordServer Connect(const std::string& url,
                                int connectTimeoutSeconds = kRecordServerConnectTimeoutSeconds);

    // Makes the tables when they are missing; checks their version.
    void Prepare();
    // Sends the entries in one transaction: all are on the server after
    // it, or none (the server's failure is thrown).
    void Upload(const std::vector<History::WaitingEntry>& entries);

    // Newest first; an empty list while the server holds no record yet.
    std::vector<ServerEntry> List(const HistoryFilter& filter);
    std::optional<ServerEntry> Get(const std::string& uuid);

    const std::string& shownUrl() const { return connection_.shownUrl(); }

private:
    explicit RecordServer(pg::Connection connection);
    // False when the tables are missing; throws kNewer for a later schema.
    bool HasRecord();
    pg::Connection connection_;
};

struct UploadOutcome {
    std::int64_t sent = 0;     // entries (revisions) taken by the server
    std::int64_t waiting = 0;  // entries still waiting afterwards
    std::string error;         // why some still wait; empty when none does
};

struct UploadOptions {
    int connectTimeoutSeconds = kRecordServerConnectTimeoutSeconds;
    int batch = 500;  // entries per server transaction
    // Called after each batch the server took (the count so far).
    std::function<void(std::int64_t)> afterBatch;
};

// Sends every entry of `history` that waits for the server. The server's
// failures end up in `error`; only the history's own (HistoryError) are
// thrown.
UploadOutcome UploadWaiting(History& history, const std::string& url, const UploadOptions& options = {});

// "sent N, waiting M".
std::string UploadSummary(const UploadOutcome& outcome);

// HistoryEntryJson with "uuid" and "received" added.
std::string ServerEntryJson(const ServerEntry& entry);

// The columns of a whole entry of hexor_record (or of a function that
// returns its rows), for a SELECT of the caller's, and an entry from one
// row of such a SELECT.
std::string ServerEntryColumns();
ServerEntry ServerEntryFromRow(const pg::Result& rows, int row);

// True for "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (hexadecimal digits).
bool IsUuid(const std::string& text);

}  // namespace diag
