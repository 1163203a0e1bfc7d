// The window follows the connection as it is: the status bar, an
// instrument found anew (re-plugged, another one), a serial device that
// appears without contact, and the small signs and ways out around them.

#include "window_fixture.h"

#include "core/setup_record.h"

#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <map>

namespace diag::test {
namespace {

const QString kNoContactStatus = QStringLiteral("No contact with Hexor - View > Connection report");

ConnectionState Connected(std::uint64_t number, const std::string& device = "/dev/ttyUSB0")
{
    ConnectionState s;
    s.number = number;
    s.connected = true;
    s.port = 1;
    s.device = device;
    s.identification = "Hexor 3.0";
    return s;
}

class LiveWindowTest : public WindowTest {
protected:
    // Starts with an instrument that the component numbers 1.
    void StartUpConnected(const std::array<int, 32>& setup = hexorsim::FactorySetup())
    {
        StartInstrument(setup);
        CreateWindow();
        search->state = Connected(1);
        window->TmrStartTimer();
        ASSERT_TRUE(window->TripSetupRead());
    }
    QString StatusMessage() const { return window->statusBar()->currentMessage(); }
    int ReadingsOfRegisters() const
    {
        const std::vector<std::string> lines = observed->Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "Get M4?E28"));
    }
};

TEST_F(LiveWindowTest, TheStatusBarShowsTheConnectionAndChangesAtOnceWhenItIsLost)
{
    StartUpConnected();
    window->ConnectionTimerTick();
    EXPECT_EQ(window->ConnectionStatusText(), "Hexor 3.0 on COM1 (/dev/ttyUSB0)");
    // An identification without the model's name gets it in front.
    search->state->identification = "2.1";
    search->state->port = 3;
    window->ConnectionTimerTick();
    EXPECT_EQ(window->ConnectionStatusText(), "Hexor 2.1 on COM3 (/dev/ttyUSB0)");

    // Lost (a hang-up): the status bar says so with the next look, without
    // a call to the component, and that the values shown are as read.
    observed->calls.clear();
    search->state->connected = false;
    pcClock = {12, 3, 4};
    auto* poll = window->findChild<QTimer*>(QStringLiteral("TmrConnection"));
    ASSERT_NE(poll, nullptr);
    EXPECT_TRUE(poll->isActive());
    EXPECT_LE(poll->interval(), 250);
    const QString lost = "Hexor lost at 12:03:04 - values as read at " +
                         window->TripSetupReadAt()->toString(QStringLiteral("HH:mm:ss"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->ConnectionStatusText() == lost; }, 2000))
        << window->ConnectionStatusText().toStdString();
    EXPECT_TRUE(observed->calls.empty());
    EXPECT_TRUE(window->statusBar()->isVisible());
}

TEST_F(LiveWindowTest, TheStatusBarSaysSearchingUntilThereIsAVerdict)
{
    NoInstrument();
    CreateWindow();
    // From the start, before the first port is tried.
    EXPECT_EQ(window->ConnectionStatusText(), "Searching...");
    window->ConnectionTimerTick();
    EXPECT_EQ(window->ConnectionStatusText(), "Searching...");
    // During the reading, whatever the banner's wait holds.
    std::vector<QString> during;
    observed->before = [&](const TripCall&) { during.push_back(window->ConnectionStatusText()); };
    dialogs.confirms = {true};  // "Is Hexor connected?" Yes: the blind writes with their countdown
    window->TmrStartTimer();
    ASSERT_GE(during.size(), 4U);  // the reading and the three blind writes
    for (std::size_t i = 0; i < during.size(); ++i) EXPECT_NE(during[i], kNoContactStatus) << observed->Lines()[i];
    // The reading has ended without contact: now it says so.
    EXPECT_EQ(window->ConnectionStatusText(), kNoContactStatus);
    // A send waits behind the banner: searching again, then no contact.
    during.clear();
    Trigger("MnuSetallDefaultFactorySettings");
    ASSERT_FALSE(during.empty());
    for (const QString& text : during) EXPECT_EQ(text, "Searching...");
    EXPECT_EQ(window->ConnectionStatusText(), kNoContactStatus);
}

