#pragma once
// The workshop's record: history.sqlite in the folder of the setup store,
// one entry for every command that writes to the instrument, shared by the
// programs (SQLite, WAL journal, so that several processes record at once).
//
// Use:
//   diag::History history = diag::History::Open(storeFolder);  // throws HistoryError
//   diag::HistoryRequest request;            // tool, port, vehicle, request, before...
//   const std::int64_t id = history.Begin(request);  // on disk when it returns
//   ... write to the instrument only now; no write when Begin threw ...
//   history.Complete(id, {after, diag::Outcome::kSet, {}});
//   for (const diag::HistoryEntry& e : history.List({.vehicle = "VAN", .limit = 50})) ...
//   std::cout << diag::HistoryEntryJson(*history.Get(id));
// An entry that Begin made and Complete never finished (a crash, a power
// cut) lists as "unfinished".
//
// A file that cannot be used (a read-only folder, a full disk, a lock held
// by another process past the busy timeout, a damaged or foreign file, a
// file of a later schema) is reported by HistoryError with its reason. A
// damaged file is never deleted, overwritten or replaced: it is left as it
// is. The schema version is PRAGMA user_version; opening a file of an
// earlier version for writing brings it to the current one, keeping its
// entries.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core_error.h"
#include "setup_record.h"

struct sqlite3;

