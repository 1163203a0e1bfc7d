/*
 * Turns the outcome of an instrument write into message pieces: nested format strings with
 * arguments, which stay untranslated until they are rendered. For lost contact, register lists are
 * split by send group, then into consecutive ranges, and each group is followed by what it holds.
 * A called-off send gets one line with plain register numbers instead. MessageText flattens such a
 * tree into English. The splitting compares neighbours, so the register lists are expected in
 * ascending order.
 */
#include "send_message.h"

#include "setup_record.h"
#include "translatable.h"

#include <array>
#include <cstdio>

namespace diag {

namespace {

struct Disambiguated {
    const char* format;
    const char* disambiguation;
};
constexpr Disambiguated kRangeAndContents = QT_TRANSLATE_NOOP3("SendMessage", "%1, %2", "registers and what they hold");

MessagePiece Literal(std::string text) { return {nullptr, {}, std::move(text)}; }

MessagePiece Register(int n)
{
    // Two digits at least, so 8 becomes "E08"; snprintf cuts anything longer than the buffer
    // instead of overrunning it.
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "E%02d", n);
    return Literal(text.data());
}

// "E08 to E09", "E10".
MessagePiece Range(int first, int last)
{
    if (first == last) return Register(first);
    return {QT_TRANSLATE_NOOP("SendMessage", "%1 to %2"), {Register(first), Register(last)}, {}};
}

// The registers of one group, as ranges of consecutive ones, followed by
// what they hold: "E22, E24 to E31, part of the fuel calibration".
MessagePiece GroupPart(const std::vector<int>& registers)
{
    // Expects at least one register, all of the same group: front() and back() are read without a
    // check, and the group is looked up from the first register alone. RegisterContentsText passes
    // such slices.
    int groupFirst = 0;
    int groupLast = 0;
    SendGroupRange(registers.front(), groupFirst, groupLast);
    MessagePiece ranges;
    for (std::size_t k = 0; k < registers.size();) {
        std::size_t end = k;
        while (end + 1 < registers.size() && registers[end + 1] == registers[end] + 1) ++end;
        MessagePiece range = Range(registers[k], registers[end]);
        // Each further range wraps what was built so far: E22 and E24 to E31 become "%1, %2" with
        // "E22" as %1 and "E24 to E31" as %2.
        ranges = k == 0 ? range : MessagePiece{QT_TRANSLATE_NOOP("SendMessage", "%1, %2"), {ranges, range}, {}};
        k = end + 1;
    }
    const MessagePiece contents{SendGroupContents(SendGroupOf(registers.front())), {}, {}};
    // Both ends matching is not enough, since a register may be absent in the middle. In a group
    // from 22 to 31, the registers 22 and 24 to 31 match at both ends but number 9, not 10, so
    // they are worded as a part.
    const bool whole = registers.front() == groupFirst && registers.back() == groupLast &&
                       static_cast<int>(registers.size()) == groupLast - groupFirst + 1;
    if (!whole) return {QT_TRANSLATE_NOOP("SendMessage", "%1, part of %2"), {ranges, contents}, {}};
    // Spelled as a list's join in English, not in every language.
    return {kRangeAndContents.format, {ranges, contents}, {}, kRangeAndContents.disambiguation};
}

// "Written: %1." or "Written: none.", and the like.
MessagePiece ListLine(const char* withRegisters, const char* none, const std::vector<int>& registers)
{
    if (registers.empty()) return {none, {}, {}};
    return {withRegisters, {RegisterContentsText(registers)}, {}};
}

MessagePiece CutGroupLine(const WriteRun& run)
{
    // The calibration constant is recognised by its first register and gets its own sentence,
    // about copies that disagree; other groups are named by range and contents. In both cases
    // cutPerhaps chooses "may now" over "now".
    if (run.cutFirst == reg::kCalibrationRange.first) {
        return {run.cutPerhaps ? QT_TRANSLATE_NOOP("SendMessage", "The calibration constant's copies may now disagree: plug the Hexor in and send again.")
                               : QT_TRANSLATE_NOOP("SendMessage", "The calibration constant's copies now disagree: plug the Hexor in and send again."),
                {},
                {}};
    }
    const MessagePiece contents{SendGroupContents(SendGroupOf(run.cutFirst)), {}, {}};
    return {run.cutPerhaps ? QT_TRANSLATE_NOOP("SendMessage", "%1, %2, may now be written in part: plug the Hexor in and send again.")
                           : QT_TRANSLATE_NOOP("SendMessage", "%1, %2, is now written in part: plug the Hexor in and send again."),
            {Range(run.cutFirst, run.cutLast), contents},
            {}};
}

// Register numbers as a user reads them: runs of three or more joined ("0
// to 6"), the last two parts joined by "and": "0 to 6, 11 and 22 to 31".
MessagePiece NumberList(const std::vector<int>& registers)
{
    std::vector<MessagePiece> parts;
    for (std::size_t i = 0; i < registers.size();) {
        std::size_t j = i;
        while (j + 1 < registers.size() && registers[j + 1] == registers[j] + 1) ++j;
        // The distance is one less than the run's length, so 2 means three registers. A run of
        // two, such as 5 and 6, is listed as separate numbers.
        if (j - i >= 2) {
            parts.push_back({QT_TRANSLATE_NOOP("SendMessage", "%1 to %2"),
                             {Literal(std::to_string(registers[i])), Literal(std::to_string(registers[j]))},
                             {}});
        } else {
            for (std::size_t k = i; k <= j; ++k) parts.push_back(Literal(std::to_string(registers[k])));
        }
        i = j + 1;
    }
    if (parts.empty()) return Literal({});
    MessagePiece joined = parts.front();
    for (std::size_t p = 1; p < parts.size(); ++p) {
        // Just the final join takes "and": the parts "0 to 6", "11" and "22 to 31" first give "0
        // to 6, 11", then "0 to 6, 11 and 22 to 31". Two parts alone go straight to "and".
        const char* format = p + 1 == parts.size() ? QT_TRANSLATE_NOOP("SendMessage", "%1 and %2")
                                                   : QT_TRANSLATE_NOOP("SendMessage", "%1, %2");
        joined = {format, {joined, parts[p]}, {}};
    }
    return joined;
}

}  // namespace

