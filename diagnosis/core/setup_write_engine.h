#pragma once
// The one loop that writes setup registers to the instrument, for the
// window's sends and tripctl alike: a plan of register writes carried out
// in order with the designed write (two tries, each read back by the
// component), stop requests between writes, and the ends that protect the
// instrument and say the truth:
//
// - A send is bound to the connection it began on (the component's
//   connection number and device). Once that link is gone, or an instrument
//   was found anew (the same device reopened, another instrument, another
//   port), no further component call is made: the send ends as contact lost.
//   Nothing is written to an instrument found during a send.
// - A write whose component call sent requests and heard no answer at all
//   (a switched-off instrument behind a live adapter) is not tried again and
//   ends the send as contact lost, instead of costing every remaining
//   register its tries. An instrument that answers and refuses a value gets
//   every try, and the send goes on.
// - A send begun without a standing link lets its first call find an
//   instrument (the component's own search) and is bound to that one; when
//   none is found the send ends there.
//
// Plain C++: the component is reached through two function objects.

#include "register_write.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace diag {

// What went over the link since its instrument was found.
struct LinkTraffic {
    std::uint64_t sent = 0;   // requests written to the port
    std::uint64_t heard = 0;  // lines heard from the instrument
};

// The component's connection as a send watches it.
struct LinkState {
    std::uint64_t number = 0;  // grows each time an instrument is found anew; 0 before the first
    bool connected = false;    // the link to it stands
    std::string device;
    // nullopt when the component does not tell (no silence is then seen).
    std::optional<LinkTraffic> traffic;
};

struct WriteComponent {
    CommandSender send;  // Send_trip_command
    // The connection as it is now; empty: not watched (the blind writes
    // without contact, where each write is tried whatever came before).
    std::function<LinkState()> link;
};

struct SetupWrite {
    int n = 0;              // register E<n>
    std::int32_t from = 0;  // the instrument's value before, where known
    std::int32_t to = 0;    // the value to write
};

// NotConfirmed: the register under way when contact went. Its write was
// sent and not read back: the instrument may hold the old value or the new.
enum class RegisterOutcome { Written,
                             Failed,
                             NotWritten,
                             NotConfirmed };
// "written", "failed", "not written", "not confirmed"
const char* OutcomeText(RegisterOutcome outcome);

struct RegisterResult {
    SetupWrite write;
    RegisterOutcome outcome = RegisterOutcome::NotWritten;
};

enum class WriteEnd {
    Set,          // every register written
    Failed,       // the instrument refused some registers; the others are written
    Interrupted,  // stopped on request; the rest is not written
    ContactLost,  // the link went, another instrument came, or it fell silent
};

struct WriteRun {
    std::vector<RegisterResult> registers;  // every planned write, in order
    WriteEnd end = WriteEnd::Set;
    // With ContactLost: the first register of the plan not written, and
    // whether the instrument fell silent (rather than the link going).
    int lostAt = -1;
    bool silent = false;
    // The send group (first..last) left partly written, or perhaps so (only
    // its not confirmed register may hold the new value), when there is one.
    int cutFirst = -1;
    int cutLast = -1;
    bool cutPerhaps = false;
    bool groupCut() const { return cutFirst >= 0; }
    std::vector<int> Registers(RegisterOutcome outcome) const;
    // Failed and not written, in plan order (not the one not confirmed).
    std::vector<int> NotWritten() const;
};

// How stop requests end a run.
enum class StopRule {
    // Any request lets no further call start: the register under way ends
    // with the call under way (the window's Cancel).
    kAfterCall,
    // One request lets the send group under way finish; a second lets the
    // register under way finish and no further one start (tripctl's signals).
    kAfterGroup,
};

struct WriteStop {
    std::function<int()> requests;  // stop requests so far; empty: none
    StopRule rule = StopRule::kAfterCall;
};

struct WriteProgress {
    // Before register plan[index] is first tried (index from 0).
    std::function<void(const SetupWrite& write, std::size_t index, std::size_t count)> starting;
    // After a register's tries, before the next starts.
    std::function<void(const RegisterResult& result)> done;
};

// The groups in which the setup is sent (as the Communicate menu sends
// them): 0-6 calibration constant, 7-9, 10, 11, 12, 13-15, 16-21, 22-31.
// The index of the group of register n, -1 for none.
int SendGroupOf(int n);
void SendGroupRange(int n, int& first, int& last);

// Carries out `plan` in its order.
WriteRun RunSetupWrites(const WriteComponent& component, const std::vector<SetupWrite>& plan, const WriteStop& stop,
                        const WriteProgress& progress);

// "E07 to E09, E12, E22 to E31"; "none" for no register.
std::string RegisterRangeText(const std::vector<int>& registers);

}  // namespace diag
