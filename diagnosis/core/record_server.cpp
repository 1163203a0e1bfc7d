/*
 * Copies the local history's waiting entries to a PostgreSQL server and reads them back.
 * UploadWaiting drives the sending: it connects, checks the schema version, then takes batches
 * from the history, passes them to Upload and records which were taken and which set aside. Upload
 * does not check the schema itself, so Prepare has to come first; the reading methods call it on
 * their own. Writing and reading both go by position: UpsertValues follows the parameters of
 * kUpsert, and EntryFrom follows the columns of kColumns, so each pair has to change together.
 */
#include "record_server.h"

#include "vehicle_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace diag {

namespace {

using Reason = RecordServerError::Reason;

// The final WHERE makes sending again harmless: with revision 3 stored, an incoming 2 or 3 updates
// no row and raises no error, so the caller counts it as taken, while 4 replaces the row.
constexpr const char* kUpsert =
    "INSERT INTO hexor_record (uuid, local_id, time_ms, utc_offset, tool, tool_version, \"user\", host, port,"
    " device, identification, vehicle, request, before, after, outcome, failed_registers, instrument_time,"
    " time_set, revision, fleet)"
    " VALUES ($1::uuid, $2::bigint, $3::bigint, $4::integer, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15,"
    " $16, $17, $18, $19, $20::bigint, $21)"
    " ON CONFLICT (uuid) DO UPDATE SET local_id = EXCLUDED.local_id, time_ms = EXCLUDED.time_ms,"
    " utc_offset = EXCLUDED.utc_offset, tool = EXCLUDED.tool, tool_version = EXCLUDED.tool_version,"
    " \"user\" = EXCLUDED.\"user\", host = EXCLUDED.host, port = EXCLUDED.port, device = EXCLUDED.device,"
    " identification = EXCLUDED.identification, vehicle = EXCLUDED.vehicle, request = EXCLUDED.request,"
    " before = EXCLUDED.before, after = EXCLUDED.after, outcome = EXCLUDED.outcome,"
    " failed_registers = EXCLUDED.failed_registers, instrument_time = EXCLUDED.instrument_time,"
    " time_set = EXCLUDED.time_set, revision = EXCLUDED.revision, fleet = EXCLUDED.fleet"
    " WHERE hexor_record.revision < EXCLUDED.revision";

// EntryFrom reads these by index, from uuid at 0 to fleet at 21. A column put in the middle shifts
// the indexes after it, there and for callers of ServerEntryColumns.
constexpr const char* kColumns =
    "uuid::text, local_id, time_ms, utc_offset, tool, tool_version, \"user\", host, port, device,"
    " identification, vehicle, request, before, after, outcome, failed_registers, instrument_time, time_set,"
    " to_char(received AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'), pc_role, fleet";
// Ends in a space, so that a WHERE clause can be appended directly.
std::string SelectEntries() { return std::string("SELECT ") + kColumns + " FROM hexor_record "; }

// The server keeps text as UTF-8 and refuses anything else: a byte that
// is not UTF-8 (an instrument's Windows-1252 text) goes as U+FFFD, as the
// JSON shows it; a NUL byte would end the parameter and is left out.
std::string Utf8(const std::string& text) { return ValidUtf8(text); }

// An absent text becomes SQL NULL, while an empty one stays an empty string; the two remain
// distinct on the server.
pg::Value Utf8(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    return Utf8(*text);
}

// A damaged setup goes as a text that is no setup, so that it arrives,
// and shows, as damaged (not as unknown).
constexpr const char* kDamaged = "damaged";

// The damaged flag is tested first, since a damaged setup may have no value and would otherwise go
// as NULL, which EntryFrom reads as a setup that was never known.
pg::Value Registers(const std::optional<SetupRecord>& s, bool damaged)
{
    if (damaged) return std::string(kDamaged);
    if (!s) return std::nullopt;
    return EncodeRegisters(*s);
}

// The 21 values stand in the order of $1 to $21 in kUpsert. Numbers travel as decimal text, and
// the casts in the statement turn them back.
std::vector<pg::Value> UpsertValues(const History::WaitingEntry& w)
{
    const HistoryEntry& e = w.entry;
    // An unfinished entry has no outcome to name and goes as NULL; its completion arrives later as
    // a higher revision.
    const pg::Value outcome =
        e.outcome == Outcome::kUnfinished ? pg::Value() : pg::Value(OutcomeName(e.outcome));
    return {e.uuid,
            std::to_string(e.id),
            std::to_string(e.timeMs),
            std::to_string(e.utcOffsetSeconds),
            Utf8(e.tool),
            Utf8(e.toolVersion),
            Utf8(e.user),
            Utf8(e.host),
            Utf8(e.port),
            Utf8(e.device),
            Utf8(e.identification),
            Utf8(e.vehicle),
            Utf8(e.request),
            Registers(e.before, e.beforeDamaged),
            Registers(e.after, e.afterDamaged),
            outcome,
            FailedList(e.failedRegisters, e.unconfirmedRegisters),
            Utf8(e.instrumentTime),
            Utf8(e.timeSet),
            std::to_string(w.revision),
            Utf8(e.fleet)};
}

// Text that does not start with a number, or is out of range for 64 bits, gives 0 instead of an
// exception. SchemaVersion thus reports an unreadable version as 0, which Prepare treats as not
// set up.
std::int64_t Number(const std::string& text)
{
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// The indexes are the positions in kColumns, so the row must come from a SELECT that starts with
// those columns.
ServerEntry EntryFrom(const pg::Result& rows, int row)
{
    ServerEntry s;
    HistoryEntry& e = s.entry;
    e.uuid = rows.Text(row, 0);
    e.id = Number(rows.Text(row, 1));
    e.timeMs = Number(rows.Text(row, 2));
    e.utcOffsetSeconds = static_cast<int>(Number(rows.Text(row, 3)));
    e.tool = rows.Text(row, 4);
    e.toolVersion = rows.Text(row, 5);
    e.user = rows.Text(row, 6);
    e.host = rows.Text(row, 7);
    e.port = rows.Text(row, 8);
    e.device = rows.Text(row, 9);
    e.identification = rows.Text(row, 10);
    e.vehicle = rows.Text(row, 11);
    e.request = rows.Text(row, 12);
    // Three cases come apart here: NULL leaves both the setup and the flag unset, text that
    // decodes fills the setup, and text that does not decode sets only the damaged flag.
    if (const pg::Value before = rows.Optional(row, 13)) {
        e.before = DecodeRegisters(*before);
        e.beforeDamaged = !e.before;
    }
    if (const pg::Value after = rows.Optional(row, 14)) {
        e.after = DecodeRegisters(*after);
        e.afterDamaged = !e.after;
    }
    e.outcome = OutcomeFromName(rows.Optional(row, 15));
    // Column 16 holds both lists in one text, as FailedList wrote them, so it is parsed twice.
    e.failedRegisters = ParseFailedList(rows.Text(row, 16));
    e.unconfirmedRegisters = ParseUnconfirmedList(rows.Text(row, 16));
    e.instrumentTime = rows.Optional(row, 17);
    e.timeSet = rows.Optional(row, 18);
    s.received = rows.Text(row, 19);
    s.pcRole = rows.Text(row, 20);
    e.fleet = rows.Text(row, 21);
    return s;
}

// A JSON string of the server's text: quotes, backslashes and control
// characters escaped, so that one object stays one line.
std::string JsonText(const std::string& text)
{
    std::string json = "\"";
    for (const char c : Utf8(text)) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass the test for control characters; as unsigned they are 0x80 or more and are copied
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            std::array<char, 8> code{};
            std::snprintf(code.data(), code.size(), "\\u%04x", static_cast<unsigned>(byte));
            json += code.data();
        } else {
            json += c;
        }
    }
    return json + "\"";
}

}  // namespace

