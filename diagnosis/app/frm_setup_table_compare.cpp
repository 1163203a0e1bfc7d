// FrmSetupTable: "Compare with..." and "Copy ticked to memory". The
// comparison column shows a setup from a set-up file, a store entry or an
// entry of the workshop's record beside memory; the user ticks the rows to
// take into memory.

#include "frm_setup_table.h"

#include "core/history.h"
#include "core/request_code.h"
#include "core/setup_file.h"
#include "core/setup_store.h"
#include "core/vehicle_name.h"
#include "core/windows1252.h"
#include "error_handler.h"
#include "translations.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace diag {

namespace {

// Background of a comparison cell whose value differs from the one in memory. A cell can carry
// this and the out-of-range text colour at once.
const QColor kComparedDiffersColour(204, 229, 255);
const QColor kOutOfRangeColour(176, 0, 0);
// How many entries of the record the menu offers, newest first.
constexpr int kHistoryEntriesOffered = 30;

// The comparison column's logical index, one past the columns of the table itself, so the grid
// must be built with one column more than SetupTableHeader() has. CompareWith moves the column
// only visually; this index stays valid for item() and setItem().
int CompareColumn() { return static_cast<int>(SetupTableHeader().size()); }
// The column of the factory defaults, the last of the three setups.
constexpr int kComparedAfterColumn = 5;

QString FromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A store entry's name as shown: entry 0's designed name in the window's
// language, the others as stored.
QString StoreEntryName(int k, const std::string& name)
{
    // An entry 0 that was given another name no longer matches kDefaultEntryName and is shown as
    // stored, like the rest.
    if (k == 0 && name == kDefaultEntryName) return QCoreApplication::translate("TFrmMain", kDefaultEntryName);
    return FromWindows1252(name);
}

// "E03 = 300, E07 = -1": the registers that no register of the instrument
// can hold; empty when all fit.
QString OutOfRange(const SetupRecord& s)
{
    QStringList found;
    for (int n = 0; n < kRegisterCount; ++n) {
        // The record keeps 32-bit values, so a setup can carry numbers a register has no room for.
        // Both ends, 0 and 255, still pass.
        const std::int32_t v = s[static_cast<std::size_t>(n)];
        if (v < 0 || v > 255) found << QStringLiteral("E%1 = %2").arg(n, 2, 10, QLatin1Char('0')).arg(v);
    }
    return found.join(QStringLiteral(", "));
}

QString EntryLabel(const HistoryEntry& e)
{
    // The id is filled in first; the three texts then go in with a single arg() call, which
    // replaces %2 to %4 in one pass. A percent sign in a vehicle name is therefore not taken for a
    // place marker.
    return QStringLiteral("#%1  %2  %3  %4")
        .arg(e.id)
        .arg(DateTimeInLanguage(QDateTime::fromMSecsSinceEpoch(e.timeMs).toLocalTime(), false),
             FromUtf8(EscapedVehicleName(e.vehicle)), FromUtf8(RequestInLanguage(e, CurrentCertificateLanguage())));
}

}  // namespace

// Creates both buttons but returns only BtnCompare; BtnCopyTicked is left in its member for the
// caller to place. GridSetup must already exist with its comparison column, because the column is
// hidden and the grid's signal connected here.
QPushButton* TFrmSetupTable::BuildCompareButton()
{
    BtnCompare = new QPushButton(QCoreApplication::translate("TFrmSetupTable", "Compare &with..."), this);
    BtnCompare->setObjectName(QStringLiteral("BtnCompare"));
    BtnCompare->setToolTip(QCoreApplication::translate("TFrmSetupTable", "Show a set-up file, a store entry or an entry of the history beside memory"));
    auto* menu = new QMenu(BtnCompare);
    menu->setObjectName(QStringLiteral("MnuCompare"));
    connect(menu, &QMenu::aboutToShow, this, &TFrmSetupTable::FillCompareMenu);
    BtnCompare->setMenu(menu);
    BtnCopyTicked = new QPushButton(QCoreApplication::translate("TFrmSetupTable", "Copy &ticked to memory"), this);
    BtnCopyTicked->setObjectName(QStringLiteral("BtnCopyTicked"));
    BtnCopyTicked->setEnabled(false);
    connect(BtnCopyTicked, &QPushButton::clicked, this, &TFrmSetupTable::CopyTickedClick);
    GridSetup->setColumnHidden(CompareColumn(), true);
    // itemChanged comes for changes to cells of every column, hence the column test. Row and
    // register number are the same, so ticked_ can store the row. This handler is what keeps
    // ticked_ in step with the check boxes, whether the user or SetTicked changed them.
    connect(GridSetup, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != CompareColumn()) return;
        if (item->checkState() == Qt::Checked) {
            ticked_.insert(item->row());
        } else {
            ticked_.erase(item->row());
        }
        BtnCopyTicked->setEnabled(!ticked_.empty() && copyToMemory_ != nullptr);
    });
    return BtnCompare;
}

