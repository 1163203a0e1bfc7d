// The connection report window against simulated ports: a port held by
// another program, a missing device, a silent instrument, an unknown model,
// and then the Hexor found by "Search again".
#include "connection_report_window.h"
#include "window_fixture.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPort>
#include <QTableWidget>
#include <QTest>

#include <set>

#include <unistd.h>

namespace diag::test {
namespace {

// Notes what the report window and the main window show each time the
// progress bar is painted during a search.
class ProgressWatch final : public QObject {
public:
    // The children are looked up once by object name, so the report window must already exist and
    // must outlive the watch's use. A search runs to its end inside one call of the test, which
    // leaves the paint events as the moments at which its intermediate states can be seen.
    ProgressWatch(QWidget* report, QWidget* mainWindow)
        : bar_(report->findChild<QProgressBar*>(QStringLiteral("SearchProgress"))),
          status_(report->findChild<QLabel*>(QStringLiteral("SearchStatus"))),
          button_(report->findChild<QPushButton*>(QStringLiteral("SearchAgain"))),
          summary_(report->findChild<QLabel*>(QStringLiteral("SearchSummary"))),
          table_(report->findChild<QTableWidget*>(QStringLiteral("ReportTable"))),
          main_(mainWindow)
    {
        bar_->installEventFilter(this);
    }
    // ports, statuses and rows grow together, one element for each change of the bar's value, so
    // the same index in all three means the same step of the search.
    std::vector<int> ports;
    std::vector<QString> statuses;
    // A set filled at every paint: comparing it with a single text proves that no other text was
    // up at any paint of the bar.
    std::set<QString> summaries;
    // At each port: the rows shown, as port and outcome.
    std::vector<QStringList> rows;
    std::set<QString> buttonTexts;
    bool waitCursorSeen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == bar_ && event->type() == QEvent::Paint) {
            // The bar may be painted several times at one port; paints with the values 1, 1, 2
            // give ports {1, 2}.
            if (ports.empty() || ports.back() != bar_->value()) {
                ports.push_back(bar_->value());
                statuses.push_back(status_->text());
                QStringList shown;
                for (int row = 0; row < table_->rowCount(); ++row)
                    shown << table_->item(row, 0)->text() + QLatin1Char(' ') + table_->item(row, 2)->text();
                rows.push_back(shown);
            }
            // Taken at every paint, not just at a new port, so a text that appears briefly between
            // two ports is caught as well.
            summaries.insert(summary_->text());
            buttonTexts.insert(button_->text() + (button_->isEnabled() ? "" : " (disabled)"));
            // Once seen it stays true, even though the cursor is put back when the search ends.
            waitCursorSeen = waitCursorSeen || main_->cursor().shape() == Qt::WaitCursor;
        }
        // The event is only watched; returning true would swallow it and the bar would not be
        // painted.
        return false;
    }

private:
    QProgressBar* bar_;
    QLabel* status_;
    QPushButton* button_;
    QLabel* summary_;
    QTableWidget* table_;
    QWidget* main_;
};

class ConnectionReportTest : public WindowTest {
protected:
    // The reference stays good when more simulators are added, since the vector moves the owning
    // pointers and not the simulators.
    hexorsim::Simulator& AddSim(hexorsim::Options options = {})
    {
        sims.push_back(std::make_unique<hexorsim::Simulator>(options));
        sims.back()->start();
        return *sims.back();
    }
    // The order of the paths gives the port numbers: the first is COM1, the second COM2. A later
    // call replaces the whole list, so it must repeat the ports that are to stay.
    void SetPorts(const QStringList& paths) { qputenv("TRIP_PORTS", paths.join(QLatin1Char(':')).toUtf8()); }
    static QString Path(const hexorsim::Simulator& sim) { return QString::fromStdString(sim.devicePath()); }

    // A cell without an item reads as empty text, so a missing cell shows up as a mismatch and not
    // as a crash. report must have been set first.
    QStringList Row(int row) const
    {
        QStringList cells;
        for (int column = 0; column < report->columnCount(); ++column)
            cells << (report->item(row, column) ? report->item(row, column)->text() : QString());
        return cells;
    }

    // The order matters: the held port is closed while its simulator still exists, and the
    // simulators go only after the base class has taken down what may still use their ports.
    void TearDown() override
    {
        holder.close();
        WindowTest::TearDown();
        sims.clear();
    }

    std::vector<std::unique_ptr<hexorsim::Simulator>> sims;
    QSerialPort holder;
    QTableWidget* report = nullptr;
};

