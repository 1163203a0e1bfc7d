/*
 * Turns search progress, looks at the connection and losses into a few remembered facts, from
 * which ConnectionLine picks one line. Look only judges; the caller must follow it with Reached,
 * Lost or Back, or the same change is reported again.
 */
#include "instrument_model.h"

#include <utility>

namespace diag {

bool InstrumentModel::SearchProgress(int port, std::string device, Clock::time_point now)
{
    bool changed = false;
    // Moving from port 3 to port 4 updates the port below but returns false, since the search was
    // already running.
    if (port > 0 && !searching_) {
        searching_ = true;
        changed = true;
    } else if (port <= 0 && searching_) {
        searching_ = false;
        contactKnown_ = true;
        lastSearchEnd_ = now;
        changed = true;
    }
    searchPort_ = port > 0 ? port : 0;
    searchDevice_ = port > 0 ? std::move(device) : std::string();
    return changed;
}

InstrumentModel::Change InstrumentModel::Look(const ConnectionLook& now, bool setupRead) const
{
    if (now.connected && now.number != known_) return Change::kFoundAnew;
    // An instrument already marked lost is not reported again until Back clears the time.
    if (!now.connected && now.number == known_ && setupRead && !lostAt_) return Change::kLost;
    return Change::kNone;
}

void InstrumentModel::Lost(TimeOfDay at, std::uint64_t silentOn)
{
    lostAt_ = at;
    if (silentOn != 0) silent_ = silentOn;
}

void InstrumentModel::Back()
{
    lostAt_.reset();
    silent_ = 0;
}

bool InstrumentModel::DeviceAppeared(std::string device, bool busy)
{
    // The newest device replaces an earlier one even when this returns false.
    appeared_ = std::move(device);
    if (!busy || searchQueued_) return false;
    searchQueued_ = true;
    return true;
}

std::string InstrumentModel::TakeAppearedDevice()
{
    searchQueued_ = false;
    return std::exchange(appeared_, std::string());
}

ConnectionLineKind ConnectionLine(const InstrumentModel& instrument, const ConnectionLineInput& input)
{
    if (instrument.SearchPort() > 0) return ConnectionLineKind::kSearching;
    // Without a link the send's first write searches.
    if (input.connected && input.sending) return ConnectionLineKind::kSending;
    // A link whose instrument fell silent falls through to the lines for no contact.
    if (input.connected && !instrument.SilentOn(input.number)) return ConnectionLineKind::kConnected;
    if (!instrument.ContactKnown() || input.bannerWaits) return ConnectionLineKind::kAwaitingContact;
    if (instrument.LostAt() && input.setupReadKnown) return ConnectionLineKind::kLostSince;
    return ConnectionLineKind::kNoContact;
}

}  // namespace diag