void TFrmSetupTable::SetCompareSources(std::filesystem::path storeFolder, CopyToMemory copy)
{
    storeFolder_ = std::move(storeFolder);
    copyToMemory_ = std::move(copy);
}

// Runs each time the menu is about to open, so the entries offered are those in the store and the
// history at that moment. The two sources are read in separate try blocks: a store that fails does
// not keep the history from being offered.
void TFrmSetupTable::FillCompareMenu()
{
    QMenu* menu = BtnCompare->menu();
    menu->clear();
    menu->addAction(QCoreApplication::translate("TFrmSetupTable", "Set-up &file..."), this, &TFrmSetupTable::CompareFileClick);
    QMenu* store = menu->addMenu(QCoreApplication::translate("TFrmSetupTable", "&Store entry"));
    QMenu* before = menu->addMenu(QCoreApplication::translate("TFrmSetupTable", "History entry, &before"));
    QMenu* after = menu->addMenu(QCoreApplication::translate("TFrmSetupTable", "History entry, &after"));
    try {
        const std::vector<std::string> names = SetupStore(storeFolder_).ReadNames();
        for (std::size_t k = 0; k < names.size(); ++k) {
            const int entry = static_cast<int>(k);
            store->addAction(StoreEntryName(entry, names[k]), this, [this, entry] { CompareWithStoreEntry(entry); });
        }
    } catch (const std::exception&) {
        // No store, or one that cannot be read: nothing to offer.
    }
    try {
        const History history = History::Open(storeFolder_, History::Mode::kRead);
        for (const HistoryEntry& e : history.List({.limit = kHistoryEntriesOffered})) {
            // The actions capture the id, not the entry: the list read here is gone by the time
            // the user clicks, and CompareWithHistoryEntry reads the entry again.
            const std::int64_t id = e.id;
            // An entry may hold only one of its two setups; it is then offered only in the submenu
            // where there is something to compare.
            if (e.before) before->addAction(EntryLabel(e), this, [this, id] { CompareWithHistoryEntry(id, false); });
            if (e.after) after->addAction(EntryLabel(e), this, [this, id] { CompareWithHistoryEntry(id, true); });
        }
    } catch (const HistoryError&) {
        // No history yet, or one that cannot be read.
    }
    store->setEnabled(!store->isEmpty());
    before->setEnabled(!before->isEmpty());
    after->setEnabled(!after->isEmpty());
}

void TFrmSetupTable::CompareFileClick()
{
    FileDialogRequest request;
    request.title = QCoreApplication::translate("TFrmSetupTable", "Compare with");
    request.filter = QString::fromLatin1(kSetupFileFilter);
    request.defaultSuffix = QString::fromLatin1(kSetupFileExtension);
    const std::optional<QString> chosen = dialogs_.OpenFile(request);
    if (chosen && !chosen->isEmpty()) CompareWithFile(chosen->toStdString());
}

void TFrmSetupTable::CompareWithFile(const std::filesystem::path& file)
{
    RunGuarded(dialogs_, [&] {
        // Reading comes first: if it throws, CompareWith is not reached and the earlier comparison
        // stays. Values outside the range do not stop the comparison; the column is shown and the
        // message names the registers afterwards.
        const SetupFileContent content = ReadSetupFile(file);
        CompareWith(FromUtf8(file.filename().string()), content.registers);
        if (const QString outside = OutOfRange(content.registers); !outside.isEmpty()) {
            dialogs_.Error(QCoreApplication::translate("TFrmSetupTable", "The set-up file holds registers outside 0 to 255, which Hexor cannot take: "
                                                                         "%1")
                               .arg(outside));
        }
    });
}

