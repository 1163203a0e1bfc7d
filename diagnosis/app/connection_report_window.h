#pragma once

// The window "Connection report": what the last port search of the trip
// component found on each port, with a hint for each outcome, a button to
// search again and the progress of a search under way.

#include "connection_search.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace diag {

// What a user can do about an outcome of the report.
QString HintForOutcome(const QString& outcome);

class TConnectionReportWindow final : public QWidget {
    Q_OBJECT
public:
    // `searchAgain` runs a search through the component (the main window
    // guards it); `search` gives the report. Either may be empty / null.
    TConnectionReportWindow(ConnectionSearch* search, std::function<void()> searchAgain,
                            QWidget* parent = nullptr);

    // Fills the table from the component's report of its last search.
    void Refresh();
    // Shows the search's progress: the port it waits for, 0 when done.
    void ShowProgress(int port, const std::string& device);

    QTableWidget* Table() const { return table_; }

private:
    void SearchAgainClick();

    ConnectionSearch* search_;
    std::function<void()> searchAgain_;
    QTableWidget* table_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* searchButton_;
};

}  // namespace diag
