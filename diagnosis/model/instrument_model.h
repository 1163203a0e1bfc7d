#pragma once
// The instrument as the program knows it: not yet known (no reading or
// search has ended), searching (which port), found (the connection read or
// dealt with), lost (when), silent (lost though its adapter keeps the link).
// Its transitions come from the component's events: a search's progress, a
// look at the connection, a reading, a send that lost it. What the status
// bar's connection line says is derived from it (ConnectionLine).

#include "text_helpers.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace diag {

// The component's connection as the window looks at it.
struct ConnectionLook {
    std::uint64_t number = 0;  // grows each time an instrument is found anew
    bool connected = false;
};

class InstrumentModel {
public:
    using Clock = std::chrono::system_clock;

    // A search's progress: port > 0 while it probes that port, 0 or less
    // once it ended. True when a search began or ended with this.
    bool SearchProgress(int port, std::string device, Clock::time_point now);
    bool Searching() const { return searching_; }
    int SearchPort() const { return searchPort_; }
    const std::string& SearchDevice() const { return searchDevice_; }
    std::optional<Clock::time_point> LastSearchEnd() const { return lastSearchEnd_; }
    // A reading ended: whether there is contact is known from now on.
    void ReadingEnded() { contactKnown_ = true; }
    bool ContactKnown() const { return contactKnown_; }

    // The connection a reading reached, or the one found anew.
    void Reached(std::uint64_t number) { known_ = number; }
    std::uint64_t KnownConnection() const { return known_; }

    // What a look at the connection means, given whether the instrument's
    // setup was read.
    enum class Change { kNone,
                        kFoundAnew,
                        kLost };
    Change Look(const ConnectionLook& now, bool setupRead) const;

    // Lost at `at`; silent: on connection `number`, whose link stands.
    void Lost(TimeOfDay at, std::uint64_t silentOn = 0);
    // There again (read, or found anew).
    void Back();
    std::optional<TimeOfDay> LostAt() const { return lostAt_; }
    // The instrument on connection `number` fell silent and is lost.
    bool SilentOn(std::uint64_t number) const { return lostAt_ && silent_ != 0 && number == silent_; }

    // A serial device appeared, to be searched first; queued while a
    // command runs (true when this queued the search).
    bool DeviceAppeared(std::string device, bool busy);
    // The queued search runs now.
    void QueuedSearchRuns() { searchQueued_ = false; }
    // The device to search first, taken once.
    std::string TakeAppearedDevice();
    // Searches called off by the user so far.
    void SearchCalledOff() { ++callOffs_; }
    int SearchCallOffs() const { return callOffs_; }

private:
    bool searching_ = false;
    bool contactKnown_ = false;
    int searchPort_ = 0;
    std::string searchDevice_;
    std::optional<Clock::time_point> lastSearchEnd_;
    std::uint64_t known_ = 0;
    std::optional<TimeOfDay> lostAt_;
    std::uint64_t silent_ = 0;
    std::string appeared_;
    bool searchQueued_ = false;
    int callOffs_ = 0;
};

// What the status bar's connection line says, in order of precedence.
enum class ConnectionLineKind {
    kSearching,        // "Searching COM3 (/dev/ttyUSB0)..."
    kSending,          // "Sending E07 (3 of 14) to Hexor on COM1..."
    kConnected,        // "Hexor 3.0b on COM1 (/dev/ttyUSB0)"
    kAwaitingContact,  // "Searching..."
    kLostSince,        // "Hexor lost at 12:03:04 - values as read at 12:00:00"
    kNoContact,        // "No contact with Hexor - View > Connection report"
};

struct ConnectionLineInput {
    bool connected = false;       // the component's link stands
    std::uint64_t number = 0;     // its connection number
    bool sending = false;         // a send writes a register now
    bool bannerWaits = false;     // the banner asks to wait (calls that search)
    bool setupReadKnown = false;  // when the values were read is known
};

ConnectionLineKind ConnectionLine(const InstrumentModel& instrument, const ConnectionLineInput& input);

}  // namespace diag
