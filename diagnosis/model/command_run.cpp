/*
 * Counts nested commands and component calls, and holds back queued work and a close for the
 * caller to collect. Each enter needs its matching leave, because the counters are never clamped.
 * The Take methods do not look at the counters, so the caller checks Busy first.
 */
#include "command_run.h"

namespace diag {

bool CommandRun::EnterCall()
{
    // The increment comes first, so a call that shows no cursor is still counted for LeaveCall.
    if (calls_++ != 0 || commands_ == 0) return false;
    waitCursor_ = true;
    return true;
}

bool CommandRun::LeaveCall(bool& cursorGoes)
{
    cursorGoes = false;
    if (--calls_ != 0) return false;
    cursorGoes = waitCursor_;
    waitCursor_ = false;
    return true;
}

std::optional<std::function<void()>> CommandRun::TakeWork()
{
    if (pending_.empty()) return std::nullopt;
    std::function<void()> next = std::move(pending_.front());
    pending_.pop_front();
    return next;
}

void CommandRun::CloseWhenIdle(bool duringCall)
{
    closePending_ = true;
    if (duringCall) closeDuringCall_ = true;
}

bool CommandRun::TakeClose()
{
    if (!closePending_) return false;
    closePending_ = false;
    pending_.clear();
    return true;
}

bool CommandRun::BeginFuelTick()
{
    if (fuelTick_) return false;
    fuelTick_ = true;
    return true;
}

void CommandRun::NoteAnswer(bool answered, SteadyClock::time_point now)
{
    if (answered) {
        noAnswerAt_.reset();
    } else {
        noAnswerAt_ = now;
    }
}

bool CommandRun::QueryDue(SteadyClock::time_point now, SteadyClock::duration interval) const
{
    // After an answer no time is held, so the next query is due at once.
    return !noAnswerAt_ || now - *noAnswerAt_ >= interval;
}

bool CommandRun::ArmStartTimer()
{
    if (startTimerArmed_) return false;
    startTimerArmed_ = true;
    return true;
}

}  // namespace diag
