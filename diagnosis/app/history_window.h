#pragma once

// THistoryWindow: View > History. The workshop's record (history.sqlite
// beside the setup store), newest first: entry number, time, vehicle,
// request and outcome of each entry, filtered on the vehicle (the whole
// name in any case, '*' for any text). The selected entry
// shows its 32 registers before and after, the changed rows marked; "Load
// before into memory" and "Load after into memory" hand its setup to the
// main window, which loads it as it loads a store entry. The window only
// reads the history and never talks to the instrument; "Record the
// instrument as it is" asks the main window to add an entry.

#include "core/history.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QThread;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace diag {

class THistoryWindow : public QWidget {
    Q_OBJECT
public:
    using LoadIntoMemory = std::function<void(const SetupRecord& s)>;
    // The entries shown at most, newest first.
    static constexpr int kShownEntries = 1000;
    // How many entries the window lists, for the texts that count them.
    static int ShownCount(const std::vector<HistoryEntry>& entries) { return static_cast<int>(entries.size()); }

    THistoryWindow(std::filesystem::path storeFolder, LoadIntoMemory load, QWidget* parent = nullptr);
    // Waits for a reading of the record server under way.
    ~THistoryWindow() override;
    THistoryWindow(const THistoryWindow&) = delete;
    THistoryWindow& operator=(const THistoryWindow&) = delete;

    // The record server's URL as the configuration holds it now (empty:
    // none). While one is set, "All PCs" beside "This PC" lists the
    // server's entries of every PC, read on a worker thread
    // (history_window_server.cpp).
    void SetRecordServer(std::function<std::string()> url);
    void ShowAllPcs(bool all);
    bool ShowsAllPcs() const;
    // True while the server's entries are being read.
    bool ReadingServer() const { return serverRead_ != nullptr; }

    // Reads the history anew, keeping the selected entry when it is still
    // listed.
    void Refresh();
    // The entries listed, newest first.
    const std::vector<HistoryEntry>& Entries() const { return entries_; }
    // Selects the listed entry `row` (0: the newest).
    void SelectRow(int row);
    void LoadBeforeClick();
    void LoadAfterClick();
    // "Setup certificate..." hands the selected entry's id to `show`.
    void SetShowCertificate(std::function<void(std::int64_t entryId)> show);
    void CertificateClick();
    // "Record the instrument as it is": enabled while `available` holds
    // (after a reading); a click hands over to `record`.
    void SetRecordAsItIs(std::function<bool()> available, std::function<void()> record);
    void RecordAsItIsClick();
    // The id of the selected entry, when one is selected and the window shows.
    std::optional<std::int64_t> SelectedEntryId() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct ServerListing;
    void BuildScope(QHBoxLayout* row);
    void RefreshFromServer();
    void ServerListed();
    void BuildControls();
    void BuildButtons(QVBoxLayout* layout);
    void FillEntries();
    void ShowSelected();
    void ShowWords(const HistoryEntry* e);
    const HistoryEntry* Selected() const;

    std::filesystem::path storeFolder_;
    LoadIntoMemory load_;
    std::vector<HistoryEntry> entries_;
    std::map<std::int64_t, QString> refusals_;  // this PC's entries the record server refused: why

    QLineEdit* EdtVehicle = nullptr;
    QLabel* LblState = nullptr;
    QTableWidget* GridEntries = nullptr;
    QLabel* LblEntry = nullptr;
    QTableWidget* GridRegisters = nullptr;
    // What the registers mean, before and after.
    QTableWidget* GridWords = nullptr;
    QPushButton* BtnLoadBefore = nullptr;
    QPushButton* BtnLoadAfter = nullptr;
    QPushButton* BtnCertificate = nullptr;
    QPushButton* BtnRecordAsItIs = nullptr;
    std::function<void(std::int64_t entryId)> showCertificate_;

    std::function<std::string()> recordServer_;
    QComboBox* CmbScope = nullptr;
    QThread* serverRead_ = nullptr;  // a child, deleted when it has finished
    std::shared_ptr<ServerListing> listing_;
    bool readAgain_ = false;
    std::function<bool()> recordAvailable_;
    std::function<void()> recordAsItIs_;
};

}  // namespace diag
