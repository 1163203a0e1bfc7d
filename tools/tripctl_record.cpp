// tripctl: the entries of the workshop's record for the requests that
// write to the Hexor.
#include "tripctl_record.h"

#include <utility>

namespace tripctl {

// Keeps the local record in step with what a request writes to the Hexor. BeginRecord stores an
// entry before the first write and returns an EntryRecord that owns the open history and the
// entry's number; the request calls Complete after its last write, and the destructor closes an
// entry still open as interrupted. The open_ flag lets an entry be completed at most once, also
// across moves. The Context functions start a request's report and remember a setup for as long as
// its connection lasts.
EntryRecord::EntryRecord(diag::History history, std::int64_t id) : history_(std::move(history)), id_(id), open_(true)
{
}

// The source gives up open_ as well, or its destructor would complete the entry that now belongs
// to this object.
EntryRecord::EntryRecord(EntryRecord&& other) noexcept
    : history_(std::move(other.history_)), id_(other.id_), open_(std::exchange(other.open_, false))
{
    // Moving from an optional leaves it engaged; without the reset the source's Recorded() would
    // still be true.
    other.history_.reset();
}

EntryRecord& EntryRecord::operator=(EntryRecord&& other) noexcept
{
    // Without this check a self-assignment would mark its own entry interrupted and drop its
    // history.
    if (this != &other) {
        // The entry held so far is closed before its history and number are overwritten, as
        // nothing could complete it afterwards.
        CompleteInterrupted();
        history_ = std::move(other.history_);
        other.history_.reset();
        id_ = other.id_;
        open_ = std::exchange(other.open_, false);
    }
    return *this;
}

EntryRecord::~EntryRecord() { CompleteInterrupted(); }

// Runs in the destructor, perhaps while another exception unwinds, so nothing may escape from it.
void EntryRecord::CompleteInterrupted() noexcept
{
    if (!history_ || !open_) return;
    open_ = false;
    try {
        history_->Complete(id_, {std::nullopt, diag::Outcome::kInterrupted, {}, std::nullopt});
    } catch (...) {  // NOLINT(bugprone-empty-catch): the entry then lists as unfinished
    }
}

void EntryRecord::Complete(Report& report, const diag::HistoryCompletion& completion)
{
    if (!history_ || !open_) return;
    // Cleared before the attempt: after a failure the destructor must not try again and note as
    // interrupted a request that ran to its end.
    open_ = false;
    try {
        history_->Complete(id_, completion);
    } catch (const diag::HistoryError& e) {
        // The writes happened; the run still ends as failed, as a record
        // that cannot be written does.
        report.Fail("the workshop's record could not note how the request ended; entry " + std::to_string(id_) +
                    " stays unfinished: " + e.what());
        report.AtLeast(kFailed);
    }
}

std::filesystem::path HistoryFolder(const Context& context)
{
    return context.options.store ? *context.options.store : DefaultStoreFolder();
}

std::optional<EntryRecord> BeginRecord(Context& context, Report& report, const RecordedRequest& request,
                                       const std::optional<std::string>& vehicle,
                                       const std::optional<std::string>& fleet)
{
    // An empty record, not nullopt: nullopt forbids the writes, while this lets them go on with a
    // Complete that does nothing.
    if (context.options.noHistory) return EntryRecord();
    const trip::ConnectionSnapshot connection = context.trip.Connection();
    diag::HistoryRequest entry;
    entry.tool = "tripctl";
    entry.toolVersion = HEXOR_VERSION;
    if (connection.port > 0) entry.port = "COM" + std::to_string(connection.port);
    entry.device = connection.device;
    entry.identification = connection.identification;
    // If restore brings vehicle A with fleet North and the user gives only --vehicle B, the entry
    // names B and no fleet.
    entry.vehicle = context.options.vehicle.value_or(vehicle.value_or(""));
    // The fleet of --fleet; else the one that came with the vehicle, unless
    // --vehicle named another vehicle.
    entry.fleet = context.options.fleet.value_or(context.options.vehicle ? "" : fleet.value_or(""));
    // Tested after the fallbacks, so --fleet alone is accepted when the request itself brings a
    // vehicle.
    if (!entry.fleet.empty() && entry.vehicle.empty()) {
        report.Fail("\"--fleet\" names the fleet of a vehicle: name the vehicle with --vehicle; nothing was written "
                    "to the Hexor");
        return std::nullopt;
    }
    entry.request = request.request;
    entry.before = request.before;
    entry.instrumentTime = request.instrumentTime;
    entry.timeSet = request.timeSet;
    try {
        diag::History history = diag::History::Open(HistoryFolder(context));
        // The number goes into the report and the context only once Begin has succeeded, so
        // neither names an entry that does not exist.
        const std::int64_t id = history.Begin(entry);
        report.Set("history_entry", static_cast<qint64>(id));
        context.madeEntry = id;
        return EntryRecord(std::move(history), id);
    } catch (const std::exception& e) {  // HistoryError, StoreError of the default folder
        report.Fail(std::string("the workshop's record cannot be written, so nothing was written to the Hexor: ") +
                    e.what() + " (--no-history writes without a record)");
        return std::nullopt;
    }
}

std::string RequestText(const std::string& name, const Arguments& args)
{
    // An empty argument is written as two quotes, as it would otherwise leave only a blank.
    std::string text = name;
    for (const std::string& arg : args) text += " " + (arg.empty() ? std::string("\"\"") : arg);
    return text;
}

}  // namespace tripctl

namespace tripctl {

Report Context::MakeReport(const char* request) const
{
    Report report(request, options.json, &trip);
    if (options.vehicle) report.Set("vehicle", QString::fromUtf8(*options.vehicle));
    if (options.fleet) report.Set("fleet", QString::fromUtf8(*options.fleet));
    return report;
}

std::optional<diag::SetupRecord> Context::KnownSetup() const
{
    const trip::ConnectionSnapshot connection = trip.Connection();
    // A setup remembered under connection 3 is not given out once connection 4 is up, nor while
    // disconnected, since the instrument may then hold other values.
    if (!connection.connected || connection.number != knownConnection_) return std::nullopt;
    return knownSetup_;
}

// Takes the connection's number at the time of the call, so call it while the connection that the
// setup belongs to is still up. Passing nullopt forgets the setup.
void Context::RememberSetup(const std::optional<diag::SetupRecord>& setup)
{
    knownSetup_ = setup;
    knownConnection_ = trip.Connection().number;
}

}  // namespace tripctl
