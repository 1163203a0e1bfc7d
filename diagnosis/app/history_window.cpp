/*
 * Shows the workshop's record as a list of entries above the details of the selected one, and
 * hands an entry's setup before or after to a loading function given by the caller. Refresh reads
 * the entries into entries_, or leaves that to RefreshFromServer while all PCs are shown, and
 * FillEntries puts entry k in row k. Selected turns the grid's selection back into a pointer into
 * entries_, and ShowSelected sets the buttons and both detail tables from it. Whatever changes
 * entries_ must therefore refill the grid and call ShowSelected afterwards. Certificates and
 * recording are functions set from outside; their buttons stay disabled until then.
 */
#include "history_window.h"

#include "error_handler.h"
#include "record_uploader.h"
#include "translations.h"
#include "window_keys.h"

#include "core/request_code.h"
#include "core/setup_registers.h"
#include "core/setup_words.h"
#include "core/vehicle_name.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace diag {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The entry's time in the PC's local time.
QString LocalTime(const HistoryEntry& e)
{
    return DateTimeInLanguage(QDateTime::fromMSecsSinceEpoch(e.timeMs).toLocalTime());
}

// Gives a cell that can be selected but not edited or ticked. The grid that receives it through
// setItem owns it.
QTableWidgetItem* Item(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// A dash marks a setup the entry does not hold, so that it cannot be mistaken for a register with
// the value 0.
QString Value(const std::optional<SetupRecord>& s, int n)
{
    return s ? QString::number((*s)[static_cast<std::size_t>(n)]) : QStringLiteral("-");
}

// Common look of the three grids, which start without rows. Whole rows and single selection are
// what Selected relies on: it looks at the first selected cell only.
QTableWidget* MakeGrid(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* grid = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

}  // namespace

// `load` must hold a function, since the two load commands call it without a test. No entry is
// read here; that waits for showEvent.
THistoryWindow::THistoryWindow(std::filesystem::path storeFolder, LoadIntoMemory load, QWidget* parent)
    : QWidget(parent, Qt::Window), storeFolder_(std::move(storeFolder)), load_(std::move(load))
{
    setObjectName(QStringLiteral("FrmHistory"));
    setWindowTitle(QCoreApplication::translate("THistoryWindow", "History"));
    // Must come before BuildControls: BuildButtons measures the captions against this width to
    // choose between one and two rows.
    resize(900, 600);
    BuildControls();
    CloseOnEscape(this);
}

void THistoryWindow::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = new QLabel(QCoreApplication::translate("THistoryWindow", "&Vehicle:"), this);
    EdtVehicle = new QLineEdit(this);
    EdtVehicle->setObjectName(QStringLiteral("EdtVehicle"));
    EdtVehicle->setPlaceholderText(QCoreApplication::translate("THistoryWindow", "the vehicle's name, any case; * for any text"));
    filterLabel->setBuddy(EdtVehicle);
    // Each change of the text reads the list again with the new filter, so no separate search
    // command is needed.
    connect(EdtVehicle, &QLineEdit::textChanged, this, [this] { Refresh(); });
    LblState = new QLabel(this);
    LblState->setObjectName(QStringLiteral("LblState"));
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(EdtVehicle, 1);
    filterRow->addWidget(LblState, 2);
    BuildScope(filterRow);
    layout->addLayout(filterRow);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    // A widget created with the splitter as parent takes its place there in the order of creation:
    // the entries on top, the details below.
    GridEntries = MakeGrid(splitter, "GridEntries",
                           {QCoreApplication::translate("THistoryWindow", "Entry"), QCoreApplication::translate("THistoryWindow", "Time"), QCoreApplication::translate("THistoryWindow", "Vehicle"),
                            QCoreApplication::translate("THistoryWindow", "Request"), QCoreApplication::translate("THistoryWindow", "Outcome"),
                            QCoreApplication::translate("THistoryWindow", "Fleet")});
    connect(GridEntries, &QTableWidget::itemSelectionChanged, this, [this] { ShowSelected(); });
    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    LblEntry = new QLabel(lower);
    LblEntry->setObjectName(QStringLiteral("LblEntry"));
    LblEntry->setTextInteractionFlags(Qt::TextSelectableByMouse);
    GridRegisters = MakeGrid(lower, "GridRegisters",
                             {QCoreApplication::translate("THistoryWindow", "Register"), QCoreApplication::translate("THistoryWindow", "Group"), QCoreApplication::translate("THistoryWindow", "Before"),
                              QCoreApplication::translate("THistoryWindow", "After"), QCoreApplication::translate("THistoryWindow", "Changed")});
    GridWords = MakeGrid(lower, "GridWords", {QCoreApplication::translate("THistoryWindow", "Setup"), QCoreApplication::translate("THistoryWindow", "Before"), QCoreApplication::translate("THistoryWindow", "After")});
    auto* tables = new QHBoxLayout;
    tables->addWidget(GridRegisters, 1);
    tables->addWidget(GridWords, 1);
    lowerLayout->addWidget(LblEntry);
    lowerLayout->addLayout(tables, 1);
    layout->addWidget(splitter, 1);

    BuildButtons(layout);
    // Last, because it touches the buttons and all the detail widgets, which must exist by now.
    // With nothing selected it leaves the load and certificate buttons disabled and the tables
    // empty.
    ShowSelected();
}

