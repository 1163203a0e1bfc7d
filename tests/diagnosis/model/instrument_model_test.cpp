// The instrument as the program knows it: its transitions from the
// component's events, and the status bar's connection line derived from it.

#include "instrument_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace diag {
namespace {

using Clock = InstrumentModel::Clock;

// Events of the component and of the window, as a table of transitions.
enum class Event { kSearchOnPort3,
                   kSearchEnded,
                   kReadOn1,
                   kLostAt12,
                   kSilentOn1,
                   kBack,
                   kFoundAnewOn2 };

// What the model must report after a step. The tables below fill it by position, so the order of
// the fields matters: two neighbouring bools swapped would still compile.
struct Expected {
    bool searching;
    bool contactKnown;
    int port;
    std::uint64_t known;
    bool lost;
    bool silentOn1;
};

// Turns each event into the model calls that stand for it. A reading takes three calls,
// ReadingEnded, Reached and Back, while an instrument found anew takes only the last two.
void Apply(InstrumentModel& model, Event e)
{
    switch (e) {
    case Event::kSearchOnPort3: model.SearchProgress(3, "/dev/ttyUSB0", Clock::time_point{}); break;
    // Port 0 with an empty device name means that the search is over; any other port reports
    // progress.
    case Event::kSearchEnded: model.SearchProgress(0, "", Clock::time_point{} + std::chrono::seconds(5)); break;
    case Event::kReadOn1:
        model.ReadingEnded();
        model.Reached(1);
        model.Back();
        break;
    case Event::kLostAt12: model.Lost({12, 0, 0}); break;
    // The second argument names the connection that fell silent. Without it, as for kLostAt12, the
    // contact counts as lost but SilentOn(1) stays false.
    case Event::kSilentOn1: model.Lost({12, 0, 0}, 1); break;
    case Event::kBack: model.Back(); break;
    case Event::kFoundAnewOn2:
        model.Reached(2);
        model.Back();
        break;
    }
}

TEST(InstrumentModelTest, TransitionsFromTheComponentsEvents)
{
    struct Step {
        Event event;
        Expected after;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // A finished search makes the contact known even though no connection has been reached yet
    // (known is 0). A loss keeps the number of the last connection, so known stays 1 until another
    // one is reached.
    const Case cases[] = {
        {"start-up search and reading",
         {{Event::kSearchOnPort3, {true, false, 3, 0, false, false}},
          {Event::kSearchEnded, {false, true, 0, 0, false, false}},
          {Event::kReadOn1, {false, true, 0, 1, false, false}}}},
        {"pulled, then found anew",
         {{Event::kReadOn1, {false, true, 0, 1, false, false}},
          {Event::kLostAt12, {false, true, 0, 1, true, false}},
          {Event::kFoundAnewOn2, {false, true, 0, 2, false, false}}}},
        {"fell silent during a send, then read again",
         {{Event::kReadOn1, {false, true, 0, 1, false, false}},
          {Event::kSilentOn1, {false, true, 0, 1, true, true}},
          {Event::kReadOn1, {false, true, 0, 1, false, false}}}},
    };
    for (const Case& c : cases) {
        // One model lives through all steps of a case, so each expected state also depends on the
        // steps before it.
        InstrumentModel model;
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            Apply(model, c.steps[k].event);
            const Expected& e = c.steps[k].after;
            EXPECT_EQ(model.Searching(), e.searching) << c.name << ", step " << k;
            EXPECT_EQ(model.ContactKnown(), e.contactKnown) << c.name << ", step " << k;
            EXPECT_EQ(model.SearchPort(), e.port) << c.name << ", step " << k;
            EXPECT_EQ(model.KnownConnection(), e.known) << c.name << ", step " << k;
            EXPECT_EQ(model.LostAt().has_value(), e.lost) << c.name << ", step " << k;
            // Asked about connection 1 in every step: a later reading on that same connection must
            // clear the silence.
            EXPECT_EQ(model.SilentOn(1), e.silentOn1) << c.name << ", step " << k;
        }
    }
}

TEST(InstrumentModelTest, ASearchTellsWhenItBeganAndEnded)
{
    InstrumentModel model;
    EXPECT_TRUE(model.SearchProgress(1, "/dev/ttyS0", Clock::time_point{}));
    // Progress within a running search gives false, as only its beginning and its end are changes,
    // but the device name is still updated.
    EXPECT_FALSE(model.SearchProgress(2, "/dev/ttyS1", Clock::time_point{}));
    EXPECT_EQ(model.SearchDevice(), "/dev/ttyS1");
    const Clock::time_point end = Clock::time_point{} + std::chrono::seconds(9);
    EXPECT_TRUE(model.SearchProgress(0, "", end));
    EXPECT_EQ(model.LastSearchEnd(), end);
    EXPECT_EQ(model.SearchDevice(), "");
    // A second end report with no search running is no change.
    EXPECT_FALSE(model.SearchProgress(0, "", end));
}

TEST(InstrumentModelTest, ALookAtTheConnectionFindsItAnewOrLost)
{
    struct Case {
        const char* what;
        ConnectionLook look;
        bool read;
        bool lostBefore;
        InstrumentModel::Change change;
    };
    using C = InstrumentModel::Change;
    // The model has reached connection 1, so a look showing number 2 with its link standing is a
    // find, and number 1 without its link is a loss. The loss is reported only if the instrument
    // was read and is not already lost, and a dead link under another number changes nothing.
    const Case cases[] = {
        {"the instrument read, still there", {1, true}, true, false, C::kNone},
        {"another connection", {2, true}, true, false, C::kFoundAnew},
        {"its link gone", {1, false}, true, false, C::kLost},
        {"its link gone, never read", {1, false}, false, false, C::kNone},
        {"gone and already lost", {1, false}, true, true, C::kNone},
        {"another connection gone", {2, false}, true, false, C::kNone},
    };
    for (const Case& c : cases) {
        InstrumentModel model;
        model.Reached(1);
        // Marks the contact lost beforehand, so that the same look does not report the loss a
        // second time.
        if (c.lostBefore) model.Lost({9, 0, 0});
        EXPECT_EQ(model.Look(c.look, c.read), c.change) << c.what;
    }
}

TEST(InstrumentModelTest, AnAppearedDeviceIsSearchedOnceAndQueuedOnceWhileBusy)
{
    InstrumentModel model;
    EXPECT_TRUE(model.DeviceAppeared("/dev/ttyUSB0", true));
    // Returns false because one device already waits, yet the newer name replaces the older: the
    // take below gives ttyUSB1, not ttyUSB0.
    EXPECT_FALSE(model.DeviceAppeared("/dev/ttyUSB1", true)) << "queued already";
    EXPECT_EQ(model.TakeAppearedDevice(), "/dev/ttyUSB1");
    EXPECT_EQ(model.TakeAppearedDevice(), "");
    // When not busy nothing is queued, which is why the next call for the same device can still
    // return true.
    EXPECT_FALSE(model.DeviceAppeared("/dev/ttyUSB2", false));
    EXPECT_TRUE(model.DeviceAppeared("/dev/ttyUSB2", true)) << "taken, so queued anew";
}

TEST(InstrumentModelTest, TheConnectionLineFollowsTheModels)
{
    using K = ConnectionLineKind;
    // The line depends on two sources: the events the model has gone through, and the input, which
    // is handed over only when the line is asked for.
    struct Case {
        const char* what;
        std::vector<Event> events;
        ConnectionLineInput input;
        K line;
    };
    // The order of precedence shows where equal inputs give different lines. With {true, 1, true,
    // false, true} a running search wins over sending. With {true, 1, false, false, true} a silent
    // connection 1 gives kLostSince although its link stands, while number 2 in the input gives
    // kConnected. A loss whose reading time is unknown falls back to kNoContact.
    const Case cases[] = {
        {"before anything", {}, {false, 0, false, false, false}, K::kAwaitingContact},
        {"a search on port 3", {Event::kSearchOnPort3}, {true, 1, true, false, true}, K::kSearching},
        {"sending", {Event::kReadOn1}, {true, 1, true, false, true}, K::kSending},
        {"connected", {Event::kReadOn1}, {true, 1, false, false, true}, K::kConnected},
        {"silent with its link standing", {Event::kReadOn1, Event::kSilentOn1}, {true, 1, false, false, true}, K::kLostSince},
        {"silent one, another connected", {Event::kReadOn1, Event::kSilentOn1}, {true, 2, false, false, true}, K::kConnected},
        {"the banner waits", {Event::kReadOn1}, {false, 1, false, true, true}, K::kAwaitingContact},
        {"lost", {Event::kReadOn1, Event::kLostAt12}, {false, 1, false, false, true}, K::kLostSince},
        {"lost, the reading's time unknown", {Event::kReadOn1, Event::kLostAt12}, {false, 1, false, false, false}, K::kNoContact},
        {"no contact after a search", {Event::kSearchOnPort3, Event::kSearchEnded}, {false, 0, false, false, false}, K::kNoContact},
    };
    for (const Case& c : cases) {
        InstrumentModel model;
        for (const Event e : c.events) Apply(model, e);
        EXPECT_EQ(ConnectionLine(model, c.input), c.line) << c.what;
    }
}

}  // namespace
}  // namespace diag