TEST_F(LiveWindowTest, ThePulledInstrumentsValuesAreGreyedAndAnotherOnesClearedBeforeItsQuestions)
{
    StartUpConnected();
    const std::vector<const char*> values = {"LblDistUnit", "LblSpeedUnit", "LblCalValue", "LblCalTime",
                                             "LblFuelLevel"};
    auto grey = [&](const char* name) {
        const QLabel* label = Find(name);
        return label->palette().color(label->foregroundRole()) != window->palette().color(QPalette::WindowText);
    };
    for (const char* name : values) EXPECT_FALSE(grey(name)) << name;
    const QString units = Caption("LblDistUnit");

    // Pulled: the values stay, greyed.
    search->state->connected = false;
    window->ConnectionTimerTick();
    EXPECT_TRUE(window->ValuesStale());
    EXPECT_TRUE(window->ConnectionStatusText().startsWith(QStringLiteral("Hexor lost at 12:00:00 - values as read at ")));
    for (const char* name : values) EXPECT_TRUE(grey(name)) << name;
    EXPECT_EQ(Caption("LblDistUnit"), units);

    // Another instrument, with its time calibration not at default: while
    // it is asked about, nothing of the earlier one is on screen.
    sim->setParameter(11, 7);
    sim->setParameter(12, 9);
    std::map<std::string, QString> shownAtQuestion;
    dialogs.onShow = [&](const ShownDialog& d) {
        if (d.text != "Time calibration not default. Set to default?") return;
        for (const char* name : values) shownAtQuestion[name] = Caption(name);
    };
    dialogs.confirms = {false, false};
    search->state = Connected(2);
    window->ConnectionTimerTick();
    ASSERT_FALSE(shownAtQuestion.empty());
    EXPECT_EQ(shownAtQuestion["LblDistUnit"], "Unit for distance: -");
    EXPECT_EQ(shownAtQuestion["LblSpeedUnit"], "Unit for speed: -");
    EXPECT_EQ(shownAtQuestion["LblCalTime"], "Time calibration constant: -");
    EXPECT_EQ(shownAtQuestion["LblFuelLevel"], "Current fuel level: -");
    EXPECT_NE(shownAtQuestion["LblCalValue"], Caption("LblCalValue"));
    // Then its own values, live.
    EXPECT_EQ(Caption("LblCalTime"), "Time calibration constant:   7 (s/24 hrs)");
    EXPECT_FALSE(window->ValuesStale());
    for (const char* name : values) EXPECT_FALSE(grey(name)) << name;
    EXPECT_EQ(window->ConnectionStatusText(), "Hexor 3.0 on COM1 (/dev/ttyUSB0)");
}

TEST_F(LiveWindowTest, TheStatusBarLeavesTheDesignedControlsWhereTheyAre)
{
    StartUpConnected();
    const QWidget* bar = window->statusBar();
    const QWidget* client = window->centralWidget();
    // Below the designed area, which keeps room for its lowest control.
    EXPECT_GE(bar->geometry().top(), client->geometry().bottom());
    EXPECT_GE(client->height(), 193);
    EXPECT_EQ(Find<QWidget>("ListBox1")->geometry(), QRect(20, 0, 389, 193));
    EXPECT_EQ(Find<QWidget>("LblCalTime")->pos(), QPoint(8, 160));
}

TEST_F(LiveWindowTest, ARepluggedInstrumentIsReadAnew)
{
    StartUpConnected();
    EXPECT_EQ(ReadingsOfRegisters(), 1);
    // Another instrument behind the same adapter, with other units and time
    // calibration; the component finds it under a new number.
    sim->setParameter(11, 7);
    sim->setParameter(12, 9);
    search->state = Connected(2);
    dialogs.confirms = {false, false};
    window->ConnectionTimerTick();
    EXPECT_EQ(ReadingsOfRegisters(), 2);
    EXPECT_EQ(window->TripSetup()[11], 7);
    EXPECT_EQ(window->TripSetup()[12], 9);
    EXPECT_EQ(window->MemorySetup()[12], 9);
    EXPECT_TRUE(window->TripSetupRead());
    // The same number later reads nothing more.
    window->ConnectionTimerTick();
    EXPECT_EQ(ReadingsOfRegisters(), 2);
}