RecordServer::RecordServer(pg::Connection connection) : connection_(std::move(connection)) {}

// Opens the connection only; whether the server is set up for this version is found out by
// Prepare.
RecordServer RecordServer::Connect(const std::string& url, int connectTimeoutSeconds)
{
    return RecordServer(pg::Connection::Open(url, connectTimeoutSeconds));
}

// to_regclass gives NULL for a missing table where a plain SELECT would fail, and a failed
// statement would abort the transaction that Setup calls this in. A table without rows also gives
// 0, through coalesce.
std::int64_t RecordServer::SchemaVersion()
{
    const pg::Result table = connection_.Exec("SELECT to_regclass('hexor_record_schema') IS NOT NULL");
    if (table.Rows() != 1 || table.Text(0, 0) != "t") return 0;
    const pg::Result version = connection_.Exec("SELECT coalesce(max(version), 0) FROM hexor_record_schema");
    return version.Rows() == 1 ? Number(version.Text(0, 0)) : 0;
}

void RecordServer::ThrowNewer(std::int64_t found) const
{
    throw RecordServerError(Reason::kNewer,
                            {RecordServerProblem::kNewer, shownUrl(), {}, found, kRecordServerSchemaVersion});
}

// Only the exact version passes. With version 3 expected, 4 throws kNewer; 0 and 2 both throw with
// the reason kNotSetUp, but the problem code tells a server never set up from one set up earlier.
void RecordServer::Prepare()
{
    const std::int64_t found = SchemaVersion();
    if (found > kRecordServerSchemaVersion) ThrowNewer(found);
    if (found < kRecordServerSchemaVersion) {
        throw RecordServerError(Reason::kNotSetUp, {found == 0 ? RecordServerProblem::kNotSetUp
                                                               : RecordServerProblem::kEarlierSetUp,
                                                    shownUrl(),
                                                    {}});
    }
}

