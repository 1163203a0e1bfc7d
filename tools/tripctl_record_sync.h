#pragma once
// tripctl and the record server (tripctl_record_sync.cpp).

#include "tripctl_requests.h"

#include "record_server.h"

#include <optional>
#include <string>

namespace tripctl {

// record-sync: sends every entry that waits; "sent N, waiting M". Fails,
// with the server's reason, while entries still wait.
Status RunRecordSync(Context& context, const Arguments& args);

// record-server-setup: makes or brings up to date the server's tables,
// roles and row policies, and says what it made.
Status RunRecordServerSetup(Context& context, const Arguments& args);

// After a run's writes: sends what waits when a server is set. A server
// that cannot take them is a warning on standard error: the writes are
// done and recorded, and the entries wait for the next upload.
void UploadAfterWrites(const Context& context);

// history --server and history-show --server UUID.
Status RunServerHistory(Context& context);
Status RunServerHistoryShow(Context& context, const Arguments& args);

// The server's entry named by `uuid`, or nullopt after the reason was
// reported.
std::optional<diag::ServerEntry> ReadServerEntry(const Context& context, Report& report, const std::string& uuid);

// One entry with its registers, as history-show prints it
// (tripctl_history.cpp).
void PrintHistoryEntry(const diag::HistoryEntry& entry, const Report& report);

}  // namespace tripctl
