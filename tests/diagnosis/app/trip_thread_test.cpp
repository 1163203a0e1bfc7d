// The component on a thread of its own: every call made there, the calling
// thread's events running meanwhile, errors and search progress brought
// back; and the window on it, which stays usable during a search, calls it
// off with Cancel or Esc, and ends at once when closed during one.

#include "trip_thread.h"
#include "window_fixture.h"

#include "connection_report_window.h"

#include <QLabel>
#include <QLibrary>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace diag::test {
namespace {

using namespace std::chrono_literals;

// A component whose calls record their thread; "block" waits until
// released, a search (or, with searchOnGet, any value query) waits until
// called off. Every wait gives up after a few seconds, so that a window
// thread that stops running its events fails a test rather than hangs it.
class FakeComponent final : public TripComponent, public ConnectionSearch {
public:
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    bool cancelled = false;
    bool searchOnGet = false;
    std::set<std::thread::id> callThreads;
    std::thread::id createdOn = std::this_thread::get_id();
    Progress progress;

    bool Send_trip_command(std::string_view reg, std::string_view) override
    {
        Note();
        return reg == "ok";
    }
    std::string Get_trip_value(std::string_view reg) override
    {
        Note();
        if (reg == "fail") throw std::runtime_error("the component broke");
        if (reg == "block") return WaitFor(released) ? "released" : "timed out";
        if (searchOnGet && reg.rfind("M4?E", 0) == 0) return Search() ? "n.a." : "timed out";
        return "value of " + std::string(reg);
    }
    std::string SearchAgain() override
    {
        Note();
        return Search() ? "Failure: called off" : "timed out";
    }
    std::string SearchPort(int /*port*/) override { return SearchAgain(); }
    // The ports searched so far, as a search goes on.
    std::string SearchReport() override
    {
        const std::lock_guard lock(mutex);
        return report;
    }
    void SetSearchProgress(Progress p) override { progress = std::move(p); }
    void CancelSearch() override
    {
        ++cancels;
        const std::lock_guard lock(mutex);
        cancelled = true;
        changed.notify_all();
    }
    std::atomic<int> cancels{0};
    ConnectionState State() override
    {
        ConnectionState s;
        s.number = 7;
        return s;
    }
    void Release()
    {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

private:
    void Note()
    {
        const std::lock_guard lock(mutex);
        callThreads.insert(std::this_thread::get_id());
    }
    bool WaitFor(bool& flag)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, [&] { return flag; });
    }
    bool Search()
    {
        SetReport("");
        if (progress) progress(1, "/dev/a");
        SetReport("COM1\t/dev/a\tsilent\n");
        if (progress) progress(2, "/dev/b");
        const bool calledOff = WaitFor(cancelled);
        {
            const std::lock_guard lock(mutex);
            cancelled = false;
            report += "COM2\t/dev/b\tcalled off\n";
        }
        if (progress) progress(0, "");
        return calledOff;
    }
    void SetReport(const std::string& text)
    {
        const std::lock_guard lock(mutex);
        report = text;
    }
    std::string report;
};

class TripThreadTest : public ::testing::Test {
protected:
    TripThreadTest()
        : proxy([this] {
              auto fake = std::make_unique<FakeComponent>();
              component = fake.get();
              return TripObject::Own(std::move(fake));
          })
    {
    }
    FakeComponent* component = nullptr;
    TripThread proxy;
};

TEST_F(TripThreadTest, EveryCallRunsOnTheComponentsOwnThreadWithItsArgumentsAndResults)
{
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(proxy.Get_trip_value("M4?E8"), "value of M4?E8");
    EXPECT_TRUE(proxy.Send_trip_command("ok", ""));
    EXPECT_FALSE(proxy.Send_trip_command("M1SE7129", ""));
    ASSERT_EQ(component->callThreads.size(), 1U);
    EXPECT_EQ(*component->callThreads.begin(), component->createdOn);
    EXPECT_NE(component->createdOn, std::this_thread::get_id());
}

TEST_F(TripThreadTest, AnErrorOfTheComponentReachesTheCaller)
{
    try {
        proxy.Get_trip_value("fail");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the component broke");
    }
    EXPECT_EQ(proxy.Get_trip_value("x"), "value of x");  // and the thread goes on
}

TEST_F(TripThreadTest, TheCallingThreadRunsItsEventsWhileACallWaits)
{
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    // Only an event of this thread lets the call end.
    QTimer::singleShot(200, [&] { component->Release(); });
    EXPECT_EQ(proxy.Get_trip_value("block"), "released");
    EXPECT_GE(ticks, 5);
}

