#pragma once
// A thin, checked layer over SQLite's C library for the history: prepared
// statements that finalise themselves, and SQLite's failures turned into
// HistoryError with the reason a user can act on.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "history.h"

namespace diag::sqlite {

// The reason behind SQLite's result code `rc` and the system's errno.
HistoryError::Reason ReasonOf(int rc, int systemErrno);

// The error of the last failed call on `db`, naming `file`.
HistoryError ErrorOf(sqlite3* db, int rc, const std::filesystem::path& file);

// Runs `sql` (statements without results); throws ErrorOf on failure.
void Execute(sqlite3* db, const char* sql, const std::filesystem::path& file);

class Statement {
public:
    Statement(sqlite3* db, const char* sql, const std::filesystem::path& file);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const std::string& text);
    void Bind(int index, std::int64_t value);
    void Bind(int index, const std::optional<std::string>& text);  // null when empty
    void BindNull(int index);

    // True while a row is there; false at the end; throws on failure.
    bool Step();
    // Ready to run again with new values.
    void Reset();

    std::int64_t Integer(int column) const;
    std::string Text(int column) const;  // "" for null
    std::optional<std::string> OptionalText(int column) const;

private:
    void Check(int rc) const;
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    const std::filesystem::path& file_;
};

}  // namespace diag::sqlite
