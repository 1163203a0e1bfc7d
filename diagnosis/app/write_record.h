#pragma once

// The workshop's record of one command that writes to the instrument: the
// entry is begun (on disk) before the command's first write and completed
// when the command ends. A command that ends by an error or by the window
// closing during one of its calls leaves its entry "interrupted".

#include "core/history.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace diag {

// Thrown by a write that may not happen: the history could not be written
// and the user chose not to write without a record. Ends the command.
struct WriteDeclined {};
// Thrown into a clock setting that is called off: it ends before the next
// component call.
struct CommandCalledOff {};

class WriteRecord {
public:
    // What the instrument holds when the command ends early.
    using AfterSource = std::function<std::optional<SetupRecord>()>;

    // The command writes without a record.
    WriteRecord() = default;
    WriteRecord(History history, std::int64_t id, AfterSource after);
    WriteRecord(WriteRecord&& other) noexcept;
    // An open entry left behind is completed as "interrupted".
    WriteRecord& operator=(WriteRecord&& other) noexcept;
    WriteRecord(const WriteRecord&) = delete;
    WriteRecord& operator=(const WriteRecord&) = delete;
    // Still open: completed as "interrupted"; a failure leaves it
    // unfinished.
    ~WriteRecord();

    bool Recorded() const { return history_.has_value(); }
    std::int64_t Id() const { return id_; }
    // Throws HistoryError; the entry stays unfinished then.
    void Complete(const HistoryCompletion& completion);

private:
    void CompleteInterrupted() noexcept;

    std::optional<History> history_;
    std::int64_t id_ = 0;
    bool open_ = false;
    AfterSource after_;
};

}  // namespace diag
