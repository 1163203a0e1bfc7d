// The message of a send that lost its instrument: each register range with
// what it holds, and the record's three lists in one text.

#include "history.h"
#include "send_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace diag {
namespace {

TEST(SendMessageTest, RangesAreFollowedByWhatTheyHold)
{
    struct Case {
        std::vector<int> registers;
        std::string text;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5, 6}, "E00 to E06, the calibration constant for distance"},
        {{0, 1, 2}, "E00 to E02, part of the calibration constant for distance"},
        {{6, 7, 8, 9}, "E06, part of the calibration constant for distance; E07 to E09, the 1:st basic setup"},
        {{10, 11, 12}, "E10, the serial port configuration; E11, the calibration constant for time; E12, the units for "
                       "distance and speed"},
        {{13, 14, 15, 16, 21}, "E13 to E15, the 2:nd basic setup; E16, E21, part of the settings sent with the whole setup only"},
        {{22, 24, 25, 26, 27, 28, 29, 30, 31}, "E22, E24 to E31, part of the fuel calibration"},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageText(RegisterContentsText(c.registers)), c.text);
}

// A group is written in part only where some of it was written, or may
// have been: a run of plain pieces is told as such.
TEST(SendMessageTest, AGroupIsWrittenInPartOnlyWhenSomeOfItWasOrMayHaveBeen)
{
    const auto run = [](std::vector<RegisterOutcome> outcomes, int first) {
        WriteRun r;
        r.end = WriteEnd::ContactLost;
        for (std::size_t k = 0; k < outcomes.size(); ++k) {
            r.registers.push_back({{first + static_cast<int>(k), 0, 1}, outcomes[k]});
        }
        return r;
    };
    using O = RegisterOutcome;
    struct Case {
        const char* what;
        WriteRun run;
        int cutFirst;  // -1: no group cut
        bool perhaps;
        std::string lastLine;
    };
    WriteRun perhaps = run({O::NotConfirmed, O::NotWritten, O::NotWritten}, 7);
    perhaps.cutFirst = 7;
    perhaps.cutLast = 9;
    perhaps.cutPerhaps = true;
    WriteRun written = run({O::Written, O::NotConfirmed, O::NotWritten}, 7);
    written.cutFirst = 7;
    written.cutLast = 9;
    WriteRun calibration = run({O::NotConfirmed, O::NotWritten, O::NotWritten, O::NotWritten, O::NotWritten,
                                O::NotWritten, O::NotWritten},
                               0);
    calibration.cutFirst = 0;
    calibration.cutLast = 6;
    calibration.cutPerhaps = true;
    const Case cases[] = {
        {"sent E07 and lost", perhaps, 7, true,
         "E07 to E09, the 1:st basic setup, may now be written in part: plug the Hexor in and send again."},
        {"E07 written, E08 sent", written, 7, false,
         "E07 to E09, the 1:st basic setup, is now written in part: plug the Hexor in and send again."},
        {"E00 sent", calibration, 0, true,
         "The calibration constant's copies may now disagree: plug the Hexor in and send again."},
    };
    for (const Case& c : cases) {
        const std::vector<MessagePiece> lines = ContactLostLines(c.run);
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(MessageText(lines.back()), c.lastLine) << c.what;
        EXPECT_EQ(MessageText(lines[2]).rfind("Not confirmed, so perhaps written: ", 0), 0U) << c.what;
    }
}

// The engine decides the cut: lost at the first write of a group, the group
// may be written in part; refused and then stopped, nothing of it was.
TEST(SendMessageTest, TheEngineCutsAGroupOnlyWhereSomethingOfItWasSent)
{
    int calls = 0;
    LinkState link{1, true, "/dev/ttyUSB0", LinkTraffic{}};
    WriteComponent component;
    component.send = [&](const std::string&, const std::string&) {
        ++calls;
        if (calls == 2) link.connected = false;  // pulled during E08's first try
        return calls < 2;
    };
    component.link = [&] { return link; };
    const WriteRun run = RunSetupWrites(component, {{7, 0, 1}, {8, 0, 1}, {9, 0, 1}}, {}, {});
    EXPECT_EQ(run.Registers(RegisterOutcome::NotConfirmed), std::vector<int>{8});
    EXPECT_EQ(run.cutFirst, 7);
    EXPECT_FALSE(run.cutPerhaps);

    // A refused E07, then stopped: E07 to E09 hold what they held.
    int stops = 0;
    WriteComponent refusing;
    refusing.send = [&](const std::string&, const std::string&) {
        stops = 1;
        return false;
    };
    const WriteRun stopped = RunSetupWrites(refusing, {{7, 0, 1}, {8, 0, 1}}, {[&] { return stops; }, StopRule::kAfterCall}, {});
    EXPECT_EQ(stopped.end, WriteEnd::Interrupted);
    EXPECT_FALSE(stopped.groupCut());
}

// The record keeps written (before and after), not confirmed and not
// written; the not confirmed ones go into the failed list's text marked,
// which a reader of the failed list alone leaves out.
TEST(SendMessageTest, TheRecordKeepsTheNotConfirmedBesideTheNotWritten)
{
    const std::string text = FailedList({8, 9, 10}, {7});
    EXPECT_EQ(text, "8 9 10 ?7");
    EXPECT_EQ(ParseFailedList(text), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(ParseUnconfirmedList(text), std::vector<int>{7});
    EXPECT_EQ(ParseUnconfirmedList("?31"), std::vector<int>{31});
    EXPECT_EQ(ParseUnconfirmedList("7 12"), std::vector<int>{});
    EXPECT_EQ(ParseUnconfirmedList("?x ? ?1234"), std::vector<int>{});
    EXPECT_EQ(FailedList({}, {}), "");
}

}  // namespace
}  // namespace diag

namespace diag {
namespace {

// The called-off line in pieces reads as the text the record's tools print.
TEST(SendMessageTest, TheCalledOffLineReadsAsCalledOffText)
{
    struct Case {
        std::vector<int> failed;
        std::vector<int> notAttempted;
        std::vector<int> notConfirmed;
        std::string text;
    };
    const Case cases[] = {
        {{}, {}, {}, "Called off. Every register was written."},
        {{}, {12, 13, 14, 15}, {}, "Called off. Not written: registers 12 to 15."},
        {{}, {31}, {}, "Called off. Not written: register 31."},
        {{3}, {11, 22, 23, 24}, {0}, "Called off. Not confirmed, so perhaps written: register 0. Not written: registers 3, 11 "
                                     "and 22 to 24."},
        {{}, {}, {5, 6}, "Called off. Not confirmed, so perhaps written: registers 5 and 6."},
    };
    for (const Case& c : cases) {
        SendOutcome outcome;
        outcome.failed = c.failed;
        outcome.notAttempted = c.notAttempted;
        outcome.notConfirmed = c.notConfirmed;
        EXPECT_EQ(MessageText(CalledOffLine(outcome)), c.text);
        EXPECT_EQ(CalledOffText(outcome), c.text);
    }
}

}  // namespace
}  // namespace diag