namespace {

// The server's refusal of one entry, or nullopt for a failure that is not
// the entry's (the connection, the server itself): that one is thrown.
std::optional<RefusedEntry> RefusalOf(const RecordServerError& e, std::int64_t id)
{
    // The SQLSTATE is looked at only for kOther; another reason concerns the connection or server,
    // and setting an entry aside for it would blame the wrong thing.
    if (e.reason() != Reason::kOther) return std::nullopt;
    const std::string& state = e.sqlState();
    // 42501: a row policy or a right kept the PC from the row.
    if (state == "42501") return RefusedEntry{id, Refusal::kOtherPc, e.serverMessage()};
    // 22: data exceptions (encoding, values out of range); 23: integrity.
    if (state.rfind("22", 0) == 0 || state.rfind("23", 0) == 0) {
        return RefusedEntry{id, Refusal::kContent, e.serverMessage()};
    }
    return std::nullopt;
}

// A failing ROLLBACK is swallowed so that the caller can still rethrow the error that led here.
void Rollback(pg::Connection& connection)
{
    try {
        connection.Exec("ROLLBACK");
    } catch (const RecordServerError&) {  // NOLINT(bugprone-empty-catch): the connection is gone with it
    }
}

}  // namespace

std::vector<RefusedEntry> RecordServer::Upload(const std::vector<History::WaitingEntry>& entries)
{
    std::vector<RefusedEntry> refused;
    connection_.Exec("BEGIN");
    try {
        for (const History::WaitingEntry& w : entries) {
            // Checked here because the cast to uuid would fail on the server and abort the
            // transaction for the whole batch.
            if (!IsUuid(w.entry.uuid)) {
                refused.push_back({w.entry.id, Refusal::kInvalidUuid, {}});
                continue;
            }
            connection_.Exec(kUpsert, UpsertValues(w));
        }
        connection_.Exec("COMMIT");
    } catch (const RecordServerError& e) {
        // PostgreSQL accepts no further work in an aborted transaction, so it must be ended before
        // the entries are tried singly. If the connection broke during COMMIT, the server may
        // already hold the batch; the revision test in kUpsert makes sending it again harmless.
        Rollback(connection_);
        // Only whether the error is a refusal matters here, not which entry caused it, hence the
        // id 0.
        if (!RefusalOf(e, 0)) throw;
        // The list gathered so far is dropped: the second pass covers the whole batch and finds
        // the invalid UUIDs again, so none is reported twice.
        return UploadOneByOne(entries);
    }
    return refused;
}

// Runs without BEGIN, so each statement commits by itself and a refusal leaves the others stored.
std::vector<RefusedEntry> RecordServer::UploadOneByOne(const std::vector<History::WaitingEntry>& entries)
{
    std::vector<RefusedEntry> refused;
    for (const History::WaitingEntry& w : entries) {
        if (!IsUuid(w.entry.uuid)) {
            refused.push_back({w.entry.id, Refusal::kInvalidUuid, {}});
            continue;
        }
        try {
            connection_.Exec(kUpsert, UpsertValues(w));
        } catch (const RecordServerError& e) {
            std::optional<RefusedEntry> refusal = RefusalOf(e, w.entry.id);
            // Entries before this one may already be on the server, yet the caller marks none of
            // them. They stay waiting and go again with the next upload, which changes nothing for
            // them.
            if (!refusal) throw;
            refused.push_back(std::move(*refusal));
        }
    }
    return refused;
}