MessagePiece CalledOffLine(const SendOutcome& outcome)
{
    const std::vector<int> left = outcome.NotWritten();
    const std::vector<int>& unconfirmed = outcome.notConfirmed;
    // Unconfirmed registers must be empty too, because one of them may not have reached the
    // instrument and "every register" would then claim too much.
    if (left.empty() && unconfirmed.empty()) return {QT_TRANSLATE_NOOP("SendMessage", "Called off. Every register was written."), {}, {}};
    // The write under way when the instrument fell silent: sent, not read back.
    const MessagePiece perhaps =
        unconfirmed.empty() ? Literal({})
        : unconfirmed.size() == 1
            ? MessagePiece{QT_TRANSLATE_NOOP("SendMessage", " Not confirmed, so perhaps written: register %1."), {NumberList(unconfirmed)}, {}}
            : MessagePiece{QT_TRANSLATE_NOOP("SendMessage", " Not confirmed, so perhaps written: registers %1."), {NumberList(unconfirmed)}, {}};
    const MessagePiece notWritten =
        left.empty()       ? Literal({})
        : left.size() == 1 ? MessagePiece{QT_TRANSLATE_NOOP("SendMessage", " Not written: register %1."), {NumberList(left)}, {}}
                           : MessagePiece{QT_TRANSLATE_NOOP("SendMessage", " Not written: registers %1."), {NumberList(left)}, {}};
    return {QT_TRANSLATE_NOOP("SendMessage", "Called off.%1%2"), {perhaps, notWritten}, {}};
}

