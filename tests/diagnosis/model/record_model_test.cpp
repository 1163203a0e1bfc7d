// The record beside its server: what each upload's outcome leaves known,
// and what the status bar's record section and its tooltip say of it.

#include "record_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace diag {
namespace {

using std::chrono::system_clock;

// A fixed instant instead of the current time, so that the time stored with an upload can be
// compared exactly.
const system_clock::time_point kNoon = system_clock::time_point{} + std::chrono::hours(12);

// Gives an empty string when there is no line, so an empty text in the tables means that nothing
// is shown.
std::string LineText(const RecordStatus& status) { return status.line ? RecordText(*status.line) : std::string(); }

std::vector<std::string> TooltipText(const RecordStatus& status)
{
    std::vector<std::string> lines;
    for (const RecordPiece& piece : status.tooltip) lines.push_back(RecordText(piece));
    return lines;
}

// The refusal code selects the wording; the reason matters for "content", whose text comes from
// the server, and may be left out for the others.
History::RefusedUpload Refused(std::int64_t id, std::string refusal, std::string reason = {})
{
    return {id, 1, std::move(refusal), std::move(reason)};
}

// Fills only the counts and the encryption. The error, the failure and the list of refusals keep
// their defaults, so a test that needs them sets them itself. A refused count of 3 therefore does
// not bring three refusals with it.
UploadOutcome Outcome(std::int64_t sent, std::int64_t waiting, std::int64_t refused, bool encrypted = true)
{
    UploadOutcome o;
    o.sent = sent;
    o.waiting = waiting;
    o.refused = refused;
    o.encrypted = encrypted;
    return o;
}

TEST(RecordModelTest, EachOutcomeLeavesItsCountsResultAndLine)
{
    struct Case {
        const char* what;
        UploadOutcome outcome;
        UploadResult result;
        bool tryAgain;
        std::string line;
    };
    // Waiting entries decide the result and the new try, even beside refusals: Outcome(0, 2, 1)
    // gives kSomeWait and true, while Outcome(1, 0, 3) gives kRefused and false. In the line the
    // refusals are named first and the waiting entries after them. The missing encryption is
    // mentioned only when nothing waits and nothing was refused.
    const Case cases[] = {
        {"all sent", Outcome(3, 0, 0), UploadResult::kAllSent, false, ""},
        {"all sent unencrypted", Outcome(3, 0, 0, false), UploadResult::kAllSent, false,
         "Record: the connection to the server is not encrypted"},
        {"one waits", Outcome(0, 1, 0), UploadResult::kSomeWait, true, "Record: 1 entry not yet on the server"},
        {"two wait", Outcome(0, 2, 0), UploadResult::kSomeWait, true, "Record: 2 entries not yet on the server"},
        {"waiting comes before unencrypted", Outcome(0, 2, 0, false), UploadResult::kSomeWait, true,
         "Record: 2 entries not yet on the server"},
        {"one refused", Outcome(1, 0, 1), UploadResult::kRefused, false, "Record: 1 entry refused by the server"},
        {"three refused", Outcome(1, 0, 3, false), UploadResult::kRefused, false,
         "Record: 3 entries refused by the server"},
        {"refused and waiting", Outcome(0, 2, 1), UploadResult::kSomeWait, true,
         "Record: 1 entry refused by the server, 2 not yet on it"},
        {"refused and one waiting", Outcome(0, 1, 4), UploadResult::kSomeWait, true,
         "Record: 4 entries refused by the server, 1 not yet on it"},
    };
    for (const Case& c : cases) {
        RecordModel record;
        // The server must be named before the outcome is handed over, since without a server the
        // status stays empty.
        record.UploadBegun("postgresql://bay1@records/w");
        record.UploadEnded(c.outcome, kNoon);
        EXPECT_EQ(record.Waiting(), c.outcome.waiting) << c.what;
        EXPECT_EQ(record.RefusedCount(), c.outcome.refused) << c.what;
        EXPECT_EQ(record.Encrypted(), c.outcome.encrypted) << c.what;
        ASSERT_TRUE(record.Last().has_value()) << c.what;
        EXPECT_EQ(record.Last()->at, kNoon) << c.what;
        EXPECT_EQ(record.Last()->result, c.result) << c.what;
        EXPECT_EQ(record.Last()->sent, c.outcome.sent) << c.what;
        EXPECT_EQ(record.TryAgain(), c.tryAgain) << c.what;
        const RecordStatus status = record.Status();
        EXPECT_EQ(LineText(status), c.line) << c.what;
        // A count goes with its number, for the plural forms of the languages.
        if (status.line && c.line.find("entr") != std::string::npos) {
            // The text searched for matches both "entry" and "entries", so singular lines need
            // their count as well.
            EXPECT_TRUE(status.line->count.has_value()) << c.what;
        }
    }
}

TEST(RecordModelTest, TheTooltipNamesTheServerEncryptionTheReasonAndEachRefusal)
{
    struct Case {
        const char* what;
        UploadOutcome outcome;
        std::vector<std::string> tooltip;
    };
    UploadOutcome failed = Outcome(0, 2, 0, false);
    failed.error = "the record server postgresql://bay1@records/w cannot be reached: refused";
    failed.failure = RecordServerErrorInfo{RecordServerProblem::kCannotBeReached, "postgresql://bay1@records/w", "refused"};
    // Has an error text but no failure code, so the tooltip must show the text itself.
    UploadOutcome historyFailed = Outcome(0, 1, 0);
    historyFailed.error = "the history cannot be read";
    UploadOutcome refused = Outcome(1, 0, 3);
    refused.refusals = {Refused(4, "other-pc"), Refused(5, "invalid-uuid"),
                        Refused(9, "content", "new row violates check constraint \"no_poison\" %1")};
    // The lines come in a fixed order: the server, the missing encryption, the error, then the
    // refusals in the order of their list. An encrypted connection gets no line of its own.
    const Case cases[] = {
        {"all sent", Outcome(1, 0, 0), {"Record server: postgresql://bay1@records/w"}},
        {"the server's problem in its words",
         failed,
         {"Record server: postgresql://bay1@records/w", "The connection is not encrypted.",
          "the record server postgresql://bay1@records/w cannot be reached: refused"}},
        {"the history's own error", historyFailed, {"Record server: postgresql://bay1@records/w", "the history cannot be read"}},
        {"each refusal with its reason",
         refused,
         {"Record server: postgresql://bay1@records/w", "Entry 4 belongs to another PC", "Entry 5 has no valid UUID",
          "Entry 9: new row violates check constraint \"no_poison\" %1"}},
    };
    for (const Case& c : cases) {
        RecordModel record;
        record.UploadBegun("postgresql://bay1@records/w");
        record.UploadEnded(c.outcome, kNoon);
        EXPECT_EQ(TooltipText(record.Status()), c.tooltip) << c.what;
    }
    RecordModel record;
    record.UploadBegun("postgresql://bay1@records/w");
    record.UploadEnded(failed, kNoon);
    // The server's problem goes as its code, for the window's words.
    ASSERT_EQ(record.Status().tooltip.size(), 3U);
    // Index 2 is the problem's line, after the server's name and the note on encryption.
    ASSERT_TRUE(record.Status().tooltip[2].failure.has_value());
    EXPECT_EQ(record.Status().tooltip[2].failure->problem, RecordServerProblem::kCannotBeReached);
}

TEST(RecordModelTest, NothingIsShownBeforeAnUploadEndsOrWithoutAServer)
{
    RecordModel record;
    EXPECT_FALSE(record.ServerSet());
    // The two waiting entries would give a line if UploadBegun had named a server before.
    record.UploadEnded(Outcome(0, 2, 0), kNoon);  // without a server: nothing to show
    EXPECT_FALSE(record.Status().line.has_value());
    EXPECT_TRUE(record.Status().tooltip.empty());

    RecordModel begun;
    begun.UploadBegun("postgresql://bay1@records/w");
    EXPECT_TRUE(begun.ServerSet());
    EXPECT_FALSE(begun.Last().has_value());
    EXPECT_FALSE(begun.TryAgain());
    EXPECT_TRUE(begun.Status().tooltip.empty());  // nothing known of the server yet

    // Waiting, refused and unencrypted at once, so that every value checked after ServerUnset has
    // something to be cleared from.
    UploadOutcome o = Outcome(0, 2, 1, false);
    o.refusals = {Refused(4, "other-pc")};
    begun.UploadEnded(o, kNoon);
    ASSERT_TRUE(begun.Status().line.has_value());
    begun.ServerUnset();  // the server taken out of the configuration
    EXPECT_FALSE(begun.ServerSet());
    EXPECT_FALSE(begun.Status().line.has_value());
    EXPECT_TRUE(begun.Status().tooltip.empty());
    EXPECT_EQ(begun.Waiting(), 0);
    EXPECT_TRUE(begun.Refusals().empty());
    // Without a server the encryption goes back to true, so no warning outlives the connection it
    // was about.
    EXPECT_TRUE(begun.Encrypted());
    EXPECT_FALSE(begun.Last().has_value());
}

TEST(RecordModelTest, AnotherUploadReplacesWhatTheLastOneLeft)
{
    RecordModel record;
    record.UploadBegun("postgresql://bay1@records/w");
    // Leaves something of each kind behind: waiting entries, a refusal, a failure and an
    // unencrypted connection. None of it may show after the second upload.
    UploadOutcome first = Outcome(0, 2, 1, false);
    first.refusals = {Refused(4, "other-pc")};
    first.failure = RecordServerErrorInfo{RecordServerProblem::kLost, "postgresql://bay1@records/w", "gone"};
    record.UploadEnded(first, kNoon);
    record.UploadBegun("postgresql://bay2@records/w");  // the server changed meanwhile
    record.UploadEnded(Outcome(2, 0, 0), kNoon + std::chrono::minutes(1));
    EXPECT_EQ(LineText(record.Status()), "");
    // Comparing the whole list proves more than the new name: a leftover failure, refusal or
    // encryption note would be an extra line.
    EXPECT_EQ(TooltipText(record.Status()), std::vector<std::string>{"Record server: postgresql://bay2@records/w"});
    EXPECT_EQ(record.Last()->result, UploadResult::kAllSent);
    EXPECT_EQ(record.Last()->at, kNoon + std::chrono::minutes(1));
    EXPECT_TRUE(record.Refusals().empty());
}

// RefusalPiece is called directly here, without a model, to check the text and the parts it is
// built from.
TEST(RecordModelTest, ARefusalsReasonIsShownEscapedAndTakenAsItIs)
{
    struct Case {
        const char* what;
        History::RefusedUpload refused;
        std::string text;
        bool hasFormat;
    };
    // The reason is put in as plain text, so "%1 %2 %n" must come out unchanged and not be taken
    // for places to fill. A reason over several lines must appear in the form ServerTextShown
    // gives it.
    const Case cases[] = {
        {"another PC's", Refused(7, "other-pc"), "Entry 7 belongs to another PC", true},
        {"no UUID", Refused(8, "invalid-uuid"), "Entry 8 has no valid UUID", true},
        {"the server's reason", Refused(9, "content", "too long"), "Entry 9: too long", true},
        {"a reason holding markers", Refused(10, "content", "%1 %2 %n"), "Entry 10: %1 %2 %n", true},
        {"a reason over lines", Refused(11, "content", "one\ntwo"), "Entry 11: " + ServerTextShown("one\ntwo"), true},
    };
    for (const Case& c : cases) {
        const RecordPiece piece = RefusalPiece(c.refused);
        EXPECT_EQ(RecordText(piece), c.text) << c.what;
        EXPECT_EQ(piece.format != nullptr, c.hasFormat) << c.what;
        // The entry's number is a name, not an amount, so it must not be passed as a count and
        // choose a plural form.
        EXPECT_FALSE(piece.count.has_value()) << c.what;
    }
    // The table takes its expected text from ServerTextShown itself; this line checks separately
    // that no line break is left in it.
    EXPECT_EQ(ServerTextShown("one\ntwo").find('\n'), std::string::npos);
}

}  // namespace
}  // namespace diag