TEST_F(TripThreadTest, CancelEndsASearchAndItsProgressComesToTheCallingThread)
{
    std::vector<int> ports;
    bool elsewhere = false;
    std::string reportDuringSearch;
    std::uint64_t numberDuringSearch = 0;
    proxy.SetSearchProgress([&](int port, const std::string&) {
        ports.push_back(port);
        elsewhere = elsewhere || QThread::currentThread() != qApp->thread();
        if (port != 2) return;
        // Answered at once while the search holds the component's thread:
        // the report as far as the search has come.
        reportDuringSearch = proxy.SearchReport();
        numberDuringSearch = proxy.State().number;
        proxy.CancelSearch();
    });
    // "Failure: called off", not the fake's "timed out" after seconds.
    EXPECT_EQ(proxy.SearchAgain(), "Failure: called off");
    // The last progress report comes through the events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ports.size() == 3; }, 10000));
    EXPECT_EQ(ports, (std::vector<int>{1, 2, 0}));
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(reportDuringSearch, "COM1\t/dev/a\tsilent\n");
    EXPECT_EQ(numberDuringSearch, 7U);
    EXPECT_EQ(proxy.SearchReport(), "COM1\t/dev/a\tsilent\nCOM2\t/dev/b\tcalled off\n");
}

// The window with its component on a thread.
class ThreadedWindowTest : public WindowTest {
protected:
    void TearDown() override
    {
        window.reset();
        proxy.reset();
        WindowTest::TearDown();
        sims.clear();
    }
    void BuildThreadedWindow(std::function<TripObject()> create)
    {
        proxy = std::make_unique<TripThread>(std::move(create));
        AppEnvironment env;
        env.storeFolder = storeFolder;
        env.configFile = configFile;
        env.dialogs = &dialogs;
        env.trip = proxy.get();
        env.search = proxy.get();
        env.now = [this] { return pcClock; };
        env.steadyNow = [this] { return steadyClock; };
        env.quit = [this] { ++quitCount; };
        window = std::make_unique<TFrmMain>(env);
        window->SetFuelWindow(&plotter);
        window->show();
        window->findChild<QTimer*>(QStringLiteral("TmrStart"))->stop();
        // Keys reach the window's shortcuts only while it is the active
        // window, which the platform makes it in its own time.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 10000));
    }
    void BuildFakeWindow()
    {
        BuildThreadedWindow([this] {
            auto fake = std::make_unique<FakeComponent>();
            fake->searchOnGet = true;
            component = fake.get();
            return TripObject::Own(std::move(fake));
        });
    }
    // Runs `act` once, as soon as the window shows a search under way.
    void WhenSearching(std::function<void()> act)
    {
        watch = std::make_unique<QTimer>();
        QObject::connect(watch.get(), &QTimer::timeout, [this, act = std::move(act)] {
            if (!window || !window->ConnectionStatusText().startsWith(QStringLiteral("Searching COM"))) return;
            watch->stop();
            act();
        });
        watch->start(5);
    }

    // Runs the start-up reading, which a close or F10 during its search
    // ends: the program ends at once, with the exit's reports only.
    void ExpectEndedAtOnce();

    FakeComponent* component = nullptr;
    std::unique_ptr<TripThread> proxy;
    std::unique_ptr<QTimer> watch;
    std::vector<std::unique_ptr<hexorsim::Simulator>> sims;
};

TEST_F(ThreadedWindowTest, TheStatusBarsCancelEndsASearch)
{
    BuildFakeWindow();
    QString during;
    bool cancelShown = false;
    WhenSearching([&] {
        during = window->ConnectionStatusText();
        auto* cancel = Find<QPushButton>("BtnCancelSearch");
        cancelShown = cancel->isVisible();
        cancel->click();
    });
    dialogs.confirms = {false};
    window->TmrStartTimer();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Searching COM([12]) \\(/dev/[ab]\\)\\.\\.\\.$"))
                    .match(during)
                    .hasMatch())
        << during.toStdString();
    EXPECT_TRUE(cancelShown);
    // The search found nothing: the designed no-contact question follows.
    EXPECT_EQ(dialogs.Texts("Confirm"), std::vector<QString>{"No contact with Hexor.  Is Hexor connected?"});
    EXPECT_EQ(Caption("LblWait"), " No contact with Hexor  ");
    QTest::qWait(50);
    EXPECT_FALSE(Find<QPushButton>("BtnCancelSearch")->isVisible());
}

TEST_F(ThreadedWindowTest, EscCallsOffASearch)
{
    BuildFakeWindow();
    bool pressed = false;
    WhenSearching([&] {
        pressed = true;
        QTest::keyClick(window.get(), Qt::Key_Escape);
    });
    dialogs.confirms = {false};
    window->TmrStartTimer();
    EXPECT_TRUE(pressed);
    // Called off, the search found nothing: the reading has no contact and
    // asks. (Not called off, the fake gives up with an answer that is no
    // "n.a.", and the reading would have contact.)
    EXPECT_GE(component->cancels.load(), 1);
    EXPECT_EQ(Caption("LblWait"), " No contact with Hexor  ");
    EXPECT_EQ(dialogs.Texts("Confirm"), std::vector<QString>{"No contact with Hexor.  Is Hexor connected?"});
}

TEST_F(ThreadedWindowTest, ClosingDuringASearchEndsTheProgramAtOnce)
{
    BuildFakeWindow();
    window->LblDistUnitClick();  // an unsaved edit
    dialogs.shown.clear();
    WhenSearching([&] { window->close(); });
    ExpectEndedAtOnce();
}

