#pragma once

// The window "Connection report": what the last port search of the trip
// component found on each port, with a hint for each outcome, the time of
// that search and a summary line, a Copy button that puts all of it on the
// clipboard as text, a button to search again (Cancel while a search runs)
// and the progress of a search under way. Esc closes it.

#include "connection_search.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace diag {

// What a user can do about an outcome of the report.
QString HintForOutcome(const QString& outcome);
// The outcome in the window's language ("absent" is "nicht vorhanden" in
// German); an outcome this program does not know stays as it is.
QString OutcomeInWords(const QString& outcome);

// The summary of a report (its lines as the component gives them):
// "Hexor found on COM3", "No tripmeter on 4 ports", or empty for no lines.
QString ReportSummary(const QStringList& lines);

// The outcome shown for the port a search waits for.
inline constexpr const char* kSearchingOutcome = "searching...";

class TConnectionReportWindow final : public QWidget {
    Q_OBJECT
public:
    // `searchAgain` runs a search through the component (the main window
    // guards it); `cancel` calls off the search under way; `search` gives
    // the report. Any of them may be empty / null.
    TConnectionReportWindow(ConnectionSearch* search, std::function<void()> searchAgain,
                            std::function<void()> cancel, QWidget* parent = nullptr);

    // Fills the table from the component's report of its last search; while
    // a search runs, from the ports it has searched so far, with the port
    // it waits for last, and no verdict.
    void Refresh();
    // Shows the search's progress: the port it waits for, 0 when done.
    void ShowProgress(int port, const std::string& device);
    // Whether a search runs, started here or elsewhere: the button then
    // reads "Cancel" and calls the search off.
    void SetSearchRunning(bool running);
    // When the last search ended; shown above the summary.
    void SetSearchTime(const QDateTime& when);

    // The report as the Copy button puts it on the clipboard: the time, the
    // summary, a header line and one tab-separated line per port.
    QString ReportText() const;

    QTableWidget* Table() const { return table_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildButtons(QVBoxLayout* layout);
    void SearchButtonClick();
    void CopyClick();
    void UpdateSearchButton();
    QString TimeText() const;

    ConnectionSearch* search_;
    std::function<void()> searchAgain_;
    std::function<void()> cancel_;
    bool running_ = false;
    int currentPort_ = 0;  // the port a running search waits for
    QString currentDevice_;
    bool ownSearch_ = false;
    QDateTime searchTime_;
    QTableWidget* table_;
    QLabel* time_;
    QLabel* summary_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* copyButton_ = nullptr;
    QPushButton* searchButton_ = nullptr;
};

}  // namespace diag
