// The write loop against a scripted line: instruments pulled, swapped and
// switched off at a given write, refusals, stop requests, and the texts
// that say what a send did.
#include "setup_write_engine.h"

#include "send_message.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace diag {
namespace {

// The lines of a lost send's message, in English.
std::string LostMessage(const WriteRun& run)
{
    std::string text;
    for (const MessagePiece& line : ContactLostLines(run)) text += (text.empty() ? "" : "\n") + MessageText(line);
    return text;
}

// A line with one instrument on it, as the component sees it: a call
// without a standing link searches and takes up whatever instrument is
// plugged in then (under a new connection number), as the component does.
struct ScriptedLine {
    int plugged = 1;  // the instrument on the line; 0: none
    LinkState state{1, true, "/dev/ttyUSB0", LinkTraffic{}};
    bool answersKnown = true;
    std::set<int> refused;          // registers the instrument keeps
    std::optional<int> silentFrom;  // call number from which nothing answers
    // Call number at which the cable is pulled (the call fails) and another
    // instrument, 2, is plugged in behind the same device.
    std::optional<int> pullAt;
    std::optional<int> pullAfter;            // the same, right after the call took its value
    std::map<int, std::vector<int>> writes;  // registers written, per instrument
    int calls = 0;

    bool Send(const std::string& reg)
    {
        ++calls;
        if (!state.connected) {
            if (plugged == 0) return false;
            ++state.number;  // the automatic search finds it anew
            state.connected = true;
        }
        if (pullAt && calls == *pullAt) {
            Pull();
            return false;
        }
        const int n = std::stoi(reg.substr(4, reg.size() - 7));
        writes[plugged].push_back(n);
        state.traffic->sent += 2;  // the write and its read-back
        if (silentFrom && calls >= *silentFrom) return false;
        state.traffic->heard += 2;
        if (pullAfter && calls == *pullAfter) Pull();
        return refused.count(n) == 0;
    }
    void Pull()
    {
        state.connected = false;
        plugged = 2;
    }
    WriteComponent Component(bool watched = true)
    {
        WriteComponent component;
        component.send = [this](const std::string& reg, const std::string&) { return Send(reg); };
        if (watched) {
            component.link = [this] {
                LinkState now = state;
                if (!answersKnown) now.traffic.reset();
                return now;
            };
        }
        return component;
    }
};

std::vector<SetupWrite> Plan(int first, int last)
{
    std::vector<SetupWrite> plan;
    for (int n = first; n <= last; ++n) plan.push_back({n, 0, 1});
    return plan;
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> out;
    for (int n = first; n <= last; ++n) out.push_back(n);
    return out;
}

WriteRun WriteAll(ScriptedLine& line, const std::vector<SetupWrite>& plan, const WriteStop& stop = {})
{
    return RunSetupWrites(line.Component(), plan, stop, {});
}

TEST(SetupWriteEngineTest, WritesThePlanAndGivesARefusedRegisterItsTries)
{
    ScriptedLine line;
    line.refused = {12};
    std::vector<std::size_t> starts;
    std::vector<RegisterResult> done;
    WriteProgress progress;
    progress.starting = [&](const SetupWrite&, std::size_t index, std::size_t count) {
        EXPECT_EQ(count, 3U);
        starts.push_back(index);
    };
    progress.done = [&](const RegisterResult& r) { done.push_back(r); };
    const WriteRun run = RunSetupWrites(line.Component(), {{11, 0, 1}, {12, 0, 1}, {13, 0, 1}}, {}, progress);
    EXPECT_EQ(run.end, WriteEnd::Failed);
    EXPECT_EQ(run.Registers(RegisterOutcome::Written), (std::vector<int>{11, 13}));
    EXPECT_EQ(run.Registers(RegisterOutcome::Failed), std::vector<int>{12});
    EXPECT_EQ(line.calls, 4);  // the refused register was tried twice, the send went on
    EXPECT_EQ(starts, (std::vector<std::size_t>{0, 1, 2}));
    ASSERT_EQ(done.size(), 3U);
    EXPECT_EQ(done[1].outcome, RegisterOutcome::Failed);
}

// The cable pulled at the write of E03 (the call fails), another Hexor
// plugged in behind the same device at once: nothing reaches the second.
TEST(SetupWriteEngineTest, APulledInstrumentEndsTheSendAndTheNextOneGetsNothing)
{
    struct Case {
        const char* what;
        std::optional<int> pullAt;
        std::optional<int> pullAfter;
        int lostAt;
        std::vector<int> unconfirmed;  // the write under way, sent and not read back
    };
    for (const Case& c : {Case{"pulled during the write of E03", 4, {}, 3, {3}},
                          Case{"pulled right after E02 was taken", {}, 3, 3, {}},
                          Case{"pulled during the last write, E31", 32, {}, 31, {31}}}) {
        ScriptedLine line;
        line.pullAt = c.pullAt;
        line.pullAfter = c.pullAfter;
        const WriteRun run = WriteAll(line, Plan(0, 31));
        EXPECT_EQ(run.end, WriteEnd::ContactLost) << c.what;
        EXPECT_EQ(run.lostAt, c.lostAt) << c.what;
        EXPECT_FALSE(run.silent) << c.what;
        EXPECT_EQ(run.Registers(RegisterOutcome::Written), Range(0, c.lostAt - 1)) << c.what;
        EXPECT_EQ(run.Registers(RegisterOutcome::NotConfirmed), c.unconfirmed) << c.what;
        EXPECT_EQ(run.NotWritten(), Range(c.lostAt + static_cast<int>(c.unconfirmed.size()), 31)) << c.what;
        EXPECT_TRUE(line.writes[2].empty()) << c.what;
        EXPECT_EQ(line.state.number, 1U) << c.what << ": the send searched for the instrument";
    }
}

TEST(SetupWriteEngineTest, TheLossIsToldRegisterByRegisterWithTheCutGroup)
{
    ScriptedLine line;
    line.pullAt = 4;
    const WriteRun run = WriteAll(line, Plan(0, 31));
    EXPECT_EQ(LostMessage(run), "Contact with Hexor lost at E03.\n"
                                "Written: E00 to E02, part of the calibration constant for distance.\n"
                                "Not confirmed, so perhaps written: E03, part of the calibration constant for distance.\n"
                                "Not written: E04 to E06, part of the calibration constant for distance; E07 to E09, the 1:st "
                                "basic setup; E10, the serial port configuration; E11, the calibration constant for time; E12, "
                                "the units for distance and speed; E13 to E15, the 2:nd basic setup; E16 to E21, the settings "
                                "sent with the whole setup only; E22 to E31, the fuel calibration.\n"
                                "The calibration constant's copies now disagree: plug the Hexor in and send again.");
    EXPECT_EQ(run.cutFirst, 0);
    EXPECT_EQ(run.cutLast, 6);
    EXPECT_FALSE(run.cutPerhaps);

    // Lost between groups: no group is cut.
    ScriptedLine between;
    between.pullAfter = 7;  // E06 taken, then pulled
    const WriteRun clean = WriteAll(between, Plan(0, 31));
    EXPECT_EQ(clean.lostAt, 7);
    EXPECT_FALSE(clean.groupCut());
    EXPECT_EQ(ContactLostLines(clean).size(), 3U);

    // Lost within the fuel calibration.
    ScriptedLine fuel;
    fuel.pullAt = 3;
    const WriteRun cut = WriteAll(fuel, Plan(22, 31));
    EXPECT_EQ(LostMessage(cut), "Contact with Hexor lost at E24.\n"
                                "Written: E22 to E23, part of the fuel calibration.\n"
                                "Not confirmed, so perhaps written: E24, part of the fuel calibration.\n"
                                "Not written: E25 to E31, part of the fuel calibration.\n"
                                "E22 to E31, the fuel calibration, is now written in part: plug the Hexor in and send again.");
}

// Another instrument found between two writes (the same device reopened
// under a new number, or another device): the send ends before its next
// write.
TEST(SetupWriteEngineTest, AConnectionFoundAnewEndsTheSendBeforeItsNextWrite)
{
    for (const bool otherDevice : {false, true}) {
        ScriptedLine line;
        WriteComponent component = line.Component();
        const CommandSender send = component.send;
        component.send = [&](const std::string& reg, const std::string& command) {
            const bool taken = send(reg, command);
            if (line.calls == 2) {
                ++line.state.number;
                if (otherDevice) line.state.device = "/dev/ttyUSB1";
                line.plugged = 2;
            }
            return taken;
        };
        const WriteRun run = RunSetupWrites(component, Plan(0, 6), {}, {});
        EXPECT_EQ(run.end, WriteEnd::ContactLost);
        EXPECT_EQ(run.Registers(RegisterOutcome::Written), Range(0, 0)) << otherDevice;
        EXPECT_TRUE(line.writes[2].empty()) << otherDevice;
    }
}

// The connection changes while no call is under way: between two
// registers (seen from the progress reports), or between the two tries of
// a register the instrument refused. The check after a call cannot see
// it; the send must still make no further call, so that the instrument
// found meanwhile gets nothing.
TEST(SetupWriteEngineTest, AConnectionChangedBetweenTwoWritesGetsNoFurtherWrite)
{
    enum class Change { kNewNumber,
                        kOtherDevice,
                        kPulledAndPluggedIn };
    enum class When { kBeforeE03Starts,
                      kAfterE02IsDone,
                      kBetweenTheTriesOfE03 };
    struct Case {
        const char* what;
        Change change;
        When when;
        int callsBefore;  // the calls made before the change
    };
    for (const Case& c :
         {Case{"found anew before E03 starts", Change::kNewNumber, When::kBeforeE03Starts, 3},
          Case{"another device before E03 starts", Change::kOtherDevice, When::kBeforeE03Starts, 3},
          Case{"pulled and another plugged in before E03 starts", Change::kPulledAndPluggedIn,
               When::kBeforeE03Starts, 3},
          Case{"found anew once E02 is done", Change::kNewNumber, When::kAfterE02IsDone, 3},
          Case{"pulled and another plugged in once E02 is done", Change::kPulledAndPluggedIn,
               When::kAfterE02IsDone, 3},
          Case{"another device between the tries of E03", Change::kOtherDevice, When::kBetweenTheTriesOfE03, 4},
          Case{"pulled and another plugged in between the tries of E03", Change::kPulledAndPluggedIn,
               When::kBetweenTheTriesOfE03, 4}}) {
        ScriptedLine line;
        line.refused = {3};  // so that E03 gets a second try
        bool changed = false;
        const auto changeNow = [&] {
            if (changed) return;
            changed = true;
            EXPECT_EQ(line.calls, c.callsBefore) << c.what;
            line.plugged = 2;
            switch (c.change) {
            case Change::kNewNumber: ++line.state.number; break;
            case Change::kOtherDevice:
                ++line.state.number;
                line.state.device = "/dev/ttyUSB1";
                break;
            // Not yet found: the next call would search and find it.
            case Change::kPulledAndPluggedIn: line.state.connected = false; break;
            }
        };
        WriteComponent component = line.Component();
        WriteProgress progress;
        if (c.when == When::kBeforeE03Starts) {
            progress.starting = [&](const SetupWrite& write, std::size_t, std::size_t) {
                if (write.n == 3) changeNow();
            };
        } else if (c.when == When::kAfterE02IsDone) {
            progress.done = [&](const RegisterResult& result) {
                if (result.write.n == 2) changeNow();
            };
        } else {
            // The link as read after E03's first try still shows the
            // instrument; from the next read on it shows the change.
            const std::function<LinkState()> link = component.link;
            component.link = [&, link, readsAfterFirstTry = 0]() mutable {
                if (line.calls == 4 && ++readsAfterFirstTry == 2) changeNow();
                return link();
            };
        }
        const WriteRun run = RunSetupWrites(component, Plan(0, 6), {}, progress);
        ASSERT_TRUE(changed) << c.what;
        EXPECT_EQ(line.calls, c.callsBefore) << c.what << ": a call was made after the change";
        EXPECT_TRUE(line.writes[2].empty()) << c.what << ": the instrument found during the send was written to";
        EXPECT_EQ(line.state.number, c.change == Change::kPulledAndPluggedIn ? 1U : 2U)
            << c.what << ": the send searched for an instrument";
        EXPECT_EQ(run.end, WriteEnd::ContactLost) << c.what;
        EXPECT_FALSE(run.silent) << c.what;
        EXPECT_EQ(run.lostAt, 3) << c.what;
        EXPECT_EQ(run.Registers(RegisterOutcome::Written), Range(0, 2)) << c.what;
        EXPECT_EQ(run.NotWritten(), Range(3, 6)) << c.what;
        EXPECT_EQ(LostMessage(run),
                  "Contact with Hexor lost at E03.\n"
                  "Written: E00 to E02, part of the calibration constant for distance.\n"
                  "Not written: E03 to E06, part of the calibration constant for distance.\n"
                  "The calibration constant's copies now disagree: plug the Hexor in and send again.")
            << c.what;
    }
}

// Begun without a standing link, a send takes up the instrument its first
// call finds, and is bound to it from then on.
TEST(SetupWriteEngineTest, ASendBegunWithoutALinkTakesUpTheInstrumentItsFirstCallFinds)
{
    ScriptedLine line;
    line.state = {0, false, "/dev/ttyUSB0", LinkTraffic{}};
    line.pullAt = 3;  // and pulled again at the write of E02
    const WriteRun run = WriteAll(line, Plan(0, 31));
    EXPECT_EQ(run.end, WriteEnd::ContactLost);
    EXPECT_EQ(line.writes[1], Range(0, 1));
    EXPECT_TRUE(line.writes[2].empty());

    ScriptedLine none;
    none.state = {3, false, "", LinkTraffic{}};
    none.plugged = 0;
    const WriteRun nothing = WriteAll(none, Plan(0, 31));
    EXPECT_EQ(nothing.end, WriteEnd::ContactLost);
    EXPECT_EQ(none.calls, 1);  // one search, not two for each register
    EXPECT_EQ(LostMessage(nothing), "Contact with Hexor lost at E00.\nWritten: none.\nNot written: E00 to E06, "
                                    "the calibration constant for distance; E07 to E09, the 1:st basic setup; E10, the serial "
                                    "port configuration; E11, the calibration constant for time; E12, the units for distance "
                                    "and speed; E13 to E15, the 2:nd basic setup; E16 to E21, the settings sent with the whole "
                                    "setup only; E22 to E31, the fuel calibration.");
}

// A component that answers in place of the instrument (nothing sent):
// no silence is seen in it.
TEST(SetupWriteEngineTest, ARefusalWithNothingSentIsNoSilence)
{
    ScriptedLine line;
    WriteComponent component = line.Component();
    component.send = [](const std::string&, const std::string&) { return false; };
    const WriteRun run = RunSetupWrites(component, Plan(10, 12), {}, {});
    EXPECT_EQ(run.end, WriteEnd::Failed);
    EXPECT_EQ(run.Registers(RegisterOutcome::Failed), Range(10, 12));
}

// An instrument switched off behind a live adapter: the first call that
// hears nothing ends the send; the remaining registers cost nothing.
TEST(SetupWriteEngineTest, ASilentInstrumentEndsTheSendAtItsFirstUnansweredCall)
{
    for (const int registersLeft : {3, 27}) {
        ScriptedLine line;
        const int first = 31 - registersLeft + 1;
        line.silentFrom = first + 1;  // the call of register `first`
        const WriteRun run = WriteAll(line, Plan(0, 31));
        // Registers 0..first-1 took one call each; the silent one one call.
        EXPECT_EQ(line.calls, first + 1) << registersLeft;
        EXPECT_EQ(run.end, WriteEnd::ContactLost);
        EXPECT_TRUE(run.silent);
        EXPECT_EQ(run.lostAt, first);
        // Sent and never answered: perhaps written.
        EXPECT_EQ(run.Registers(RegisterOutcome::NotConfirmed), std::vector<int>{first});
        EXPECT_EQ(run.NotWritten(), Range(first + 1, 31));
    }
}

TEST(SetupWriteEngineTest, WithoutAnswerCountsARefusalIsNotTakenForSilence)
{
    ScriptedLine line;
    line.answersKnown = false;
    line.refused = {3};
    const WriteRun run = WriteAll(line, Plan(0, 6));
    EXPECT_EQ(run.end, WriteEnd::Failed);
    EXPECT_EQ(line.calls, 8);
}

// The blind writes without contact: nothing watched, each register tried.
TEST(SetupWriteEngineTest, UnwatchedWritesAreEachTried)
{
    ScriptedLine line;
    line.state.connected = false;
    line.plugged = 0;
    const WriteRun run = RunSetupWrites(line.Component(false), Plan(7, 9), {}, {});
    EXPECT_EQ(run.end, WriteEnd::Failed);
    EXPECT_EQ(run.Registers(RegisterOutcome::Failed), Range(7, 9));
    EXPECT_EQ(line.calls, 6);
}

TEST(SetupWriteEngineTest, StopRequestsEndTheRunByTheirRule)
{
    struct Case {
        StopRule rule;
        int requestsAtCall3;
        std::vector<int> written;
        int calls;
    };
    // Requested during the write of E02 (call 3).
    for (const Case& c : {Case{StopRule::kAfterCall, 1, Range(0, 2), 3},
                          Case{StopRule::kAfterGroup, 1, Range(0, 6), 7},
                          Case{StopRule::kAfterGroup, 2, Range(0, 2), 3}}) {
        ScriptedLine line;
        int requests = 0;
        WriteComponent component = line.Component();
        const CommandSender send = component.send;
        component.send = [&](const std::string& reg, const std::string& command) {
            const bool taken = send(reg, command);
            if (line.calls == 3) requests = c.requestsAtCall3;
            return taken;
        };
        const WriteRun run = RunSetupWrites(component, Plan(0, 31), {[&] { return requests; }, c.rule}, {});
        EXPECT_EQ(run.end, WriteEnd::Interrupted);
        EXPECT_EQ(run.Registers(RegisterOutcome::Written), c.written);
        EXPECT_EQ(line.calls, c.calls);
    }
    // Called off during a refused write: its second try is not made.
    ScriptedLine line;
    line.refused = {2};
    int requests = 0;
    WriteComponent component = line.Component();
    const CommandSender send = component.send;
    component.send = [&](const std::string& reg, const std::string& command) {
        const bool taken = send(reg, command);
        if (line.calls == 3) requests = 1;
        return taken;
    };
    const WriteRun run = RunSetupWrites(component, Plan(0, 6), {[&] { return requests; }, StopRule::kAfterCall}, {});
    EXPECT_EQ(line.calls, 3);
    EXPECT_EQ(run.Registers(RegisterOutcome::Failed), std::vector<int>{2});
}

TEST(SetupWriteEngineTest, RegisterRangesForUsers)
{
    EXPECT_EQ(RegisterRangeText({}), "none");
    EXPECT_EQ(RegisterRangeText({7, 8, 9, 12, 22, 23}), "E07 to E09, E12, E22 to E23");
}

}  // namespace
}  // namespace diag