TEST_F(LiveWindowTest, AfterAChangedConnectionWithUnsavedMemoryASendWritesEveryRegisterOfItsPart)
{
    StartUpConnected();
    window->LblDistUnitClick();  // memory now holds an unsaved change
    ASSERT_EQ(Caption("LblMemChanged"), "Changed");
    const SetupRecord memory = window->MemorySetup();
    search->state = Connected(2);
    window->ConnectionTimerTick();
    // Memory is kept, and the user is told how to read the instrument.
    EXPECT_EQ(ReadingsOfRegisters(), 1);
    EXPECT_EQ(window->MemorySetup(), memory);
    EXPECT_FALSE(window->TripSetupRead());
    EXPECT_FALSE(window->TripSetupReadAt().has_value());
    EXPECT_TRUE(window->SendingEveryRegister());
    EXPECT_TRUE(StatusMessage().contains(QStringLiteral("F7"))) << StatusMessage().toStdString();

    sim->clearReceived();
    Trigger("MnuSendCalDist");
    std::vector<std::string> written;
    for (const std::string& w : Writes()) written.push_back(w.substr(0, 5));
    written.erase(std::unique(written.begin(), written.end()), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"M1SE0", "M1SE1", "M1SE2", "M1SE3", "M1SE4", "M1SE5", "M1SE6"}));

    // A reading ends it: the next send skips what the instrument holds.
    Trigger("ReadSetupFromHexor");
    EXPECT_FALSE(window->SendingEveryRegister());
    EXPECT_TRUE(window->TripSetupReadAt().has_value());
    sim->clearReceived();
    Trigger("MnuSendCalDist");
    EXPECT_TRUE(Writes().empty());
}

TEST_F(LiveWindowTest, ADeviceThatAppearsWithoutContactIsSearchedAndItsInstrumentRead)
{
    const QString link = tempDir.path() + QStringLiteral("/ports/hexor");
    std::filesystem::create_directories(std::filesystem::path(link.toStdString()).parent_path());
    qputenv("TRIP_PORTS", link.toUtf8());
    CreateWindow();
    search->state = ConnectionState{};
    search->numberSearches = true;
    dialogs.confirms = {false};  // "Is Hexor connected?" No
    window->TmrStartTimer();
    ASSERT_EQ(Caption("LblWait"), " No contact with Hexor  ");
    EXPECT_EQ(search->searches, 0);

    // The adapter is plugged in: its device appears where TRIP_PORTS says.
    hexorsim::Options options;
    options.setup = WithRegisters(hexorsim::FactorySetup(), {{12, 9}});
    options.linkPath = link.toStdString();
    sim = std::make_unique<hexorsim::Simulator>(options);
    sim->start();
    sim->setRegisterValue('H', "12.00.00");
    dialogs.confirms = {false};  // "Measuring units not default. Set to default?"
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->TripSetupRead(); }, 20000));
    // Its port, alone, held the instrument: no search of all ports.
    EXPECT_EQ(search->portSearches, std::vector<int>{1});
    EXPECT_EQ(search->searches, 0);
    EXPECT_EQ(window->MemorySetup()[12], 9);
    EXPECT_FALSE(Shown("LblWait"));
}

TEST_F(LiveWindowTest, TheAppearedDeviceIsProbedFirstAloneAndTheRestOnlyWhenItHoldsNoTripmeter)
{
    // Three silent adapters, and two places where devices may appear.
    std::vector<std::unique_ptr<hexorsim::Simulator>> silent;
    QStringList ports;
    for (int i = 0; i < 3; ++i) {
        silent.push_back(std::make_unique<hexorsim::Simulator>());
        silent.back()->start();
        silent.back()->setFault(hexorsim::Fault::Silent);
        ports << QString::fromStdString(silent.back()->devicePath());
    }
    const QString folder = tempDir.path() + QStringLiteral("/ports");
    std::filesystem::create_directories(folder.toStdString());
    const QString other = folder + QStringLiteral("/other");
    const QString hexor = folder + QStringLiteral("/hexor");
    ports << other << hexor;
    qputenv("TRIP_PORTS", ports.join(QLatin1Char(':')).toUtf8());
    CreateWindow();
    search->state = ConnectionState{};
    search->numberSearches = true;
    dialogs.confirms = {false};
    window->TmrStartTimer();
    ASSERT_EQ(Caption("LblWait"), " No contact with Hexor  ");

    // A device that is no tripmeter appears on COM4: probed alone, then
    // all ports are searched.
    hexorsim::Options silentOptions;
    silentOptions.linkPath = other.toStdString();
    auto quiet = std::make_unique<hexorsim::Simulator>(silentOptions);
    quiet->start();
    quiet->setFault(hexorsim::Fault::Silent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->searches == 1; }, 20000));
    EXPECT_EQ(search->portSearches, std::vector<int>{4});
    EXPECT_FALSE(window->TripSetupRead());

    // The instrument appears on COM5: found there alone.
    hexorsim::Options options;
    options.linkPath = hexor.toStdString();
    sim = std::make_unique<hexorsim::Simulator>(options);
    sim->start();
    sim->setRegisterValue('H', "12.00.00");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->TripSetupRead(); }, 20000));
    EXPECT_EQ(search->portSearches, (std::vector<int>{4, 5}));
    EXPECT_EQ(search->searches, 1);
    EXPECT_EQ(trip->State().port, 5);
}

