#pragma once
// What the pages read from the record server, as the signed-in person:
// the server's row policies decide which entries the statements see, so a
// row another person's fleet owns is simply not there. Every value goes as
// a parameter.

#include <optional>
#include <string>
#include <vector>

#include "pg_db.h"
#include "record_server.h"

namespace web {

inline constexpr int kMaxVans = 1000;
inline constexpr int kEntriesPerPage = 50;
inline constexpr std::size_t kMaxSearchLength = 64;

// An entry with the fleet its vehicle belonged to.
struct WebEntry {
    diag::ServerEntry server;
    std::string fleet;
};

// Each vehicle's newest entry (by fleet and vehicle), at most kMaxVans;
// `search` keeps the vehicles whose name or fleet contains it (any case).
std::vector<WebEntry> Vans(diag::pg::Connection& connection, const std::string& search);

struct EntryPage {
    std::vector<WebEntry> entries;  // newest first
    bool more = false;              // a later page has more
};
// Page `page` (from 0) of the entries of the vehicle named exactly `vehicle`.
EntryPage VehicleEntries(diag::pg::Connection& connection, const std::string& vehicle, int page);

// The entry, when the person may see it.
std::optional<WebEntry> Entry(diag::pg::Connection& connection, const std::string& uuid);

// `search` as a LIKE pattern for "contains" with '\\' as escape.
std::string ContainsPattern(const std::string& search);

}  // namespace web
