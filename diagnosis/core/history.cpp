#include "history.h"

#include "request_code.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>

#include "sqlite_db.h"

namespace diag {

namespace fs = std::filesystem;
using sqlite::Statement;

namespace {

// A random (version 4) UUID, as SQL: "xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx".
#define HISTORY_NEW_UUID                                                                                       \
    "lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), 2) || '-' ||" \
    " substr('89ab', 1 + (random() & 3), 1) || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)))"

// The schema step k brings a file from version k to version k + 1.
constexpr std::array<const char*, kHistorySchemaVersion> kMigrations = {
    "CREATE TABLE entries ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time_ms INTEGER NOT NULL,"
    " utc_offset INTEGER NOT NULL,"
    " tool TEXT NOT NULL, tool_version TEXT NOT NULL,"
    " user TEXT NOT NULL, host TEXT NOT NULL,"
    " port TEXT NOT NULL, device TEXT NOT NULL, identification TEXT NOT NULL,"
    " vehicle TEXT NOT NULL, request TEXT NOT NULL,"
    " before TEXT, after TEXT,"
    " outcome TEXT,"  // null until completed
    " failed_registers TEXT NOT NULL DEFAULT '')",
    "ALTER TABLE entries ADD COLUMN instrument_time TEXT;"
    "ALTER TABLE entries ADD COLUMN time_set TEXT;"
    "CREATE INDEX entries_time ON entries (time_ms, id)",
    // A UUID for each entry made so far, derived from what it holds (a
    // name-based one, history_uuid.cpp), so that copies of one file on
    // several PCs name each entry alike; every entry waits for the record
    // server until one is set and has taken it.
    "ALTER TABLE entries ADD COLUMN uuid TEXT;"
    "ALTER TABLE entries ADD COLUMN revision INTEGER NOT NULL DEFAULT 1;"
    "ALTER TABLE entries ADD COLUMN uploaded_revision INTEGER NOT NULL DEFAULT 0;"
    "UPDATE entries SET uuid = hexor_entry_uuid(host, id, time_ms, request);"
    "CREATE UNIQUE INDEX entries_uuid ON entries (uuid);"
    "CREATE INDEX entries_waiting ON entries (id) WHERE uploaded_revision < revision",
    // The fleet the vehicle belongs to; entries made before name none.
    "ALTER TABLE entries ADD COLUMN fleet TEXT NOT NULL DEFAULT '';",
    // What was asked as a code with its arguments (request_code.h); the
    // entries of older files get the code their text stands for, the others
    // keep their text only.
    "ALTER TABLE entries ADD COLUMN request_code TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE entries ADD COLUMN request_args TEXT NOT NULL DEFAULT '';"
    "UPDATE entries SET request_code = 'send-complete' WHERE request = 'Send complete setup from memory to Hexor';"
    "UPDATE entries SET request_code = 'send-factory' WHERE request = 'Send all default factory settings to Hexor';"
    "UPDATE entries SET request_code = 'send-selective', request_args = substr(request, 45)"
    " WHERE length(request) > 44 AND substr(request, 1, 44) = 'Send selective setup from memory to Hexor > ';"
    "UPDATE entries SET request_code = 'set-time' WHERE request = 'Set time';"
    "UPDATE entries SET request_code = 'apply-fleet-reference' WHERE request = 'Apply fleet reference';"
    "UPDATE entries SET request_code = 'reset-to-default', request_args = substr(request, 26)"
    " WHERE length(request) > 25 AND substr(request, 1, 25) = 'Reset to default values: ';"
    "UPDATE entries SET request_code = 'blind-write' WHERE request = 'No contact, \"Is Hexor connected?\" Yes: 1:st basic setup written blind';"
    "UPDATE entries SET request_code = 'record-as-is' WHERE request = 'Record the instrument as it is'",
};

constexpr std::array<Outcome, 6> kCompletedOutcomes = {Outcome::kSet, Outcome::kFailed,
                                                       Outcome::kInterrupted, Outcome::kContactLost,
                                                       Outcome::kCalledOff, Outcome::kVerified};

int SchemaVersion(sqlite3* db, const fs::path& file)
{
    Statement version(db, "PRAGMA user_version", file);
    return version.Step() ? static_cast<int>(version.Integer(0)) : 0;
}

// A file of version 0 that holds tables is some other database.
bool HoldsTables(sqlite3* db, const fs::path& file)
{
    Statement tables(db, "SELECT count(*) FROM sqlite_master", file);
    return tables.Step() && tables.Integer(0) > 0;
}

// What a file holds, read in one transaction so that another process's
// migration cannot commit between the version and the tables.
struct Contents {
    int version = 0;
    bool holdsTables = false;
};

Contents ReadContents(sqlite3* db, const fs::path& file)
{
    return {SchemaVersion(db, file), HoldsTables(db, file)};
}

// SQLite's quick check of the whole file; throws kCorrupt with the first
// fault it names, so that a damaged file is never written to.
void CheckIntact(sqlite3* db, const fs::path& file)
{
    Statement check(db, "PRAGMA quick_check(1)", file);
    const std::string verdict = check.Step() ? check.Text(0) : std::string("no verdict");
    if (verdict == "ok") return;
    throw HistoryError(HistoryError::Reason::kCorrupt,
                       file.string() + ": the history file is damaged; it was left as it is (" + verdict + ")");
}

// Only a regular file (or a link to one) is taken for a history: a FIFO
// would hold up SQLite's open for ever, a device would feed it endless
// bytes. Opened without blocking to look; false when there is no file.
bool CheckRegularFile(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        std::error_code ignored;
        if (error == ENOENT && !fs::is_symlink(file, ignored)) return false;
        if (error == ENOENT) {
            throw HistoryError(HistoryError::Reason::kOther,
                               file.string() + ": the history is a link to a file that does not exist");
        }
        // A file that cannot be read is reported by SQLite with its reason.
        return true;
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    if (!regular) {
        throw HistoryError(HistoryError::Reason::kOther,
                           file.string() + ": the history is not a regular file; it was left as it is");
    }
    return true;
}

// "file:/path" with the characters a URI reserves escaped.
std::string FileUri(const fs::path& file)
{
    std::string uri = "file:";
    for (const char c : fs::absolute(file).string()) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            std::array<char, 4> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "%%%02X", u);
            uri += escaped.data();
        }
    }
    return uri;
}

