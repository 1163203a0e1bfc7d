/*
 * Turns the search's tab-separated report into a table with a translated outcome and a hint in
 * each row, and follows a search while it runs. The caller announces start and end with
 * SetSearchRunning and each port with ShowProgress; both store state and call Refresh, which
 * rebuilds the table and summary from the report and that state. A search started by the window's
 * own button takes the same path but holds back the closing redraws until the search has returned.
 * Copying reads the finished widgets, not the report.
 */
#include "connection_report_window.h"

#include "translations.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace diag {

namespace {

// The progress bar's full length. Ports with a higher number are still searched and named; only
// the bar stops here.
constexpr int kPortCount = 19;

// The first entry whose outcome begins the reported text wins. No entry is the beginning of
// another, so their order is free; a new one that is would have to stand after the longer one.
struct Hint {
    const char* outcome;
    const char* hint;
};

// By the beginning of the outcome, as the component words it.
constexpr Hint kHints[] = {
    {"absent", QT_TRANSLATE_NOOP("TConnectionReportWindow", "No such device: check the cable and the adapter.")},
    {"busy", QT_TRANSLATE_NOOP("TConnectionReportWindow", "Another program holds the port: close it and search again.")},
    {"no permission", QT_TRANSLATE_NOOP("TConnectionReportWindow", "Join the group the device belongs to (dialout on Debian), then log in again.")},
    {"silent", QT_TRANSLATE_NOOP("TConnectionReportWindow", "Nothing answers: is Hexor switched on and the cable plugged in at both ends?")},
    {"not a tripmeter", QT_TRANSLATE_NOOP("TConnectionReportWindow", "Something answers, but not a tripmeter: another device or the wrong cable.")},
    {"not a serial device",
     QT_TRANSLATE_NOOP("TConnectionReportWindow", "The path is a file or a folder, not a serial device: correct the port list (TRIP_PORTS).")},
    {"garbled answers",
     QT_TRANSLATE_NOOP("TConnectionReportWindow", "A device answers, but every answer arrives damaged: check the cable, the baud rate and sources of "
                                                  "electrical noise.")},
    {"unknown model", QT_TRANSLATE_NOOP("TConnectionReportWindow", "A tripmeter of a model this program does not know.")},
    {"tripmeter found", QT_TRANSLATE_NOOP("TConnectionReportWindow", "Contact.")},
    {"register not available", QT_TRANSLATE_NOOP("TConnectionReportWindow", "The tripmeter lacks a register that was asked for.")},
    {"hung up",
     QT_TRANSLATE_NOOP("TConnectionReportWindow", "The device went away during the search (adapter pulled?): plug it in firmly and search again.")},
    {"called off", QT_TRANSLATE_NOOP("TConnectionReportWindow", "The search was called off before this port was finished: search again.")},
};

// Kept out of the table above because its hint is put together from the outcome's details.
constexpr const char* kVersionOutcome = "version not supported";

// "version not supported (2.1)": the hint names the version the instrument
// answered when the outcome carries it.
QString VersionHint(const QString& outcome)
{
    // For "version not supported (2.1)" the rest is "(2.1)" and the version "2.1". With no
    // brackets, or nothing between them, the version stays empty and the general sentence is used.
    const QString rest = outcome.mid(static_cast<qsizetype>(std::strlen(kVersionOutcome))).trimmed();
    QString version;
    if (rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')')))
        version = rest.mid(1, rest.size() - 2).trimmed();
    if (version.isEmpty())
        return QCoreApplication::translate("TConnectionReportWindow", "A tripmeter with firmware this program does not support: version 3.0 is needed.");
    return QCoreApplication::translate("TConnectionReportWindow", "This tripmeter has firmware version %1; version 3.0 is needed.").arg(version);
}

// Looked up at each call, not stored, so the words follow the translator installed at that time.
// The order must match that of Cells, which fills the rows by position.
QStringList Columns()
{
    return {QCoreApplication::translate("TConnectionReportWindow", "Port"), QCoreApplication::translate("TConnectionReportWindow", "Device"), QCoreApplication::translate("TConnectionReportWindow", "Outcome"), QCoreApplication::translate("TConnectionReportWindow", "What to do")};
}

