#include "record_server.h"

#include <array>
#include <cctype>

namespace diag {

namespace {

using Reason = RecordServerError::Reason;

// The table and its version. The advisory lock keeps two PCs that start
// at once from making the tables together.
constexpr const char* kCreateRecord =
    "CREATE TABLE IF NOT EXISTS hexor_record ("
    " uuid uuid PRIMARY KEY,"
    " local_id bigint NOT NULL,"
    " time_ms bigint NOT NULL, utc_offset integer NOT NULL,"
    " tool text NOT NULL, tool_version text NOT NULL,"
    " \"user\" text NOT NULL, host text NOT NULL,"
    " port text NOT NULL, device text NOT NULL, identification text NOT NULL,"
    " vehicle text NOT NULL, request text NOT NULL,"
    " before text, after text, outcome text, failed_registers text NOT NULL,"
    " instrument_time text, time_set text,"
    " revision bigint NOT NULL,"
    " received timestamptz NOT NULL DEFAULT now())";
constexpr const char* kCreateSchema = "CREATE TABLE IF NOT EXISTS hexor_record_schema (version integer NOT NULL)";
constexpr const char* kCreateIndex = "CREATE INDEX IF NOT EXISTS hexor_record_time ON hexor_record (time_ms)";
constexpr const char* kCreationLock = "SELECT pg_advisory_xact_lock(7406516)";

constexpr const char* kUpsert =
    "INSERT INTO hexor_record (uuid, local_id, time_ms, utc_offset, tool, tool_version, \"user\", host, port,"
    " device, identification, vehicle, request, before, after, outcome, failed_registers, instrument_time,"
    " time_set, revision)"
    " VALUES ($1::uuid, $2::bigint, $3::bigint, $4::integer, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15,"
    " $16, $17, $18, $19, $20::bigint)"
    " ON CONFLICT (uuid) DO UPDATE SET local_id = EXCLUDED.local_id, time_ms = EXCLUDED.time_ms,"
    " utc_offset = EXCLUDED.utc_offset, tool = EXCLUDED.tool, tool_version = EXCLUDED.tool_version,"
    " \"user\" = EXCLUDED.\"user\", host = EXCLUDED.host, port = EXCLUDED.port, device = EXCLUDED.device,"
    " identification = EXCLUDED.identification, vehicle = EXCLUDED.vehicle, request = EXCLUDED.request,"
    " before = EXCLUDED.before, after = EXCLUDED.after, outcome = EXCLUDED.outcome,"
    " failed_registers = EXCLUDED.failed_registers, instrument_time = EXCLUDED.instrument_time,"
    " time_set = EXCLUDED.time_set, revision = EXCLUDED.revision, received = now()"
    " WHERE hexor_record.revision < EXCLUDED.revision";

constexpr const char* kSelect =
    "SELECT uuid::text, local_id, time_ms, utc_offset, tool, tool_version, \"user\", host, port, device,"
    " identification, vehicle, request, before, after, outcome, failed_registers, instrument_time, time_set,"
    " to_char(received AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"') FROM hexor_record ";

constexpr std::array<Outcome, 5> kCompletedOutcomes = {Outcome::kSet, Outcome::kFailed, Outcome::kInterrupted,
                                                       Outcome::kContactLost, Outcome::kCalledOff};

// The server keeps text as UTF-8 and refuses anything else: a byte that
// is not UTF-8 (an instrument's Windows-1252 text) goes as U+FFFD, as the
// JSON shows it; a NUL byte would end the parameter and is left out.
std::string Utf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2
                                                 : (lead >> 4) == 0xE   ? 3
                                                 : (lead >> 3) == 0x1E  ? 4
                                                                        : 0;
        bool valid = length > 0 && i + length <= text.size() && !(length == 2 && lead < 0xC2);
        for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) >> 6) == 0x2;
        if (!valid) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            if (lead != 0) out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

pg::Value Utf8(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    return Utf8(*text);
}

pg::Value Registers(const std::optional<SetupRecord>& s)
{
    if (!s) return std::nullopt;
    return EncodeRegisters(*s);
}

Outcome OutcomeFrom(const pg::Value& name)
{
    if (!name) return Outcome::kUnfinished;
    for (const Outcome outcome : kCompletedOutcomes) {
        if (*name == OutcomeName(outcome)) return outcome;
    }
    return Outcome::kUnfinished;
}

std::vector<pg::Value> UpsertValues(const History::WaitingEntry& w)
{
    const HistoryEntry& e = w.entry;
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
            Registers(e.before),
            Registers(e.after),
            outcome,
            FailedList(e.failedRegisters, e.unconfirmedRegisters),
            Utf8(e.instrumentTime),
            Utf8(e.timeSet),
            std::to_string(w.revision)};
}

std::int64_t Number(const std::string& text)
{
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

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
    if (const pg::Value before = rows.Optional(row, 13)) e.before = DecodeRegisters(*before);
    if (const pg::Value after = rows.Optional(row, 14)) e.after = DecodeRegisters(*after);
    e.outcome = OutcomeFrom(rows.Optional(row, 15));
    e.failedRegisters = ParseFailedList(rows.Text(row, 16));
    e.unconfirmedRegisters = ParseUnconfirmedList(rows.Text(row, 16));
    e.instrumentTime = rows.Optional(row, 17);
    e.timeSet = rows.Optional(row, 18);
    s.received = rows.Text(row, 19);
    return s;
}

std::string JsonText(const std::string& text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') json += '\\';
        json += c;
    }
    return json + "\"";
}

}  // namespace

RecordServer::RecordServer(pg::Connection connection) : connection_(std::move(connection)) {}

