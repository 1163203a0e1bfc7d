/*
 * Keeps the outcome of the last upload and turns it into translatable pieces for the status bar.
 * UploadBegun supplies the server and UploadEnded everything else; Status builds its pieces afresh
 * from both at each call, and RecordText turns a piece into English.
 */
#include "record_model.h"

#include "translatable.h"

#include <utility>

namespace diag {

namespace {

RecordPiece Marked(const char* format, std::vector<std::string> args = {})
{
    RecordPiece piece;
    piece.format = format;
    piece.args = std::move(args);
    return piece;
}

RecordPiece Counted(const char* format, const char* one, std::int64_t count, std::vector<std::string> args = {})
{
    RecordPiece piece = Marked(format, std::move(args));
    piece.one = one;
    piece.count = count;
    return piece;
}

RecordPiece Literal(std::string text)
{
    RecordPiece piece;
    piece.literal = std::move(text);
    return piece;
}

UploadResult ResultOf(const UploadOutcome& outcome)
{
    // Waiting entries outrank refusals: with 2 waiting and 1 refused the result is kSomeWait.
    if (outcome.waiting > 0) return UploadResult::kSomeWait;
    return outcome.refused > 0 ? UploadResult::kRefused : UploadResult::kAllSent;
}

std::optional<RecordPiece> StatusLine(std::int64_t refused, std::int64_t waiting, bool encrypted)
{
    // The case with both counts must come first, or the refusals alone would be shown and the
    // waiting entries left out.
    if (refused > 0 && waiting > 0) {
        return Counted(QT_TRANSLATE_N_NOOP("RecordStatus", "Record: %n entries refused by the server, %1 not yet on it"),
                       "Record: %n entry refused by the server, %1 not yet on it", refused, {std::to_string(waiting)});
    }
    if (refused > 0) {
        return Counted(QT_TRANSLATE_N_NOOP("RecordStatus", "Record: %n entries refused by the server"),
                       "Record: %n entry refused by the server", refused);
    }
    if (waiting > 0) {
        return Counted(QT_TRANSLATE_N_NOOP("RecordStatus", "Record: %n entries not yet on the server"),
                       "Record: %n entry not yet on the server", waiting);
    }
    // The missing encryption reaches the line only when no entry is refused or waiting; the
    // tooltip in Status names it regardless.
    if (!encrypted) return Marked(QT_TRANSLATE_NOOP("RecordStatus", "Record: the connection to the server is not encrypted"));
    return std::nullopt;
}

// One pass over the format: a value holding "%" stays as it is.
std::string Filled(const std::string& format, const RecordPiece& piece)
{
    // With count 2 and args {"3"}, "%n entries refused by the server, %1 not yet on it" becomes "2
    // entries refused by the server, 3 not yet on it". Inserted values go straight to the output
    // and are not scanned again. Only one digit is read, so "%10" is the first argument followed
    // by "0".
    std::string text;
    for (std::size_t at = 0; at < format.size(); ++at) {
        const char next = at + 1 < format.size() ? format[at + 1] : '\0';
        if (format[at] == '%' && next == 'n' && piece.count) {
            text += std::to_string(*piece.count);
        } else if (format[at] == '%' && next >= '1' && next <= '9' &&
                   static_cast<std::size_t>(next - '1') < piece.args.size()) {
            text += piece.args[static_cast<std::size_t>(next - '1')];
        } else {
            // A placeholder without a value is copied as it stands, as is a lone "%" at the end.
            text += format[at];
            continue;
        }
        // Steps over the character after "%", which the placeholder has used up.
        ++at;
    }
    return text;
}

}  // namespace

// Assigning a fresh model also sets encrypted_ back to true and drops the last upload, so Status
// shows nothing.
void RecordModel::ServerUnset() { *this = RecordModel(); }

// The earlier outcome stays until UploadEnded, so during a second upload Status pairs the new
// server text with the previous counts.
void RecordModel::UploadBegun(std::string shownUrl) { shownUrl_ = std::move(shownUrl); }

void RecordModel::UploadEnded(const UploadOutcome& outcome, std::chrono::system_clock::time_point at)
{
    waiting_ = outcome.waiting;
    refused_ = outcome.refused;
    refusals_ = outcome.refusals;
    encrypted_ = outcome.encrypted;
    failure_ = outcome.failure;
    error_ = outcome.error;
    last_ = LastUpload{at, ResultOf(outcome), outcome.sent};
}

RecordStatus RecordModel::Status() const
{
    RecordStatus status;
    if (!ServerSet() || !last_) return status;
    status.line = StatusLine(refused_, waiting_, encrypted_);
    status.tooltip.push_back(Marked(QT_TRANSLATE_NOOP("RecordStatus", "Record server: %1"), {shownUrl_}));
    if (!encrypted_) status.tooltip.push_back(Marked(QT_TRANSLATE_NOOP("RecordStatus", "The connection is not encrypted.")));
    // A record server failure takes precedence over the history's own error text, so at most one
    // of them appears.
    if (failure_) {
        RecordPiece failure;
        failure.failure = failure_;
        status.tooltip.push_back(std::move(failure));
    } else if (!error_.empty()) {
        status.tooltip.push_back(Literal(error_));
    }
    for (const History::RefusedUpload& refused : refusals_) status.tooltip.push_back(RefusalPiece(refused));
    return status;
}

RecordPiece RefusalPiece(const History::RefusedUpload& refused)
{
    const std::string id = std::to_string(refused.id);
    if (refused.refusal == "other-pc") return Marked(QT_TRANSLATE_NOOP("RecordStatus", "Entry %1 belongs to another PC"), {id});
    if (refused.refusal == "invalid-uuid") return Marked(QT_TRANSLATE_NOOP("RecordStatus", "Entry %1 has no valid UUID"), {id});
    // An unknown refusal code falls back to the server's own reason, passed through
    // ServerTextShown.
    return Marked(QT_TRANSLATE_NOOP("RecordStatus", "Entry %1: %2"), {id, ServerTextShown(refused.serverReason)});
}

std::string RecordText(const RecordPiece& piece)
{
    // The order matters: a failure piece has no format either, and would otherwise come out as its
    // empty literal.
    if (piece.failure) return RecordServerErrorText(*piece.failure);
    if (piece.format == nullptr) return piece.literal;
    const bool one = piece.one != nullptr && piece.count == 1;
    return Filled(one ? piece.one : piece.format, piece);
}

}  // namespace diag
