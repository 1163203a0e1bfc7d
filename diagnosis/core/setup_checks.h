#pragma once
// The checks a setup read from the instrument goes through, in the order
// the program runs them, each with the registers that its reset to the
// factory defaults sends and the texts the program shows.

#include <string>
#include <vector>

#include "setup_record.h"

namespace diag {

// One send of a register range from the defaults, with its two reports.
struct GroupReset {
    RegisterRange range;
    const char* okText;
    const char* failText;
};

enum class SetupCheckId { BasicSetups,
                          Calibration,
                          FuelCalibration,
                          SerialPort,
                          TimeCalibration,
                          Units };

struct SetupCheck {
    SetupCheckId id;
    // What is wrong, in the program's words ("Serial port configuration
    // not default").
    const char* problem;
    bool (*passes)(const SetupRecord& m, const SetupRecord& defaults);
    // Offered with a question (ResetQuestion); otherwise reset without one.
    bool asked;
    std::vector<GroupReset> resets;
    // What the check is about, for a question that names a value of its
    // own ("Time calibration").
    const char* subject = "";
};

// The six checks of a setup, in order.
const std::vector<SetupCheck>& SetupChecks();

// "Serial port configuration not default. Set to default?"
std::string ResetQuestion(const SetupCheck& check);

// True when every register that the check's resets cover holds the value
// of `reference`: a set-up file a fleet chose these values in. A check that
// fails against the defaults and holds as in the reference is the fleet's
// choice, not a fault.
bool CheckAsInReference(const SetupCheck& check, const SetupRecord& setup, const SetupRecord& reference);

}  // namespace diag