// A history in a folder that cannot be written, whose WAL journal holds
// nothing: SQLite cannot make the journal's index beside it, and nobody
// can be writing to it, so it is read as it stands.
bool ReadableAsItStands(const fs::path& folder, const fs::path& file)
{
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0) return false;
    std::error_code error;
    const fs::path journal = file.string() + "-wal";
    return !fs::exists(journal, error) || fs::file_size(journal, error) == 0;
}

bool JournalIsWal(sqlite3* db, const fs::path& file)
{
    Statement journal(db, "PRAGMA journal_mode=WAL", file);
    return journal.Step() && journal.Text(0) == "wal";
}

// Turning a new file to WAL needs it to itself for a moment: when two
// processes read it and both want that, SQLite answers one of them "busy" at
// once rather than let both wait for each other. That one tries again,
// while the busy timeout lasts.
bool JournalIsWalWithin(sqlite3* db, const fs::path& file, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        try {
            return JournalIsWal(db, file);
        } catch (const HistoryError& e) {
            if (e.reason() != HistoryError::Reason::kBusy || std::chrono::steady_clock::now() >= deadline) throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string CurrentUser()
{
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return found->pw_name;
    }
    const char* name = std::getenv("USER");
    return name != nullptr ? name : std::to_string(geteuid());
}

std::string CurrentHost()
{
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0) return {};
    return name.data();
}

