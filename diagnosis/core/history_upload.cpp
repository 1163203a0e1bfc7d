// The workshop's record: which entries wait for the record server.
#include "history.h"

#include "sqlite_db.h"

namespace diag {

using sqlite::Statement;

namespace {

// A read or write transaction that ends with the scope: committed by
// Commit, rolled back otherwise.
class Scope {
public:
    // When the begin statement throws, the object was never constructed, so no rollback runs for a
    // transaction that did not start. The path is kept by reference and must outlive the scope.
    Scope(sqlite3* db, const std::filesystem::path& file, const char* begin) : db_(db), file_(file)
    {
        sqlite::Execute(db_, begin, file_);
    }
    ~Scope()
    {
        // Calls SQLite directly and ignores the result, as this may run while an exception is
        // already on its way.
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    void Commit()
    {
        sqlite::Execute(db_, "COMMIT", file_);
        // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
        done_ = true;
    }

private:
    sqlite3* db_;
    const std::filesystem::path& file_;
    bool done_ = false;
};

// The table exists only once SetAside has run on the file, and a query naming a missing table
// cannot be prepared, so the readers ask first.
bool HasRefusals(sqlite3* db, const std::filesystem::path& file)
{
    Statement table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'upload_refusals'", file);
    return table.Step();
}

// The entries that wait: not on the server in their revision, and not set
// aside in it.
std::string WaitingCondition(bool refusals)
{
    // Compares revisions, not a flag: an entry at revision 2 with revision 1 uploaded still waits.
    // A refusal of revision 2 hides it until the entry reaches revision 3.
    std::string where = "uploaded_revision < revision";
    if (refusals) {
        where += " AND NOT EXISTS (SELECT 1 FROM upload_refusals r WHERE r.entry_id = entries.id"
                 " AND r.revision >= entries.revision)";
    }
    return where;
}

}  // namespace

std::vector<History::WaitingEntry> History::Waiting(int limit) const
{
    // Files before schema 3 have no revision columns, and opening for reading does not add them.
    if (schema_ < 3) return {};
    // One snapshot: an entry completed meanwhile is taken with the
    // revision it has in it.
    Scope read(db_.get(), file_, "BEGIN");
    const std::string sql = "SELECT id, revision FROM entries WHERE " + WaitingCondition(HasRefusals(db_.get(), file_)) +
                            " ORDER BY id LIMIT ?1";
    Statement select(db_.get(), sql.c_str(), file_);
    // SQLite takes a negative LIMIT as no limit, so 0 or less returns every waiting entry.
    select.Bind(1, static_cast<std::int64_t>(limit > 0 ? limit : -1));
    std::vector<WaitingEntry> waiting;
    while (select.Step()) {
        WaitingEntry w;
        w.entry.id = select.Integer(0);
        w.revision = select.Integer(1);
        waiting.push_back(std::move(w));
    }
    for (WaitingEntry& w : waiting) {
        // Runs inside the same transaction, so the content matches the revision read above.
        std::optional<HistoryEntry> entry = Get(w.entry.id);
        if (entry) w.entry = std::move(*entry);
    }
    read.Commit();
    return waiting;
}

std::int64_t History::WaitingCount() const
{
    if (schema_ < 3) return 0;
    const std::string sql = "SELECT count(*) FROM entries WHERE " + WaitingCondition(HasRefusals(db_.get(), file_));
    Statement count(db_.get(), sql.c_str(), file_);
    return count.Step() ? count.Integer(0) : 0;
}

void History::MarkUploaded(const std::vector<WaitingEntry>& uploaded)
{
    if (uploaded.empty()) return;
    // Takes the write lock at the start, so a lock held by another process shows before any row is
    // changed.
    Scope write(db_.get(), file_, "BEGIN IMMEDIATE");
    // max keeps the mark from going back: confirming revision 2 after revision 3 leaves 3.
    Statement mark(db_.get(), "UPDATE entries SET uploaded_revision = max(uploaded_revision, ?1) WHERE id = ?2", file_);
    for (const WaitingEntry& w : uploaded) {
        mark.Bind(1, w.revision);
        mark.Bind(2, w.entry.id);
        mark.Step();
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        mark.Reset();
    }
    write.Commit();
}

void History::SetAside(const std::vector<RefusedUpload>& refused)
{
    if (refused.empty()) return;
    Scope write(db_.get(), file_, "BEGIN IMMEDIATE");
    sqlite::Execute(db_.get(),
                    "CREATE TABLE IF NOT EXISTS upload_refusals (entry_id INTEGER PRIMARY KEY, revision INTEGER NOT NULL,"
                    " refusal TEXT NOT NULL, server_reason TEXT NOT NULL)",
                    file_);
    // Prepared after the table is created, since preparing needs it to exist. With entry_id as the
    // key, a new refusal replaces the entry's earlier one.
    Statement keep(db_.get(),
                   "INSERT OR REPLACE INTO upload_refusals (entry_id, revision, refusal, server_reason)"
                   " VALUES (?1, ?2, ?3, ?4)",
                   file_);
    for (const RefusedUpload& r : refused) {
        keep.Bind(1, r.id);
        keep.Bind(2, r.revision);
        keep.Bind(3, r.refusal);
        keep.Bind(4, r.serverReason);
        keep.Step();
        keep.Reset();
    }
    write.Commit();
}

std::vector<History::RefusedUpload> History::SetAsideUploads() const
{
    if (schema_ < 3 || !HasRefusals(db_.get(), file_)) return {};
    // The join leaves out refusals that a later revision of the entry has overtaken, the
    // counterpart of WaitingCondition.
    Statement select(db_.get(),
                     "SELECT r.entry_id, r.revision, r.refusal, r.server_reason FROM upload_refusals r"
                     " JOIN entries e ON e.id = r.entry_id WHERE r.revision >= e.revision ORDER BY r.entry_id",
                     file_);
    std::vector<RefusedUpload> refused;
    while (select.Step()) {
        refused.push_back({select.Integer(0), select.Integer(1), select.Text(2), select.Text(3)});
    }
    return refused;
}

}  // namespace diag
