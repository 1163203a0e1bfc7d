#pragma once
// The one place where tripctl writes setup registers to the Hexor: a plan of
// register writes carried out group by group, with the outcome of each
// register and of the whole run. A stop request (SIGINT, SIGTERM) lets the
// group under way finish; a second one stops after the register under way.
// A write that fails because the link to the Hexor went away ends the run.

#include "tripctl_interruption.h"

#include "trip/ZEL_Trip.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tripctl {

struct PlannedWrite {
    int n = 0;              // register E<n>
    std::int32_t from = 0;  // the Hexor's value before
    std::int32_t to = 0;    // the value to write
};

enum class RegisterOutcome { Written,
                             Failed,
                             NotWritten };
// "written", "failed", "not written"
const char* OutcomeText(RegisterOutcome outcome);

struct RegisterResult {
    PlannedWrite write;
    RegisterOutcome outcome = RegisterOutcome::NotWritten;
};

enum class WriteEnd {
    Set,          // every register written
    Failed,       // the Hexor refused some registers; the others are written
    Interrupted,  // stopped on request; the rest is not written
    ContactLost,  // the link went away; the rest is not written
};

struct WriteRun {
    std::vector<RegisterResult> registers;  // every planned write, in order
    WriteEnd end = WriteEnd::Set;
    // The send group (first..last) left partly written, when there is one.
    int cutFirst = -1;
    int cutLast = -1;
    bool groupCut() const { return cutFirst >= 0; }
    std::vector<int> Registers(RegisterOutcome outcome) const;
};

// The groups in which the Hexor's setup is sent (as the Communicate menu
// sends them): 0-6 calibration constant, 7-9, 10, 11, 12, 13-15, 16-21,
// 22-31. The index of the group of register n.
int SendGroupOf(int n);
void SendGroupRange(int n, int& first, int& last);

// Called after each register's write, before the next starts.
using RegisterReporter = std::function<void(const RegisterResult&)>;

// Carries out `plan` in its order with the program's register write (two
// tries, each read back by the component).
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
