// The name-based UUIDs of entries that an older history file held before
// entries had UUIDs of their own: every PC that migrates a copy of the file
// derives the same UUID for the same entry, and the record server keeps one
// entry for it.
#include <openssl/sha.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>

#include "history.h"
#include "sqlite_db.h"

namespace diag {

namespace {

// The namespace of the record's entries (a random UUID, fixed for good:
// changing it changes every derived UUID).
constexpr std::array<unsigned char, 16> kEntryNamespace = {0x5b, 0x0c, 0x9f, 0x54, 0x3a, 0x5e, 0x4d, 0x57,
                                                           0x9a, 0x43, 0x6f, 0x1d, 0x2e, 0x8c, 0x7b, 0x11};

std::string Hex(const unsigned char* bytes)
{
    std::string text;
    for (int k = 0; k < 16; ++k) {
        std::array<char, 3> pair{};
        std::snprintf(pair.data(), pair.size(), "%02x", bytes[k]);
        text += pair.data();
        if (k == 3 || k == 5 || k == 7 || k == 9) text += '-';
    }
    return text;
}

std::string ColumnText(sqlite3_value* value)
{
    const auto* text = sqlite3_value_text(value);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(sqlite3_value_bytes(value)))
                           : std::string();
}

void EntryUuidFunction(sqlite3_context* context, int /*count*/, sqlite3_value** values)
{
    const std::string uuid = EntryUuid(ColumnText(values[0]), sqlite3_value_int64(values[1]),
                                       sqlite3_value_int64(values[2]), ColumnText(values[3]));
    sqlite3_result_text(context, uuid.c_str(), static_cast<int>(uuid.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::string EntryUuid(const std::string& host, std::int64_t id, std::int64_t timeMs, const std::string& request)
{
    // Each part with its length first: no two entries share a name.
    const std::string name = std::to_string(host.size()) + ":" + host + ";" + std::to_string(id) + ";" +
                             std::to_string(timeMs) + ";" + std::to_string(request.size()) + ":" + request;
    std::string input(kEntryNamespace.begin(), kEntryNamespace.end());
    input += name;
    std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
    SHA1(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest.data());
    digest[6] = static_cast<unsigned char>((digest[6] & 0x0F) | 0x50);  // version 5
    digest[8] = static_cast<unsigned char>((digest[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    return Hex(digest.data());
}

void RegisterEntryUuid(sqlite3* db, const std::filesystem::path& file)
{
    if (sqlite3_create_function(db, "hexor_entry_uuid", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                EntryUuidFunction, nullptr, nullptr) != SQLITE_OK) {
        throw HistoryError(HistoryError::Reason::kOther,
                           file.string() + ": the entries' UUIDs cannot be derived: " + sqlite3_errmsg(db));
    }
}

}  // namespace diag
