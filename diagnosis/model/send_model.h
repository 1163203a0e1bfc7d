#pragma once
// A send of setup registers as the window shows it: whether one runs that
// may be called off and was, the register under way ("Sending E07 (3 of
// 14)"), and how the last one ended, with the lines of its message.

#include "history.h"
#include "send_message.h"
#include "send_outcome.h"
#include "setup_record.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace diag {

class SendModel {
public:
    struct Progress {
        int reg = 0;             // E<reg> is being written
        std::size_t number = 0;  // its place in the send, from 1
        std::size_t count = 0;   // registers the send writes
    };

    // A send or clock setting that Cancel may end has begun or ended; a
    // call-off asked for before is forgotten either way. Begin returns
    // false when one runs already (the outer one counts).
    bool Begin();
    void End();
    bool CanCallOff() const { return running_; }
    // Asked for while one runs; otherwise nothing.
    void CallOff();
    bool CallOffRequested() const { return callOff_; }

    void Starting(const SetupWrite& write, std::size_t index, std::size_t count);
    void StopShowingProgress() { progress_.reset(); }
    const std::optional<Progress>& UnderWay() const { return progress_; }

    void Ended(SendOutcome outcome) { last_ = std::move(outcome); }
    const std::optional<SendOutcome>& Last() const { return last_; }
    // The lines the last send's report adds after its failure text: empty
    // for a send that wrote all or was refused a value or registers.
    std::vector<MessagePiece> LostLines() const;

private:
    bool running_ = false;
    bool callOff_ = false;
    std::optional<Progress> progress_;
    std::optional<SendOutcome> last_;
};

// A register takes one byte: a value outside it would leave the range half
// written (the low byte of a calibration without its high byte), so such a
// range is not sent at all.
bool RangeFitsRegisters(const SetupRecord& values, RegisterRange range);

// The writes a send of `values` over `range` makes: the registers that
// differ from the instrument's, or, when its setup is not known (found
// anew with memory kept), every one.
std::vector<SetupWrite> SendPlan(const SetupRecord& values, const SetupRecord& trip, RegisterRange range,
                                 bool everyRegister);

// How a run of the write loop ended, as a send; called off by the user, it
// ends as called off whatever the call under way met.
SendOutcome OutcomeOfRun(const WriteRun& run, bool calledOffRequested);

// How the workshop's record names the end of a send.
Outcome RecordedOutcome(const SendOutcome& outcome);
// The registers an entry lists: the refused ones, or, when the send ended
// early, every register it meant to write and did not.
std::vector<int> RecordedNotWritten(const SendOutcome& outcome);
// The setup as the instrument holds it after a send: `before` with the
// registers written and read back; unknown when `before` is.
std::optional<SetupRecord> SetupAfterSend(const std::optional<SetupRecord>& before, const SendOutcome& outcome);

}  // namespace diag