// Without a search object the list is empty, the same as for an empty report. Empty parts are
// skipped, so a newline at the end makes no blank row.
QStringList ReportLines(ConnectionSearch* search)
{
    const QString report = search != nullptr ? QString::fromStdString(search->SearchReport()) : QString();
    return report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The component's outcomes, in the window's language.
constexpr const char* kOutcomeWords[] = {
    QT_TRANSLATE_NOOP("TConnectionReportWindow", "absent"),
    QT_TRANSLATE_NOOP("TConnectionReportWindow", "busy"),
    QT_TRANSLATE_NOOP("TConnectionReportWindow", "silent"),
    QT_TRANSLATE_NOOP("TConnectionReportWindow", "not a tripmeter"),
    QT_TRANSLATE_NOOP("TConnectionReportWindow", "not a serial device"),
    QT_TRANSLATE_NOOP("TConnectionReportWindow", "garbled answers"),
    QT_TRANSLATE_NOOP("TConnectionReportWindow", "tripmeter found"),
    QT_TRANSLATE_NOOP("TConnectionReportWindow", "register not available"),
    QT_TRANSLATE_NOOP("TConnectionReportWindow", "hung up"),
    QT_TRANSLATE_NOOP("TConnectionReportWindow", "called off"),
    QT_TRANSLATE_NOOP("TConnectionReportWindow", "version not supported"),
    QT_TRANSLATE_NOOP("TConnectionReportWindow", "searching..."),
};

// The outcomes that carry details, as the component words them; the
// details (a program, a process, a group, a version, a type code) stay.
struct OutcomeShape {
    // Anchored at both ends, so the whole outcome has to fit. Its capture groups are numbered as
    // the %1 and %2 in words.
    const char* pattern;
    const char* words;
};
const OutcomeShape kOutcomeShapes[] = {
    {R"(^busy \(held by (.*), process (\d+)\)$)", QT_TRANSLATE_NOOP("TConnectionReportWindow", "busy (held by %1, process %2)")},
    {R"(^no permission \(join the group (.*)\)$)", QT_TRANSLATE_NOOP("TConnectionReportWindow", "no permission (join the group %1)")},
    {R"(^version not supported \((.*)\)$)", QT_TRANSLATE_NOOP("TConnectionReportWindow", "version not supported (%1)")},
    {R"(^unknown model (.*)$)", QT_TRANSLATE_NOOP("TConnectionReportWindow", "unknown model %1")},
};

// A report line's cells: port, device, outcome and the hint for it.
QStringList Cells(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    // value() gives an empty string for a field that is not there, so a short line yields blank
    // cells instead of reading past the list.
    const QString outcome = fields.value(2);
    // Both functions get the component's own wording. The hint must not be looked up from the
    // translated outcome, which would match only in English.
    return {fields.value(0), fields.value(1), OutcomeInWords(outcome), HintForOutcome(outcome)};
}

}  // namespace

// Fixed outcomes are compared whole, then those with details are taken apart. "busy (held by cat,
// process 812)" is no fixed outcome; the first shape captures "cat" and "812", and these go into
// the translated sentence. The first group is greedy, so a program name that itself contains ",
// process 7" stays in one piece.
QString OutcomeInWords(const QString& outcome)
{
    for (const char* words : kOutcomeWords) {
        if (outcome == QLatin1String(words)) return QCoreApplication::translate("TConnectionReportWindow", words);
    }
    for (const OutcomeShape& shape : kOutcomeShapes) {
        const QRegularExpressionMatch match = QRegularExpression(QString::fromLatin1(shape.pattern)).match(outcome);
        if (!match.hasMatch()) continue;
        const QString text = QCoreApplication::translate("TConnectionReportWindow", shape.words);
        // All details at once: one holding "%1" is not filled in again.
        return match.lastCapturedIndex() == 2 ? text.arg(match.captured(1), match.captured(2)) : text.arg(match.captured(1));
    }
    return outcome;  // one this program does not know: as the component gives it
}

// Works on the beginning of the text, so details after it do not matter: "busy (held by cat,
// process 812)" gets the hint for "busy". An outcome with no entry gets an empty hint.
QString HintForOutcome(const QString& outcome)
{
    if (outcome.startsWith(QLatin1String(kVersionOutcome))) return VersionHint(outcome);
    for (const Hint& h : kHints) {
        if (outcome.startsWith(QLatin1String(h.outcome))) return QCoreApplication::translate("TConnectionReportWindow", h.hint);
    }
    return {};
}

// The first line with a find decides, whatever the other ports gave. The comparison is with the
// component's untranslated word, so pass raw report lines, not table cells. No lines give an empty
// text, and the caller chooses what to say then.
QString ReportSummary(const QStringList& lines)
{
    if (lines.isEmpty()) return {};
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.value(2) == QLatin1String("tripmeter found"))
            return QCoreApplication::translate("TConnectionReportWindow", "Hexor found on %1").arg(fields.value(0));
    }
    // One port has its own sentence so that translators need no plural rule for it.
    if (lines.size() == 1) return QCoreApplication::translate("TConnectionReportWindow", "No tripmeter on 1 port");
    return QCoreApplication::translate("TConnectionReportWindow", "No tripmeter on %1 ports").arg(lines.size());
}

