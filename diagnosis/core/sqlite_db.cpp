/*
 * Turns SQLite's C result codes into thrown HistoryError values and wraps a prepared statement so
 * that it is finalised with its object. A failing call here other than a reset, clear or finalise
 * reaches ErrorOf, which takes the reason from the result code and the system's errno and then
 * picks an error code by that reason. A statement is prepared in its constructor, bound, stepped
 * while rows last, and reset before it is bound and run again.
 */
#include "sqlite_db.h"

#include <cerrno>
#include <cstring>

namespace diag::sqlite {

using Reason = HistoryError::Reason;

namespace {

bool IsPermissionError(int systemErrno)
{
    return systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS;
}

bool IsSpaceError(int systemErrno)
{
    return systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EFBIG;
}

// A connection that only reads: its failures are failures to read.
ErrorCode ReadingCode(Reason reason)
{
    // kText means here that reading has no wording of its own for the reason; ErrorOf then falls
    // back to Code.
    switch (reason) {
    case Reason::kReadOnly:
        return ErrorCode::kHistoryReadDenied;
    case Reason::kFull:
        return ErrorCode::kHistoryReadDiskFull;
    default:
        return ErrorCode::kText;
    }
}

ErrorCode Code(Reason reason)
{
    switch (reason) {
    case Reason::kReadOnly:
        return ErrorCode::kHistoryReadOnly;
    case Reason::kFull:
        return ErrorCode::kHistoryDiskFull;
    case Reason::kBusy:
        return ErrorCode::kHistoryLocked;
    case Reason::kCorrupt:
        return ErrorCode::kHistoryDamaged;
    case Reason::kNewer:
    case Reason::kMissing:
    case Reason::kOther:
        break;
    }
    return ErrorCode::kHistoryUnusable;
}

}  // namespace

Reason ReasonOf(int rc, int systemErrno)
{
    // The low byte is the primary code, so extended codes fall in with their family:
    // SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10, SQLITE_IOERR.
    switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Reason::kReadOnly;
    case SQLITE_FULL:
        return Reason::kFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Reason::kBusy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Reason::kCorrupt;
    case SQLITE_IOERR:
        // A write that wrote less than it was given found the disk full.
        if (rc == SQLITE_IOERR_WRITE && systemErrno == 0) return Reason::kFull;
        // Other I/O errors are judged by errno, as a failed open is.
        [[fallthrough]];
    case SQLITE_CANTOPEN:
        if (IsPermissionError(systemErrno)) return Reason::kReadOnly;
        if (IsSpaceError(systemErrno)) return Reason::kFull;
        return Reason::kOther;
    default:
        return Reason::kOther;
    }
}

// Call it before anything else runs on the connection, since SQLite keeps the message and errno of
// the latest failure only. Without a connection the text comes from rc alone and errno counts as
// 0.
HistoryError ErrorOf(sqlite3* db, int rc, const std::filesystem::path& file)
{
    const int systemErrno = db != nullptr ? sqlite3_system_errno(db) : 0;
    const Reason reason = ReasonOf(rc, systemErrno);
    std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (systemErrno != 0 && (rc & 0xff) != SQLITE_BUSY) detail += std::string(": ") + std::strerror(systemErrno);
    const bool reading = db != nullptr && sqlite3_db_readonly(db, "main") == 1;
    const ErrorCode code = reading && ReadingCode(reason) != ErrorCode::kText ? ReadingCode(reason) : Code(reason);
    return {reason, code, {file.string(), detail}};
}

void Execute(sqlite3* db, const char* sql, const std::filesystem::path& file)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw ErrorOf(db, rc, file);
}

// The path is held by reference, so it must outlive the statement. When preparing fails SQLite
// leaves the handle null, so the throw leaks nothing although the destructor does not run.
Statement::Statement(sqlite3* db, const char* sql, const std::filesystem::path& file) : db_(db), file_(file)
{
    Check(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr));
}

Statement::~Statement() { sqlite3_finalize(statement_); }

void Statement::Check(int rc) const
{
    if (rc != SQLITE_OK) throw ErrorOf(db_, rc, file_);
}

void Statement::Bind(int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go before the statement is
    // stepped.
    Check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
}

void Statement::Bind(int index, std::int64_t value) { Check(sqlite3_bind_int64(statement_, index, value)); }

void Statement::Bind(int index, const std::optional<std::string>& text)
{
    if (text) {
        Bind(index, *text);
    } else {
        BindNull(index);
    }
}

void Statement::BindNull(int index) { Check(sqlite3_bind_null(statement_, index)); }

bool Statement::Step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw ErrorOf(db_, rc, file_);
}

void Statement::Reset()
{
    // The result is ignored because it only repeats the last step's failure, which Step has
    // already thrown.
    sqlite3_reset(statement_);
    // A reset alone keeps the old values; once cleared, a parameter not bound again is null.
    sqlite3_clear_bindings(statement_);
}

std::int64_t Statement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::Text(int column) const
{
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) return {};
    // The byte count is asked for after the text, as fetching the text may convert the value;
    // using it keeps embedded zero bytes.
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

std::optional<std::string> Statement::OptionalText(int column) const
{
    // The type is checked before Text, which would turn null into "" and may convert the value.
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
    return Text(column);
}

}  // namespace diag::sqlite
