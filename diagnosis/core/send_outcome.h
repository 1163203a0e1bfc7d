#pragma once
// What one send of setup registers did, register by register: the one
// place that says how a send ended, for its report and for anything that
// keeps a record of sends.

#include "setup_write_engine.h"

#include <string>
#include <vector>

namespace diag {

struct SendOutcome {
    std::vector<int> written;       // taken by the instrument
    std::vector<int> failed;        // attempted, not taken
    std::vector<int> notAttempted;  // left out because the send was called off
    std::vector<int> notConfirmed;  // under way when contact went: perhaps written
    bool refused = false;           // a value did not fit a register: nothing was sent
    bool calledOff = false;         // ended by the user before its last register
    bool contactLost = false;       // the instrument was lost, replaced or fell silent: the send ended there
    WriteRun run;                   // the write loop's own account

    // Anything short of every register taken.
    bool Failed() const { return refused || calledOff || contactLost || !failed.empty(); }
    // The registers the send meant to write and did not, in order.
    std::vector<int> NotWritten() const;
};

// Register numbers for a user: runs of three or more joined ("0 to 6"), the
// last two parts joined by "and": "0 to 6, 11 and 22 to 31".
std::string RegisterListText(const std::vector<int>& registers);

// The line a called-off send adds to its report: "Called off. Not written:
// registers 12 to 31." (or "register 12").
std::string CalledOffText(const SendOutcome& outcome);

}  // namespace diag
