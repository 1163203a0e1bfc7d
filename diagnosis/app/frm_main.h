#pragma once

// FrmMain: the program's main window. It holds the three setups, reads the
// instrument's setup through the trip component, checks and shows it, sends
// setups and the clock, lets the user edit values by clicking labels, and
// runs the setup store commands, export and import, and the program's exit.
//
// The state of a run is kept as the captions of hidden labels (the markers
// LblTripChanged, LblMemChanged, LblFailToCommunicate) and the banner
// LblWait, whose text tells whether the instrument answered.
//
// Every menu, click and timer handler runs inside the program's error
// handler. While a command (a menu item, a label click, a list selection, the
// start-up reading) runs, the menus, the clickable labels and the store list
// are disabled, so that no command starts inside another one (the component
// lets window events run while it waits). A fuel-level tick disables
// nothing: a command chosen while its query waits runs once the query has
// returned, as do the About box and a close asked for during a command.

#include "app_environment.h"
#include "command_run.h"
#include "core/clock_setting.h"
#include "core/send_outcome.h"
#include "core/setup_checks.h"
#include "core/setup_record.h"
#include "core/setup_store.h"
#include "fuel_plotter.h"
#include "instrument_model.h"
#include "send_model.h"
#include "setups_model.h"
#include "ui_text.h"
#include "vehicle_model.h"
#include "write_record.h"

#include <QDateTime>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QShortcut;
class QTimer;

