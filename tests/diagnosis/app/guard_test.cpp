// The program's error handler, the component client's errors, and the
// guard that keeps commands from starting inside a component call.

#include "window_fixture.h"

#include <QLibrary>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace diag::test {
namespace {

class GuardTest : public WindowTest {};

TEST_F(GuardTest, CommandsAreDisabledWhileAComponentCallIsInProgress) {
    StartUp();
    std::vector<std::string> seen;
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

TEST_F(GuardTest, ItemsDisabledAtCreationStayDisabledAfterACall) {
    StartInstrument();
    CreateWindow();
    window->LblDistUnitClick();  // makes component calls before any reading
    EXPECT_FALSE(ActionEnabled("ReadSetupFromFile"));
    EXPECT_FALSE(ActionEnabled("SaveSetupOnFile"));
    EXPECT_FALSE(ActionEnabled("DeleteSetupFromFile"));
    EXPECT_TRUE(ActionEnabled("ExportOneSetOfData"));
}

TEST_F(GuardTest, AFuelTickDuringAQueryIsSkipped) {
    StartUp();
    int ticks = 0;
    observed->before = [&](const TripCall& call) {
        if (call.reg == "..FUEL." && ticks++ == 0) window->TimerFuelTimer();
    };
    window->TimerFuelTimer();
    EXPECT_EQ(ticks, 1);
    for (const auto& c : observed->calls) EXPECT_EQ(c.depth, 1) << c.reg;
    EXPECT_TRUE(Caption("LblFuelLevel").startsWith("Current fuel level: "));
}

TEST_F(GuardTest, TheStartTimerWaitsForACallInProgress) {
    StartInstrument();
    CreateWindow();
    auto* start = window->findChild<QTimer*>(QStringLiteral("TmrStart"));
    start->start();
    int nested = 0;
    observed->before = [&](const TripCall& call) {
        if (call.depth == 1 && nested++ == 0) window->TmrStartTimer();
    };
    window->LblDistUnitClick();
    EXPECT_TRUE(start->isActive());
    for (const auto& c : observed->calls) EXPECT_EQ(c.depth, 1) << c.reg;
}

TEST_F(GuardTest, ClosingDuringACallEndsTheProgramWhenTheCallIsOver) {
    StartUp();
    bool closedInside = true;
    observed->before = [&](const TripCall& call) {
        if (call.method == "Send" && quitCount == 0) closedInside = window->close();
    };
    window->LblSpeedUnitClick();
    Trigger("MnuUnits");
    EXPECT_FALSE(closedInside);
    EXPECT_EQ(quitCount, 0);
    QTest::qWait(20);
    EXPECT_EQ(quitCount, 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(GuardTest, AMissingLibraryIsReportedByTheErrorHandler) {
    if (QLibrary(QStringLiteral("trip"), 1).load()) {
        GTEST_SKIP() << "the system loader reaches libtrip.so.1 (installed, or loaded by an earlier test of "
                        "this process), so it cannot be missing";
    }
    StartInstrument();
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

TEST_F(GuardTest, TheLibraryIsLoadedOnTheFirstCallOnly) {
    StartInstrument();
    CreateWindow();
    EXPECT_FALSE(trip->IsConnected());
    window->TmrStartTimer();
    EXPECT_TRUE(trip->IsConnected());
    EXPECT_TRUE(trip->LoadedFrom().endsWith("/lib/libtrip.so")) << trip->LoadedFrom().toStdString();
}

TEST(TripClientTest, LooksBesideTheProgramAsBuiltAndAsInstalled) {
    const QStringList candidates = TZEL_Trip::DefaultCandidates(QStringLiteral("/opt/hexor/bin"));
    ASSERT_FALSE(candidates.isEmpty());
    EXPECT_EQ(candidates.front(), "/opt/hexor/lib/libtrip.so");
    EXPECT_TRUE(candidates.contains(QStringLiteral("/opt/hexor/" HEXOR_TEST_INSTALL_LIBDIR "/libtrip.so")));
    EXPECT_LE(candidates.size(), 2);
}

TEST(TripClientTest, AnErrorStatusBecomesAnErrorNamingTheCall) {
    hexorsim::Simulator sim;
    sim.start();
    qputenv("TRIP_PORTS", QByteArray::fromStdString(sim.devicePath()));
    TZEL_Trip trip(TZEL_Trip::DefaultCandidates(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(trip.Get_trip_value("M4?E0").substr(0, 3), "003");
    try {
        trip.Get_trip_value("M4?E");
        FAIL() << "no error";
    } catch (const TripError& e) {
        EXPECT_STREQ(e.what(), "Get_trip_value(\"M4?E\") failed: Type mismatch (status 13)");
    }
    // The object goes on working.
    EXPECT_TRUE(trip.Send_trip_command("M1SE12021", ""));
    EXPECT_EQ(sim.parameter(12), 21);
}

}  // namespace
}  // namespace diag::test