void THistoryWindow::BuildButtons(QVBoxLayout* layout)
{
    auto* buttons = new QHBoxLayout;
    BtnLoadBefore = new QPushButton(QCoreApplication::translate("THistoryWindow", "Load &before into memory"), this);
    BtnLoadBefore->setObjectName(QStringLiteral("BtnLoadBefore"));
    connect(BtnLoadBefore, &QPushButton::clicked, this, &THistoryWindow::LoadBeforeClick);
    BtnLoadAfter = new QPushButton(QCoreApplication::translate("THistoryWindow", "Load &after into memory"), this);
    BtnLoadAfter->setObjectName(QStringLiteral("BtnLoadAfter"));
    connect(BtnLoadAfter, &QPushButton::clicked, this, &THistoryWindow::LoadAfterClick);
    BtnCertificate = new QPushButton(QCoreApplication::translate("THistoryWindow", "Setup &certificate..."), this);
    BtnCertificate->setObjectName(QStringLiteral("BtnCertificate"));
    connect(BtnCertificate, &QPushButton::clicked, this, &THistoryWindow::CertificateClick);
    BtnRecordAsItIs = new QPushButton(QCoreApplication::translate("THistoryWindow", "Record the instrument as it &is"), this);
    BtnRecordAsItIs->setObjectName(QStringLiteral("BtnRecordAsItIs"));
    BtnRecordAsItIs->setToolTip(QCoreApplication::translate("THistoryWindow", "Adds an entry \"verified\" of the setup read, for the vehicle "
                                                                              "named; nothing is written to Hexor"));
    connect(BtnRecordAsItIs, &QPushButton::clicked, this, &THistoryWindow::RecordAsItIsClick);
    auto* refresh = new QPushButton(QCoreApplication::translate("THistoryWindow", "&Refresh"), this);
    refresh->setObjectName(QStringLiteral("BtnRefresh"));
    connect(refresh, &QPushButton::clicked, this, &THistoryWindow::Refresh);
    auto* close = new QPushButton(QCoreApplication::translate("THistoryWindow", "&Close"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(BtnLoadBefore);
    buttons->addWidget(BtnLoadAfter);
    buttons->addWidget(BtnCertificate);
    buttons->addStretch(1);
    // Where the language's captions are too long for one row at the
    // window's width, the buttons of the record go on a row of their own.
    auto* right = buttons;
    int wanted = 0;
    for (const QPushButton* b : {BtnLoadBefore, BtnLoadAfter, BtnCertificate, BtnRecordAsItIs, refresh, close}) {
        // Each button counts with its preferred width and a gap of at least 6 pixels, even where
        // the layout reports less.
        wanted += b->sizeHint().width() + std::max(buttons->spacing(), 6);
    }
    const QMargins margins = layout->contentsMargins();
    // Example at a width of 900 with side margins of 9, leaving 882: six buttons of 140 with gaps
    // of 6 want 876 and stay in one row; at 142 each they want 888, and the last three move to a
    // second row.
    if (wanted > width() - margins.left() - margins.right()) {
        right = new QHBoxLayout;
        // The second row needs its own stretch to keep its buttons at the right edge, as the
        // stretch in the first row does when all six share it.
        right->addStretch(1);
    }
    right->addWidget(BtnRecordAsItIs);
    right->addWidget(refresh);
    right->addWidget(close);
    layout->addLayout(buttons);
    if (right != buttons) layout->addLayout(right);
}

// Every show event reads the list again, so entries added while the window was hidden appear when
// it opens.
void THistoryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Refresh();
}

void THistoryWindow::Refresh()
{
    if (ShowsAllPcs()) return RefreshFromServer();
    const HistoryEntry* selected = Selected();
    // The id is kept, not the pointer: clearing entries_ below leaves `selected` pointing at
    // nothing valid. By its id the entry is found again even if newer ones have shifted its row.
    const std::int64_t selectedId = selected != nullptr ? selected->id : 0;
    // Both are emptied before the reading starts. If the history cannot be opened, the grid ends
    // up empty and LblState gives the reason, instead of old entries staying beside an error.
    entries_.clear();
    refusals_.clear();
    try {
        const History history = History::Open(storeFolder_, History::Mode::kRead);
        entries_ = history.List({.vehicle = EdtVehicle->text().trimmed().toStdString(), .limit = kShownEntries});
        for (const History::RefusedUpload& r : history.SetAsideUploads()) {
            refusals_[r.id] = TRecordUploader::RefusalText(r);
        }
        // A list exactly as long as the limit is taken to be cut off and is worded as the newest
        // entries; a shorter one is given with its plain count.
        LblState->setText(entries_.size() == static_cast<std::size_t>(kShownEntries)
                              ? QCoreApplication::translate("THistoryWindow", "The newest %n entries", nullptr, kShownEntries)
                              : QCoreApplication::translate("THistoryWindow", "%n entries", nullptr, ShownCount(entries_)));
    } catch (const HistoryError& e) {
        // A history that does not exist yet is the normal state before the first entry and is not
        // worded as an error.
        LblState->setText(e.reason() == HistoryError::Reason::kMissing ? QCoreApplication::translate("THistoryWindow", "No entries yet")
                                                                       : WordedError(e));
    }
    FillEntries();
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        if (entries_[k].id == selectedId) SelectRow(static_cast<int>(k));
    }
    // Needed even when no row was selected again: FillEntries silences the grid's signals, so the
    // details would otherwise still show an entry that has left the list.
    ShowSelected();
}

