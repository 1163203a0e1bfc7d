#include "record_queries.h"

#include <cctype>
#include <map>

namespace web {

namespace {

// Each van's newest entry, found by skipping through hexor_record_van from
// one van to the next (its first row is the newest) rather than reading
// every entry: the next van of the same fleet, else the next fleet of the
// same folded name, else the next folded name. The union's branches are
// tried in turn and the first row wins; under a fleet owner's row policy
// the index is entered at its own fleets only. The search then keeps the
// matching vans, by fleet and vehicle.
#define HEXOR_VAN_ROW /* NOLINT(cppcoreguidelines-macro-usage) */ \
    "SELECT hexor_fold(r.fleet) AS folded, r.fleet, r.vehicle, r.uuid FROM hexor_record r"
#define HEXOR_VAN_FIRST /* NOLINT(cppcoreguidelines-macro-usage) */ \
    " ORDER BY hexor_fold(r.fleet), r.fleet, r.vehicle, r.time_ms DESC, r.uuid LIMIT 1"
constexpr const char* kVans =
    "WITH RECURSIVE van AS ((" HEXOR_VAN_ROW HEXOR_VAN_FIRST ")"
    " UNION ALL SELECT n.* FROM van v CROSS JOIN LATERAL ("
    "(" HEXOR_VAN_ROW " WHERE r.fleet = v.fleet AND r.vehicle > v.vehicle" HEXOR_VAN_FIRST ")"
    " UNION ALL (" HEXOR_VAN_ROW " WHERE r.fleet > v.fleet AND hexor_fold(r.fleet) = v.folded" HEXOR_VAN_FIRST ")"
    " UNION ALL (" HEXOR_VAN_ROW " WHERE hexor_fold(r.fleet) > v.folded" HEXOR_VAN_FIRST ")"
    " LIMIT 1) n)"
    " SELECT uuid::text, fleet FROM van"
    " WHERE $1 = '' OR lower(vehicle) LIKE lower($1) ESCAPE '\\' OR lower(fleet) LIKE lower($1) ESCAPE '\\'"
    " ORDER BY fleet, vehicle LIMIT $2::bigint";
#undef HEXOR_VAN_FIRST
#undef HEXOR_VAN_ROW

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
