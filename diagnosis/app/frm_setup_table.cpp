// FrmSetupTable: building the window, filling the table, the filter, copy,
// CSV export and the window's place.

#include "frm_setup_table.h"
#include "window_keys.h"

#include "core/config_file.h"
#include "core/fleet_reference.h"
#include "error_handler.h"
#include "translations.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>
#include <utility>

namespace diag {

namespace {

constexpr int kDefaultWidth = 1000;
// The widest the window opens by itself: it fits a 1024 x 768 screen.
constexpr int kWidestOpening = 1000;
constexpr int kNarrowestTextColumn = 60;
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

// The columns of SetupTableHeader, by their place there.
enum Column {
    kColRegister = 0,
    kColGroup = 1,
    kColMeaning = 2,
    kColMemory = 3,
    kColInstrument = 4,
    kColDefault = 5,
    kColDiffers = 6,
    kColMemoryValue = 7,
    kColInstrumentValue = 8,
    kColDefaultValue = 9,
    kColFailedChecks = 10,
};

// The order the window shows them in: the values and what is wrong with
// them first, the long explanations last. The register number is the row
// header, which stays while the table scrolls sideways.
constexpr Column kShownOrder[] = {kColRegister, kColMemory, kColInstrument, kColDefault,
                                  kColDiffers, kColFailedChecks, kColMemoryValue, kColInstrumentValue,
                                  kColDefaultValue, kColGroup, kColMeaning};

// The columns of long texts: they wrap, and give up width so that the
// table never scrolls sideways.
constexpr Column kTextColumns[] = {kColFailedChecks, kColMemoryValue, kColInstrumentValue, kColDefaultValue,
                                   kColGroup, kColMeaning};

bool IsTextColumn(int c)
{
    return std::find(std::begin(kTextColumns), std::end(kTextColumns), c) != std::end(kTextColumns);
}

QString Legend()
{
    return QCoreApplication::translate("TFrmSetupTable", "<b>Bold</b>: memory differs from the factory default. &nbsp; "
                                                         "<span style=\"background-color:%1\">&nbsp;Colour&nbsp;</span> and * in \"Differs\": memory "
                                                         "differs from the instrument. &nbsp; <span style=\"color:%2\">Red</span>: checks the value in "
                                                         "memory fails.")
        .arg(kDiffersColour.name(), kFailedCheckColour.name());
}

// The window's texts are in its language; the CSV export stays English.
CertificateLanguage WindowLanguage() { return CurrentCertificateLanguage(); }

}  // namespace

TFrmSetupTable::TFrmSetupTable(Dialogs& dialogs, std::filesystem::path configFile, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), configFile_(std::move(configFile))
{
    setObjectName(QStringLiteral("FrmSetupTable"));
    setWindowTitle(QCoreApplication::translate("TFrmSetupTable", "Setup table"));
    BuildControls();
    resize(kDefaultWidth, kDefaultHeight);
    RestorePlacement();
    CloseOnEscape(this);
}

void TFrmSetupTable::BuildControls()
{
    LblSummary = new QLabel(this);
    LblSummary->setObjectName(QStringLiteral("LblSummary"));
    QFont summaryFont = LblSummary->font();
    summaryFont.setBold(true);
    LblSummary->setFont(summaryFont);
    LblLegend = new QLabel(Legend(), this);
    LblLegend->setObjectName(QStringLiteral("LblLegend"));
    LblLegend->setTextFormat(Qt::RichText);
    LblLegend->setWordWrap(true);
    ChkOnlyDifferences = new QCheckBox(QCoreApplication::translate("TFrmSetupTable", "Show only &differences"), this);
    ChkOnlyDifferences->setObjectName(QStringLiteral("ChkOnlyDifferences"));
    ChkOnlyDifferences->setToolTip(QCoreApplication::translate("TFrmSetupTable", "Hide the registers whose memory value equals the instrument's"));
    BuildGrid();

    auto* top = new QHBoxLayout;
    top->addWidget(LblSummary);
    top->addStretch();
    top->addWidget(ChkOnlyDifferences);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(LblLegend);
    layout->addWidget(GridSetup);
    layout->addLayout(BuildButtons());
}

void TFrmSetupTable::BuildGrid()
{
    // The designed columns and, shown once asked for, the comparison.
    GridSetup = new QTableWidget(kRegisterCount, static_cast<int>(SetupTableHeader().size()) + 1, this);
    GridSetup->setObjectName(QStringLiteral("GridSetup"));
    // Titles of two words on two lines: the columns need not be wider than
    // their values.
    QStringList titles;
    for (const std::string& title : SetupTableHeader()) {
        titles << QCoreApplication::translate("SetupTable", title.c_str()).replace(QLatin1Char(' '), QLatin1Char('\n'));
    }
    titles << QCoreApplication::translate("TFrmSetupTable", "Compared");
    GridSetup->setHorizontalHeaderLabels(titles);
    QStringList registers;
    for (int a = 0; a < kRegisterCount; ++a) registers << QString::number(a);
    GridSetup->setVerticalHeaderLabels(registers);
    GridSetup->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Compact rows, so that most of the 32 registers fit on the screen.
    GridSetup->verticalHeader()->setDefaultSectionSize(GridSetup->fontMetrics().height() + 6);
    GridSetup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridSetup->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridSetup->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Long texts are cut in columns narrowed to fit the window (see
    // FitColumns), their whole text in the tooltips, so that the table need
    // not scroll sideways and its rows stay compact.
    GridSetup->setWordWrap(false);
    GridSetup->setTextElideMode(Qt::ElideRight);
    // Tab moves on to the window's other controls.
    GridSetup->setTabKeyNavigation(false);
    GridSetup->horizontalHeader()->setStretchLastSection(true);
    ArrangeColumns();
    GridSetup->installEventFilter(this);
}

void TFrmSetupTable::ArrangeColumns()
{
    QHeaderView* header = GridSetup->horizontalHeader();
    for (int shown = 0; shown < static_cast<int>(std::size(kShownOrder)); ++shown)
        header->moveSection(header->visualIndex(kShownOrder[shown]), shown);
    GridSetup->setColumnHidden(kColRegister, true);  // the row header shows it
}

QLayout* TFrmSetupTable::BuildButtons()
{
    BtnCopy = new QPushButton(QCoreApplication::translate("TFrmSetupTable", "&Copy"), this);
    BtnCopy->setObjectName(QStringLiteral("BtnCopy"));
    BtnCopy->setToolTip(
        QCoreApplication::translate("TFrmSetupTable", "Put the table on the clipboard as tab-separated text (Ctrl+C: the selected rows)"));
    connect(BtnCopy, &QPushButton::clicked, this, &TFrmSetupTable::CopyClick);
    BtnExportCsv = new QPushButton(QCoreApplication::translate("TFrmSetupTable", "&Export CSV..."), this);
    BtnExportCsv->setObjectName(QStringLiteral("BtnExportCsv"));
    connect(BtnExportCsv, &QPushButton::clicked, this, &TFrmSetupTable::ExportCsvClick);
    BtnClose = new QPushButton(QCoreApplication::translate("TFrmSetupTable", "Close"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnCopy);
    buttons->addWidget(BtnExportCsv);
    buttons->addWidget(BuildCompareButton());
    buttons->addWidget(BtnCopyTicked);
    buttons->addStretch();
    buttons->addWidget(BtnClose);
    // Tab goes as one reads: the filter, the table, the buttons from the
    // left (Compare and Copy ticked are made after Close).
    QWidget* order[] = {ChkOnlyDifferences, GridSetup, BtnCopy, BtnExportCsv, BtnCompare, BtnCopyTicked, BtnClose};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    return buttons;
}

void TFrmSetupTable::ShowSetups(const SetupRecord& memory, const std::optional<SetupRecord>& instrument,
                                const SetupRecord& defaults, const std::optional<QDateTime>& readAt, bool sent)
{
    Shown now{memory, instrument, defaults, instrument ? readAt : std::nullopt, sent};
    // Called after every command of the main window, fuel queries included:
    // an unchanged table is left alone so that selection and scrolling stay.
    if (shown_ && *shown_ == now) return;
    shown_ = std::move(now);
    MakeTable();
    Fill();
}

void TFrmSetupTable::SetFleetReference(const std::optional<SetupRecord>& reference, const std::string& name)
{
    if (fleetReference_ == reference && fleetReferenceName_ == name) return;
    fleetReference_ = reference;
    fleetReferenceName_ = name;
    if (!shown_) return;
    MakeTable();
    Fill();
}

void TFrmSetupTable::MakeTable()
{
    table_ = MakeSetupTable(shown_->memory, shown_->instrument, shown_->defaults);
    if (fleetReference_) {
        MarkChecksAsInReference(table_, shown_->memory, shown_->defaults, *fleetReference_, fleetReferenceName_);
    }
}

void TFrmSetupTable::Fill()
{
    LblSummary->setText(FromUtf8(SetupTableSummaryIn(table_, WindowLanguage())));
    ShowInstrumentReadTime(shown_ ? shown_->readAt : std::nullopt, shown_ && shown_->sent);
    for (const SetupTableRow& row : table_.rows) FillRow(row);
    FillCompareColumn();
    GridSetup->resizeColumnsToContents();
    ApplyFilter();
    if (fitWidthPending_) {
        fitWidthPending_ = false;
        FitWidth();
    }
    FitColumns();
}

void TFrmSetupTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (shown_) {
        GridSetup->resizeColumnsToContents();
        FitColumns();
    }
}

void TFrmSetupTable::FitColumns()
{
    QHeaderView* header = GridSetup->horizontalHeader();
    const int available = GridSetup->viewport()->width();
    int fixed = 0;
    struct TextColumn {
        int column;
        int wanted;  // the width its contents want
        int least;   // its title whole, and never narrower than the narrowest
    };
    std::vector<TextColumn> texts;
    for (int c = 0; c < GridSetup->columnCount(); ++c) {
        if (GridSetup->isColumnHidden(c)) continue;
        if (IsTextColumn(c)) {
            // The title is never cut, in any language ("Prüffehler").
            const int wanted = header->sectionSize(c);
            texts.push_back({c, wanted, std::min(wanted, std::max(kNarrowestTextColumn, header->sectionSizeHint(c)))});
        } else {
            fixed += header->sectionSize(c);
        }
    }
    auto width = [](const TextColumn& t, int cap) { return std::min(t.wanted, std::max(cap, t.least)); };
    auto total = [&](int cap) {
        int sum = fixed;
        for (const TextColumn& t : texts) sum += width(t, cap);
        return sum;
    };
    if (total(std::numeric_limits<int>::max()) <= available) return;
    // The widest cap on the text columns that lets every column fit.
    int low = kNarrowestTextColumn;
    int high = available;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (total(middle) <= available) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    for (const TextColumn& t : texts) header->resizeSection(t.column, width(t, low));
}

void TFrmSetupTable::FillRow(const SetupTableRow& row)
{
    const std::vector<std::string> cells = SetupTableCellsIn(table_, row, WindowLanguage());
    const QString tip = FromUtf8(SetupTableRowTip(row, WindowLanguage()));
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
        const QString text = FromUtf8(cells[static_cast<std::size_t>(c)]);
        auto* item = new QTableWidgetItem(text);
        // A long text may be narrowed: its tooltip holds all of it.
        item->setToolTip(IsTextColumn(c) && !text.isEmpty() ? text + QStringLiteral("\n\n") + tip : tip);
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
    GridSetup->verticalHeaderItem(row.address)->setToolTip(tip);
}

// The column title says when the values were read; the copies keep the
// designed title.
void TFrmSetupTable::ShowInstrumentReadTime(const std::optional<QDateTime>& readAt, bool sent)
{
    const QString title = QCoreApplication::translate("SetupTable", SetupTableHeader()[kColInstrument].c_str());
    QTableWidgetItem* header = GridSetup->horizontalHeaderItem(kColInstrument);
    if (!table_.instrumentKnown) {
        header->setText(title + QCoreApplication::translate("TFrmSetupTable", "\n(not read)"));
        header->setToolTip(QCoreApplication::translate("TFrmSetupTable", "The instrument has not been read since it was connected"));
    } else if (readAt && sent) {
        header->setText(title + QCoreApplication::translate("TFrmSetupTable", "\n(sent %1)").arg(readAt->toString(QStringLiteral("HH:mm:ss"))));
        header->setToolTip(QCoreApplication::translate("TFrmSetupTable", "What the instrument holds since the send on %1: the values written, "
                                                                         "the others as read or written before")
                               .arg(readAt->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    } else if (readAt) {
        header->setText(title + QCoreApplication::translate("TFrmSetupTable", "\n(read %1)").arg(readAt->toString(QStringLiteral("HH:mm:ss"))));
        header->setToolTip(QCoreApplication::translate("TFrmSetupTable", "Read from the instrument on %1")
                               .arg(readAt->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    } else {
        header->setText(title);
        header->setToolTip({});
    }
}

void TFrmSetupTable::ApplyFilter()
{
    const bool only = ChkOnlyDifferences->isChecked();
    // Unread, no row is known to equal the instrument: none is hidden.
    for (const SetupTableRow& row : table_.rows)
        GridSetup->setRowHidden(row.address, only && table_.instrumentKnown && !row.differs);
}

void TFrmSetupTable::FitWidth()
{
    int width = GridSetup->verticalHeader()->sizeHint().width() + 2 * GridSetup->frameWidth() +
                GridSetup->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < GridSetup->columnCount(); ++c) {
        if (!GridSetup->isColumnHidden(c)) width += GridSetup->horizontalHeader()->sectionSize(c);
    }
    const QMargins margins = layout()->contentsMargins();
    width = std::min(width + margins.left() + margins.right(), kWidestOpening);
    int high = height();
    if (const QScreen* screen = this->screen(); screen != nullptr) {
        width = std::min(width, screen->availableGeometry().width());
        high = std::min(high, screen->availableGeometry().height());
    }
    resize(std::max(width, kMinimumWidth), std::max(high, kMinimumHeight));
}

void TFrmSetupTable::OnlyDifferencesClick(bool only)
{
    ApplyFilter();
    RunGuarded(dialogs_, [only, this] {
        ConfigFile(configFile_).WriteInteger(kSetupTableSection, kSetupTableOnlyDifferencesKey, only ? 1 : 0);
    });
}

void TFrmSetupTable::CopyClick()
{
    RunGuarded(dialogs_, [this] {
        QGuiApplication::clipboard()->setText(FromUtf8(SetupTableTabSeparated(table_, WindowLanguage())));
    });
}

void TFrmSetupTable::CopySelectedRows()
{
    std::set<int> rows;
    for (const QModelIndex& index : GridSetup->selectionModel()->selectedIndexes()) {
        if (!GridSetup->isRowHidden(index.row())) rows.insert(index.row());
    }
    if (rows.empty()) return;
    RunGuarded(dialogs_, [&rows, this] {
        const std::vector<int> addresses(rows.begin(), rows.end());
        QGuiApplication::clipboard()->setText(FromUtf8(SetupTableTabSeparatedRows(table_, addresses, WindowLanguage())));
    });
}

bool TFrmSetupTable::eventFilter(QObject* watched, QEvent* event)
{
    // The table's own Ctrl+C would copy the one current cell.
    if (watched == GridSetup && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopySelectedRows();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmSetupTable::ExportCsvClick()
{
    RunGuarded(dialogs_, [this] {
        ConfigFile config(configFile_);
        FileDialogRequest request;
        request.title = QCoreApplication::translate("TFrmSetupTable", "Export CSV");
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
    // The filter as the user left it; only a change by the user is written.
    ChkOnlyDifferences->setChecked(config.ReadInteger(kSetupTableSection, kSetupTableOnlyDifferencesKey, 0) != 0);
    connect(ChkOnlyDifferences, &QCheckBox::toggled, this, &TFrmSetupTable::OnlyDifferencesClick);
    fitWidthPending_ = config.ReadInteger(kSetupTableSection, kSetupTableWidthKey, kMissing) == kMissing;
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
