#pragma once

// FrmSetupTable: the "Setup table" window. It shows the setup in memory, the
// program's copy of the instrument's setup and the factory defaults side by
// side, one row per register, marks the rows where memory and instrument
// differ and names the checks a register fails. It never talks to the
// instrument: the main window hands it the setups after every command.
// Copy puts the table on the clipboard as tab-separated text, Ctrl+C the
// selected rows; "Export CSV..." writes it as a CSV file. "Show only
// differences" hides the rows where memory equals the instrument.
//
// The window shows the values first: the register number as row header (it
// stays while scrolling sideways), the three values, "Differs" and "Failed
// checks", then the combined values and the explanations. Copies and the CSV
// keep the columns in their designed order.
//
// "Compare with..." adds a column from a set-up file, a store entry or an
// entry of the workshop's record (its setup before or after); its rows can
// be ticked, and "Copy ticked to memory" hands the ticked values to the
// main window (frm_setup_table_compare.cpp).
//
// Its place and size are kept in the configuration file, section
// "SetupTable", together with the folder of the last CSV export and the
// state of "Show only differences". Without a kept size the window opens
// wide enough for every column, up to the screen and at most 1000 pixels;
// the long texts are cut in narrower columns (whole in the tooltips), so
// that the table need not scroll sideways.

#include "core/setup_record.h"
#include "core/setup_table.h"
#include "dialogs.h"

#include <QDateTime>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace diag {

inline constexpr const char* kSetupTableSection = "SetupTable";
inline constexpr const char* kSetupTableLeftKey = "Left";
inline constexpr const char* kSetupTableTopKey = "Top";
inline constexpr const char* kSetupTableWidthKey = "Width";
inline constexpr const char* kSetupTableHeightKey = "Height";
inline constexpr const char* kSetupTableCsvFolderKey = "CsvFolder";
inline constexpr const char* kSetupTableOnlyDifferencesKey = "ShowOnlyDifferences";
inline constexpr const char* kSetupTableCsvName = "Setup table.csv";
inline constexpr const char* kSetupTableCsvFilter = "CSV files (*.csv)|*.csv|All files (*.*)|*.*";

class TFrmSetupTable : public QWidget {
    Q_OBJECT
public:
    // Takes its place from the configuration file when it has one there.
    TFrmSetupTable(Dialogs& dialogs, std::filesystem::path configFile, QWidget* parent = nullptr);

    // Shows the three setups; instrument is empty until a reading reached
    // the instrument, readAt when it was read, or with `sent` when a send
    // last wrote to it. The rows are rebuilt only when something shown
    // changed.
    void ShowSetups(const SetupRecord& memory, const std::optional<SetupRecord>& instrument,
                    const SetupRecord& defaults, const std::optional<QDateTime>& readAt = std::nullopt,
                    bool sent = false);
    const SetupTable& Table() const { return table_; }
    // The fleet reference (File > Fleet reference...), named by `name`; a
    // check that memory holds as in it is shown so. nullopt: none.
    void SetFleetReference(const std::optional<SetupRecord>& reference, const std::string& name);

    // The commands of the window's buttons and keys; errors are shown, not
    // raised.
    void CopyClick();
    void CopySelectedRows();
    void ExportCsvClick();
    void OnlyDifferencesClick(bool only);

    // Writes the window's place and size; throws ConfigError.
    void SavePlacement();

    // The comparison: where store and history entries come from, and what
    // takes the ticked values (register -> value) into memory.
    using CopyToMemory = std::function<void(const std::map<int, std::int32_t>& values)>;
    void SetCompareSources(std::filesystem::path storeFolder, CopyToMemory copy);
    // Shows `s` in the comparison column under `title`; ticks are cleared.
    void CompareWith(const QString& title, const SetupRecord& s);
    // Each reports its own failure and leaves the column as it was.
    void CompareWithFile(const std::filesystem::path& file);
    void CompareWithStoreEntry(int k);
    void CompareWithHistoryEntry(std::int64_t id, bool after);
    void CompareFileClick();
    void SetTicked(int address, bool ticked);
    const std::set<int>& Ticked() const { return ticked_; }
    void CopyTickedClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Shown {
        SetupRecord memory{};
        std::optional<SetupRecord> instrument;
        SetupRecord defaults{};
        std::optional<QDateTime> readAt;
        bool sent = false;
        bool operator==(const Shown&) const = default;
    };

    void BuildControls();
    void BuildGrid();
    void ArrangeColumns();
    QLayout* BuildButtons();
    void RestorePlacement();
    void Fill();
    void FillRow(const SetupTableRow& row);
    void ShowInstrumentReadTime(const std::optional<QDateTime>& readAt, bool sent);
    void ApplyFilter();
    // Widens the window to show every column, up to the screen and a
    // 1024 x 768 one.
    void FitWidth();
    // Narrows the long texts' columns (their texts cut, whole in the
    // tooltips) until every column fits the window's width: the table need
    // not scroll sideways.
    void FitColumns();
    QPushButton* BuildCompareButton();
    void FillCompareMenu();
    void FillCompareColumn();

    std::filesystem::path storeFolder_;
    CopyToMemory copyToMemory_;
    std::optional<SetupRecord> compared_;
    QString comparedTitle_;
    std::set<int> ticked_;
    QPushButton* BtnCompare = nullptr;
    QPushButton* BtnCopyTicked = nullptr;

    Dialogs& dialogs_;
    std::filesystem::path configFile_;
    std::optional<Shown> shown_;
    std::optional<SetupRecord> fleetReference_;
    std::string fleetReferenceName_;
    // The table of what is shown, with the fleet reference's checks marked.
    void MakeTable();
    SetupTable table_;
    // No width was kept: the first filling sets it from the columns.
    bool fitWidthPending_ = false;

    QLabel* LblSummary = nullptr;
    QLabel* LblLegend = nullptr;
    QCheckBox* ChkOnlyDifferences = nullptr;
    QTableWidget* GridSetup = nullptr;
    QPushButton* BtnCopy = nullptr;
    QPushButton* BtnExportCsv = nullptr;
    QPushButton* BtnClose = nullptr;
};

}  // namespace diag
