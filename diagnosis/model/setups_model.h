#pragma once
// The three setups the program keeps and what it knows of them: memory
// (what the user works on), the instrument's as last read or written, the
// factory defaults; when the instrument's was read or last sent; whether
// every register must be sent (found anew with memory kept: the
// instrument's setup is not known); the fleet reference and which checks it
// settles. The warnings are derived from memory, never set by hand.

#include "send_outcome.h"
#include "setup_checks.h"
#include "setup_record.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace diag {

class SetupsModel {
public:
    using Clock = std::chrono::system_clock;

    SetupRecord& Memory() { return memory_; }
    const SetupRecord& Memory() const { return memory_; }
    SetupRecord& Trip() { return trip_; }
    const SetupRecord& Trip() const { return trip_; }
    const SetupRecord& Defaults() const { return defaults_; }
    void SetDefaults(const SetupRecord& defaults) { defaults_ = defaults; }

    // A reading reached the instrument: Trip holds what it read.
    void NoteRead(Clock::time_point at);
    // A send over `range` ended: what it wrote is the instrument's; with
    // every register to be sent, only a whole send that wrote all of them
    // makes the instrument's setup known.
    void NoteSent(const SendOutcome& outcome, RegisterRange range, Clock::time_point at);
    // Another instrument was found: what was read belongs to the earlier.
    void ForgetInstrument();
    // The instrument's setup is read or has been brought in line with it.
    bool TripRead() const { return tripKnownAt_.has_value(); }
    std::optional<Clock::time_point> TripKnownAt() const { return tripKnownAt_; }
    bool TripSent() const { return tripSent_; }
    // Trip when it is known to be the instrument's.
    std::optional<SetupRecord> KnownTrip() const;

    bool SendEveryRegister() const { return sendEveryRegister_; }
    void SetSendEveryRegister(bool on) { sendEveryRegister_ = on; }

    // Memory takes the instrument's registers where they hold `source`'s:
    // what a command wrote, as a reading would take it.
    void TakeWhereTripHolds(const SetupRecord& source);
    void TakeFromTrip(RegisterRange range);

    // The fleet reference: its file (empty: none) and registers (none when
    // the file cannot be read).
    void SetFleetReference(std::string file, std::optional<SetupRecord> registers);
    const std::string& FleetReferenceFile() const { return fleetFile_; }
    const std::optional<SetupRecord>& FleetReference() const { return fleet_; }
    // A reference is set and memory holds the check's registers as in it.
    bool AsInFleetReference(const SetupCheck& check) const;

    // The checks whose warning shows: memory fails them.
    bool Warns(const SetupCheck& check) const { return !check.passes(memory_, defaults_); }
    std::vector<SetupCheckId> Warnings() const;

private:
    SetupRecord memory_{};
    SetupRecord trip_{};
    SetupRecord defaults_{};
    std::optional<Clock::time_point> tripKnownAt_;
    bool tripSent_ = false;
    bool sendEveryRegister_ = false;
    std::string fleetFile_;
    std::optional<SetupRecord> fleet_;
};

}  // namespace diag
