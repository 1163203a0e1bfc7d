#pragma once
// The workshop's record as the program knows it beside the record server:
// the server as shown (without its password), how many entries wait, the
// entries the server refused with its reasons, whether the connection is
// encrypted and the last upload's time and outcome. Plain C++: what the
// status bar's record section and its tooltip show comes as pieces marked
// for translation (context "RecordStatus"), so the window words them in
// its language; counts carry their number for the plural forms.

#include "record_server.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace diag {

// A text with %n filled by `count` (choosing the plural form) and %1, %2...
// by `args` as they are; without a format, `literal` as it is; with
// `failure`, the record server's problem, worded where it is shown.
// Translations give each language its plural forms; English, which has
// none, takes `one` for a count of 1.
struct RecordPiece {
    const char* format = nullptr;
    const char* one = nullptr;
    std::optional<std::int64_t> count;
    std::vector<std::string> args;
    std::string literal;
    std::optional<RecordServerErrorInfo> failure;
};

// What the status bar's record section shows: its line (none: the section
// is hidden) and its tooltip, a piece a line.
struct RecordStatus {
    std::optional<RecordPiece> line;
    std::vector<RecordPiece> tooltip;
};

// How the last upload ended.
enum class UploadResult {
    kAllSent,   // nothing waits
    kSomeWait,  // the server failed or was not reached: entries wait
    kRefused,   // all that could go went; the server refused some
};

struct LastUpload {
    std::chrono::system_clock::time_point at;
    UploadResult result = UploadResult::kAllSent;
    std::int64_t sent = 0;
};

class RecordModel {
public:
    // No server is set: nothing is shown and nothing is known of one.
    void ServerUnset();
    // An upload to `shownUrl` (the server as shown) begins.
    void UploadBegun(std::string shownUrl);
    // The upload ended at `at` with `outcome`.
    void UploadEnded(const UploadOutcome& outcome, std::chrono::system_clock::time_point at);

    bool ServerSet() const { return !shownUrl_.empty(); }
    const std::string& ShownUrl() const { return shownUrl_; }
    std::int64_t Waiting() const { return waiting_; }
    std::int64_t RefusedCount() const { return refused_; }
    const std::vector<History::RefusedUpload>& Refusals() const { return refusals_; }
    bool Encrypted() const { return encrypted_; }
    const std::optional<LastUpload>& Last() const { return last_; }
    // Entries wait: the uploader tries again later.
    bool TryAgain() const { return last_.has_value() && waiting_ > 0; }

    // The status bar's record section, known once an upload has ended.
    RecordStatus Status() const;

private:
    std::string shownUrl_;
    std::int64_t waiting_ = 0;
    std::int64_t refused_ = 0;
    std::vector<History::RefusedUpload> refusals_;
    bool encrypted_ = true;
    std::optional<RecordServerErrorInfo> failure_;
    std::string error_;  // the history's own, in its words
    std::optional<LastUpload> last_;
};

// "Entry N belongs to another PC", "Entry N: the server's reason".
RecordPiece RefusalPiece(const History::RefusedUpload& refused);

// A piece as English text (the failure as RecordServerErrorText words it):
// "Record: 1 entry not yet on the server".
std::string RecordText(const RecordPiece& piece);

}  // namespace diag