namespace {

pg::Value OptionalTime(const std::optional<std::int64_t>& ms)
{
    return ms ? pg::Value(std::to_string(*ms)) : pg::Value();
}

// The filter's conditions, as the local history's: the whole vehicle, any
// case of ASCII letters, '*' for any text; since at or after, until before.
std::string FilterWhere(const HistoryFilter& filter, std::vector<pg::Value>& params)
{
    // The constant condition lets every filter be appended with AND. Each value is added before
    // its number is taken from the list's size, so a filter with only a fleet and a start time
    // uses $1 and $2.
    std::string where = "WHERE true";
    if (!filter.vehicle.empty()) {
        params.emplace_back(Utf8(VehicleLikePattern(filter.vehicle)));
        where += " AND hexor_fold(vehicle) LIKE hexor_fold($" + std::to_string(params.size()) + ") ESCAPE '\\'";
    }
    if (!filter.fleet.empty()) {
        params.emplace_back(Utf8(VehicleLikePattern(filter.fleet)));
        where += " AND hexor_fold(fleet) LIKE hexor_fold($" + std::to_string(params.size()) + ") ESCAPE '\\'";
    }
    if (filter.sinceMs) {
        params.emplace_back(OptionalTime(filter.sinceMs));
        where += " AND time_ms >= $" + std::to_string(params.size()) + "::bigint";
    }
    if (filter.untilMs) {
        params.emplace_back(OptionalTime(filter.untilMs));
        where += " AND time_ms < $" + std::to_string(params.size()) + "::bigint";
    }
    return where;
}

}  // namespace

std::vector<ServerEntry> RecordServer::List(const HistoryFilter& filter)
{
    std::vector<ServerEntry> entries;
    Each(filter, [&entries](const ServerEntry& e) { entries.push_back(e); });
    return entries;
}

std::int64_t RecordServer::Each(const HistoryFilter& filter, const std::function<void(const ServerEntry&)>& row,
                                bool countMore)
{
    Prepare();
    std::vector<pg::Value> params;
    const std::string where = FilterWhere(filter, params);
    // Host and local id settle the order of entries with the same time, and the order is that of
    // the index hexor_record_newest, which can serve a limited list without sorting the table.
    std::string sql = SelectEntries() + where + " ORDER BY time_ms DESC, host, local_id DESC";
    if (filter.limit > 0) sql += " LIMIT " + std::to_string(filter.limit);
    connection_.EachRow(sql, params, [&row](const pg::Result& rows, int r) { row(EntryFrom(rows, r)); });
    if (!countMore || filter.limit <= 0) return 0;
    // Counts with the same conditions and parameters but no limit: 120 matches with a limit of 50
    // give 70. With 30 matches the difference is -20, which the maximum turns into 0.
    const pg::Result count = connection_.Exec("SELECT count(*) FROM hexor_record " + where, params);
    return std::max<std::int64_t>(0, Number(count.Text(0, 0)) - filter.limit);
}

std::optional<ServerEntry> RecordServer::Get(const std::string& uuid)
{
    // A malformed UUID can match no entry, so it is answered without a query; sent on, it would
    // fail in the cast.
    if (!IsUuid(uuid)) return std::nullopt;
    Prepare();
    const pg::Result rows = connection_.Exec(SelectEntries() + "WHERE uuid = $1::uuid", {uuid});
    if (rows.Rows() != 1) return std::nullopt;
    return EntryFrom(rows, 0);
}

std::vector<ServerRevision> RecordServer::Revisions(const std::string& uuid)
{
    if (!IsUuid(uuid)) return {};
    Prepare();
    // The outcome comes from the JSON copy of the row; ->> turns a JSON null into SQL NULL, so an
    // unfinished revision reaches OutcomeFromName just as in EntryFrom.
    const pg::Result rows = connection_.Exec(
        "SELECT revision, sent_by, to_char(received AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'),"
        " entry->>'outcome' FROM hexor_record_revision WHERE uuid = $1::uuid ORDER BY revision, received",
        {uuid});
    std::vector<ServerRevision> revisions;
    for (int r = 0; r < rows.Rows(); ++r) {
        revisions.push_back(
            {Number(rows.Text(r, 0)), rows.Text(r, 1), rows.Text(r, 2), OutcomeFromName(rows.Optional(r, 3))});
    }
    return revisions;
}

