/*
 * Keeps one duty with one owner: a begun history entry is completed at most once, by Complete or
 * by the destructor. Both paths clear open_ before calling history_->Complete, so a completion
 * that throws is not tried again.
 */
#include "write_record.h"

namespace diag {

WriteRecord::WriteRecord(History history, std::int64_t id, AfterSource after)
    : history_(std::move(history)), id_(id), open_(true), after_(std::move(after))
{
}

WriteRecord::WriteRecord(WriteRecord&& other) noexcept
    : history_(std::move(other.history_)), id_(other.id_), open_(other.open_), after_(std::move(other.after_))
{
    // A moved-from std::optional still holds a value, so both members are cleared here; otherwise
    // two destructors would complete the same id.
    other.open_ = false;
    other.history_.reset();
}

WriteRecord& WriteRecord::operator=(WriteRecord&& other) noexcept
{
    if (this == &other) return *this;
    // Must come first: the assignments below overwrite the history and id of the entry still held.
    CompleteInterrupted();
    history_ = std::move(other.history_);
    id_ = other.id_;
    open_ = other.open_;
    after_ = std::move(other.after_);
    other.open_ = false;
    other.history_.reset();
    return *this;
}

WriteRecord::~WriteRecord() { CompleteInterrupted(); }

void WriteRecord::CompleteInterrupted() noexcept
{
    if (!open_ || !history_) return;
    open_ = false;
    try {
        history_->Complete(id_, {after_ ? after_() : std::nullopt, Outcome::kInterrupted, {}, std::nullopt});
    } catch (...) {
        // The entry stays "unfinished", which is true as well; a destructor
        // that runs while an error unwinds must not raise another.
    }
}

void WriteRecord::Complete(const HistoryCompletion& completion)
{
    if (!open_ || !history_) return;
    open_ = false;
    history_->Complete(id_, completion);
}

}  // namespace diag
