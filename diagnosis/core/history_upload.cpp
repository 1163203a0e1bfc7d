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
    Scope(sqlite3* db, const std::filesystem::path& file, const char* begin) : db_(db), file_(file)
    {
        sqlite::Execute(db_, begin, file_);
    }
    ~Scope()
    {
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    void Commit()
    {
        sqlite::Execute(db_, "COMMIT", file_);
        done_ = true;
    }

private:
    sqlite3* db_;
    const std::filesystem::path& file_;
    bool done_ = false;
};

}  // namespace

std::vector<History::WaitingEntry> History::Waiting(int limit) const
{
    if (schema_ < 3) return {};
    // One snapshot: an entry completed meanwhile is taken with the
    // revision it has in it.
    Scope read(db_.get(), file_, "BEGIN");
    Statement select(db_.get(),
                     "SELECT id, revision FROM entries WHERE uploaded_revision < revision ORDER BY id LIMIT ?1", file_);
    select.Bind(1, static_cast<std::int64_t>(limit > 0 ? limit : -1));
    std::vector<WaitingEntry> waiting;
    while (select.Step()) {
        WaitingEntry w;
        w.entry.id = select.Integer(0);
        w.revision = select.Integer(1);
        waiting.push_back(std::move(w));
    }
    for (WaitingEntry& w : waiting) {
        std::optional<HistoryEntry> entry = Get(w.entry.id);
        if (entry) w.entry = std::move(*entry);
    }
    read.Commit();
    return waiting;
}

std::int64_t History::WaitingCount() const
{
    if (schema_ < 3) return 0;
    Statement count(db_.get(), "SELECT count(*) FROM entries WHERE uploaded_revision < revision", file_);
    return count.Step() ? count.Integer(0) : 0;
}

void History::MarkUploaded(const std::vector<WaitingEntry>& uploaded)
{
    if (uploaded.empty()) return;
    Scope write(db_.get(), file_, "BEGIN IMMEDIATE");
    Statement mark(db_.get(), "UPDATE entries SET uploaded_revision = max(uploaded_revision, ?1) WHERE id = ?2", file_);
    for (const WaitingEntry& w : uploaded) {
        mark.Bind(1, w.revision);
        mark.Bind(2, w.entry.id);
        mark.Step();
        mark.Reset();
    }
    write.Commit();
}

}  // namespace diag