namespace diag {

class ClickableLabel;
class TFrmSetupTable;
class TConnectionReportWindow;
class THistoryWindow;
class TRecordUploader;
class DeviceWatcher;

// Texts the window compares its banner and list with.
inline constexpr UiText kWaitText{"TFrmMain", QT_TRANSLATE_NOOP("TFrmMain", "  Wait..  ")};
inline constexpr UiText kNoContactText{"TFrmMain", QT_TRANSLATE_NOOP("TFrmMain", " No contact with Hexor  ")};
inline constexpr UiText kReadMode{"TFrmMain", QT_TRANSLATE_NOOP("TFrmMain", "Default values")};
inline constexpr UiText kDeleteMode{"TFrmMain", QT_TRANSLATE_NOOP("TFrmMain", "Click setup to delete")};
inline constexpr UiText kExportMode{"TFrmMain", QT_TRANSLATE_NOOP("TFrmMain", "Click set of data to export")};
inline constexpr UiText kChanged{"TFrmMain", QT_TRANSLATE_NOOP("TFrmMain", "Changed")};
inline constexpr UiText kSearchingStatus{"TFrmMain", QT_TRANSLATE_NOOP("TFrmMain", "Searching...")};
inline constexpr UiText kNoContactStatus{"TFrmMain",
                                         QT_TRANSLATE_NOOP("TFrmMain", "No contact with Hexor - View > Connection report")};
inline constexpr UiText kNoContactClockText{"TFrmMain",
                                            QT_TRANSLATE_NOOP("TFrmMain", "No contact with Hexor. The clock was not set.")};
inline constexpr UiText kNoContactTip{
    "TFrmMain", QT_TRANSLATE_NOOP("TFrmMain", "View, Connection report... tells why there is no contact")};
inline constexpr UiText kAboutText{
    "TFrmMain",
    QT_TRANSLATE_NOOP("TFrmMain", "Rel 2.7, Jan 15th 2007. Hexor tools team, support via the project's issue tracker")};

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(AppEnvironment environment, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // The fuel calibration window, created after this one.
    void SetFuelWindow(FuelPlotter* fuel) { fuel_ = fuel; }

    const SetupRecord& MemorySetup() const { return setups_.Memory(); }
    const SetupRecord& TripSetup() const { return setups_.Trip(); }
    const SetupRecord& DefaultSetup() const { return setups_.Defaults(); }
    // True while a call into the component is in progress.
    bool InComponentCall() const { return run_.InCall(); }
    // True while a command runs.
    bool InCommand() const { return run_.InCommand(); }
    // True once a reading has reached the instrument, or a whole send has
    // written every register of one found anew: TripSetup then holds its
    // values.
    bool TripSetupRead() const { return setups_.TripRead(); }
    // When TripSetup was last brought in line with the instrument: the
    // reading, or a later send that wrote to it; empty while the
    // instrument is unread.
    std::optional<QDateTime> TripSetupReadAt() const;
    // True when that time is a send's.
    bool TripSetupSent() const { return setups_.TripSent(); }
    // True while the values shown are those of an instrument since lost.
    bool ValuesStale() const { return instrument_.LostAt().has_value(); }
    // True while every send writes every register of its part: the
    // instrument was found anew and memory kept its unsaved changes, so
    // TripSetup says nothing about it until the next reading.
    bool SendingEveryRegister() const { return setups_.SendEveryRegister(); }
    // The text of the status bar's connection line.
    QString ConnectionStatusText() const;

    // Without contact, the fuel timer asks the instrument at most this often.
    static constexpr std::chrono::seconds kNoContactQueryInterval{10};

    // Handlers, each run inside the error handler.
    void TmrStartTimer();
    void TimerFuelTimer();
    void ReadSetupFromHexorClick();
    void MnuSetallDefaultFactorySettingsClick();
    void MnuCompleteSetupClick();
    void MnuSendCalDistClick();
    void MnuCalibrationConstantForTimeClick();
    void MnuFuelCalibrationClick();
    void MnuUnitsClick();
    void MnuPropertiesForSerialPortClick();
    void SetTimeClick();
    void LblDistUnitClick();
    void LblSpeedUnitClick();
    void LblCalValueClick();
    void LblCalTimeClick();
    void ReadSetupFromFileClick();
    void SaveSetupOnFileClick();
    void DeleteSetupFromFileClick();
    void ExportOneSetOfDataClick();
    void ImportOneSetOfDataClick();
    void ExitClick();
    void AboutClick();
    void MnuSetupTableClick();
    void ConnectionReportClick();
    // The workshop's record (frm_main_history.cpp): Communicate > Vehicle...
    // names the vehicle the instrument sits in; View > History shows the
    // entries; an entry's setup is loaded into memory as a store entry is.
    void VehicleClick();
    void HistoryClick();
    QString Vehicle() const { return QString::fromStdString(vehicle_.Vehicle()); }
    QString Fleet() const { return QString::fromStdString(vehicle_.Fleet()); }
    void LoadIntoMemory(const SetupRecord& s);
    // The Setup table's "Copy ticked to memory": just these registers.
    void CopyIntoMemory(const std::map<int, std::int32_t>& values);
    void SetupCertificateClick();
    void WorkshopClick();
    // View > History's "Record the instrument as it is": an entry
    // "verified" of the setup read, for the vehicle named
    // (frm_main_verified.cpp).
    void RecordInstrumentAsItIsClick();
    // The fleet reference (frm_main_fleet.cpp): File > Fleet reference...
    // chooses a set-up file, kept in DiagIniFile.ini, and "None" clears
    // it; Communicate > Apply fleet reference writes the registers that
    // differ from it, or records the instrument as verified when none does.
    void FleetReferenceClick();
    void NoFleetReferenceClick();
    void ApplyFleetReferenceClick();
    // The reference's registers; nullopt without one, or when its file
    // cannot be read.
    const std::optional<SetupRecord>& FleetReference() const { return setups_.FleetReference(); }
    // The certificate of the history's entry in a print preview (the
    // History window's selected entry).
    void ShowCertificate(std::int64_t entryId);
    // The list dispatcher: item k picked. Picked by the keyboard, a
    // deletion is asked about first.
    void ListBox1Click(int k, bool byKeyboard = false);

    // Operations the handlers are made of; they raise errors to their caller.
    void ShowWaitMessage(const QString& text);
    void ReadTripSetup();
    void CheckAndShowSetup(bool ask);
    bool WriteRegister(int n, std::int32_t v);
    // `request` names the command in the workshop's record.
    void SendRegisters(const SetupRecord& source, RegisterRange range, const QString& okText,
                       const QString& failText, const QString& request);
    void SetTripTime();
    void ExitProgram();

    // Attempts SetTripTime makes to set the clock before it gives up.
    static constexpr int kClockAttempts = kClockSetAttempts;
    // How often the connection's state is looked at.
    static constexpr std::chrono::milliseconds kConnectionPollInterval{200};
    // How long a message stays in the status bar.
    static constexpr std::chrono::milliseconds kStatusMessageTime{8000};

    // Calls off the search under way, and a send or clock setting under way
    // after the write in progress (status bar's Cancel, Esc).
    void CancelSearchClick();
    // True while a send or a clock setting runs that Cancel can call off.
    bool CanCallOff() const { return send_.CanCallOff(); }
    // How the last send ended; empty before the first.
    const std::optional<SendOutcome>& LastSendOutcome() const { return send_.Last(); }
    // A serial device appeared: without contact, search for the instrument,
    // on that device first.
    void DeviceAppeared(const QString& device);
    // Looks at the component's connection: the status bar follows it, and
    // an instrument found anew is read (or memory kept and so said).
    void ConnectionTimerTick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Marks a command in progress: the commands are disabled meanwhile.
    class CommandScope {
    public:
        explicit CommandScope(TFrmMain& window) : window_(window) { window_.EnterCommand(); }
        ~CommandScope() { window_.LeaveCommand(); }
        CommandScope(const CommandScope&) = delete;
        CommandScope& operator=(const CommandScope&) = delete;

    private:
        TFrmMain& window_;
    };

    // Marks a send or a clock setting that the user may call off.
    class CallOffScope {
    public:
        explicit CallOffScope(TFrmMain& window);
        ~CallOffScope();
        CallOffScope(const CallOffScope&) = delete;
        CallOffScope& operator=(const CallOffScope&) = delete;

    private:
        TFrmMain& window_;
        bool outer_;
    };

    // Marks one call into the component in progress.
    class ComponentCall {
    public:
        explicit ComponentCall(TFrmMain& window) : window_(window) { window_.EnterComponentCall(); }
        ~ComponentCall() { window_.LeaveComponentCall(); }
        ComponentCall(const ComponentCall&) = delete;
        ComponentCall& operator=(const ComponentCall&) = delete;

    private:
        TFrmMain& window_;
    };

    void BuildControls();
    QWidget* BuildClientArea();
    void BuildPicture(QWidget* client);
    void BuildWaitBanner(QWidget* client);
    void BuildStatusLabels(QWidget* client);
    void BuildListBox(QWidget* client);
    void BuildTimers();
    void BuildMenus();
    void BuildFileMenu(QMenuBar* bar);
    void BuildCommunicateMenu(QMenuBar* bar);
    QAction* AddCommand(QMenu* menu, const char* name, const QString& caption, void (TFrmMain::*handler)(),
                        const QKeySequence& shortcut = {});
    void BuildViewMenu(QMenuBar* bar);
    void BuildLanguageMenu();
    void MakeValueLabelsAccessible();
    void DescribeForScreenReaders(QLabel* label);
    // The setups may have changed: views of them show them anew. Called
    // after every handler, and where a command is about to ask or report
    // while the setups already hold its result.
    void NotifySetupsChanged();
    void SaveViewWindowPlaces();
    // A reading reached the instrument; TripSetup holds what it read.
    void NoteTripSetupRead();
    // A send ended: what it wrote is what the instrument holds.
    void NoteSent(const SendOutcome& outcome, RegisterRange range);
    // Every send writes every register until the instrument is read or
    // written in full; the status bar says so meanwhile.
    void SetSendEveryRegister(bool on);
    void FormCreate();
    void EnterCommand();
    void LeaveCommand();
    void EnterComponentCall();
    void LeaveComponentCall();
    void UpdateCommandStates();
    void Guarded(const std::function<void()>& handler);
    // Runs a command handler inside the error handler, at once, or once the
    // component call in progress has returned.
    void RunCommand(std::function<void()> handler);
    bool Busy() const { return run_.Busy(); }
    void RunWhenIdle();
    void RunPending();
    bool FuelQueryDue() const;
    void NoteAnswer(const std::string& reply);

    std::string GetValue(std::string_view reg);
    bool SendCommand(std::string_view reg, std::string_view command);
    void Plot(const SetupRecord& s);
    void SetCaption(QLabel* label, const QString& text);
    // Keeps the value labels from touching one another.
    void ArrangeValueLabels();
    bool HasContact() const;
    void SendFromMemory(RegisterRange range, const char* okText, const char* failText, const QString& request);
    // The send loop: writes the registers of `range` that need it, stops
    // after the write under way once called off.
    SendOutcome SendRange(const SetupRecord& values, RegisterRange range);
    // The component as a send reaches it; watched: bound to the connection
    // the send began on.
    WriteComponent WindowComponent(bool watched);
    WriteStop CallOffStop() const;
    void NoteRegisterWritten(const RegisterResult& result);
    // The status bar during a send: "Sending E07 (3 of 14) to Hexor on COM1..."
    void ShowSending(const SetupWrite& write, std::size_t index, std::size_t count);
    QString SendingText(int port) const;
    // A send ended by a lost or silent instrument: the status bar says
    // "Hexor lost at ..." and the values are greyed.
    void NoteSendLostContact(const SendOutcome& outcome);
    void ReportSend(const SendOutcome& outcome, const QString& okText, const QString& failText);
    // A component call of a send or clock setting: refused once called off.
    void ThrowIfCalledOff() const;
    // The checks of CheckAndShowSetup with their markers and resets.
    void RunSetupChecks(bool ask);
    QLabel* CheckMarker(SetupCheckId id) const;
    // With a fleet reference: a check whose registers differ from it asks
    // whether to set the fleet's value, and Yes writes it.
    void AskFleetValue(const SetupCheck& check, bool ask);
    // The value labels and warnings as memory holds them, after a command
    // that changed memory without a reading.
    void ShowSetupValues();
    // Memory takes the instrument's registers of `range`.
    void CopyRangeFromTrip(RegisterRange range);
    void ResetFromDefaults(RegisterRange range, const char* okText, const char* failText, const QString& request);
    void WatchSearches();
    void SearchProgress(int port, const std::string& device);
    void BuildStatusBar();
    void UpdateConnectionStatus();
    // A search runs or the banner asks to wait: no verdict on contact yet.
    bool AwaitingContact() const;
    void ShowStatusMessage(const QString& text);
    void InstrumentFoundAnew(const ConnectionState& state);
    // The instrument read has gone: its values stay on screen, greyed;
    // silentOn: the connection whose instrument fell silent, its link
    // standing.
    void InstrumentLost(std::uint64_t silentOn = 0);
    // When the last search seen through its progress ended; null before.
    QDateTime LastSearchEnd() const;
    // Greys the value labels, or shows them as live again.
    void ShowValuesStale(bool stale);
    // Dashes in the value labels: the instrument they came from is gone.
    void ClearValues();
    void SearchForAppearedDevice();
    // Init_trip on the appeared device's port alone, then, when it holds no
    // tripmeter, on all ports.
    void SearchDeviceFirst(const QString& device);
    // Notes the connection a reading reached.
    void NoteReadConnection();
    void HideStoreList();
    void OpenCertificate(std::int64_t entryId);

    void ShowStoreList();
    void FocusStoreList();
    void SetListMode(const QString& mode);
    void FillStoreList();
    void AddListItem(const QString& text);
    void ReadEntry(int k);
    void DeleteEntry(int k);
    void ExportEntry(int k);
    struct DialogRequest;
    std::optional<std::filesystem::path> RunSetupFileDialog(bool save);

    AppEnvironment env_;
    FuelPlotter* fuel_ = nullptr;
    SetupStore store_;
    SetupsModel setups_;
    bool fileItemsEnabled_ = false;
    // Commands and component calls under way, what waits for them, the
    // close asked for meanwhile.
    CommandRun run_;
    // Where the keyboard was when the command under way began.
    QPointer<QWidget> focusBeforeCommand_;

    // Controls, owned by the window.
    QLabel* ImgHexor = nullptr;
    QLabel* LblWait = nullptr;
    QLabel* LblChangeSerialPort = nullptr;
    QLabel* LblChangeUnits = nullptr;
    QLabel* LblChangeClockCal = nullptr;
    QLabel* LblChangeFuelCal = nullptr;
    ClickableLabel* LblDistUnit = nullptr;
    ClickableLabel* LblSpeedUnit = nullptr;
    ClickableLabel* LblCalValue = nullptr;
    ClickableLabel* LblCalTime = nullptr;
    QLabel* LblFuelLevel = nullptr;
    QLabel* LblTripChanged = nullptr;
    QLabel* LblFailToCommunicate = nullptr;
    QLabel* LblMemChanged = nullptr;
    QLabel* LblPath = nullptr;
    QListWidget* ListBox1 = nullptr;
    TConnectionReportWindow* FrmConnectionReport = nullptr;  // made when first opened
    QTimer* TmrStart = nullptr;
    QTimer* TimerFuel = nullptr;

    QAction* ReadSetupFromFile = nullptr;
    QAction* SaveSetupOnFile = nullptr;
    QAction* DeleteSetupFromFile = nullptr;
    std::vector<QAction*> commands_;
    std::vector<QWidget*> clickables_;

    // Windows of the View menu, made when first asked for; children of this
    // window.
    TFrmSetupTable* setupTable_ = nullptr;
    // The instrument as the program knows it: searches, the connection read
    // or dealt with, when it was lost.
    InstrumentModel instrument_;

    // The status bar: the connection line and its Cancel button.
    QLabel* connectionStatus_ = nullptr;
    QPushButton* cancelSearch_ = nullptr;
    QLabel* instrumentNotRead_ = nullptr;
    QTimer* TmrConnection = nullptr;
    SendModel send_;
    QShortcut* exitDuringCommand_ = nullptr;
    DeviceWatcher* deviceWatcher_ = nullptr;

    // The workshop's record (frm_main_history.cpp).
    // TripSetup when it is known to be the instrument's; else nothing.
    std::optional<SetupRecord> KnownTripSetup() const;
    // Begins the entry of a command about to write; nothing when the
    // history cannot be written and the user chose not to write without a
    // record (nothing may be written then).
    std::optional<WriteRecord> BeginWriteRecord(const QString& request, const std::optional<SetupRecord>& before,
                                                const std::optional<std::string>& instrumentTime = std::nullopt,
                                                const std::optional<std::string>& timeSet = std::nullopt);
    // The entry of `request` on the instrument connected and the vehicle named.
    HistoryRequest HistoryRequestFor(const QString& request, const std::optional<SetupRecord>& before) const;
    // Adds an entry "verified", before and after `setup`; nullopt after a
    // failure was shown.
    std::optional<std::int64_t> RecordVerified(const QString& request, const SetupRecord& setup);
    // Completes it; a failure is reported, and the entry stays unfinished.
    void CompleteWriteRecord(WriteRecord& record, const HistoryCompletion& completion);
    // The outcome of a command some of whose writes failed.
    Outcome FailureOutcome() const;
    // True when the send of `values` over `range` writes any register.
    bool SendWritesAnything(const SetupRecord& values, RegisterRange range) const;
    // SetInstrumentClock with its entry; nothing when declined.
    std::optional<ClockSetting> SetClockRecorded();
    void BuildVehicleStatus();
    // The record server (frm_main_record.cpp): the status bar's count of
    // entries not yet on it, and an upload after each write.
    void BuildRecordStatus();
    void UploadRecord();
    void ConnectSetupTableComparison();
    void ShowVehicle();
    // Asks for the vehicle's name; Esc keeps the one named.
    void AskVehicle();
    // An instrument was reached on connection `number`: a vehicle named for
    // another connection is forgotten.
    void VehicleSeesInstrument(std::uint64_t number);

    void BuildFleetReference();
    // Reads the reference named in the configuration file; its problem when
    // the file cannot be read.
    std::optional<QString> LoadFleetReference();
    void ShowFleetReference(const std::optional<QString>& problem);
    QString FleetReferenceName() const;
    QString FleetReferenceFile() const;
    // True when a reference is set and memory holds the check's registers
    // as in it: the fleet chose these values.
    bool CheckAsInFleetReference(const SetupCheck& check) const;
    QLabel* fleetStatus_ = nullptr;

    VehicleModel vehicle_;
    QLabel* vehicleStatus_ = nullptr;
    THistoryWindow* historyWindow_ = nullptr;
    QLabel* recordStatus_ = nullptr;
    TRecordUploader* recordUploader_ = nullptr;
};

}  // namespace diag
