#include "record_queries.h"

#include <cctype>
#include <map>

namespace web {

namespace {

constexpr const char* kVans =
    "SELECT DISTINCT ON (fleet, vehicle) uuid::text, fleet FROM hexor_record"
    " WHERE $1 = '' OR lower(vehicle) LIKE lower($1) ESCAPE '\\' OR lower(fleet) LIKE lower($1) ESCAPE '\\'"
    " ORDER BY fleet, vehicle, time_ms DESC, uuid LIMIT $2::bigint";

// The entries of `uuids` (from an earlier statement), in the order given.
std::vector<WebEntry> EntriesOf(diag::pg::Connection& connection, const std::vector<std::string>& uuids)
{
    if (uuids.empty()) return {};
    std::string array = "{";
    for (const std::string& uuid : uuids) array += (array.size() > 1 ? "," : "") + uuid;
    array += "}";
    const diag::pg::Result rows = connection.Exec(
        "SELECT " + diag::ServerEntryColumns() + " FROM hexor_record WHERE uuid = ANY($1::uuid[])", {array});
    std::map<std::string, WebEntry> found;
    for (int row = 0; row < rows.Rows(); ++row) {
        WebEntry entry{diag::ServerEntryFromRow(rows, row), {}};
        entry.fleet = entry.server.entry.fleet;
        const std::string uuid = entry.server.entry.uuid;
        found.emplace(uuid, std::move(entry));
    }
    std::vector<WebEntry> entries;
    for (const std::string& uuid : uuids) {
        const auto it = found.find(uuid);
        if (it != found.end()) entries.push_back(std::move(it->second));
    }
    return entries;
}

}  // namespace

std::string ContainsPattern(const std::string& search)
{
    std::string pattern = "%";
    for (const char c : search) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

std::vector<WebEntry> Vans(diag::pg::Connection& connection, const std::string& search)
{
    const std::string pattern = search.empty() ? std::string() : ContainsPattern(search);
    const diag::pg::Result rows = connection.Exec(kVans, {pattern, std::to_string(kMaxVans)});
    std::vector<std::string> uuids;
    uuids.reserve(static_cast<std::size_t>(rows.Rows()));
    for (int row = 0; row < rows.Rows(); ++row) uuids.push_back(rows.Text(row, 0));
    return EntriesOf(connection, uuids);
}

EntryPage VehicleEntries(diag::pg::Connection& connection, const std::string& vehicle, int page)
{
    const diag::pg::Result rows = connection.Exec(
        "SELECT uuid::text FROM hexor_record WHERE vehicle = $1 ORDER BY time_ms DESC, uuid"
        " LIMIT $2::bigint OFFSET $3::bigint",
        {vehicle, std::to_string(kEntriesPerPage + 1),
         std::to_string(static_cast<long long>(page) * kEntriesPerPage)});
    EntryPage result;
    std::vector<std::string> uuids;
    for (int row = 0; row < rows.Rows() && row < kEntriesPerPage; ++row) uuids.push_back(rows.Text(row, 0));
    result.more = rows.Rows() > kEntriesPerPage;
    result.entries = EntriesOf(connection, uuids);
    return result;
}

std::optional<WebEntry> Entry(diag::pg::Connection& connection, const std::string& uuid)
{
    if (!diag::IsUuid(uuid)) return std::nullopt;
    std::vector<WebEntry> entries = EntriesOf(connection, {uuid});
    if (entries.empty()) return std::nullopt;
    return std::move(entries.front());
}

}  // namespace web