RecordServer RecordServer::Connect(const std::string& url, int connectTimeoutSeconds)
{
    return RecordServer(pg::Connection::Open(url, connectTimeoutSeconds));
}

bool RecordServer::HasRecord()
{
    const pg::Result tables = connection_.Exec(
        "SELECT to_regclass('hexor_record') IS NOT NULL AND to_regclass('hexor_record_schema') IS NOT NULL");
    if (tables.Rows() != 1 || tables.Text(0, 0) != "t") return false;
    const pg::Result version = connection_.Exec("SELECT coalesce(max(version), 0) FROM hexor_record_schema");
    const std::int64_t found = version.Rows() == 1 ? Number(version.Text(0, 0)) : 0;
    if (found > kRecordServerSchemaVersion) {
        throw RecordServerError(Reason::kNewer, "the record server " + shownUrl() +
                                                    " keeps a record made by a later version (schema " +
                                                    std::to_string(found) + "); this version writes schema " +
                                                    std::to_string(kRecordServerSchemaVersion));
    }
    return found > 0;
}

void RecordServer::Prepare()
{
    // Checked first: a user with only SELECT, INSERT and UPDATE on the
    // tables may not run CREATE TABLE at all, not even IF NOT EXISTS.
    if (HasRecord()) return;
    connection_.Exec("BEGIN");
    connection_.Exec(kCreationLock);
    connection_.Exec(kCreateRecord);
    connection_.Exec(kCreateSchema);
    connection_.Exec(kCreateIndex);
    connection_.Exec("INSERT INTO hexor_record_schema (version) SELECT $1::integer"
                     " WHERE NOT EXISTS (SELECT 1 FROM hexor_record_schema)",
                     {std::to_string(kRecordServerSchemaVersion)});
    connection_.Exec("COMMIT");
    HasRecord();
}

void RecordServer::Upload(const std::vector<History::WaitingEntry>& entries)
{
    connection_.Exec("BEGIN");
    try {
        for (const History::WaitingEntry& w : entries) {
            if (!IsUuid(w.entry.uuid)) continue;  // an entry without its UUID cannot be kept apart
            connection_.Exec(kUpsert, UpsertValues(w));
        }
        connection_.Exec("COMMIT");
    } catch (const RecordServerError&) {
        try {
            connection_.Exec("ROLLBACK");
        } catch (const RecordServerError&) {  // NOLINT(bugprone-empty-catch): the connection is gone with it
        }
        throw;
    }
}

namespace {
pg::Value OptionalTime(const std::optional<std::int64_t>& ms)
{
    return ms ? pg::Value(std::to_string(*ms)) : pg::Value();
}
}  // namespace

std::vector<ServerEntry> RecordServer::List(const HistoryFilter& filter)
{
    if (!HasRecord()) return {};
    const pg::Result rows = connection_.Exec(
        std::string(kSelect) +
            "WHERE ($1 = '' OR lower(vehicle) LIKE lower($1) ESCAPE '\\') AND ($2::bigint IS NULL OR time_ms >= "
            "$2::bigint) AND ($4::bigint IS NULL OR time_ms < $4::bigint)"
            " ORDER BY time_ms DESC, host, local_id DESC LIMIT $3::bigint",
        {Utf8(VehicleLikePattern(filter.vehicle)), OptionalTime(filter.sinceMs),
         filter.limit > 0 ? pg::Value(std::to_string(filter.limit)) : pg::Value(), OptionalTime(filter.untilMs)});
    std::vector<ServerEntry> entries;
    entries.reserve(static_cast<std::size_t>(rows.Rows()));
    for (int row = 0; row < rows.Rows(); ++row) entries.push_back(EntryFrom(rows, row));
    return entries;
}

std::optional<ServerEntry> RecordServer::Get(const std::string& uuid)
{
    if (!IsUuid(uuid) || !HasRecord()) return std::nullopt;
    const pg::Result rows = connection_.Exec(std::string(kSelect) + "WHERE uuid = $1::uuid", {uuid});
    if (rows.Rows() != 1) return std::nullopt;
    return EntryFrom(rows, 0);
}

UploadOutcome UploadWaiting(History& history, const std::string& url, const UploadOptions& options)
{
    UploadOutcome outcome;
    try {
        RecordServer server = RecordServer::Connect(url, options.connectTimeoutSeconds);
        server.Prepare();
        for (;;) {
            const std::vector<History::WaitingEntry> batch = history.Waiting(options.batch);
            if (batch.empty()) break;
            server.Upload(batch);
            history.MarkUploaded(batch);
            outcome.sent += static_cast<std::int64_t>(batch.size());
            if (options.afterBatch) options.afterBatch(outcome.sent);
        }
    } catch (const RecordServerError& e) {
        outcome.error = e.what();
    }
    outcome.waiting = history.WaitingCount();
    return outcome;
}

std::string UploadSummary(const UploadOutcome& outcome)
{
    return "sent " + std::to_string(outcome.sent) + ", waiting " + std::to_string(outcome.waiting);
}

std::string ServerEntryJson(const ServerEntry& entry)
{
    std::string json = HistoryEntryJson(entry.entry);
    json.pop_back();  // the closing brace
    return json + ",\"uuid\":" + JsonText(entry.entry.uuid) + ",\"received\":" + JsonText(entry.received) + "}";
}

bool IsUuid(const std::string& text)
{
    constexpr std::size_t kLength = 36;
    if (text.size() != kLength) return false;
    for (std::size_t i = 0; i < kLength; ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : std::isxdigit(static_cast<unsigned char>(text[i])) == 0) return false;
    }
    return true;
}

}  // namespace diag
