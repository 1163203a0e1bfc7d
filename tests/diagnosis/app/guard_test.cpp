// The program's error handler, the component client's errors, and the
// guard that keeps commands from starting inside a component call.

#include "window_fixture.h"

#include "core/config_file.h"
#include "core/setup_record.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace diag::test {
namespace {

// The tests reach inside component calls through `observed`. Its `before` hook runs ahead of a
// call and can press a menu item, close the window or fire a timer there, as a user or the event
// loop might. Its `answer` hook can replace the reply or throw, with nullopt leaving the call to
// the component. Each recorded call carries its nesting depth, and a depth above 1 means that one
// call was started inside another. Work that the window postpones runs only once the test lets the
// event loop run.
class GuardTest : public WindowTest {};

TEST_F(GuardTest, CommandsAreDisabledWhileAComponentCallIsInProgress)
{
    StartUp();
    std::vector<std::string> seen;
    // Notes for each call which controls could be used at that moment, as "register: + -" with one
    // sign per control in the order of the two lists.
    observed->before = [&](const TripCall& call) {
        std::string state = call.reg + ":";
        for (const char* action : {"MnuCompleteSetup", "About", "Exit", "ExportOneSetOfData", "ReadSetupFromFile"}) {
            state += ActionEnabled(action) ? " +" : " -";
        }
        for (const char* label : {"LblDistUnit", "LblCalValue", "ListBox1"}) {
            state += Find<QWidget>(label)->isEnabled() ? " +" : " -";
        }
        seen.push_back(state);
    };
    // Gives the units command a changed value to send.
    window->LblDistUnitClick();
    dialogs.shown.clear();
    Trigger("MnuUnits");
    ASSERT_FALSE(seen.empty());
    // About starts no command and stays usable.
    for (const auto& s : seen) EXPECT_EQ(s.substr(s.find(':')), ": - + - - - - - -") << s;
    for (const char* action : {"MnuCompleteSetup", "About", "Exit", "ReadSetupFromFile"}) {
        EXPECT_TRUE(ActionEnabled(action)) << action;
    }
    EXPECT_TRUE(Find<QWidget>("LblCalValue")->isEnabled());
}

// After a call the window must return to the state before it. Enabling all items instead would
// open the file commands before any reading.
TEST_F(GuardTest, ItemsDisabledAtCreationStayDisabledAfterACall)
{
    StartInstrument();
    CreateWindow();
    window->LblDistUnitClick();  // makes component calls before any reading
    EXPECT_FALSE(ActionEnabled("ReadSetupFromFile"));
    EXPECT_FALSE(ActionEnabled("SaveSetupOnFile"));
    EXPECT_FALSE(ActionEnabled("DeleteSetupFromFile"));
    EXPECT_TRUE(ActionEnabled("ExportOneSetOfData"));
}

TEST_F(GuardTest, AFuelTickDuringAQueryIsSkipped)
{
    StartUp();
    int ticks = 0;
    observed->before = [&](const TripCall& call) {
        // Only the first query fires the nested tick. Were that tick not skipped, its own query
        // would make `ticks` 2 and be recorded at depth 2.
        if (call.reg == "..FUEL." && ticks++ == 0) window->TimerFuelTimer();
    };
    observed->answer = [](const TripCall& call) -> std::optional<std::string> {
        if (call.reg == "..FUEL.") return "  12.5 L";
        return std::nullopt;
    };
    window->TimerFuelTimer();
    EXPECT_EQ(ticks, 1);
    for (const auto& c : observed->calls) EXPECT_EQ(c.depth, 1) << c.reg;
    // The blanks in front of the reply are dropped before it is shown.
    EXPECT_EQ(Caption("LblFuelLevel"), "Current fuel level: 12.5 L");
}

TEST_F(GuardTest, AFuelTickDisablesNothing)
{
    StartUp();
    Trigger("ReadSetupFromFile");
    auto* list = Find<QListWidget>("ListBox1");
    window->activateWindow();
    // A widget has the keyboard focus only while its window is active, so the window must be
    // active before the focus is set and checked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    observed->calls.clear();
    std::vector<std::string> disabled;
    // Looks from inside the query, since a control that is disabled and enabled again would seem
    // untouched afterwards.
    observed->before = [&](const TripCall&) {
        for (const char* action : {"ReadSetupFromHexor", "MnuCompleteSetup", "MnuUnits", "SetTime",
                                   "ReadSetupFromFile", "SaveSetupOnFile", "ExportOneSetOfData", "Exit"}) {
            if (!ActionEnabled(action)) disabled.push_back(action);
        }
        for (const char* widget : {"LblDistUnit", "LblSpeedUnit", "LblCalValue", "LblCalTime", "ListBox1"}) {
            if (!Find<QWidget>(widget)->isEnabled()) disabled.push_back(widget);
        }
    };
    window->TimerFuelTimer();
    // Proves that the hook ran; without a call, the empty list below would say nothing.
    ASSERT_EQ(observed->calls.size(), 1U);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(disabled.empty()) << disabled.front();
    // The list the user is working in keeps the keyboard.
    EXPECT_TRUE(list->hasFocus());
}

TEST_F(GuardTest, ACommandChosenDuringAFuelQueryRunsWhenTheQueryReturns)
{
    StartUp();
    window->LblDistUnitClick();  // memory: Meter -> Miles
    dialogs.shown.clear();
    sim->clearReceived();
    observed->calls.clear();
    bool chosen = false;
    observed->before = [&](const TripCall& call) {
        // `chosen` keeps later fuel queries from choosing the command again.
        if (call.reg == "..FUEL." && !chosen) {
            chosen = true;
            // Unlike a command's calls, a fuel query leaves the menu usable. The command is
            // accepted here but must start only after the query, which the check for writes two
            // lines down confirms.
            EXPECT_TRUE(ActionEnabled("MnuUnits"));
            Trigger("MnuUnits");
            EXPECT_TRUE(Writes().empty()) << "ran inside the query";
        }
    };
    window->TimerFuelTimer();
    ASSERT_TRUE(chosen);
    // The postponed command needs the event loop, which qWaitFor runs until its message appears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown.empty(); }, 10000));
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Units for distance/speed has been set"});
    // Register 12 gets 1, the code for Miles with speed code 0.
    EXPECT_EQ(Writes(), std::vector<std::string>{"M1SE12001"});
    for (const auto& c : observed->calls) EXPECT_EQ(c.depth, 1) << c.reg;
}

TEST_F(GuardTest, WithoutContactTheFuelLevelIsAskedForEveryTenSecondsAndReturnsByItself)
{
    StartUp();
    ASSERT_TRUE(window->findChild<QTimer*>(QStringLiteral("TimerFuel"))->isActive());
    bool pulled = true;
    // While `pulled` is true, the component answers as without an instrument: "n.a." to a Get and
    // "False" to the other calls. Setting it to false lets the calls through again.
    observed->answer = [&](const TripCall& call) -> std::optional<std::string> {
        if (!pulled) return std::nullopt;
        return call.method == "Get" ? "n.a." : "False";
    };
    observed->calls.clear();
    auto fuelQueries = [&] {
        return std::count_if(observed->calls.begin(), observed->calls.end(),
                             [](const TripCall& c) { return c.reg == "..FUEL."; });
    };
    window->TimerFuelTimer();
    EXPECT_EQ(fuelQueries(), 1);
    EXPECT_EQ(Caption("LblFuelLevel"), "Current fuel level: ");
    // Every call without contact makes the component search the ports.
    for (int tick = 0; tick < 19; ++tick) {
        steadyClock += std::chrono::milliseconds(500);
        window->TimerFuelTimer();
    }
    EXPECT_EQ(fuelQueries(), 1);
    steadyClock += std::chrono::milliseconds(500);
    window->TimerFuelTimer();
    EXPECT_EQ(fuelQueries(), 2);

    // A send without contact changes nothing of that.
    window->LblDistUnitClick();
    dialogs.shown.clear();
    Trigger("MnuUnits");
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Failed to set units for distance/speed"});
    // Counted after the send, so that the checks below hold whether or not the send asked for the
    // level itself.
    const auto afterSend = fuelQueries();
    steadyClock += std::chrono::seconds(5);
    window->TimerFuelTimer();
    EXPECT_EQ(fuelQueries(), afterSend);

    // The instrument comes back: the level returns without the user's
    // doing, and is then asked for at every tick.
    pulled = false;
    steadyClock += std::chrono::seconds(10);
    window->TimerFuelTimer();
    EXPECT_EQ(fuelQueries(), afterSend + 1);
    const QString level = Caption("LblFuelLevel");
    // "Current fuel level: " is 20 characters long, so the level begins at index 20. The length is
    // asserted first because at() must not go past the end.
    ASSERT_GT(level.size(), 20) << level.toStdString();
    EXPECT_TRUE(level.at(20).isDigit()) << level.toStdString();
    // The clock has not moved since the last tick, so this query shows that the ten-second wait is
    // over.
    window->TimerFuelTimer();
    EXPECT_EQ(fuelQueries(), afterSend + 2);

    // A reading shows the instrument's values.
    sim->setParameter(12, 16);
    dialogs.shown.clear();
    dialogs.confirms = {false};
    Trigger("ReadSetupFromHexor");
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Confirm: Measuring units not default. Set to default?"});
    EXPECT_FALSE(Shown("LblWait"));
    EXPECT_EQ(Caption("LblSpeedUnit"), "Unit for speed:  MPH");
    EXPECT_EQ(window->MemorySetup()[12], 16);
}

TEST_F(GuardTest, TheAboutBoxWaitsForTheQueryInProgress)
{
    StartUp();
    std::vector<bool> shownInsideACall;
    // Tells whether the box opened while a component call was still running.
    dialogs.onShow = [&](const ShownDialog&) { shownInsideACall.push_back(window->InComponentCall()); };
    observed->before = [&](const TripCall& call) {
        // A call is recorded after this hook, so the list is still empty at the first query and
        // the box is asked for once.
        if (call.reg == "..FUEL." && observed->calls.empty()) window->AboutClick();
    };
    observed->calls.clear();
    window->TimerFuelTimer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown.empty(); }, 10000));
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"About: " + kAboutText.toStdString()});
    EXPECT_EQ(shownInsideACall, std::vector<bool>{false});
}