int LocalOffsetSeconds(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

std::optional<std::string> RegistersText(const std::optional<SetupRecord>& s)
{
    if (!s) return std::nullopt;
    return EncodeRegisters(*s);
}

std::optional<SetupRecord> RegistersFrom(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    return DecodeRegisters(*text);
}

HistoryEntry EntryFrom(const Statement& row)
{
    HistoryEntry e;
    e.id = row.Integer(0);
    e.timeMs = row.Integer(1);
    e.utcOffsetSeconds = static_cast<int>(row.Integer(2));
    e.tool = row.Text(3);
    e.toolVersion = row.Text(4);
    e.user = row.Text(5);
    e.host = row.Text(6);
    e.port = row.Text(7);
    e.device = row.Text(8);
    e.identification = row.Text(9);
    e.vehicle = row.Text(10);
    e.request = row.Text(11);
    const std::optional<std::string> before = row.OptionalText(12);
    const std::optional<std::string> after = row.OptionalText(13);
    e.before = RegistersFrom(before);
    e.after = RegistersFrom(after);
    e.beforeDamaged = before && !e.before;
    e.afterDamaged = after && !e.after;
    e.outcome = OutcomeFromName(row.OptionalText(14));
    e.failedRegisters = ParseFailedList(row.Text(15));
    e.unconfirmedRegisters = ParseUnconfirmedList(row.Text(15));
    e.instrumentTime = row.OptionalText(16);
    e.timeSet = row.OptionalText(17);
    e.uuid = row.Text(18);
    e.fleet = row.Text(19);
    e.uploaded = row.Integer(20) != 0;
    e.requestCode = row.Text(21);
    e.requestArgs = SplitRequestArgs(row.Text(22));
    return e;
}

// Rolls back unless committed: a failed migration leaves the file as it was.
class Transaction {
public:
    // `begin`: "BEGIN IMMEDIATE" for a change, "BEGIN" for reads that must
    // see one state of the file.
    Transaction(sqlite3* db, const fs::path& file, const char* begin = "BEGIN IMMEDIATE") : db_(db), file_(file)
    {
        sqlite::Execute(db_, begin, file_);
    }
    ~Transaction()
    {
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit()
    {
        sqlite::Execute(db_, "COMMIT", file_);
        done_ = true;
    }

private:
    sqlite3* db_;
    const fs::path& file_;
    bool done_ = false;
};

HistoryError NotAHistory(const fs::path& file)
{
    return {HistoryError::Reason::kCorrupt, ErrorCode::kHistoryNotAHistory, {file.string()}};
}

HistoryError NewerSchema(const fs::path& file, int version)
{
    return {HistoryError::Reason::kNewer,
            ErrorCode::kHistoryNewer,
            {file.string(), std::to_string(version), std::to_string(kHistorySchemaVersion)}};
}

// The schema version of a file that is a history and is whole. A file of
// version 0 that holds tables is some other database.
int Inspect(sqlite3* db, const fs::path& file)
{
    Transaction reading(db, file, "BEGIN");
    const Contents contents = ReadContents(db, file);
    if (contents.version == 0 && contents.holdsTables) throw NotAHistory(file);
    CheckIntact(db, file);
    reading.Commit();
    return contents.version;
}

// A history that SQLite could not open for reading: a WAL journal that
// holds changes needs its index beside it, which a read-only folder cannot
// take.
[[noreturn]] void ExplainUnreadable(const fs::path& folder, const fs::path& file, const HistoryError& error)
{
    std::error_code ignored;
    const fs::path index = file.string() + "-shm";
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0 && !fs::exists(index, ignored)) {
        throw HistoryError(HistoryError::Reason::kReadOnly,
                           file.string() + ": the history cannot be read: its journal (" + file.filename().string() +
                               "-wal) holds changes that need an index (" + index.filename().string() +
                               "), which cannot be made in the read-only folder");
    }
    throw error;
}

}  // namespace

std::string FailedList(const std::vector<int>& registers, const std::vector<int>& unconfirmed)
{
    std::string text;
    for (const int r : registers) text += (text.empty() ? "" : " ") + std::to_string(r);
    for (const int r : unconfirmed) text += (text.empty() ? "?" : " ?") + std::to_string(r);
    return text;
}

std::vector<int> ParseUnconfirmedList(const std::string& text)
{
    std::string marked;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        if (text[pos] == '?') marked += text.substr(pos + 1, end - pos - 1) + " ";
        pos = end + 1;
    }
    return ParseFailedList(marked);
}

std::vector<int> ParseFailedList(const std::string& text)
{
    std::vector<int> registers;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find(' ', pos), text.size());
        const std::string number = text.substr(pos, end - pos);
        if (!number.empty() && number.size() < 4 && number.find_first_not_of("0123456789") == std::string::npos) {
            registers.push_back(std::stoi(number));
        }
        pos = end + 1;
    }
    return registers;
}

// The vehicle filter as a LIKE pattern: '*' is any text, and the
// characters LIKE treats specially stand for themselves.
std::string VehicleLikePattern(const std::string& filter)
{
    std::string pattern;
    for (const char c : filter) {
        if (c == '*') {
            pattern += '%';
            continue;
        }
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

Outcome OutcomeFromName(const std::optional<std::string>& name)
{
    if (!name) return Outcome::kUnfinished;
    for (const Outcome outcome : kCompletedOutcomes) {
        if (*name == OutcomeName(outcome)) return outcome;
    }
    return Outcome::kUnfinished;
}

const char* OutcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::kUnfinished:
        return "unfinished";
    case Outcome::kSet:
        return "set";
    case Outcome::kFailed:
        return "failed";
    case Outcome::kInterrupted:
        return "interrupted";
    case Outcome::kContactLost:
        return "contact lost";
    case Outcome::kCalledOff:
        return "called off";
    case Outcome::kVerified:
        return "verified";
    }
    return "unfinished";
}