TEST_F(LiveWindowTest, NothingIsSentWhileNothingAppears)
{
    const QString port = tempDir.path() + QStringLiteral("/ports/hexor");
    std::filesystem::create_directories(std::filesystem::path(port.toStdString()).parent_path());
    qputenv("TRIP_PORTS", port.toUtf8());
    CreateWindow();
    search->state = ConnectionState{};
    dialogs.confirms = {false};
    window->TmrStartTimer();
    observed->calls.clear();
    // Other files come and go beside the port; the port itself stays away.
    QFile other(tempDir.path() + QStringLiteral("/ports/other"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    QTest::qWait(1500);
    other.remove();
    QTest::qWait(300);
    EXPECT_TRUE(observed->calls.empty()) << observed->Lines().front();
    EXPECT_EQ(search->searches, 0);
}

TEST_F(LiveWindowTest, ClockAndSaveTellInTheStatusBar)
{
    StartUpConnected();
    Trigger("SetTime");
    EXPECT_EQ(StatusMessage(), "Clock set to 12:00:00");
    dialogs.inputs.push_back(QStringLiteral("Van 7"));
    Trigger("SaveSetupOnFile");
    EXPECT_EQ(StatusMessage(), "Saved as Van 7");
}

TEST_F(LiveWindowTest, EscapeHidesTheStoreListAndLeavesItsMode)
{
    StartUpConnected();
    auto* list = Find<QListWidget>("ListBox1");
    for (const char* command : {"DeleteSetupFromFile", "ExportOneSetOfData", "ReadSetupFromFile"}) {
        Trigger(command);
        ASSERT_TRUE(Shown("ListBox1")) << command;
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_FALSE(Shown("ListBox1")) << command;
        EXPECT_EQ(list->item(0)->text(), "Default values") << command;
    }
    // Nothing was done: the one entry is still there, memory unchanged.
    EXPECT_EQ(list->count(), 1);
    EXPECT_NE(Caption("LblMemChanged"), "Changed");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LiveWindowTest, WarningLabelsHaveASolidLightBackground)
{
    dialogs.confirms = {false, false, false};
    StartUpConnected(WithRegisters(hexorsim::FactorySetup(), {{10, 71}, {11, 5}, {12, 9}}));
    for (const char* name : {"LblChangeSerialPort", "LblChangeUnits", "LblChangeClockCal", "LblChangeFuelCal"}) {
        const QLabel* label = Find(name);
        EXPECT_TRUE(label->autoFillBackground()) << name;
        EXPECT_GE(label->palette().color(QPalette::Window).lightness(), 200) << name;
        EXPECT_LE(label->palette().color(QPalette::WindowText).lightness(), 60) << name;
    }
    EXPECT_TRUE(Shown("LblChangeSerialPort"));
    EXPECT_EQ(Caption("LblChangeUnits"), "  Units not default  ");
}

TEST_F(LiveWindowTest, ClosingDuringAWriteEndsTheCommandAndKeepsTheWriteMarked)
{
    NoInstrument();
    CreateWindow();
    dialogs.confirms = {true};  // "Is Hexor connected?" Yes: the blind writes
    bool closedInside = true;
    observed->answer = [&](const TripCall& call) -> std::optional<std::string> {
        if (call.method != "Send") return std::nullopt;
        closedInside = window->close();
        return "True";  // the instrument took the first write
    };
    window->TmrStartTimer();
    EXPECT_FALSE(closedInside);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quitCount > 0; }, 5000));
    // One write, then the end: no more writes, no "restart" message of the
    // Yes path, and the exit asks for BREAK.
    EXPECT_EQ(std::count_if(observed->calls.begin(), observed->calls.end(),
                            [](const TripCall& c) { return c.method == "Send"; }),
              1);
    EXPECT_EQ(dialogs.Texts("Message"), std::vector<QString>{"Press BREAK on your Hexor to restart"});
}

}  // namespace
}  // namespace diag::test