void THistoryWindow::FillEntries()
{
    // Emptying and refilling the grid would otherwise run ShowSelected while rows and entries_ do
    // not match yet.
    const QSignalBlocker quiet(GridEntries);
    GridEntries->clearContents();
    GridEntries->setRowCount(static_cast<int>(entries_.size()));
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        const HistoryEntry& e = entries_[k];
        const int row = static_cast<int>(k);
        GridEntries->setItem(row, 0, Item(QString::number(e.id)));
        GridEntries->item(row, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridEntries->setItem(row, 1, Item(LocalTime(e)));
        GridEntries->setItem(row, 2, Item(FromUtf8(EscapedVehicleName(e.vehicle))));
        GridEntries->setItem(row, 3, Item(FromUtf8(RequestInLanguage(e, CurrentCertificateLanguage()))));
        GridEntries->setItem(row, 4, Item(OutcomeInLanguage(e)));
        GridEntries->setItem(row, 5, Item(FromUtf8(EscapedVehicleName(e.fleet))));
        // This PC's entries that the record server refused: the reason
        // beside the outcome, the whole of it in the tooltip.
        const auto refused = ShowsAllPcs() ? refusals_.end() : refusals_.find(e.id);
        if (refused != refusals_.end()) {
            GridEntries->item(row, 4)->setText(
                QCoreApplication::translate("THistoryWindow", "%1 (refused by the record server)").arg(OutcomeInLanguage(e)));
            GridEntries->item(row, 4)->setToolTip(refused->second);
        }
    }
    GridEntries->resizeColumnsToContents();
}