// Qt::Window makes this a window of its own even with a parent, which then still owns it. The
// search pointer is kept and read at each Refresh, so it must stay valid as long as the window is
// used. The table and summary stay empty until the first Refresh.
TConnectionReportWindow::TConnectionReportWindow(ConnectionSearch* search, std::function<void()> searchAgain,
                                                 std::function<void()> cancel, QWidget* parent)
    : QWidget(parent, Qt::Window), search_(search), searchAgain_(std::move(searchAgain)), cancel_(std::move(cancel))
{
    setObjectName(QStringLiteral("FrmConnectionReport"));
    setWindowTitle(QCoreApplication::translate("TConnectionReportWindow", "Connection report"));
    resize(760, 420);

    auto* layout = new QVBoxLayout(this);  // owned by this window
    time_ = new QLabel(this);
    time_->setObjectName(QStringLiteral("SearchTime"));
    layout->addWidget(time_);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("SearchSummary"));
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    layout->addWidget(summary_);

    table_ = new QTableWidget(0, static_cast<int>(Columns().size()), this);
    table_->setObjectName(QStringLiteral("ReportTable"));
    table_->setHorizontalHeaderLabels(Columns());
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab leaves the table for the buttons.
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("SearchStatus"));
    status_->hide();
    layout->addWidget(status_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("SearchProgress"));
    progress_->setRange(0, kPortCount);
    progress_->setTextVisible(false);  // the line above says which port
    progress_->hide();                 // shown while a search runs
    layout->addWidget(progress_);
    // Created last, so the buttons follow the table in the Tab order.
    BuildButtons(layout);
}

void TConnectionReportWindow::BuildButtons(QVBoxLayout* layout)
{
    copyButton_ = new QPushButton(QCoreApplication::translate("TConnectionReportWindow", "&Copy"), this);
    copyButton_->setObjectName(QStringLiteral("CopyReport"));
    copyButton_->setToolTip(QCoreApplication::translate("TConnectionReportWindow", "Put the whole report on the clipboard as text"));
    connect(copyButton_, &QPushButton::clicked, this, &TConnectionReportWindow::CopyClick);
    searchButton_ = new QPushButton(this);
    searchButton_->setObjectName(QStringLiteral("SearchAgain"));
    connect(searchButton_, &QPushButton::clicked, this, &TConnectionReportWindow::SearchButtonClick);
    // Gives the button its first caption, so it has to come after the button is created.
    UpdateSearchButton();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton_);
    buttons->addStretch();
    buttons->addWidget(searchButton_);
    layout->addLayout(buttons);
}

// Rebuilds everything from the report and the running state, so it can be called at any time and
// repeated without harm. It does not check whether the window is visible; the callers that follow
// a search do.
void TConnectionReportWindow::Refresh()
{
    QStringList lines = ReportLines(search_);
    // A search that has not yet come to its first port has nothing to
    // show: what the component holds is the last search's.
    if (running_ && currentPort_ == 0) lines.clear();
    const bool live = running_ && currentPort_ > 0;
    if (live) {
        // The port under way is added as one more report line, so Cells handles it like the
        // others. Port 4 on /dev/ttyUSB0 starts "COM4", tab, "/dev/ttyUSB0". Device and outcome
        // are filled in by one call, so a device name containing "%3" is left as it is.
        lines << QStringLiteral("COM%1\t%2\t%3").arg(currentPort_).arg(currentDevice_, QLatin1String(kSearchingOutcome));
    }
    // Shrinking the table deletes the surplus items, and setItem below deletes the one it
    // replaces, so repeated refreshes do not pile up cells.
    table_->setRowCount(static_cast<int>(lines.size()));
    int row = 0;
    for (const QString& line : lines) {
        const QStringList cells = Cells(line);
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));  // owned by the table
        ++row;
    }
    // A search under way has no verdict yet, and no time.
    const bool timed = !lines.isEmpty() && !running_;
    // An empty text marks that no time applies; ReportText and SetSearchTime test for it.
    time_->setText(timed ? TimeText() : QString());
    time_->setVisible(timed);
    if (running_) {
        summary_->setText(QCoreApplication::translate("TConnectionReportWindow", "Searching..."));
    } else {
        summary_->setText(lines.isEmpty() ? QCoreApplication::translate("TConnectionReportWindow", "No search has run yet.") : ReportSummary(lines));
    }
}

QString TConnectionReportWindow::TimeText() const
{
    if (!searchTime_.isValid()) return QCoreApplication::translate("TConnectionReportWindow", "Last search: time not known");
    return QCoreApplication::translate("TConnectionReportWindow", "Last search: %1").arg(DateTimeInLanguage(searchTime_));
}