namespace diag {

inline constexpr const char* kHistoryFileName = "history.sqlite";
// The schema this program writes: 1 the entries; 2 the clock setting's
// times and the index on the time; 3 each entry's UUID and the revisions
// that tell which entries wait for the record server; 4 the fleet (the
// vehicle's owner), empty in the entries made before; 5 the request as a
// code with its arguments.
inline constexpr int kHistorySchemaVersion = 5;
inline constexpr std::size_t kVehicleMaxLength = 64;
// A fleet's name follows the rules of a vehicle's name.
inline constexpr std::size_t kFleetMaxLength = kVehicleMaxLength;

class HistoryError : public CoreError {
public:
    enum class Reason {
        kReadOnly,  // the folder or the file cannot be written
        kFull,      // the disk (or the file size allowed) is full
        kBusy,      // another process held the lock past the busy timeout
        kCorrupt,   // not a history file, or a damaged one; left as it is
        kNewer,     // made by a later version of the programs
        kMissing,   // opened for reading, and there is no history yet
        kOther,
    };
    HistoryError(Reason reason, const std::string& message) : CoreError(message), reason_(reason) {}
    HistoryError(Reason reason, ErrorCode code, std::vector<std::string> args)
        : CoreError(code, std::move(args)), reason_(reason)
    {
    }
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

enum class Outcome {
    kUnfinished,   // begun and never completed
    kSet,          // every write taken
    kFailed,       // some registers were refused (failedRegisters)
    kInterrupted,  // stopped by the user before the end
    kContactLost,  // the instrument stopped answering
    kCalledOff,    // called off before anything was written
    kVerified,     // found as wanted; nothing written (before = after)
};

// "unfinished", "set", "failed", "interrupted", "contact lost", "called off",
// "verified". A program that does not know an outcome lists the entry as
// unfinished.
const char* OutcomeName(Outcome outcome);
// The outcome of its name; unfinished for none or a name not known. The
// one list of outcomes, for the history and the record server alike.
Outcome OutcomeFromName(const std::optional<std::string>& name);

// What Begin records: the command and what the program knew before it.
struct HistoryRequest {
    std::string tool;            // "Diagnosis", "tripctl"
    std::string toolVersion;     // "1.0.0"
    std::string port;            // "COM1"
    std::string device;          // "/dev/ttyUSB0"
    std::string identification;  // the instrument's, as text (UTF-8)
    std::string vehicle;         // the installer's name for the vehicle
    std::string fleet;           // the vehicle's owner (the workshop's customer); may be empty
    std::string request;         // the menu item, or the request with its names
    // The request as a code with its arguments (request_code.h); empty: the
    // code `request` stands for, if any.
    std::string requestCode;
    std::vector<std::string> requestArgs;
    std::optional<SetupRecord> before;  // null where unknown
    // A clock setting: the instrument's time read before, the PC time set.
    std::optional<std::string> instrumentTime;
    std::optional<std::string> timeSet;
};

struct HistoryCompletion {
    std::optional<SetupRecord> after;  // null where unknown
    Outcome outcome = Outcome::kSet;
    std::vector<int> failedRegisters;  // with kFailed
    // Replaces the time recorded at Begin, when the PC's time set differs.
    std::optional<std::string> timeSet;
    // The write under way when contact went: sent, not confirmed.
    std::vector<int> unconfirmedRegisters = {};
};

struct HistoryEntry {
    std::int64_t id = 0;
    std::string uuid;          // the same on every copy of the entry (schema 3 on)
    std::int64_t timeMs = 0;   // UTC, milliseconds since 1970
    int utcOffsetSeconds = 0;  // the local offset at that time
    std::string tool;
    std::string toolVersion;
    std::string user;
    std::string host;
    std::string port;
    std::string device;
    std::string identification;
    std::string vehicle;
    std::string fleet;  // empty for entries made before schema 4
    // The record server has taken this entry as it stands (its last
    // revision); set by History::List and Get, not kept on the server.
    bool uploaded = false;
    std::string request;
    std::string requestCode;  // "" for a request kept as text (schema 5 on)
    std::vector<std::string> requestArgs;
    std::optional<SetupRecord> before;
    std::optional<SetupRecord> after;
    // The file holds a text for before or after that is not 32 values.
    bool beforeDamaged = false;
    bool afterDamaged = false;
    Outcome outcome = Outcome::kUnfinished;
    std::vector<int> failedRegisters;
    std::optional<std::string> instrumentTime;
    std::optional<std::string> timeSet;
    std::vector<int> unconfirmedRegisters = {};  // kept beside the failed ones
};

struct HistoryFilter {
    // The whole vehicle text, any case (ASCII); '*' stands for any text.
    // Empty: every vehicle.
    std::string vehicle{};
    std::optional<std::int64_t> sinceMs{};  // entries at or after (UTC ms)
    int limit = 0;                          // 0: all
    std::optional<std::int64_t> untilMs{};  // entries before (UTC ms)
    // The whole fleet name, by the vehicle's rule. Empty: every fleet.
    std::string fleet{};
};

// The vehicle filter as a LIKE pattern with '\\' as its escape: '*' is any
// text, and the characters LIKE treats specially stand for themselves.
std::string VehicleLikePattern(const std::string& filter);

// The failed registers as the record stores them ("7 12") and back; what
// is not a register number is left out. The registers not confirmed go
// into the same text marked "?" ("8 9 ?7"), which readers of the failed
// list alone leave out.
std::string FailedList(const std::vector<int>& registers, const std::vector<int>& unconfirmed = {});
std::vector<int> ParseFailedList(const std::string& text);
std::vector<int> ParseUnconfirmedList(const std::string& text);

struct HistoryOptions {
    std::chrono::milliseconds busyTimeout{3000};
};

class History {
public:
    enum class Mode {
        kWrite,  // created when absent, brought to the current schema
        kRead,   // never created or changed; kMissing when absent
    };
    static History Open(const std::filesystem::path& folder, Mode mode = Mode::kWrite,
                        const HistoryOptions& options = {});

    History(History&&) noexcept;
    History& operator=(History&&) noexcept;
    ~History();

    // Records the request with the time, the user and the host; committed
    // to disk (synchronously) before it returns. Returns the entry's id.
    std::int64_t Begin(const HistoryRequest& request);
    void Complete(std::int64_t id, const HistoryCompletion& completion);

    // Newest first (by id, the order of recording).
    std::vector<HistoryEntry> List(const HistoryFilter& filter) const;
    std::optional<HistoryEntry> Get(std::int64_t id) const;

    const std::filesystem::path& file() const { return file_; }