const char* SendGroupContents(int group)
{
    // Indexed by send group number, so the order here must follow the numbering of SendGroupOf.
    // The entries are string literals, so a MessagePiece can hold the bare pointer for as long as
    // it likes.
    static constexpr std::array<const char*, 8> kContents{
        QT_TRANSLATE_NOOP("SendMessage", "the calibration constant for distance"),
        QT_TRANSLATE_NOOP("SendMessage", "the 1:st basic setup"),
        QT_TRANSLATE_NOOP("SendMessage", "the serial port configuration"),
        QT_TRANSLATE_NOOP("SendMessage", "the calibration constant for time"),
        QT_TRANSLATE_NOOP("SendMessage", "the units for distance and speed"),
        QT_TRANSLATE_NOOP("SendMessage", "the 2:nd basic setup"),
        QT_TRANSLATE_NOOP("SendMessage", "the settings sent with the whole setup only"),
        QT_TRANSLATE_NOOP("SendMessage", "the fuel calibration"),
    };
    if (group < 0 || group >= static_cast<int>(kContents.size())) return QT_TRANSLATE_NOOP("SendMessage", "a register of no group");
    return kContents[static_cast<std::size_t>(group)];
}

MessagePiece RegisterContentsText(const std::vector<int>& registers)
{
    std::vector<MessagePiece> parts;
    for (std::size_t k = 0; k < registers.size();) {
        // Extends the slice while the group stays the same, even across gaps in the numbers;
        // GroupPart deals with those. A group whose registers were not adjacent in the list would
        // be reported twice.
        std::size_t end = k;
        while (end + 1 < registers.size() && SendGroupOf(registers[end + 1]) == SendGroupOf(registers[k])) ++end;
        parts.push_back(GroupPart(std::vector<int>(registers.begin() + static_cast<std::ptrdiff_t>(k),
                                                   registers.begin() + static_cast<std::ptrdiff_t>(end) + 1)));
        k = end + 1;
    }
    // Joined as a list: "a; b; c".
    MessagePiece joined = parts.empty() ? Literal({}) : parts.front();
    // An empty list skips this loop and yields an empty literal; ListLine avoids that case by
    // choosing its "none" wording first.
    for (std::size_t k = 1; k < parts.size(); ++k) {
        joined = {QT_TRANSLATE_NOOP("SendMessage", "%1; %2"), {joined, parts[k]}, {}};
    }
    return joined;
}

std::vector<MessagePiece> ContactLostLines(const WriteRun& run)
{
    std::vector<MessagePiece> lines;
    lines.push_back({QT_TRANSLATE_NOOP("SendMessage", "Contact with Hexor lost at %1."), {Register(run.lostAt)}, {}});
    lines.push_back(ListLine(QT_TRANSLATE_NOOP("SendMessage", "Written: %1."), QT_TRANSLATE_NOOP("SendMessage", "Written: none."),
                             run.Registers(RegisterOutcome::Written)));
    const std::vector<int> unconfirmed = run.Registers(RegisterOutcome::NotConfirmed);
    if (!unconfirmed.empty()) {
        lines.push_back({QT_TRANSLATE_NOOP("SendMessage", "Not confirmed, so perhaps written: %1."), {RegisterContentsText(unconfirmed)}, {}});
    }
    lines.push_back(ListLine(QT_TRANSLATE_NOOP("SendMessage", "Not written: %1."), QT_TRANSLATE_NOOP("SendMessage", "Not written: none."),
                             run.NotWritten()));
    // A group of a single register cannot be left in part, so equal ends add no line.
    if (run.groupCut() && run.cutFirst != run.cutLast) lines.push_back(CutGroupLine(run));
    return lines;
}

std::string MessageText(const MessagePiece& piece)
{
    // A literal is returned untouched and ends the recursion; its arguments, if it had some, would
    // be ignored.
    if (piece.format == nullptr) return piece.literal;
    std::string text = piece.format;
    // Highest first, so that %1 does not take the start of %10.
    for (std::size_t k = piece.args.size(); k > 0; --k) {
        const std::string marker = "%" + std::to_string(k);
        const std::string value = MessageText(piece.args[k - 1]);
        // The search resumes behind the inserted value, so a value that itself contains the marker
        // is not expanded again, which would otherwise loop forever. A marker occurring twice in
        // the format is filled both times.
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
            text.replace(at, marker.size(), value);
        }
    }
    return text;
}

}  // namespace diag