namespace {

const char* RefusalCode(Refusal refusal)
{
    switch (refusal) {
    case Refusal::kOtherPc:
        return "other-pc";
    case Refusal::kInvalidUuid:
        return "invalid-uuid";
    case Refusal::kContent:
        break;
    }
    return "content";
}

// Sends one batch; the entries taken are marked, the refused set aside.
std::int64_t SendBatch(RecordServer& server, History& history, const std::vector<History::WaitingEntry>& batch)
{
    // If this throws, neither list below is recorded and the whole batch stays waiting.
    const std::vector<RefusedEntry> refused = server.Upload(batch);
    std::vector<History::WaitingEntry> taken;
    std::vector<History::RefusedUpload> setAside;
    for (const History::WaitingEntry& w : batch) {
        const auto r = std::find_if(refused.begin(), refused.end(),
                                    [&w](const RefusedEntry& e) { return e.id == w.entry.id; });
        if (r == refused.end()) {
            taken.push_back(w);
        } else {
            setAside.push_back({w.entry.id, w.revision, RefusalCode(r->refusal), r->serverReason});
        }
    }
    // Both calls are needed for progress: UploadWaiting asks for waiting entries until none come,
    // so an entry neither marked nor set aside would be sent over and over.
    history.MarkUploaded(taken);
    history.SetAside(setAside);
    return static_cast<std::int64_t>(taken.size());
}

}  // namespace

UploadOutcome UploadWaiting(History& history, const std::string& url, const UploadOptions& options)
{
    UploadOutcome outcome;
    try {
        RecordServer server = RecordServer::Connect(url, options.connectTimeoutSeconds);
        // Read before Prepare, so that the outcome tells about encryption even when the schema
        // check throws.
        outcome.encrypted = server.encrypted();
        server.Prepare();
        for (;;) {
            // Tested between batches only, so a batch already begun is completed and recorded.
            if (options.stop != nullptr && *options.stop) break;
            const std::vector<History::WaitingEntry> batch = history.Waiting(options.batch);
            if (batch.empty()) break;
            outcome.sent += SendBatch(server, history, batch);
            if (options.afterBatch) options.afterBatch(outcome.sent);
        }
    } catch (const RecordServerError& e) {
        // The count of earlier batches is kept: if 1200 entries wait and the third batch of 500 at
        // most fails, sent is 1000 and 200 still wait.
        outcome.error = e.what();
        outcome.failure = e.info();
    }
    // Runs after a failure too, so the counts describe the history as it now stands; refused
    // covers entries set aside by earlier uploads as well.
    outcome.waiting = history.WaitingCount();
    outcome.refusals = history.SetAsideUploads();
    outcome.refused = static_cast<std::int64_t>(outcome.refusals.size());
    return outcome;
}

std::string UploadSummary(const UploadOutcome& outcome)
{
    return "sent " + std::to_string(outcome.sent) + ", waiting " + std::to_string(outcome.waiting) + ", refused " +
           std::to_string(outcome.refused);
}

std::string ServerEntryJson(const ServerEntry& entry)
{
    // Relies on the local JSON being an object with at least one member and ending in its brace,
    // with no line break after it: the brace is cut and the new members follow a comma.
    std::string json = HistoryEntryJson(entry.entry);
    json.pop_back();  // the closing brace
    return json + ",\"uuid\":" + JsonText(entry.entry.uuid) + ",\"received\":" + JsonText(entry.received) +
           ",\"pc_role\":" + JsonText(entry.pcRole) + "}";
}

std::string ServerTextShown(const std::string& text) { return EscapedVehicleName(ValidUtf8(text)); }

// Works on its own copy, for display only; the escaped text is no longer what the server holds. A
// new text field of HistoryEntry has to be added to these lists to be escaped.
HistoryEntry ServerEntryShown(HistoryEntry e)
{
    for (std::string* text : {&e.uuid, &e.tool, &e.toolVersion, &e.user, &e.host, &e.port, &e.device,
                              &e.identification, &e.vehicle, &e.fleet, &e.request}) {
        *text = ServerTextShown(*text);
    }
    for (std::optional<std::string>* text : {&e.instrumentTime, &e.timeSet}) {
        if (*text) **text = ServerTextShown(**text);
    }
    return e;
}

std::string ServerEntryColumns() { return kColumns; }

// Pairs with ServerEntryColumns: the caller's SELECT must begin with those columns, and may add
// its own after them.
ServerEntry ServerEntryFromRow(const pg::Result& rows, int row) { return EntryFrom(rows, row); }

bool IsUuid(const std::string& text)
{
    constexpr std::size_t kLength = 36;
    if (text.size() != kLength) return false;
    for (std::size_t i = 0; i < kLength; ++i) {
        // The groups have 8, 4, 4, 4 and 12 digits, so the dashes fall at 8, 8+1+4 = 13, 18 and
        // 23; 32 digits and 4 dashes make the 36.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Either case of the hexadecimal letters passes, and the version digit is not checked. The
        // cast is needed because isxdigit is undefined for negative values.
        if (dash ? text[i] != '-' : std::isxdigit(static_cast<unsigned char>(text[i])) == 0) return false;
    }
    return true;
}

}  // namespace diag
