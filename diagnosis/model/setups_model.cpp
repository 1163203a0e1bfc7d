/*
 * Tracks how far the instrument's copy can be relied on, and derives memory's updates and warnings
 * from it. A reading makes that copy known; a send only refreshes its time or, when every register
 * was due, can establish it.
 */
#include "setups_model.h"

#include <utility>

namespace diag {

void SetupsModel::NoteRead(Clock::time_point at)
{
    tripKnownAt_ = at;
    tripSent_ = false;
    sendEveryRegister_ = false;
}

void SetupsModel::NoteSent(const SendOutcome& outcome, RegisterRange range, Clock::time_point at)
{
    if (outcome.written.empty()) return;
    if (sendEveryRegister_) {
        const bool whole = range.first == 0 && range.last == kRegisterCount - 1;
        // A partial range or a failed send leaves the flag set, so the next send still writes
        // everything.
        if (!whole || outcome.Failed()) return;
        sendEveryRegister_ = false;
    } else if (!TripRead()) {
        return;  // the registers it skipped are not known
    }
    tripKnownAt_ = at;
    tripSent_ = true;
}

void SetupsModel::ForgetInstrument()
{
    // The register values stay in trip_; without the time, KnownTrip no longer hands them out.
    tripKnownAt_.reset();
    tripSent_ = false;
}

std::optional<SetupRecord> SetupsModel::KnownTrip() const
{
    if (!TripRead() || sendEveryRegister_) return std::nullopt;
    return trip_;
}

void SetupsModel::TakeWhereTripHolds(const SetupRecord& source)
{
    for (std::size_t k = 0; k < source.size(); ++k) {
        // With source 5, memory becomes 5 where the instrument holds 5, and keeps its value where
        // it holds 4.
        if (trip_[k] == source[k]) memory_[k] = source[k];
    }
}

void SetupsModel::TakeFromTrip(RegisterRange range)
{
    for (int n = range.first; n <= range.last; ++n) memory_[static_cast<std::size_t>(n)] = trip_[static_cast<std::size_t>(n)];
}

void SetupsModel::SetFleetReference(std::string file, std::optional<SetupRecord> registers)
{
    fleetFile_ = std::move(file);
    fleet_ = fleetFile_.empty() ? std::nullopt : std::move(registers);
}

bool SetupsModel::AsInFleetReference(const SetupCheck& check) const
{
    return fleet_ && CheckAsInReference(check, memory_, *fleet_);
}

std::vector<SetupCheckId> SetupsModel::Warnings() const
{
    std::vector<SetupCheckId> shown;
    for (const SetupCheck& check : SetupChecks()) {
        if (check.asked && Warns(check)) shown.push_back(check.id);
    }
    return shown;
}

}  // namespace diag