// Built from what the window shows, so the copy has the same language and content. Cells are
// joined by tabs and rows by newlines, which a spreadsheet takes apart again on pasting.
QString TConnectionReportWindow::ReportText() const
{
    QStringList out = {windowTitle()};
    if (!time_->text().isEmpty()) out << time_->text();
    out << summary_->text() << Columns().join(QLatin1Char('\t'));
    for (int row = 0; row < table_->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table_->columnCount(); ++column) {
            const QTableWidgetItem* item = table_->item(row, column);
            // A cell without an item still adds an empty string, which keeps the later columns in
            // their places.
            cells << (item != nullptr ? item->text() : QString());
        }
        out << cells.join(QLatin1Char('\t'));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A port above zero means that port is being tried now; zero or less means there is no current
// port any more. It does not change running_, which only SetSearchRunning does.
void TConnectionReportWindow::ShowProgress(int port, const std::string& device)
{
    if (port <= 0) {
        currentPort_ = 0;
        currentDevice_.clear();
        progress_->hide();
        status_->hide();
        // The verdict at once, and again once the search has returned and
        // its report is final.
        if (isVisible() && !ownSearch_) Refresh();
        // A zero timer fires once control is back in the event loop, after the running search call
        // has returned. The conditions are tested again because the window may have been hidden by
        // then, and with this as context the call is dropped if the window is destroyed.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && !ownSearch_) Refresh();
        });
        return;
    }
    const QString name = QString::fromStdString(device);
    // Stored before Refresh, which reads both to add the row for this port.
    currentPort_ = port;
    currentDevice_ = name;
    // The ports searched so far, as the component gives them during the
    // search; then the text: the bar paints at once when its value changes.
    if (isVisible()) Refresh();
    status_->setText(name.isEmpty() ? QCoreApplication::translate("TConnectionReportWindow", "Searching COM%1").arg(port)
                                    : QCoreApplication::translate("TConnectionReportWindow", "Searching COM%1 (%2)").arg(port).arg(name));
    status_->show();
    // Port 25 fills the bar at 19, while the text above still says COM25.
    progress_->setValue(std::min(port, kPortCount));
    progress_->show();
    // The search may let no event run: paint now.
    status_->repaint();
    progress_->repaint();
}

// Only the start redraws, which clears the last report while no port has been reached. The end
// just changes the button: the caller follows it with Refresh or ShowProgress(0) to bring up the
// result.
void TConnectionReportWindow::SetSearchRunning(bool running)
{
    const bool changed = running != running_;
    running_ = running;
    UpdateSearchButton();
    if (changed && running && isVisible()) Refresh();
}

// Changes the label only where a time is already shown, so a time set during a search stays unseen
// until Refresh after its end.
void TConnectionReportWindow::SetSearchTime(const QDateTime& when)
{
    searchTime_ = when;
    if (!time_->text().isEmpty()) time_->setText(TimeText());
}

void TConnectionReportWindow::UpdateSearchButton()
{
    // Without a cancel function a running search falls through to the lines below and shows
    // "Search again" disabled.
    if (running_ && cancel_) {
        searchButton_->setText(QCoreApplication::translate("TConnectionReportWindow", "C&ancel"));
        searchButton_->setToolTip(QCoreApplication::translate("TConnectionReportWindow", "Call off the search under way"));
        searchButton_->setEnabled(true);
        return;
    }
    searchButton_->setText(QCoreApplication::translate("TConnectionReportWindow", "&Search again"));
    searchButton_->setToolTip(QCoreApplication::translate("TConnectionReportWindow", "Search the ports for Hexor anew"));
    searchButton_->setEnabled(!running_ && searchAgain_);
}

// One button with two meanings, told apart by running_. If the search lets events through, a
// second click arrives while searchAgain_ is still on the stack; it then calls cancel_ and starts
// no nested search.
void TConnectionReportWindow::SearchButtonClick()
{
    if (running_) {
        if (cancel_) cancel_();
        return;
    }
    if (!searchAgain_) return;
    // Set before the search starts, so that ShowProgress leaves the final redraw to the end of
    // this function.
    ownSearch_ = true;
    SetSearchRunning(true);
    setCursor(Qt::BusyCursor);
    searchAgain_();
    unsetCursor();
    ownSearch_ = false;
    // Must precede Refresh, which would otherwise still say "Searching..." and leave out the
    // verdict and the time.
    SetSearchRunning(false);
    Refresh();
}

void TConnectionReportWindow::CopyClick() { QGuiApplication::clipboard()->setText(ReportText()); }

void TConnectionReportWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Esc closes the window; with a modifier it goes on to the base class like other
    // keys. Closing does not call cancel_, so a search under way carries on.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace diag