TEST_F(GuardTest, AFailedFuelTickShowsOneReportAtATime)
{
    StartUp();
    observed->answer = [](const TripCall& call) -> std::optional<std::string> {
        // The error comes out of the fuel query itself, as when the component fails.
        if (call.reg == "..FUEL.") throw TripError("Get_trip_value(\"..FUEL.\") failed");
        return std::nullopt;
    };
    // Ticks go on while the report is open (the nesting is bounded here
    // so that a failure of this test cannot recurse without end).
    int open = 0;
    // Runs when a dialog is shown and fires ticks, as the fuel timer would while the report waits
    // for the user.
    dialogs.onShow = [&](const ShownDialog&) {
        if (open++ > 2) return;
        window->TimerFuelTimer();
        window->TimerFuelTimer();
    };
    window->TimerFuelTimer();
    EXPECT_EQ(dialogs.Texts("Failure").size(), 1U);
    // Once it is closed, the next failing tick reports again.
    dialogs.onShow = nullptr;
    window->TimerFuelTimer();
    EXPECT_EQ(dialogs.Texts("Failure").size(), 2U);
}

TEST_F(GuardTest, ACloseAskedForInsideALabelClickRunsAfterTheCommand)
{
    StartUp();
    dialogs.inputs.push_back(QStringLiteral("12345"));
    // Starts as true, so the check below passes only if close() was really called and refused.
    bool closedInside = true;
    dialogs.onShow = [&](const ShownDialog& d) {
        if (d.kind == "Input") closedInside = window->close();
    };
    window->LblCalValueClick();
    EXPECT_FALSE(closedInside);
    EXPECT_EQ(quitCount, 0);
    // The edit was completed although the close was asked for while its input box was open.
    EXPECT_EQ(CalibrationValue(window->MemorySetup()), 12345);
    EXPECT_TRUE(QTest::qWaitFor([&] { return quitCount > 0; }, 10000));
    EXPECT_EQ(quitCount, 1);
    // The exit saw the finished command: the edit is not lost unnoticed.
    EXPECT_EQ(dialogs.Texts("Message"), std::vector<QString>{"Memory has been changed but not stored"});
}

