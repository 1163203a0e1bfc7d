/*
 * Builds the surroundings of a window test and reads back what the test caused. Where a simulator
 * runs, it has to be started before the window is built, because its device path reaches the
 * component through TRIP_PORTS. The window then calls the component through two wrappers around
 * one shared trip object, while dialogs, clocks and quitting go to the fixture's own members.
 * Afterwards the frames the simulator received and its registers show what arrived at the
 * instrument.
 */
#include "window_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

namespace diag::test {

SetupRecord ToRecord(const std::array<int, 32>& values)
{
    SetupRecord r{};
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = values[i];
    return r;
}

// Works on its own copy, so the caller's setup stays unchanged. Register numbers are not
// range-checked, and for a repeated number the last pair wins.
std::array<int, 32> WithRegisters(std::array<int, 32> setup,
                                  std::initializer_list<std::pair<int, int>> changes)
{
    for (const auto& [n, v] : changes) setup[static_cast<std::size_t>(n)] = v;
    return setup;
}

void WindowTest::SetUp()
{
    ASSERT_TRUE(tempDir.isValid());
    const std::filesystem::path root = tempDir.path().toStdString();
    storeFolder = root / "program";
    std::filesystem::create_directories(storeFolder);
    programFolder = storeFolder;
    configFile = root / "config" / "DiagIniFile.ini";
}

// Users go before what they use: the window holds plain pointers to both wrappers, and these were
// built on *trip.
void WindowTest::TearDown()
{
    window.reset();
    search.reset();
    observed.reset();
    trip.reset();
    sim.reset();
}

void WindowTest::StartInstrument(const std::array<int, 32>& setup)
{
    hexorsim::Options options;
    options.setup = setup;
    sim = std::make_unique<hexorsim::Simulator>(options);
    sim->start();
    sim->setRegisterValue('H', "12.00.00");
    qputenv("TRIP_PORTS", QByteArray::fromStdString(sim->devicePath()));
}

void WindowTest::NoInstrument()
{
    qputenv("TRIP_PORTS", (tempDir.path() + QStringLiteral("/no-such-port")).toUtf8());
}

void WindowTest::CreateWindow(const QStringList& libraries)
{
    BuildWindow(libraries);
    window->show();
    // Showing starts the start timer; the tests run the reading themselves.
    window->findChild<QTimer*>(QStringLiteral("TmrStart"))->stop();
}

void WindowTest::BuildWindow(const QStringList& libraries)
{
    trip = std::make_unique<TZEL_Trip>(
        libraries.isEmpty() ? TZEL_Trip::DefaultCandidates(QCoreApplication::applicationDirPath()) : libraries);
    observed = std::make_unique<ObservedTrip>(*trip);
    search = std::make_unique<ScriptedSearch>(*trip);
    AppEnvironment env;
    env.storeFolder = storeFolder;
    env.configFile = configFile;
    env.dialogs = &dialogs;
    env.trip = observed.get();
    env.search = search.get();
    env.now = [this] { return pcClock; };
    env.steadyNow = [this] { return steadyClock; };
    env.quit = [this] { ++quitCount; };
    window = std::make_unique<TFrmMain>(env);
    window->SetFuelWindow(&plotter);
}

// A simulator the test started earlier is kept. After NoInstrument there is none, so this would
// start one and redirect TRIP_PORTS to it.
void WindowTest::StartUp()
{
    if (!sim) StartInstrument();
    CreateWindow();
    window->TmrStartTimer();
}

QString WindowTest::Caption(const char* name) const
{
    const QLabel* label = Find(name);
    return label != nullptr ? label->text() : QString();
}

bool WindowTest::Shown(const char* name) const
{
    const QWidget* w = Find<QWidget>(name);
    // Not isVisible(): a widget that was not itself hidden counts as shown even while its parent
    // is not visible.
    return w != nullptr && !w->isHidden();
}

bool WindowTest::ActionEnabled(const char* name) const
{
    const QAction* a = Find<QAction>(name);
    return a != nullptr && a->isEnabled();
}

void WindowTest::Trigger(const char* action)
{
    QAction* a = Find<QAction>(action);
    ASSERT_NE(a, nullptr);
    a->trigger();
}

std::vector<std::string> WindowTest::Requests() const
{
    std::vector<std::string> out;
    if (!sim) return out;
    for (const std::string& frame : sim->receivedFrames()) {
        // STX, address, kind, text, checksum, LF.
        if (frame.size() < 5) continue;
        // Three bytes precede the text and two follow it: a 10-byte frame yields 5 characters from
        // index 3. Below 5 bytes the unsigned subtraction would wrap.
        out.push_back(frame.substr(3, frame.size() - 5));
    }
    return out;
}

std::vector<std::string> WindowTest::Writes() const
{
    std::vector<std::string> out;
    for (const std::string& r : Requests()) {
        if (r.rfind("M1SE", 0) == 0) out.push_back(r);
    }
    return out;
}

// Needs a running simulator, as sim is used unchecked.
SetupRecord WindowTest::InstrumentSetup() const
{
    SetupRecord r{};
    for (int i = 0; i < kRegisterCount; ++i) r[static_cast<std::size_t>(i)] = sim->parameter(i);
    return r;
}

}  // namespace diag::test
