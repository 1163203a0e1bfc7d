#pragma once

// FrmSetupTable: the "Setup table" window. It shows the setup in memory, the
// program's copy of the instrument's setup and the factory defaults side by
// side, one row per register, marks the rows where memory and instrument
// differ and names the checks a register fails. It never talks to the
// instrument: the main window hands it the setups after every command.
// Copy puts the table on the clipboard as tab-separated text; "Export CSV..."
// writes it as a CSV file.
//
// Its place and size are kept in the configuration file, section
// "SetupTable", together with the folder of the last CSV export.

#include "core/setup_record.h"
#include "core/setup_table.h"
#include "dialogs.h"

#include <QWidget>

#include <filesystem>
#include <optional>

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
inline constexpr const char* kSetupTableCsvName = "Setup table.csv";
inline constexpr const char* kSetupTableCsvFilter = "CSV files (*.csv)|*.csv|All files (*.*)|*.*";

class TFrmSetupTable : public QWidget {
    Q_OBJECT
public:
    // Takes its place from the configuration file when it has one there.
    TFrmSetupTable(Dialogs& dialogs, std::filesystem::path configFile, QWidget* parent = nullptr);

    // Shows the three setups; instrument is empty until a reading reached
    // the instrument. The rows are rebuilt only when a setup changed.
    void ShowSetups(const SetupRecord& memory, const std::optional<SetupRecord>& instrument,
                    const SetupRecord& defaults);
    const SetupTable& Table() const { return table_; }

    // The two commands of the window's buttons; errors are shown, not raised.
    void CopyClick();
    void ExportCsvClick();

    // Writes the window's place and size; throws ConfigError.
    void SavePlacement();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Shown {
        SetupRecord memory{};
        std::optional<SetupRecord> instrument;
        SetupRecord defaults{};
        bool operator==(const Shown&) const = default;
    };

    void BuildControls();
    void RestorePlacement();
    void Fill();

    Dialogs& dialogs_;
    std::filesystem::path configFile_;
    std::optional<Shown> shown_;
    SetupTable table_;

    QLabel* LblSummary = nullptr;
    QTableWidget* GridSetup = nullptr;
    QPushButton* BtnCopy = nullptr;
    QPushButton* BtnExportCsv = nullptr;
    QPushButton* BtnClose = nullptr;
};

}  // namespace diag
