/*
 * Plans which registers a send writes, tracks the running send and interprets its result. SendPlan
 * gives the writes, OutcomeOfRun sorts the finished run's registers into lists, and the functions
 * for the record and the setup read that outcome. Begin and End bracket a send, while progress is
 * cleared separately by StopShowingProgress.
 */
#include "send_model.h"

namespace diag {

bool SendModel::Begin()
{
    if (running_) return false;
    running_ = true;
    callOff_ = false;
    return true;
}

void SendModel::End()
{
    running_ = false;
    callOff_ = false;
}

void SendModel::CallOff()
{
    // Without this check a late request would be held while nothing runs.
    if (running_) callOff_ = true;
}

void SendModel::Starting(const SetupWrite& write, std::size_t index, std::size_t count)
{
    // The index counts from 0 and the shown place from 1: index 2 of 14 reads "3 of 14".
    progress_ = Progress{write.n, index + 1, count};
}

std::vector<MessagePiece> SendModel::LostLines() const
{
    if (!last_ || !last_->contactLost || last_->calledOff) return {};
    return ContactLostLines(last_->run);
}

bool RangeFitsRegisters(const SetupRecord& values, RegisterRange range)
{
    for (int n = range.first; n <= range.last; ++n) {
        if (!FitsARegister(values[static_cast<std::size_t>(n)])) return false;
    }
    return true;
}

Outcome RecordedOutcome(const SendOutcome& outcome)
{
    // A call-off is kCalledOff when nothing was written and kInterrupted once at least one
    // register was.
    if (outcome.calledOff) return outcome.written.empty() ? Outcome::kCalledOff : Outcome::kInterrupted;
    if (outcome.contactLost) return Outcome::kContactLost;
    return outcome.failed.empty() ? Outcome::kSet : Outcome::kFailed;
}

std::optional<SetupRecord> SetupAfterSend(const std::optional<SetupRecord>& before, const SendOutcome& outcome)
{
    if (!before) return std::nullopt;
    SetupRecord after = *before;
    for (const RegisterResult& r : outcome.run.registers) {
        // Only confirmed writes are taken over; a register that failed or was not confirmed keeps
        // its earlier value.
        if (r.outcome == RegisterOutcome::Written) after[static_cast<std::size_t>(r.write.n)] = r.write.to;
    }
    return after;
}

std::vector<int> RecordedNotWritten(const SendOutcome& outcome)
{
    return outcome.calledOff || outcome.contactLost ? outcome.NotWritten() : outcome.failed;
}

SendOutcome OutcomeOfRun(const WriteRun& run, bool calledOffRequested)
{
    SendOutcome outcome;
    outcome.written = run.Registers(RegisterOutcome::Written);
    outcome.failed = run.Registers(RegisterOutcome::Failed);
    outcome.notAttempted = run.Registers(RegisterOutcome::NotWritten);
    outcome.notConfirmed = run.Registers(RegisterOutcome::NotConfirmed);
    // A call-off asked for too late to leave any register unwritten or unconfirmed is ignored, so
    // the send counts as complete.
    outcome.calledOff = calledOffRequested && !(outcome.NotWritten().empty() && outcome.notConfirmed.empty());
    // Depends on calledOff being set above: the two are never both true.
    outcome.contactLost = run.end == WriteEnd::ContactLost && !outcome.calledOff;
    outcome.run = run;
    return outcome;
}

std::vector<SetupWrite> SendPlan(const SetupRecord& values, const SetupRecord& trip, RegisterRange range,
                                 bool everyRegister)
{
    std::vector<SetupWrite> plan;
    for (int n = range.first; n <= range.last; ++n) {
        const auto k = static_cast<std::size_t>(n);
        // If the instrument holds 10 and memory 12, the register is planned; if both hold 12, it
        // is skipped unless every register is asked for.
        if (values[k] == trip[k] && !everyRegister) continue;
        plan.push_back({n, trip[k], values[k]});
    }
    return plan;
}

}  // namespace diag
