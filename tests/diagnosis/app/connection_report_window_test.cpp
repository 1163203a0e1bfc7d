// The connection report window on its own, against a scripted search: the
// time and summary lines, Copy, the keys, the progress and the button that
// searches again or calls the search off.
#include "connection_report_window.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace diag::test {
namespace {

// Stands in for the real search and returns at once. It only counts calls and hands out the text
// in report; it does not tell the window of progress, so the tests call SetSearchRunning and
// ShowProgress themselves.
class ScriptedSearch final : public ConnectionSearch {
public:
    // One line for each port, with port, device and outcome separated by tabs. Empty means that no
    // search has run. The window sees a change only when the test makes it read the report again.
    std::string report;
    int searches = 0;
    int cancels = 0;
    std::string SearchAgain() override
    {
        ++searches;
        return {};
    }
    // Counted as a search as well, so searches does not tell the two calls apart.
    std::string SearchPort(int /*port*/) override { return SearchAgain(); }
    std::string SearchReport() override { return report; }
    void SetSearchProgress(Progress /*progress*/) override {}
    void CancelSearch() override { ++cancels; }
    ConnectionState State() override { return {}; }
};

class ReportWindowTest : public ::testing::Test {
protected:
    // May be called again within a test: the new window is built first and then replaces the old
    // one, so pointers found in the old window are dead afterwards.
    void Make(bool withCancel = true)
    {
        // Left empty, this function tells the window that searches cannot be called off.
        std::function<void()> cancel;
        if (withCancel) cancel = [this] { search.CancelSearch(); };
        window = std::make_unique<TConnectionReportWindow>(
            &search, [this] { search.SearchAgain(); }, cancel);
    }
    template <class T>
    T* Find(const char* name) const
    {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. A missing child is reported by name and null is returned.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* Button() const { return Find<QPushButton>("SearchAgain"); }

    // Declared before window so that it is destroyed after it, since the window keeps a pointer to
    // it.
    ScriptedSearch search;
    std::unique_ptr<TConnectionReportWindow> window;
};

TEST_F(ReportWindowTest, CopyPutsTheWholeReportOnTheClipboard)
{
    search.report = "COM1\t/dev/ttyS0\tsilent\nCOM3\t/dev/ttyUSB0\ttripmeter found\n";
    Make();
    // Single-digit hour, minute and second show the padding: 9, 5, 7 must come out as 09:05:07.
    window->SetSearchTime(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)));
    window->Refresh();
    EXPECT_EQ(Find<QLabel>("SearchTime")->text(), "Last search: 2026-12-14 09:05:07");
    EXPECT_EQ(Find<QLabel>("SearchSummary")->text(), "Hexor found on COM3");

    // Cleared so that the text compared below can only come from this click.
    QGuiApplication::clipboard()->clear();
    Find<QPushButton>("CopyReport")->click();
    // The copy holds more than the report: the title, the time and summary lines, the column heads
    // and a fourth column with the hint for each outcome.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Connection report\n"
                             "Last search: 2026-12-14 09:05:07\n"
                             "Hexor found on COM3\n"
                             "Port\tDevice\tOutcome\tWhat to do\n"
                             "COM1\t/dev/ttyS0\tsilent\t%1\n"
                             "COM3\t/dev/ttyUSB0\ttripmeter found\tContact.\n")
                  .arg(HintForOutcome(QStringLiteral("silent"))));

    // Before any search there is nothing to time.
    search.report.clear();
    // The time set above has not been taken back, yet with an empty report the copy has no time
    // line, and the text for no search appears once rather than as both time and summary.
    window->Refresh();
    Find<QPushButton>("CopyReport")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Connection report\nNo search has run yet.\nPort\tDevice\tOutcome\tWhat to do\n"));
}

TEST_F(ReportWindowTest, SummaryLine)
{
    // The cases cover the plural and the singular of "port", a port found on the second line,
    // whose own number COM7 is named and not its position, and the empty report.
    const struct {
        const char* report;
        const char* summary;
    } cases[] = {
        {"COM1\t/dev/a\tabsent\nCOM2\t/dev/b\tsilent\nCOM3\t/dev/c\tbusy\nCOM4\t/dev/d\tgarbled answers\n",
         "No tripmeter on 4 ports"},
        {"COM2\t/dev/b\tnot a tripmeter\n", "No tripmeter on 1 port"},
        {"COM1\t/dev/a\tsilent\nCOM7\t/dev/ttyUSB0\ttripmeter found\n", "Hexor found on COM7"},
        {"", "No search has run yet."},
    };
    Make();
    for (const auto& c : cases) {
        search.report = c.report;
        window->Refresh();
        EXPECT_EQ(Find<QLabel>("SearchSummary")->text().toStdString(), c.summary) << c.report;
    }
}