TEST_F(GuardTest, ExitDuringAFuelQueryOfAPulledInstrumentEndsTheProgram)
{
    StartUp();
    window->LblDistUnitClick();  // an edit that is not stored
    dialogs.shown.clear();
    // The instrument goes away after the start-up, so the next fuel query gets no reply and the
    // exit falls into it.
    sim->stop();
    bool pressed = false;
    observed->before = [&](const TripCall& call) {
        if (call.reg == "..FUEL." && !pressed) {
            pressed = true;
            Trigger("Exit");
        }
    };
    window->TimerFuelTimer();
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return quitCount > 0; }, 10000));
    EXPECT_EQ(quitCount, 1);
    EXPECT_EQ(dialogs.Texts("Message"), std::vector<QString>{"Memory has been changed but not stored"});
    // The exit also stored the window's place. The default lies far off any real position, so a
    // missing entry cannot pass.
    EXPECT_EQ(ConfigFile(configFile).ReadInteger("Configuration", "FrmMainLeft", -99999), window->x());
}

TEST_F(GuardTest, AWaitCursorShowsWhileACommandTalksToTheInstrument)
{
    StartUp();
    auto cursorNow = [] {
        // Qt returns a null pointer when no override cursor is set, and that is reported as
        // "none".
        const QCursor* c = QGuiApplication::overrideCursor();
        return c == nullptr ? std::string("none") : c->shape() == Qt::WaitCursor ? "wait"
                                                                                 : "other";
    };
    std::vector<std::string> atCalls;
    std::vector<std::string> atDialogs;
    observed->before = [&](const TripCall& call) { atCalls.push_back(call.reg + " " + cursorNow()); };
    dialogs.onShow = [&](const ShownDialog& d) { atDialogs.push_back(d.kind + " " + cursorNow()); };
    window->LblSpeedUnitClick();
    Trigger("MnuUnits");
    ASSERT_GE(atCalls.size(), 2U);
    for (const auto& c : atCalls) EXPECT_EQ(c.substr(c.find(' ')), " wait") << c;
    // The wait cursor is taken away before the message opens, so the user is not asked to press OK
    // under it.
    EXPECT_EQ(atDialogs, std::vector<std::string>{"Message none"});
    EXPECT_EQ(cursorNow(), "none");

    // The fuel level's queries run unseen.
    atCalls.clear();
    window->TimerFuelTimer();
    EXPECT_EQ(atCalls, std::vector<std::string>{"..FUEL. none"});
}