    // The record server's side (history_upload.cpp). An entry waits for
    // the server from its Begin, and again from its Complete, until the
    // revision it had then is marked as uploaded.
    struct WaitingEntry {
        HistoryEntry entry;
        std::int64_t revision = 0;
    };
    // The oldest waiting entries, at most `limit`.
    std::vector<WaitingEntry> Waiting(int limit) const;
    std::int64_t WaitingCount() const;
    // Marks the revisions as on the server, in one transaction; a later
    // revision (a completion since) keeps its entry waiting.
    void MarkUploaded(const std::vector<WaitingEntry>& uploaded);
    // An entry's revision the record server refused: set aside, it waits
    // no more (until a later revision), and is listed with the reason.
    // Kept in the table upload_refusals of the file, made when first
    // needed (a file without it has none).
    struct RefusedUpload {
        std::int64_t id = 0;
        std::int64_t revision = 0;
        std::string refusal;       // "other-pc", "content", "invalid-uuid"
        std::string serverReason;  // the server's words, for "content"
    };
    void SetAside(const std::vector<RefusedUpload>& refused);
    // Oldest first; only those whose revision is still the entry's.
    std::vector<RefusedUpload> SetAsideUploads() const;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;
    History(std::filesystem::path file, Connection db, int schema);
    // `asItStands`: read-only, without locks or the WAL journal's index.
    static Connection Connect(const std::filesystem::path& file, Mode mode, const HistoryOptions& options,
                              bool asItStands);
    // Brings a file of an earlier schema (0: new) to the current one.
    void Migrate();
    // The entry's columns as this file's schema has them.
    std::string SelectColumns() const;

    std::filesystem::path file_;
    Connection db_;
    int schema_;
};

// The UUID an entry of an older file gets when it is brought to the
// current schema: version 5 (SHA-1, name-based) over its host, local id,
// time and request, so that copies of one file give the same UUIDs.
std::string EntryUuid(const std::string& host, std::int64_t id, std::int64_t timeMs, const std::string& request);
// Makes EntryUuid the SQL function hexor_entry_uuid(host, id, time_ms,
// request) of the connection (history_uuid.cpp).
void RegisterEntryUuid(sqlite3* db, const std::filesystem::path& file);

// "2026-12-14T17:31:11Z", the entry's time in UTC.
std::string HistoryTimeUtc(const HistoryEntry& entry);
// "+01:00", the local offset the entry was recorded with.
std::string HistoryLocalOffset(const HistoryEntry& entry);
// "set", "failed: E07, E12", "unfinished", ...
std::string OutcomeText(const HistoryEntry& entry);

// One JSON object on one line with the keys id, time, tool, user, host,
// port, device, identification, vehicle, fleet, request, before, after, outcome
// (before and after: arrays of 32 integers or null), and beside them
// version, local_offset, failed_registers, instrument_time, time_set;
// before_damaged and after_damaged (true) where the file holds a text that
// is not 32 values; and setup: {"before": ..., "after": ...}, each setup in
// words as SetupWordsJson gives it, or null. Bytes that are not UTF-8
// become U+FFFD.
std::string HistoryEntryJson(const HistoryEntry& entry);

// The text as well-formed UTF-8: every byte that does not begin a valid
// sequence (a stray byte, a cut sequence, an overlong form, a surrogate, a
// code point past U+10FFFF) becomes U+FFFD; NUL bytes are left out. The
// one check of text that leaves this PC.
std::string ValidUtf8(const std::string& text);

// A time given by the user for a filter: "YYYY-MM-DD" (local midnight),
// "YYYY-MM-DDTHH:MM[:SS]" (local time), either with "Z" or "+HH:MM" /
// "-HH:MM" for a time in UTC or at that offset; "today" and "yesterday"
// (their local midnight). nullopt when malformed.
std::optional<std::int64_t> ParseHistoryTime(const std::string& text);
// The end of such a time, for a filter's "until": the entries before the
// returned time are at or before the text's day, minute or second
// ("2026-12-14" and "today" include the whole day).
std::optional<std::int64_t> ParseHistoryUntil(const std::string& text);

// The registers as the file keeps them ("12 0 255 ..."); nullopt for a
// text that does not hold exactly 32 integers.
std::string EncodeRegisters(const SetupRecord& s);
std::optional<SetupRecord> DecodeRegisters(const std::string& text);

}  // namespace diag