void TFrmSetupTable::CompareWithStoreEntry(int k)
{
    RunGuarded(dialogs_, [&] {
        const SetupStore store(storeFolder_);
        const std::vector<std::string> names = store.ReadNames();
        // A number past the end of the names gets an empty name here and is left to ReadRecord.
        // That call is an argument of CompareWith, so a throw from it comes before the column is
        // touched.
        const QString name = k < static_cast<int>(names.size()) ? StoreEntryName(k, names[static_cast<std::size_t>(k)])
                                                                : QString();
        CompareWith(QCoreApplication::translate("TFrmSetupTable", "Store #%1 %2").arg(k).arg(name), store.ReadRecord(k));
    });
}

void TFrmSetupTable::CompareWithHistoryEntry(std::int64_t id, bool after)
{
    try {
        const History history = History::Open(storeFolder_, History::Mode::kRead);
        const std::optional<HistoryEntry> e = history.Get(id);
        // One empty optional stands for both cases, no entry with this id and an entry without the
        // wanted setup, so both end in the same message.
        const std::optional<SetupRecord>& s = !e ? std::nullopt : after ? e->after
                                                                        : e->before;
        if (!s) {
            dialogs_.Error(
                (after ? QCoreApplication::translate("TFrmSetupTable", "The history holds no setup after for entry %1")
                       : QCoreApplication::translate("TFrmSetupTable", "The history holds no setup before for entry %1"))
                    .arg(id));
            return;
        }
        CompareWith((after ? QCoreApplication::translate("TFrmSetupTable", "History #%1 after")
                           : QCoreApplication::translate("TFrmSetupTable", "History #%1 before"))
                        .arg(id),
                    *s);
    } catch (const HistoryError& e) {
        dialogs_.Error(WordedError(e));
    }
}

// The order matters: compared_ must be set and ticked_ cleared before FillCompareColumn, which
// does nothing without a comparison and takes the check marks from ticked_. The width is fitted
// last, when the new title and values are in place.
void TFrmSetupTable::CompareWith(const QString& title, const SetupRecord& s)
{
    compared_ = s;
    comparedTitle_ = title;
    ticked_.clear();
    QHeaderView* header = GridSetup->horizontalHeader();
    // Beside the three setups.
    header->moveSection(header->visualIndex(CompareColumn()), header->visualIndex(kComparedAfterColumn) + 1);
    GridSetup->setColumnHidden(CompareColumn(), false);
    FillCompareColumn();
    GridSetup->resizeColumnToContents(CompareColumn());
}

void TFrmSetupTable::FillCompareColumn()
{
    if (!compared_) return;
    // Without the blocker, each item put in could run the itemChanged handler, which edits ticked_
    // while this loop reads it.
    const QSignalBlocker quiet(GridSetup);
    GridSetup->horizontalHeaderItem(CompareColumn())->setText(comparedTitle_);
    const SetupRecord memory = shown_ ? shown_->memory : SetupRecord{};
    for (int n = 0; n < kRegisterCount; ++n) {
        const std::int32_t v = (*compared_)[static_cast<std::size_t>(n)];
        auto* item = new QTableWidgetItem(QString::number(v));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked_.count(n) > 0 ? Qt::Checked : Qt::Unchecked);
        if (shown_ && v != memory[static_cast<std::size_t>(n)]) {
            item->setBackground(kComparedDiffersColour);
            item->setToolTip(QCoreApplication::translate("TFrmSetupTable", "Memory holds %1").arg(memory[static_cast<std::size_t>(n)]));
        }
        if (v < 0 || v > 255) item->setForeground(kOutOfRangeColour);
        GridSetup->setItem(n, CompareColumn(), item);
    }
    // The handler that normally sets this button was silenced above, so its state is worked out
    // again here.
    BtnCopyTicked->setEnabled(!ticked_.empty() && copyToMemory_ != nullptr);
}

void TFrmSetupTable::SetTicked(int address, bool ticked)
{
    // Only the check box is set; the itemChanged handler then updates ticked_ and the button. A
    // row without an item in this column is left alone.
    QTableWidgetItem* item = GridSetup->item(address, CompareColumn());
    if (item != nullptr) item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TFrmSetupTable::CopyTickedClick()
{
    if (!compared_ || ticked_.empty() || copyToMemory_ == nullptr) return;
    std::map<int, std::int32_t> values;
    // The values come from the compared setup, not from the cell texts. With registers 3 and 7
    // ticked, the map holds just these two keys. It is complete before the call, so a callback
    // that refills this window cannot disturb the loop.
    for (const int n : ticked_) values[n] = (*compared_)[static_cast<std::size_t>(n)];
    copyToMemory_(values);
}

}  // namespace diag