TEST_F(ThreadedWindowTest, F10DuringASearchEndsTheProgramAtOnce)
{
    BuildFakeWindow();
    window->LblDistUnitClick();
    dialogs.shown.clear();
    WhenSearching([&] { QTest::keyClick(window.get(), Qt::Key_F10); });
    ExpectEndedAtOnce();
}

void ThreadedWindowTest::ExpectEndedAtOnce()
{
    const auto started = std::chrono::steady_clock::now();
    window->TmrStartTimer();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return quitCount > 0; }, 2000));
    EXPECT_EQ(quitCount, 1);
    // No question about the contact: the exit's reports only (the edit's
    // checks wrote registers).
    EXPECT_EQ(dialogs.Log(), (std::vector<std::string>{"Message: Memory has been changed but not stored",
                                                       "Message: Press BREAK on your Hexor to restart"}));
}

TEST_F(ThreadedWindowTest, TheConnectionReportOpensWhileASearchRuns)
{
    QStringList ports;
    for (int i = 0; i < 3; ++i) {
        sims.push_back(std::make_unique<hexorsim::Simulator>());
        sims.back()->start();
        sims.back()->setFault(hexorsim::Fault::Silent);
        ports << QString::fromStdString(sims.back()->devicePath());
    }
    qputenv("TRIP_PORTS", ports.join(QLatin1Char(':')).toUtf8());
    BuildThreadedWindow([] {
        return TripObject::Own(
            std::make_unique<TZEL_Trip>(TZEL_Trip::DefaultCandidates(QCoreApplication::applicationDirPath())));
    });
    bool openDuringSearch = false;
    // What the report shows while the first search runs: no verdict, and
    // its ports as they are probed.
    std::set<QString> summaries;
    QStringList outcomes;
    TConnectionReportWindow* report = nullptr;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (report == nullptr || !report->findChild<QProgressBar*>(QStringLiteral("SearchProgress"))->isVisible())
            return;
        summaries.insert(report->findChild<QLabel*>(QStringLiteral("SearchSummary"))->text());
        QTableWidget* table = report->Table();
        for (int row = 0; row < table->rowCount(); ++row) {
            const QString cell = table->item(row, 0)->text() + QLatin1Char(' ') + table->item(row, 2)->text();
            if (!outcomes.contains(cell)) outcomes << cell;
        }
    });
    WhenSearching([&] {
        Trigger("ConnectionReport");
        report = window->findChild<TConnectionReportWindow*>(QStringLiteral("FrmConnectionReport"));
        openDuringSearch = report != nullptr && report->isVisible() && window->InComponentCall();
        look.start(5);
    });
    dialogs.confirms = {false};
    window->TmrStartTimer();
    look.stop();
    EXPECT_TRUE(openDuringSearch);
    EXPECT_EQ(Caption("LblWait"), " No contact with Hexor  ");
    EXPECT_EQ(summaries, std::set<QString>{QStringLiteral("Searching...")});
    EXPECT_TRUE(outcomes.contains(QStringLiteral("COM1 searching..."))) << outcomes.join(QLatin1Char(',')).toStdString();
    // Once over, the verdict.
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return report->findChild<QLabel*>(QStringLiteral("SearchSummary"))->text() == "No tripmeter on 3 ports";
        },
        5000));
    EXPECT_EQ(report->Table()->rowCount(), 3);
}

TEST_F(ThreadedWindowTest, CancelEndsASearchOverSilentPorts)
{
    QLibrary library(TZEL_Trip::DefaultCandidates(QCoreApplication::applicationDirPath()).first());
    if (!library.load() || library.resolve("zel_trip_cancel") == nullptr)
        GTEST_SKIP() << "the component library built cannot call off a search";
    QStringList ports;
    for (int i = 0; i < 18; ++i) {
        sims.push_back(std::make_unique<hexorsim::Simulator>());
        sims.back()->start();
        sims.back()->setFault(hexorsim::Fault::Silent);
        ports << QString::fromStdString(sims.back()->devicePath());
    }
    qputenv("TRIP_PORTS", ports.join(QLatin1Char(':')).toUtf8());
    qputenv("TRIP_SEARCH", "sequential");
    BuildThreadedWindow([] {
        return TripObject::Own(
            std::make_unique<TZEL_Trip>(TZEL_Trip::DefaultCandidates(QCoreApplication::applicationDirPath())));
    });
    std::chrono::steady_clock::time_point cancelledAt{};
    WhenSearching([&] {
        cancelledAt = std::chrono::steady_clock::now();
        Find<QPushButton>("BtnCancelSearch")->click();
    });
    std::chrono::steady_clock::time_point askedAt{};
    dialogs.confirms = {false};
    dialogs.onShow = [&](const ShownDialog&) { askedAt = std::chrono::steady_clock::now(); };
    window->TmrStartTimer();
    qunsetenv("TRIP_SEARCH");
    ASSERT_NE(cancelledAt, std::chrono::steady_clock::time_point{});
    EXPECT_LT(askedAt - cancelledAt, 2s);
    EXPECT_TRUE(QString::fromStdString(proxy->SearchReport()).contains(QStringLiteral("called off")));
}

}  // namespace
}  // namespace diag::test
