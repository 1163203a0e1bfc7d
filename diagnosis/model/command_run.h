#pragma once
// How the window's commands run, one at a time: a command (menu item, label
// click, list selection, the start-up reading) and the component calls it
// makes nest; while one runs the commands are disabled; a command chosen
// while a call waits (the component lets window events run) is queued and
// runs once everything has returned, as does a close asked for meanwhile.
// Also the pacing of the fuel level's queries without contact.

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

namespace diag {

class CommandRun {
public:
    using SteadyClock = std::chrono::steady_clock;

    // True when the first command begins or the last one ends: the
    // commands' enabled states change.
    bool EnterCommand() { return commands_++ == 0; }
    bool LeaveCommand() { return --commands_ == 0; }
    // True when a command's first call begins: the wait cursor shows (a
    // fuel query outside a command runs unseen). LeaveCall: true when the
    // last call ended; `cursorGoes` says whether that cursor goes.
    bool EnterCall();
    bool LeaveCall(bool& cursorGoes);
    bool InCommand() const { return commands_ > 0; }
    bool InCall() const { return calls_ > 0; }
    bool Busy() const { return commands_ > 0 || calls_ > 0; }

    // Runs later, once nothing runs.
    void Queue(std::function<void()> work) { pending_.push_back(std::move(work)); }
    // What is due once nothing runs: true while work or a close waits.
    bool WorkWaits() const { return !pending_.empty() || closePending_; }
    std::optional<std::function<void()>> TakeWork();

    // A close asked for while busy; during a call the command ends as that
    // call returns.
    void CloseWhenIdle(bool duringCall);
    // True once: the close asked for is due (the queue is dropped).
    bool TakeClose();
    bool ClosedDuringCall() const { return closeDuringCall_; }
    void Exiting() { exiting_ = true; }
    bool IsExiting() const { return exiting_; }

    // The fuel timer's tick runs one query at a time.
    bool BeginFuelTick();
    void EndFuelTick() { fuelTick_ = false; }

    // The component's answer to a query: "n.a." starts the pause.
    void NoteAnswer(bool answered, SteadyClock::time_point now);
    // Without contact a query is due only every `interval`.
    bool QueryDue(SteadyClock::time_point now, SteadyClock::duration interval) const;

    // The start timer is armed once, at the first showing of the window.
    bool ArmStartTimer();

private:
    int commands_ = 0;
    int calls_ = 0;
    bool waitCursor_ = false;
    std::deque<std::function<void()>> pending_;
    bool closePending_ = false;
    bool closeDuringCall_ = false;
    bool exiting_ = false;
    bool fuelTick_ = false;
    bool startTimerArmed_ = false;
    std::optional<SteadyClock::time_point> noAnswerAt_;
};

}  // namespace diag
