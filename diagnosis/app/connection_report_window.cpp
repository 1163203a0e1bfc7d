#include "connection_report_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace diag {

namespace {

constexpr int kPortCount = 19;

struct Hint {
    const char* outcome;
    const char* hint;
};

// By the beginning of the outcome, as the component words it.
constexpr Hint kHints[] = {
    {"absent", "No such device: check the cable and the adapter."},
    {"busy", "Another program holds the port: close it and search again."},
    {"no permission", "Join the group the device belongs to (dialout on Debian), then log in again."},
    {"silent", "Nothing answers: is Hexor switched on and the cable plugged in at both ends?"},
    {"not a tripmeter", "Something answers, but not a tripmeter: another device or the wrong cable."},
    {"version not supported", "A tripmeter with firmware this program does not support."},
    {"unknown model", "A tripmeter of a model this program does not know."},
    {"tripmeter found", "Contact."},
    {"register not available", "The tripmeter lacks a register that was asked for."},
};

}  // namespace

QString HintForOutcome(const QString& outcome)
{
    for (const Hint& h : kHints) {
        if (outcome.startsWith(QLatin1String(h.outcome))) return QString::fromLatin1(h.hint);
    }
    return {};
}

TConnectionReportWindow::TConnectionReportWindow(ConnectionSearch* search, std::function<void()> searchAgain,
                                                 QWidget* parent)
    : QWidget(parent, Qt::Window), search_(search), searchAgain_(std::move(searchAgain))
{
    setObjectName(QStringLiteral("FrmConnectionReport"));
    setWindowTitle(QStringLiteral("Connection report"));
    resize(760, 420);

    auto* layout = new QVBoxLayout(this);  // owned by this window
    table_ = new QTableWidget(0, 4, this);
    table_->setObjectName(QStringLiteral("ReportTable"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Port"), QStringLiteral("Device"), QStringLiteral("Outcome"), QStringLiteral("What to do")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("SearchStatus"));
    layout->addWidget(status_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("SearchProgress"));
    progress_->setRange(0, kPortCount);
    progress_->setTextVisible(true);
    progress_->setFormat(QString());  // shown, empty, while no search runs
    layout->addWidget(progress_);

    searchButton_ = new QPushButton(QStringLiteral("Search again"), this);
    searchButton_->setObjectName(QStringLiteral("SearchAgain"));
    searchButton_->setEnabled(static_cast<bool>(searchAgain_));
    connect(searchButton_, &QPushButton::clicked, this, &TConnectionReportWindow::SearchAgainClick);
    layout->addWidget(searchButton_, 0, Qt::AlignRight);
}

void TConnectionReportWindow::Refresh()
{
    const QString report = search_ != nullptr ? QString::fromStdString(search_->SearchReport()) : QString();
    const QStringList lines = report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    table_->setRowCount(static_cast<int>(lines.size()));
    int row = 0;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString outcome = fields.value(2);
        const QStringList cells = {fields.value(0), fields.value(1), outcome, HintForOutcome(outcome)};
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));  // owned by the table
        ++row;
    }
    status_->setText(lines.isEmpty() ? QStringLiteral("No search has run yet.")
                                     : QStringLiteral("Ports tried by the last search: %1").arg(lines.size()));
}

void TConnectionReportWindow::ShowProgress(int port, const std::string& device)
{
    if (port <= 0) {
        progress_->setValue(0);
        progress_->setFormat(QString());
        status_->setText(QStringLiteral("Search done."));
    } else {
        progress_->setValue(port);
        progress_->setFormat(QStringLiteral("COM%v"));
        status_->setText(QStringLiteral("Searching COM%1 %2").arg(port).arg(QString::fromStdString(device)));
    }
    // The search lets no event run: paint now.
    status_->repaint();
    progress_->repaint();
}

void TConnectionReportWindow::SearchAgainClick()
{
    if (!searchAgain_) return;
    searchButton_->setEnabled(false);
    setCursor(Qt::WaitCursor);
    searchAgain_();
    unsetCursor();
    searchButton_->setEnabled(true);
    Refresh();
}

}  // namespace diag