void History::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

History::History(fs::path file, Connection db, int schema) : file_(std::move(file)), db_(std::move(db)), schema_(schema)
{
}

History::History(History&&) noexcept = default;
History& History::operator=(History&&) noexcept = default;
History::~History() = default;

History::Connection History::Connect(const fs::path& file, Mode mode, const HistoryOptions& options, bool asItStands)
{
    int flags = mode == Mode::kWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    std::string name = file.string();
    if (asItStands) {
        flags |= SQLITE_OPEN_URI;
        name = FileUri(file) + "?immutable=1";
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) throw sqlite::ErrorOf(db.get(), rc, file);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), static_cast<int>(options.busyTimeout.count()));
    return db;
}

History History::Open(const fs::path& folder, Mode mode, const HistoryOptions& options)
{
    const fs::path file = folder / kHistoryFileName;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        throw HistoryError(HistoryError::Reason::kOther, ErrorCode::kHistoryNotAFolder, {folder.string()});
    }
    const bool exists = CheckRegularFile(file);
    if (mode == Mode::kRead && !exists) {
        throw HistoryError(HistoryError::Reason::kMissing, ErrorCode::kHistoryMissing, {folder.string(), kHistoryFileName});
    }
    // The journal and its index are files beside the history: a folder that
    // cannot be written keeps the history from being written, whatever the
    // file's own permissions.
    if (mode == Mode::kWrite && faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0) {
        throw HistoryError(HistoryError::Reason::kReadOnly, ErrorCode::kHistoryFolderReadOnly,
                           {file.string(), std::strerror(errno)});
    }
    Connection db = Connect(file, mode, options, false);
    // Reading the header and checking the whole file first: a file that is
    // no history or a damaged one is reported before anything could be
    // written to it.
    int version = 0;
    try {
        version = Inspect(db.get(), file);
    } catch (const HistoryError& e) {
        if (mode == Mode::kWrite || e.reason() == HistoryError::Reason::kCorrupt) throw;
        if (!ReadableAsItStands(folder, file)) ExplainUnreadable(folder, file, e);
        db = Connect(file, mode, options, true);
        version = Inspect(db.get(), file);
    }
    if (mode == Mode::kRead) return {file, std::move(db), std::min(version, kHistorySchemaVersion)};
    if (version > kHistorySchemaVersion) throw NewerSchema(file, version);
    if (!JournalIsWalWithin(db.get(), file, options.busyTimeout)) {
        throw HistoryError(HistoryError::Reason::kOther, file.string() + ": the history cannot keep a WAL journal");
    }
    sqlite::Execute(db.get(), "PRAGMA synchronous=FULL", file);
    History history(file, std::move(db), version);
    history.Migrate();
    return history;
}

void History::Migrate()
{
    if (schema_ == kHistorySchemaVersion) return;
    // The version and the tables are read again under the write lock:
    // another process may have migrated the file since it was opened.
    Transaction transaction(db_.get(), file_);
    const Contents contents = ReadContents(db_.get(), file_);
    if (contents.version == 0 && contents.holdsTables) throw NotAHistory(file_);
    if (contents.version > kHistorySchemaVersion) throw NewerSchema(file_, contents.version);
    RegisterEntryUuid(db_.get(), file_);
    for (int version = contents.version; version < kHistorySchemaVersion; ++version) {
        sqlite::Execute(db_.get(), kMigrations.at(static_cast<std::size_t>(version)), file_);
    }
    if (contents.version != kHistorySchemaVersion) {
        sqlite::Execute(db_.get(), ("PRAGMA user_version=" + std::to_string(kHistorySchemaVersion)).c_str(), file_);
    }
    transaction.Commit();
    schema_ = kHistorySchemaVersion;
}