TEST_F(ConnectionReportTest, ReportTellsWhyThereIsNoContactAndSearchAgainFindsHexor)
{
    hexorsim::Options model6;
    // The type code comes back in the outcome: 6 is reported as "unknown model 6".
    model6.typeCode = 6;
    hexorsim::Simulator& busy = AddSim();
    hexorsim::Simulator& silent = AddSim();
    silent.setFault(hexorsim::Fault::Silent);
    hexorsim::Simulator& unknown = AddSim(model6);
    holder.setPortName(Path(busy));
    // The port is held by the test's own process, which is why the expected outcome names this
    // program and its process number.
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    // A path inside the test's temporary directory that is not created, so the device is surely
    // absent.
    const QString missing = tempDir.path() + QStringLiteral("/no-such-port");
    SetPorts({Path(busy), missing, Path(silent), Path(unknown)});

    CreateWindow();
    dialogs.confirms = {false};
    window->TmrStartTimer();
    EXPECT_EQ(Caption("LblWait"), kNoContactText);
    EXPECT_EQ(Find("LblWait")->toolTip(), kNoContactTip);
    EXPECT_TRUE(window->cursor().shape() != Qt::WaitCursor);

    Trigger("ConnectionReport");
    auto* reportWindow = Find<TConnectionReportWindow>("FrmConnectionReport");
    ASSERT_NE(reportWindow, nullptr);
    EXPECT_TRUE(reportWindow->isVisible());
    EXPECT_EQ(reportWindow->windowTitle(), "Connection report");
    report = reportWindow->Table();
    ASSERT_EQ(report->rowCount(), 4);  // ports without a device have no line
    EXPECT_EQ(reportWindow->findChild<QLabel*>(QStringLiteral("SearchSummary"))->text(),
              QStringLiteral("No tripmeter on %1 ports").arg(report->rowCount()));
    // Linux keeps at most 15 characters of a process name, so the longer name of the test program
    // is cut to 15 before comparing.
    const QString busyOutcome = QStringLiteral("busy (held by %1, process %2)")
                                    .arg(QString::fromLocal8Bit(program_invocation_short_name).left(15))
                                    .arg(::getpid());
    EXPECT_EQ(Row(0), (QStringList{"COM1", Path(busy), busyOutcome, HintForOutcome(QStringLiteral("busy"))}));
    EXPECT_EQ(Row(1), (QStringList{"COM2", missing, "absent", HintForOutcome(QStringLiteral("absent"))}));
    EXPECT_EQ(Row(2), (QStringList{"COM3", Path(silent), "silent", HintForOutcome(QStringLiteral("silent"))}));
    EXPECT_EQ(Row(3), (QStringList{"COM4", Path(unknown), "unknown model 6",
                                   HintForOutcome(QStringLiteral("unknown model 6"))}));
    // The comparisons above would also hold if both hints were empty, so the hints are checked for
    // text on their own.
    for (int row = 0; row < report->rowCount(); ++row) EXPECT_FALSE(Row(row)[3].isEmpty()) << row;

    // The Hexor appears on COM5; the next search finds it, showing its
    // progress port by port with the wait cursor on the main window.
    hexorsim::Simulator& hexor = AddSim();
    SetPorts({Path(busy), missing, Path(silent), Path(unknown), Path(hexor)});
    // Taken before the second search so that only calls made during it would raise the count.
    const std::size_t designedCalls = observed->calls.size();
    // A window not yet exposed gets no paint events, and the watch would then record nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(reportWindow));
    ProgressWatch watch(reportWindow, window.get());
    // The click returns when the search is over, so what was seen on the way comes from the watch
    // and the end state from the window.
    reportWindow->findChild<QPushButton*>(QStringLiteral("SearchAgain"))->click();
    EXPECT_EQ(watch.ports, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(watch.statuses, (std::vector<QString>{"Searching COM1 (" + Path(busy) + ")",
                                                    "Searching COM2 (" + missing + ")",
                                                    "Searching COM3 (" + Path(silent) + ")",
                                                    "Searching COM4 (" + Path(unknown) + ")",
                                                    "Searching COM5 (" + Path(hexor) + ")"}));
    // While it runs there is no verdict; the ports come in as they are
    // probed, each with its outcome, the one waited for last.
    EXPECT_EQ(watch.summaries, std::set<QString>{"Searching..."});
    ASSERT_EQ(watch.rows.size(), 5U);
    // At the first port the four rows of the earlier search are already gone. At the fourth, three
    // finished outcomes stand above the one row still being searched.
    EXPECT_EQ(watch.rows[0], QStringList{"COM1 searching..."});
    EXPECT_EQ(watch.rows[3], (QStringList{"COM1 " + busyOutcome, "COM2 absent", "COM3 silent", "COM4 searching..."}));
    // While it runs, the button calls it off.
    EXPECT_EQ(watch.buttonTexts, std::set<QString>{"C&ancel"});
    EXPECT_TRUE(watch.waitCursorSeen);
    // Once it is over, the bar is gone and the summary tells the outcome.
    EXPECT_FALSE(reportWindow->findChild<QProgressBar*>(QStringLiteral("SearchProgress"))->isVisible());
    EXPECT_EQ(reportWindow->findChild<QLabel*>(QStringLiteral("SearchSummary"))->text(), "Hexor found on COM5");
    EXPECT_TRUE(reportWindow->findChild<QLabel*>(QStringLiteral("SearchTime"))->text().startsWith("Last search: "));
    EXPECT_EQ(reportWindow->findChild<QPushButton*>(QStringLiteral("SearchAgain"))->text(), "&Search again");
    EXPECT_TRUE(window->cursor().shape() != Qt::WaitCursor);
    ASSERT_EQ(report->rowCount(), 5);
    EXPECT_EQ(Row(4), (QStringList{"COM5", Path(hexor), "tripmeter found", "Contact."}));
    EXPECT_EQ(observed->calls.size(), designedCalls);  // no designed call was made for it
}

TEST_F(ConnectionReportTest, ASearchOfTheMainWindowTurnsTheButtonIntoCancel)
{
    hexorsim::Simulator& silent = AddSim();
    silent.setFault(hexorsim::Fault::Silent);
    SetPorts({Path(silent)});
    CreateWindow();
    dialogs.confirms = {false};
    window->TmrStartTimer();
    ASSERT_EQ(Caption("LblWait"), kNoContactText);

    Trigger("ConnectionReport");
    auto* reportWindow = Find<TConnectionReportWindow>("FrmConnectionReport");
    ASSERT_NE(reportWindow, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(reportWindow));
    auto* timeLine = reportWindow->findChild<QLabel*>(QStringLiteral("SearchTime"));
    // The "20" begins the year, so this tells a real time from a line without one.
    EXPECT_TRUE(timeLine->text().startsWith("Last search: 20")) << timeLine->text().toStdString();
    ProgressWatch watch(reportWindow, window.get());
    // Without contact the fuel timer's query, once due, searches the ports.
    QTest::qWait(1100);  // the time line counts whole seconds
    // The shown time has no milliseconds, so up to 999 ms are allowed for. With now at 10.300 s,
    // before is 9.301 s: a search ending at 10.400 s shows 10 and passes, while the earlier one,
    // over by 9.200 s after the wait, shows 9 and fails.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-999);
    // The test's clock is moved on first, so the query is due at once without really waiting for
    // the interval.
    steadyClock += TFrmMain::kNoContactQueryInterval;
    window->TimerFuelTimer();
    // The time line tells the new search's end.
    const QDateTime shownTime = QDateTime::fromString(timeLine->text().mid(QStringLiteral("Last search: ").size()),
                                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Text that does not fit the format gives an invalid time, with which the comparison below
    // would mean nothing.
    ASSERT_TRUE(shownTime.isValid()) << timeLine->text().toStdString();
    EXPECT_GE(shownTime, before);
    // Must stop the test when empty, because front() of an empty vector is undefined.
    ASSERT_FALSE(watch.ports.empty());
    EXPECT_EQ(watch.ports.front(), 1);
    // The button was not pressed for this search, yet it still offered to cancel it.
    EXPECT_EQ(watch.buttonTexts, std::set<QString>{"C&ancel"});
    auto* button = reportWindow->findChild<QPushButton*>(QStringLiteral("SearchAgain"));
    EXPECT_EQ(button->text(), "&Search again");
    EXPECT_TRUE(button->isEnabled());
}

TEST(ConnectionReportHints, EveryOutcomeHasAHint)
{
    // Outcomes that carry details, such as a holder, a version or a model number, stand beside the
    // plain ones, since a hint must be found with the details attached too.
    for (const char* outcome : {"absent", "busy", "busy (held by minicom, process 7)", "no permission (join the group dialout)",
                                "silent", "not a tripmeter", "version not supported", "unknown model 6",
                                "tripmeter found", "register not available", "not a serial device",
                                "garbled answers", "version not supported (2.1)", "hung up", "called off"})
        EXPECT_FALSE(HintForOutcome(QString::fromLatin1(outcome)).isEmpty()) << outcome;
    // An unknown outcome gives an empty text, so a missing hint can be told from a real one by the
    // check above.
    EXPECT_TRUE(HintForOutcome(QStringLiteral("something else")).isEmpty());
}

}  // namespace
}  // namespace diag::test
