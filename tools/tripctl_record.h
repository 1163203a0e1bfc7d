#pragma once
// The workshop's record of tripctl's writes (history.sqlite in the store's
// folder): a request that writes to the Hexor begins its entry, committed
// to disk, before its first write and completes it after its last. When
// the entry cannot be begun nothing is written, unless --no-history.

#include "tripctl_requests.h"

#include "history.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tripctl {

// One request's entry. Made without a history (--no-history), every call
// does nothing.
class EntryRecord {
public:
    EntryRecord() = default;
    EntryRecord(diag::History history, std::int64_t id);
    EntryRecord(EntryRecord&& other) noexcept;
    EntryRecord& operator=(EntryRecord&& other) noexcept;
    EntryRecord(const EntryRecord&) = delete;
    EntryRecord& operator=(const EntryRecord&) = delete;
    // An entry still open (the request ended by a run-time error) is
    // completed as "interrupted"; a failure leaves it unfinished.
    ~EntryRecord();

    bool Recorded() const { return history_.has_value(); }
    std::int64_t Id() const { return id_; }
    // Completes the entry. A failure is reported, and the request then ends
    // as failed (1) however its writes went: the entry stays unfinished.
    void Complete(Report& report, const diag::HistoryCompletion& completion);

private:
    void CompleteInterrupted() noexcept;

    std::optional<diag::History> history_;
    std::int64_t id_ = 0;
    bool open_ = false;
};

// What a request records before its first write.
struct RecordedRequest {
    std::string request;                      // "apply fleet.s_u", "restore 12"
    std::optional<diag::SetupRecord> before;  // null where unknown
    std::optional<std::string> instrumentTime;
    std::optional<std::string> timeSet;
};

// Begins the request's entry with the instrument as it is connected now
// and the vehicle of --vehicle, or else `vehicle` (restore's is the
// restored entry's), and the fleet of --fleet, or else `fleet` when the
// vehicle is `vehicle`. A fleet without a vehicle is refused. nullopt
// after the reason was reported: nothing may be written then. With
// --no-history, an EntryRecord that records nothing.
std::optional<EntryRecord> BeginRecord(Context& context, Report& report, const RecordedRequest& request,
                                       const std::optional<std::string>& vehicle = std::nullopt,
                                       const std::optional<std::string>& fleet = std::nullopt);

// The folder of the store, which holds the history.
std::filesystem::path HistoryFolder(const Context& context);

// "send M1SE12021 """: a request as typed.
std::string RequestText(const std::string& name, const Arguments& args);

}  // namespace tripctl