TEST_F(ReportWindowTest, EscClosesAndTabReachesTheButtons)
{
    search.report = "COM1\t/dev/a\tsilent\n";
    Make();
    window->Refresh();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
    QTableWidget* table = window->Table();
    table->setFocus();
    // The focus arrives through the event loop, so it is waited for; a Tab sent earlier could
    // start from another widget.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->hasFocus(); }, 2000));
    // Tab must leave the table here instead of moving on to its next cell.
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_TRUE(Find<QPushButton>("CopyReport")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(Button()->hasFocus());
    // Each button has an access key.
    for (QPushButton* b : {Find<QPushButton>("CopyReport"), Button()})
        EXPECT_FALSE(QKeySequence::mnemonic(b->text()).isEmpty()) << b->text().toStdString();

    // Sent to the table and not to the window, so it also shows that the table does not keep
    // Escape to itself.
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ReportWindowTest, ASearchUnderWayShowsNoVerdictAndNothingOfTheLastSearch)
{
    search.report = "COM1\t/dev/a\tsilent\nCOM2\t/dev/b\tcalled off\n";
    Make();
    window->show();
    window->Refresh();
    ASSERT_EQ(window->Table()->rowCount(), 2);
    // A search starts: the last one's rows and verdict go.
    window->SetSearchRunning(true);
    // The report still holds two lines at this point, so the rows are cleared by the start of the
    // search and not by a changed report.
    EXPECT_EQ(window->Table()->rowCount(), 0);
    EXPECT_EQ(Find<QLabel>("SearchSummary")->text(), "Searching...");
    EXPECT_FALSE(Find<QLabel>("SearchTime")->isVisible());
    // Its first port finished, it waits for the second.
    search.report = "COM1\t/dev/a\tsilent\n";
    // The report has only the finished port; the window adds the row for port 2 from these
    // arguments, which makes 1 + 1 = 2 rows.
    window->ShowProgress(2, "/dev/b");
    ASSERT_EQ(window->Table()->rowCount(), 2);
    EXPECT_EQ(window->Table()->item(0, 2)->text(), "silent");
    EXPECT_EQ(window->Table()->item(1, 0)->text(), "COM2");
    EXPECT_EQ(window->Table()->item(1, 2)->text(), "searching...");
    EXPECT_EQ(Find<QLabel>("SearchSummary")->text(), "Searching...");
    // Over: the verdict.
    search.report = "COM1\t/dev/a\tsilent\nCOM2\t/dev/b\ttripmeter found\n";
    // The final report is set before the search is declared over, so that the verdict is drawn
    // from it.
    window->SetSearchRunning(false);
    window->ShowProgress(0, "");
    EXPECT_EQ(Find<QLabel>("SearchSummary")->text(), "Hexor found on COM2");
    // The waiting row has given way to the real one: two rows, not three.
    EXPECT_EQ(window->Table()->rowCount(), 2);
}

TEST_F(ReportWindowTest, ProgressNamesPortAndDeviceAndHidesWhenIdle)
{
    Make();
    auto* bar = Find<QProgressBar>("SearchProgress");
    auto* status = Find<QLabel>("SearchStatus");
    window->show();
    EXPECT_FALSE(bar->isVisible());
    window->ShowProgress(3, "/dev/ttyUSB0");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(status->text(), "Searching COM3 (/dev/ttyUSB0)");
    // Without a device the parentheses are left out too.
    window->ShowProgress(12, "");
    EXPECT_EQ(status->text(), "Searching COM12");
    // Port 0 means that no port is being searched, so it hides the bar and must not be shown as a
    // port number.
    window->ShowProgress(0, "");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(status->isVisible());
    EXPECT_FALSE(status->text().contains(QStringLiteral("COM0")));
}

TEST_F(ReportWindowTest, TheButtonCancelsWhileAnySearchRuns)
{
    Make();
    EXPECT_EQ(Button()->text(), "&Search again");
    EXPECT_TRUE(Button()->isEnabled());
    // A search started elsewhere (the main window's) runs.
    window->SetSearchRunning(true);
    EXPECT_EQ(Button()->text(), "C&ancel");
    EXPECT_TRUE(Button()->isEnabled());
    // The same button has two actions, chosen by the running state. The two counters show that
    // this click cancelled and did not start a second search.
    Button()->click();
    EXPECT_EQ(search.cancels, 1);
    EXPECT_EQ(search.searches, 0);
    window->SetSearchRunning(false);
    EXPECT_EQ(Button()->text(), "&Search again");
    // Idle again, so this click searches: searches goes to 1 while cancels stays at 1.
    Button()->click();
    EXPECT_EQ(search.searches, 1);
    EXPECT_EQ(search.cancels, 1);
    EXPECT_EQ(Button()->text(), "&Search again");

    // Without a way to call searches off, the button waits for the search.
    Make(false);
    // With no cancel function the caption stays as it is and the button is disabled, so a second
    // search cannot be started during the first.
    window->SetSearchRunning(true);
    EXPECT_EQ(Button()->text(), "&Search again");
    EXPECT_FALSE(Button()->isEnabled());
    window->SetSearchRunning(false);
    EXPECT_TRUE(Button()->isEnabled());
}

TEST(ConnectionReportHints, TheNewOutcomesPointTheUserTheRightWay)
{
    const struct {
        const char* outcome;
        // Words the hint must contain. The wording around them is free, but the match is
        // case-sensitive. For an outcome with a version in parentheses, both that version and the
        // needed 3.0 must appear.
        std::vector<const char*> mentions;
    } cases[] = {
        {"not a serial device", {"not a serial device", "TRIP_PORTS"}},
        {"garbled answers", {"cable", "baud rate", "noise"}},
        {"version not supported (2.10)", {"2.10", "3.0"}},
        {"version not supported", {"3.0"}},
        {"hung up", {"search again"}},
        {"called off", {"called off", "search again"}},
    };
    for (const auto& c : cases) {
        // Each word is checked on its own, so a failure shows the outcome together with the whole
        // hint.
        const QString hint = HintForOutcome(QString::fromLatin1(c.outcome));
        for (const char* word : c.mentions)
            EXPECT_TRUE(hint.contains(QLatin1String(word))) << c.outcome << ": " << hint.toStdString();
    }
    // A garbled line is no sign of another device.
    EXPECT_NE(HintForOutcome(QStringLiteral("garbled answers")), HintForOutcome(QStringLiteral("not a tripmeter")));
}

}  // namespace
}  // namespace diag::test