std::int64_t History::Begin(const HistoryRequest& request)
{
    const auto now = std::chrono::system_clock::now();
    const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    Statement insert(db_.get(),
                     "INSERT INTO entries (time_ms, utc_offset, tool, tool_version, user, host, port, device,"
                     " identification, vehicle, request, before, instrument_time, time_set, fleet, uuid, request_code,"
                     " request_args)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, " HISTORY_NEW_UUID ", ?16, ?17)",
                     file_);
    insert.Bind(1, ms);
    insert.Bind(2, static_cast<std::int64_t>(LocalOffsetSeconds(std::chrono::system_clock::to_time_t(now))));
    insert.Bind(3, request.tool);
    insert.Bind(4, request.toolVersion);
    insert.Bind(5, CurrentUser());
    insert.Bind(6, CurrentHost());
    insert.Bind(7, request.port);
    insert.Bind(8, request.device);
    insert.Bind(9, request.identification);
    insert.Bind(10, request.vehicle);
    insert.Bind(11, request.request);
    insert.Bind(12, RegistersText(request.before));
    insert.Bind(13, request.instrumentTime);
    insert.Bind(14, request.timeSet);
    insert.Bind(15, request.fleet);
    // A request without a code given gets the one its text stands for.
    const RequestWords words = request.requestCode.empty() ? RequestOf(request.request)
                                                           : RequestWords{request.requestCode, request.requestArgs};
    insert.Bind(16, words.code);
    insert.Bind(17, JoinRequestArgs(words.args));
    insert.Step();
    return sqlite3_last_insert_rowid(db_.get());
}

void History::Complete(std::int64_t id, const HistoryCompletion& completion)
{
    Statement update(db_.get(),
                     "UPDATE entries SET after = ?1, outcome = ?2, failed_registers = ?3,"
                     " time_set = coalesce(?4, time_set), revision = revision + 1 WHERE id = ?5",
                     file_);
    update.Bind(1, RegistersText(completion.after));
    update.Bind(2, std::string(OutcomeName(completion.outcome)));
    update.Bind(3, FailedList(completion.failedRegisters, completion.unconfirmedRegisters));
    update.Bind(4, completion.timeSet);
    update.Bind(5, id);
    update.Step();
    if (sqlite3_changes(db_.get()) != 1) {
        throw HistoryError(HistoryError::Reason::kOther,
                           file_.string() + ": the history holds no entry " + std::to_string(id));
    }
}

std::string History::SelectColumns() const
{
    std::string columns =
        "SELECT id, time_ms, utc_offset, tool, tool_version, user, host, port, device, identification,"
        " vehicle, request, before, after, outcome, failed_registers, ";
    columns += schema_ >= 2 ? "instrument_time, time_set" : "NULL, NULL";
    columns += schema_ >= 3 ? ", uuid" : ", NULL";
    columns += schema_ >= 4 ? ", fleet" : ", ''";
    columns += schema_ >= 3 ? ", uploaded_revision >= revision" : ", 0";
    columns += schema_ >= 5 ? ", request_code, request_args" : ", '', ''";
    return columns + " FROM entries ";
}

std::vector<HistoryEntry> History::List(const HistoryFilter& filter) const
{
    if (schema_ == 0) return {};  // a new, empty file opened for reading
    // LIKE ignores the case of ASCII letters, as the filter does.
    const std::string sql = SelectColumns() +
                            "WHERE (?1 = '' OR vehicle LIKE ?1 ESCAPE '\\')"
                            " AND (?2 IS NULL OR time_ms >= ?2) AND (?4 IS NULL OR time_ms < ?4)" +
                            std::string(schema_ >= 4 ? " AND (?5 = '' OR fleet LIKE ?5 ESCAPE '\\')" : " AND ?5 = ''") +
                            " ORDER BY id DESC LIMIT ?3";
    Statement select(db_.get(), sql.c_str(), file_);
    select.Bind(1, VehicleLikePattern(filter.vehicle));
    for (const auto& [index, time] : {std::pair{2, filter.sinceMs}, std::pair{4, filter.untilMs}}) {
        if (time) {
            select.Bind(index, *time);
        } else {
            select.BindNull(index);
        }
    }
    select.Bind(3, static_cast<std::int64_t>(filter.limit > 0 ? filter.limit : -1));
    select.Bind(5, VehicleLikePattern(filter.fleet));
    std::vector<HistoryEntry> entries;
    while (select.Step()) entries.push_back(EntryFrom(select));
    return entries;
}

std::optional<HistoryEntry> History::Get(std::int64_t id) const
{
    if (schema_ == 0) return std::nullopt;
    const std::string sql = SelectColumns() + "WHERE id = ?1";
    Statement select(db_.get(), sql.c_str(), file_);
    select.Bind(1, id);
    if (!select.Step()) return std::nullopt;
    return EntryFrom(select);
}

}  // namespace diag