TEST_F(GuardTest, TheStartTimerWaitsForACallInProgress)
{
    StartInstrument();
    CreateWindow();
    auto* start = window->findChild<QTimer*>(QStringLiteral("TmrStart"));
    start->start();
    int nested = 0;
    observed->before = [&](const TripCall& call) {
        // Fires the start timer's handler once, inside the first call that the click makes.
        if (call.depth == 1 && nested++ == 0) window->TmrStartTimer();
    };
    window->LblDistUnitClick();
    // The handler left the timer running instead of reading at once, so the start-up reading comes
    // with a later tick.
    EXPECT_TRUE(start->isActive());
    for (const auto& c : observed->calls) EXPECT_EQ(c.depth, 1) << c.reg;
}

TEST_F(GuardTest, ClosingDuringACallEndsTheProgramWhenTheCallIsOver)
{
    StartUp();
    bool closedInside = true;
    observed->before = [&](const TripCall& call) {
        // Asks for the close in the middle of a send. The window must refuse it for now and
        // remember it.
        if (call.method == "Send" && quitCount == 0) closedInside = window->close();
    };
    window->LblSpeedUnitClick();
    Trigger("MnuUnits");
    EXPECT_FALSE(closedInside);
    // The command is over, but no event loop has run since, so the postponed close is still
    // waiting. The short wait below lets it through.
    EXPECT_EQ(quitCount, 0);
    QTest::qWait(20);
    EXPECT_EQ(quitCount, 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(GuardTest, AMissingLibraryIsReportedByTheErrorHandler)
{
    // Version 1 makes this look for libtrip.so.1 by the system loader's own rules, without a
    // folder.
    if (QLibrary(QStringLiteral("trip"), 1).load()) {
        GTEST_SKIP() << "the system loader reaches libtrip.so.1 (installed, or loaded by an earlier test of "
                        "this process), so it cannot be missing";
    }
    StartInstrument();
    // The only candidate is a path in the temporary folder where no library lies.
    CreateWindow({tempDir.path() + QStringLiteral("/lib/libtrip.so")});
    window->TmrStartTimer();
    ASSERT_EQ(dialogs.Texts("Failure").size(), 1U);
    const QString text = dialogs.Texts("Failure")[0];
    EXPECT_TRUE(text.contains("Cannot load the trip component library")) << text.toStdString();
    EXPECT_TRUE(text.contains(tempDir.path() + "/lib/libtrip.so")) << text.toStdString();
    // The handler stopped where it was.
    EXPECT_EQ(Caption("LblWait"), "  Wait..  ");
    EXPECT_TRUE(Shown("LblWait"));
    EXPECT_FALSE(window->findChild<QTimer*>(QStringLiteral("TimerFuel"))->isActive());
    EXPECT_FALSE(trip->IsConnected());
    // Commands are usable again.
    EXPECT_TRUE(ActionEnabled("MnuCompleteSetup"));
}

TEST_F(GuardTest, TheLibraryIsLoadedOnTheFirstCallOnly)
{
    StartInstrument();
    CreateWindow();
    // Creating the window does not load the library; the first component call, made by the
    // start-up reading, does.
    EXPECT_FALSE(trip->IsConnected());
    window->TmrStartTimer();
    EXPECT_TRUE(trip->IsConnected());
    EXPECT_TRUE(trip->LoadedFrom().endsWith("/lib/libtrip.so")) << trip->LoadedFrom().toStdString();
}

TEST(TripClientTest, LooksBesideTheProgramAsBuiltAndAsInstalled)
{
    const QStringList candidates = TZEL_Trip::DefaultCandidates(QStringLiteral("/opt/hexor/bin"));
    ASSERT_FALSE(candidates.isEmpty());
    EXPECT_EQ(candidates.front(), "/opt/hexor/lib/libtrip.so");
    const QString installed = QStringLiteral("/opt/hexor/" HEXOR_TEST_INSTALL_LIBDIR "/libtrip.so.1");
    // The run-time package has no libtrip.so link; libtrip.so.1 must do.
    EXPECT_TRUE(candidates.contains(installed));
    EXPECT_TRUE(candidates.contains(QStringLiteral("/opt/hexor/" HEXOR_TEST_INSTALL_LIBDIR "/libtrip.so")));
    // At most three, because with "lib" as the install folder the installed libtrip.so is the same
    // path as the first candidate.
    EXPECT_LE(candidates.size(), 3);
}

TEST(TripClientTest, AnErrorStatusBecomesAnErrorNamingTheCall)
{
    hexorsim::Simulator sim;
    sim.start();
    // The component finds its ports through the environment, so the simulator's device is set
    // there before the first call.
    qputenv("TRIP_PORTS", QByteArray::fromStdString(sim.devicePath()));
    TZEL_Trip trip(TZEL_Trip::DefaultCandidates(QCoreApplication::applicationDirPath()));
    // Register 0 holds 3 in the factory setup, the high byte of the calibration value's 1000.
    EXPECT_EQ(trip.Get_trip_value("M4?E0").substr(0, 3), "003");
    try {
        // The register number after "E" is left out, which the component answers with an error
        // status.
        trip.Get_trip_value("M4?E");
        FAIL() << "no error";
    } catch (const TripError& e) {
        EXPECT_STREQ(e.what(), "Get_trip_value(\"M4?E\") failed: Type mismatch (status 13)");
    }
    // The object goes on working.
    EXPECT_TRUE(trip.Send_trip_command("M1SE12021", ""));
    // 21 is 16 + 5, speed code 1 and distance code 5, so the send after the failed call reached
    // the instrument.
    EXPECT_EQ(sim.parameter(12), 21);
}

}  // namespace
}  // namespace diag::test