void THistoryWindow::SelectRow(int row)
{
    GridEntries->selectRow(row);
    // selectRow reports only a changed selection. The direct call also covers the case that this
    // row was selected already but its entry was read anew.
    ShowSelected();
}

void THistoryWindow::SetShowCertificate(std::function<void(std::int64_t entryId)> show)
{
    // The certificate button depends on this function being set, so the buttons are worked out
    // again at once. The same holds for SetRecordAsItIs.
    showCertificate_ = std::move(show);
    ShowSelected();
}

void THistoryWindow::CertificateClick()
{
    const HistoryEntry* e = Selected();
    // Hands out the id rather than the entry, so the receiver holds nothing that the next Refresh
    // would invalidate.
    if (e != nullptr && showCertificate_) showCertificate_(e->id);
}

void THistoryWindow::SetRecordAsItIs(std::function<bool()> available, std::function<void()> record)
{
    // `available` is not asked once and remembered: ShowSelected calls it each time it runs, so
    // the button follows the answer at the latest selection or refresh.
    recordAvailable_ = std::move(available);
    recordAsItIs_ = std::move(record);
    ShowSelected();
}

void THistoryWindow::RecordAsItIsClick()
{
    if (recordAsItIs_) recordAsItIs_();
}

// Gives an id only for what the user can see selected in this PC's own history: a hidden window,
// the list of all PCs and an empty selection all give nullopt.
std::optional<std::int64_t> THistoryWindow::SelectedEntryId() const
{
    const HistoryEntry* e = isVisible() && !ShowsAllPcs() ? Selected() : nullptr;
    return e != nullptr ? std::optional<std::int64_t>(e->id) : std::nullopt;
}

// The pointer goes into entries_ and is valid only until that list changes; callers must not keep
// it across a Refresh. A row beyond the list counts as no selection.
const HistoryEntry* THistoryWindow::Selected() const
{
    const QList<QTableWidgetItem*> items = GridEntries->selectedItems();
    if (items.isEmpty()) return nullptr;
    const auto row = static_cast<std::size_t>(items.front()->row());
    return row < entries_.size() ? &entries_[row] : nullptr;
}

