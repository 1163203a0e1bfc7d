#pragma once
// The one place where tripctl writes setup registers to the Hexor: a plan of
// register writes carried out group by group, with the outcome of each
// register and of the whole run. A stop request (SIGINT, SIGTERM) lets the
// group under way finish; a second one stops after the register under way.
// A write that fails because the link to the Hexor went away ends the run.

#include "tripctl_interruption.h"

#include "setup_write_engine.h"
#include "trip/ZEL_Trip.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tripctl {

// The write loop is the program's own (setup_write_engine.h); tripctl
// names its parts as before.
using PlannedWrite = diag::SetupWrite;
using RegisterOutcome = diag::RegisterOutcome;
using RegisterResult = diag::RegisterResult;
using WriteEnd = diag::WriteEnd;
using WriteRun = diag::WriteRun;
using diag::OutcomeText;
using diag::SendGroupOf;
using diag::SendGroupRange;

// Called after each register's write, before the next starts.
using RegisterReporter = std::function<void(const RegisterResult&)>;

// The component as the write loop watches it: its connection number,
// device and the answers heard from the Hexor.
diag::WriteComponent WatchedComponent(trip::ZEL_Trip& trip);

// Carries out `plan` in its order with the program's register write (two
// tries, each read back by the component). One stop request lets the group
// under way finish, a second the register under way; a lost link, another
// Hexor found, or a Hexor fallen silent ends the run as contact lost.
WriteRun WriteRegisters(trip::ZEL_Trip& trip, const std::vector<PlannedWrite>& plan, const Interruption& stop,
                        const RegisterReporter& reporter);

// True once a Hexor was found and its link no longer stands.
bool ContactLost(const trip::ZEL_Trip& trip);

// The setup register that a send request writes, as the component reads
// it (parameter_write.h): "M1SE12021" and "m1se012021" register 12 with 21,
// "M1SE123" register 0 with 123. nullopt for a send of anything else.
struct SentRegister {
    int n = 0;
    std::optional<std::int32_t> value;
};
std::optional<SentRegister> RegisterOfSend(const std::string& reg);
// True for an "M1S" request that the component refuses to send or ends with
// an error ("M1SE12", "M1SE12300", "M1SE12X01").
bool MalformedParameterWrite(const std::string& reg);
// True for a send that sets the Hexor's clock (".Hour..1", any case).
bool SetsClock(const std::string& reg);

// "E07 to E09, E12, E22 to E31"
std::string RegisterRanges(const std::vector<int>& registers);

}  // namespace tripctl
