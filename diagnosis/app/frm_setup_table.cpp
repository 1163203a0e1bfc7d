// FrmSetupTable: building the window, filling the table, copy, CSV export and
// the window's place.

#include "frm_setup_table.h"

#include "core/config_file.h"
#include "error_handler.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>

namespace diag {

namespace {

constexpr int kDefaultWidth = 1000;
constexpr int kDefaultHeight = 760;
constexpr int kMinimumWidth = 300;
constexpr int kMinimumHeight = 200;
constexpr int kMissing = std::numeric_limits<int>::min();

// Marked rows must stand out also without colour: they carry the marker in
// their "Differs" column as well.
const QColor kDiffersColour(255, 214, 153);
const QColor kFailedCheckColour(176, 0, 0);

QString FromUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

enum Column {
    kColMemory = 3,
    kColDiffers = 6,
    kColMemoryValue = 7,
    kColFailedChecks = 10,
};

}  // namespace

TFrmSetupTable::TFrmSetupTable(Dialogs& dialogs, std::filesystem::path configFile, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), configFile_(std::move(configFile))
{
    setObjectName(QStringLiteral("FrmSetupTable"));
    setWindowTitle(QStringLiteral("Setup table"));
    BuildControls();
    resize(kDefaultWidth, kDefaultHeight);
    RestorePlacement();
}

void TFrmSetupTable::BuildControls()
{
    LblSummary = new QLabel(this);
    LblSummary->setObjectName(QStringLiteral("LblSummary"));
    QFont summaryFont = LblSummary->font();
    summaryFont.setBold(true);
    LblSummary->setFont(summaryFont);

    GridSetup = new QTableWidget(kRegisterCount, static_cast<int>(SetupTableHeader().size()), this);
    GridSetup->setObjectName(QStringLiteral("GridSetup"));
    QStringList titles;
    for (const std::string& title : SetupTableHeader()) titles << FromUtf8(title);
    GridSetup->setHorizontalHeaderLabels(titles);
    GridSetup->verticalHeader()->hide();
    // Compact rows, so that most of the 32 registers fit on the screen.
    GridSetup->verticalHeader()->setDefaultSectionSize(GridSetup->fontMetrics().height() + 6);
    GridSetup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridSetup->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridSetup->setWordWrap(false);
    GridSetup->horizontalHeader()->setStretchLastSection(true);

    BtnCopy = new QPushButton(QStringLiteral("&Copy"), this);
    BtnCopy->setObjectName(QStringLiteral("BtnCopy"));
    BtnCopy->setToolTip(QStringLiteral("Put the table on the clipboard as tab-separated text"));
    connect(BtnCopy, &QPushButton::clicked, this, &TFrmSetupTable::CopyClick);
    BtnExportCsv = new QPushButton(QStringLiteral("&Export CSV..."), this);
    BtnExportCsv->setObjectName(QStringLiteral("BtnExportCsv"));
    connect(BtnExportCsv, &QPushButton::clicked, this, &TFrmSetupTable::ExportCsvClick);
    BtnClose = new QPushButton(QStringLiteral("Close"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnCopy);
    buttons->addWidget(BtnExportCsv);
    buttons->addStretch();
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblSummary);
    layout->addWidget(GridSetup);
    layout->addLayout(buttons);
}

void TFrmSetupTable::ShowSetups(const SetupRecord& memory, const std::optional<SetupRecord>& instrument,
                                const SetupRecord& defaults)
{
    Shown now{memory, instrument, defaults};
    // Called after every command of the main window, fuel queries included:
    // an unchanged table is left alone so that selection and scrolling stay.
    if (shown_ && *shown_ == now) return;
    table_ = MakeSetupTable(memory, instrument, defaults);
    shown_ = std::move(now);
    Fill();
}

void TFrmSetupTable::Fill()
{
    LblSummary->setText(FromUtf8(SetupTableSummary(table_)));
    for (const SetupTableRow& row : table_.rows) {
        const std::vector<std::string> cells = SetupTableCells(row);
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(FromUtf8(cells[static_cast<std::size_t>(c)]));
            if (row.differs) item->setBackground(kDiffersColour);
            if (c == kColDiffers) item->setTextAlignment(Qt::AlignCenter);
            if (c == kColDiffers || ((c == kColMemory || c == kColMemoryValue) && row.differsFromDefault)) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            if (c == kColFailedChecks && !row.failedChecks.empty()) item->setForeground(kFailedCheckColour);
            GridSetup->setItem(row.address, c, item);
        }
    }
    GridSetup->resizeColumnsToContents();
}

void TFrmSetupTable::CopyClick()
{
    RunGuarded(dialogs_, [this] {
        QGuiApplication::clipboard()->setText(FromUtf8(SetupTableTabSeparated(table_)));
    });
}

void TFrmSetupTable::ExportCsvClick()
{
    RunGuarded(dialogs_, [this] {
        ConfigFile config(configFile_);
        FileDialogRequest request;
        request.title = QStringLiteral("Export CSV");
        request.filter = QString::fromLatin1(kSetupTableCsvFilter);
        request.defaultSuffix = QStringLiteral("csv");
        request.initialDir = FromUtf8(config.ReadString(kSetupTableSection, kSetupTableCsvFolderKey, ""));
        request.fileName = QString::fromLatin1(kSetupTableCsvName);
        request.confirmOverwrite = true;
        const std::optional<QString> chosen = dialogs_.SaveFile(request);
        if (!chosen || chosen->isEmpty()) return;
        const CsvFileChoice choice = DeriveCsvFile(std::filesystem::path(chosen->toStdString()));
        // Remembered before the file is written, also when that then fails,
        // as the set-up file dialogs do.
        config.WriteString(kSetupTableSection, kSetupTableCsvFolderKey, choice.folder);
        WriteSetupTableCsv(table_, choice.file);
    });
}

void TFrmSetupTable::RestorePlacement()
{
    const ConfigFile config(configFile_);
    const int width = config.ReadInteger(kSetupTableSection, kSetupTableWidthKey, kDefaultWidth);
    const int height = config.ReadInteger(kSetupTableSection, kSetupTableHeightKey, kDefaultHeight);
    resize(std::max(width, kMinimumWidth), std::max(height, kMinimumHeight));
    const int left = config.ReadInteger(kSetupTableSection, kSetupTableLeftKey, kMissing);
    const int top = config.ReadInteger(kSetupTableSection, kSetupTableTopKey, kMissing);
    if (left == kMissing || top == kMissing) return;
    // A place on a screen that is no longer there would hide the window;
    // it then opens where the system puts it.
    if (QGuiApplication::screenAt(QPoint(left, top) + QPoint(16, 16)) == nullptr) return;
    move(left, top);
}

void TFrmSetupTable::SavePlacement()
{
    ConfigFile config(configFile_);
    config.WriteInteger(kSetupTableSection, kSetupTableLeftKey, x());
    config.WriteInteger(kSetupTableSection, kSetupTableTopKey, y());
    config.WriteInteger(kSetupTableSection, kSetupTableWidthKey, width());
    config.WriteInteger(kSetupTableSection, kSetupTableHeightKey, height());
}

void TFrmSetupTable::closeEvent(QCloseEvent* event)
{
    RunGuarded(dialogs_, [this] { SavePlacement(); });
    event->accept();
}

}  // namespace diag