void THistoryWindow::ShowSelected()
{
    const HistoryEntry* e = Selected();
    BtnLoadBefore->setEnabled(e != nullptr && e->before.has_value());
    BtnLoadAfter->setEnabled(e != nullptr && e->after.has_value());
    BtnCertificate->setEnabled(e != nullptr && showCertificate_ && !ShowsAllPcs());
    // Independent of the selected entry, since recording adds a new one. Both functions are tested
    // before the call because calling an empty std::function throws.
    BtnRecordAsItIs->setEnabled(recordAsItIs_ && recordAvailable_ && recordAvailable_());
    GridRegisters->setRowCount(e != nullptr ? kRegisterCount : 0);
    ShowWords(e);
    if (e == nullptr) {
        LblEntry->setText(QString());
        return;
    }
    // The id fills %1, the eight texts of the second call fill %2 to %9 and the last call fills
    // %10, which Qt reads as one two-digit marker. A new field has to keep this numbering in step.
    LblEntry->setText(QCoreApplication::translate("THistoryWindow", "Entry %1, %2 (UTC %3): %4 %5, %6@%7, COM port %8 %9, %10")
                          .arg(e->id)
                          .arg(LocalTime(*e), FromUtf8(HistoryTimeUtc(*e)), FromUtf8(e->tool),
                               FromUtf8(e->toolVersion), FromUtf8(e->user), FromUtf8(e->host),
                               FromUtf8(e->port), FromUtf8(e->device))
                          .arg(FromUtf8(e->identification)));
    for (int n = 0; n < kRegisterCount; ++n) {
        // Only an entry with both setups can show changes. With one of them absent no row is
        // marked, although the other column is full of values.
        const bool changed =
            e->before && e->after && (*e->before)[static_cast<std::size_t>(n)] != (*e->after)[static_cast<std::size_t>(n)];
        GridRegisters->setItem(n, 0, Item(QStringLiteral("E%1").arg(n, 2, 10, QLatin1Char('0'))));
        const std::string group(DescribeRegister(n).group);
        GridRegisters->setItem(n, 1, Item(group.empty() ? QString() : QCoreApplication::translate("Registers", group.c_str())));
        GridRegisters->setItem(n, 2, Item(Value(e->before, n)));
        GridRegisters->setItem(n, 3, Item(Value(e->after, n)));
        GridRegisters->setItem(n, 4, Item(changed ? QCoreApplication::translate("THistoryWindow", "Changed") : QString()));
        if (changed) {
            // Runs after all cells of the row are set, since item() gives null for an empty cell.
            // The cells are made anew for each entry, so bold type does not carry over from the
            // one shown before.
            for (int c = 0; c < GridRegisters->columnCount(); ++c) {
                QFont font = GridRegisters->item(n, c)->font();
                font.setBold(true);
                GridRegisters->item(n, c)->setFont(font);
            }
        }
    }
    GridRegisters->resizeColumnsToContents();
}

void THistoryWindow::ShowWords(const HistoryEntry* e)
{
    // In the window's language, as the certificate words them.
    const CertificateLanguage language = CurrentCertificateLanguage();
    const std::vector<SetupWord> before = e != nullptr && e->before ? SetupInWords(*e->before, language) : std::vector<SetupWord>();
    const std::vector<SetupWord> after = e != nullptr && e->after ? SetupInWords(*e->after, language) : std::vector<SetupWord>();
    // The labels come from whichever setup exists; without an entry both lists are empty and the
    // table gets no rows. With both present, row k pairs before[k] with after[k], so SetupInWords
    // must give the same labels in the same order for any setup.
    const std::vector<SetupWord>& labels = before.empty() ? after : before;
    GridWords->setRowCount(static_cast<int>(labels.size()));
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const int row = static_cast<int>(k);
        const QString was = before.empty() ? QStringLiteral("-") : FromUtf8(before[k].text);
        const QString is = after.empty() ? QStringLiteral("-") : FromUtf8(after[k].text);
        GridWords->setItem(row, 0, Item(FromUtf8(labels[k].label)));
        GridWords->setItem(row, 1, Item(was));
        GridWords->setItem(row, 2, Item(is));
        // The worded texts are compared, not the registers: a register change that leaves the
        // wording the same is bold in the register table but not here.
        if (!before.empty() && !after.empty() && was != is) {
            for (int c = 0; c < GridWords->columnCount(); ++c) {
                QFont font = GridWords->item(row, c)->font();
                font.setBold(true);
                GridWords->item(row, c)->setFont(font);
            }
        }
    }
    GridWords->resizeColumnsToContents();
}

void THistoryWindow::LoadBeforeClick()
{
    const HistoryEntry* e = Selected();
    if (e == nullptr || !e->before) return;
    const SetupRecord s = *e->before;  // loading may refresh the list
    load_(s);
}

void THistoryWindow::LoadAfterClick()
{
    const HistoryEntry* e = Selected();
    if (e == nullptr || !e->after) return;
    // A copy for the same reason as in LoadBeforeClick: `e` points into entries_, which a refresh
    // during load_ would clear.
    const SetupRecord s = *e->after;
    load_(s);
}

}  // namespace diag
