// The sequences the program and tripctl send to the instrument: the register
// write with its retry and the setting of the clock, against a scripted
// component; and the order and texts of the setup checks.
#include "clock_setting.h"
#include "register_write.h"
#include "setup_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace diag {
namespace {

// A component that records every call and answers from scripts.
struct ScriptedComponent {
    std::vector<std::string> calls;
    std::deque<bool> sendAnswers;        // true when empty
    std::deque<std::string> getAnswers;  // "n.a." when empty

    // The returned function holds a pointer to this component, which must outlive it. The call is
    // recorded before the script is asked, so refused calls count too; an answer is used up once
    // given.
    CommandSender Sender()
    {
        return [this](const std::string& reg, const std::string& command) {
            calls.push_back("Send " + reg + " " + command);
            if (sendAnswers.empty()) return true;
            const bool answer = sendAnswers.front();
            sendAnswers.pop_front();
            return answer;
        };
    }
    ValueGetter Getter()
    {
        return [this](const std::string& reg) {
            calls.push_back("Get " + reg);
            // std::string is spelled out because the returns of a lambda must all have one type.
            if (getAnswers.empty()) return std::string("n.a.");
            std::string answer = getAnswers.front();
            getAnswers.pop_front();
            return answer;
        };
    }
};

TEST(RegisterWriteTest, TriesTwiceAndStopsAtTheFirstConfirmation)
{
    struct Case {
        std::deque<bool> answers;
        bool written;
        std::size_t sends;
    };
    // In the third case the true is never reached: two refusals end the writing and leave it
    // unasked.
    for (const Case& c : {Case{{true}, true, 1}, Case{{false, true}, true, 2}, Case{{false, false, true}, false, 2}}) {
        ScriptedComponent component;
        component.sendAnswers = c.answers;
        EXPECT_EQ(WriteSetupRegister(component.Sender(), 12, 21), c.written);
        ASSERT_EQ(component.calls.size(), c.sends);
        // Register 12 and value 21 become "12" and "021", padded to two and three digits; the
        // command itself is empty, hence the blank at the end.
        for (const std::string& call : component.calls) EXPECT_EQ(call, "Send M1SE12021 ");
    }
}

TEST(RegisterWriteTest, OnlyBytesFitARegister)
{
    // The limits are those of one byte, both included.
    EXPECT_TRUE(FitsARegister(0));
    EXPECT_TRUE(FitsARegister(255));
    EXPECT_FALSE(FitsARegister(-1));
    EXPECT_FALSE(FitsARegister(256));
}

// Single digits, so that missing zeros would show: the time must be sent as 090507.
const TimeSource kNine = [] { return TimeOfDay{9, 5, 7}; };

TEST(ClockSettingTest, WritesTheClockUntilItShowsThePcTimeThenPressesTheKeys)
{
    ScriptedComponent component;
    // The first reading differs and the second agrees, which makes one write. The component
    // answers with dots, while the setting reports the digits alone.
    component.getAnswers = {"08.00.00", "09.05.07"};
    const ClockSetting setting = SetInstrumentClock(component.Getter(), component.Sender(), kNine);
    EXPECT_TRUE(setting.set);
    EXPECT_TRUE(setting.commandsTaken);
    EXPECT_EQ(setting.shown, "090507");
    const std::vector<std::string> expected = {"Get .Hour..1", "Send .Hour..1 090507", "Get .Hour..1",
                                               "Send B3 PRESS", "Send B3 RELEASE", "Send B2 PRESS",
                                               "Send B2 RELEASE"};
    EXPECT_EQ(component.calls, expected);
}

TEST(ClockSettingTest, AClockAlreadyRightGetsOnlyTheKeys)
{
    ScriptedComponent component;
    component.getAnswers = {"09.05.07"};
    EXPECT_TRUE(SetInstrumentClock(component.Getter(), component.Sender(), kNine).set);
    // One reading and four key calls, with no write.
    EXPECT_EQ(component.calls.size(), 5u);
    EXPECT_EQ(component.calls[1], "Send B3 PRESS");
}

TEST(ClockSettingTest, GivesUpAfterItsAttemptsAndStillPressesTheKeys)
{
    ScriptedComponent component;  // an instrument whose clock keeps another time
    // One reading comes before the first write and one after each write. With fewer answers the
    // script would run out and "n.a." would look like lost contact.
    component.getAnswers = std::deque<std::string>(kClockSetAttempts + 1, "12.00.00");
    // Just the first command, a clock write, is refused; the later ones are taken, and
    // commandsTaken stays false all the same.
    component.sendAnswers = {false};
    const ClockSetting setting = SetInstrumentClock(component.Getter(), component.Sender(), kNine);
    EXPECT_FALSE(setting.set);
    EXPECT_FALSE(setting.commandsTaken);
    EXPECT_EQ(std::count(component.calls.begin(), component.calls.end(), "Send .Hour..1 090507"), kClockSetAttempts);
    EXPECT_EQ(component.calls.back(), "Send B2 RELEASE");
    EXPECT_TRUE(setting.contact);
}

// "n.a." means no contact: each further write or key press would only make
// the component search the ports again.
TEST(ClockSettingTest, StopsAtOnceWhenTheClockReadsNotAvailable)
{
    // `calls` counts up to the reading that gives "n.a.": 1 when it is the first, 3 for reading,
    // write and reading. No key is pressed after it.
    struct Case {
        std::deque<std::string> reads;
        std::size_t calls;
    };
    // No contact from the start; contact lost after the first write.
    for (const Case& c : {Case{{}, 1}, Case{{"08.00.00"}, 3}}) {
        ScriptedComponent component;
        component.getAnswers = c.reads;
        const ClockSetting setting = SetInstrumentClock(component.Getter(), component.Sender(), kNine);
        EXPECT_FALSE(setting.set);
        EXPECT_FALSE(setting.contact);
        EXPECT_EQ(component.calls.size(), c.calls);
        EXPECT_EQ(component.calls.back(), "Get .Hour..1");
    }
}

TEST(SetupChecksTest, RunInTheProgramsOrderWithItsQuestions)
{
    std::vector<std::string> questions;
    std::vector<SetupCheckId> order;
    for (const SetupCheck& check : SetupChecks()) {
        order.push_back(check.id);
        // The basic setups and the calibration bring no question, so six checks give four
        // questions.
        if (check.asked) questions.push_back(ResetQuestion(check));
    }
    const std::vector<SetupCheckId> expectedOrder = {
        SetupCheckId::BasicSetups, SetupCheckId::Calibration, SetupCheckId::FuelCalibration,
        SetupCheckId::SerialPort, SetupCheckId::TimeCalibration, SetupCheckId::Units};
    EXPECT_EQ(order, expectedOrder);
    const std::vector<std::string> expectedQuestions = {
        "Fuel calibration invalid. Set to default?", "Serial port configuration not default. Set to default?",
        "Time calibration not default. Set to default?", "Measuring units not default. Set to default?"};
    EXPECT_EQ(questions, expectedQuestions);
}

TEST(SetupChecksTest, EachCheckFailsOnItsOwnRegisters)
{
    const SetupRecord defaults = FactoryDefaults();
    for (const SetupCheck& check : SetupChecks()) EXPECT_TRUE(check.passes(defaults, defaults)) << check.problem;
    // One changed register per check, and the ranges its reset sends.
    const std::vector<std::pair<int, std::int32_t>> breaks = {{8, 1}, {4, 4}, {25, 0}, {10, 71}, {11, 5}, {12, 21}};
    // Row i of `breaks` belongs to check i, in the order tested above, so a new or moved check
    // needs its place there too. Register 8, for example, breaks the basic setups.
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        SetupRecord s = defaults;
        s[static_cast<std::size_t>(breaks[i].first)] = breaks[i].second;
        const SetupCheck& check = SetupChecks()[i];
        EXPECT_FALSE(check.passes(s, defaults)) << check.problem;
        // A reset that missed the broken register would leave the check failing; register 8 is
        // covered by the range 7..9.
        bool covered = false;
        for (const GroupReset& reset : check.resets) {
            covered = covered || (reset.range.first <= breaks[i].first && breaks[i].first <= reset.range.last);
        }
        EXPECT_TRUE(covered) << check.problem;
    }
    EXPECT_EQ(SetupChecks()[0].resets.size(), 2u);  // 7..9, then 13..15
    EXPECT_EQ(SetupChecks()[0].resets[1].range.last, 15);
}

}  // namespace
}  // namespace diag
