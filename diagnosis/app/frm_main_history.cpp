// FrmMain: the workshop's record. Every command that writes to the
// instrument begins its entry in history.sqlite (beside the setup store)
// before its first write and completes it after its last; a history that
// cannot be written stops the write unless the user lets it go without a
// record. The vehicle named by the user goes into each entry and stays in
// the status bar. View > History shows the entries.

#include "frm_main.h"
#include "status_section.h"

#include "error_handler.h"

#include "core/config_file.h"
#include "core/record_config.h"
#include "frm_setup_table.h"
#include "history_window.h"
#include "vehicle_name.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace diag {

namespace {

// Links the commands that write to the instrument with their entries in the workshop's record.
// BeginWriteRecord hands out a WriteRecord, the command does its writes, and CompleteWriteRecord
// notes the outcome, refreshes a visible history window and calls UploadRecord. The names held in
// vehicle_ go into the entry when it is begun. In the other direction, values picked in the
// history window or the Setup table's comparison come back through LoadIntoMemory, which replaces
// the setup in memory.
constexpr const char* kClockRegister = ".Hour..1";

}  // namespace

std::optional<SetupRecord> TFrmMain::KnownTripSetup() const
{
    // After the instrument was found anew with memory kept, TripSetup is
    // not known to be the instrument's.
    return setups_.KnownTrip();
}

// Gathers what is known before the write. Without a search object the port, device and
// identification keep their defaults.
HistoryRequest TFrmMain::HistoryRequestFor(const QString& request, const std::optional<SetupRecord>& before) const
{
    HistoryRequest entry;
    entry.tool = "Diagnosis";
    entry.toolVersion = HEXOR_VERSION;
    if (env_.search != nullptr) {
        const ConnectionState state = env_.search->State();
        // Port 3 is noted as "COM3"; zero or less leaves the port unset.
        if (state.port > 0) entry.port = "COM" + std::to_string(state.port);
        entry.device = state.device;
        entry.identification = state.identification;
    }
    entry.vehicle = vehicle_.Vehicle();
    entry.fleet = vehicle_.Fleet();
    entry.request = request.toStdString();
    entry.before = before;
    return entry;
}

// Has three results: a record with an open entry, an empty WriteRecord when the user agrees to
// send without one, and nullopt, on which the caller must send nothing.
std::optional<WriteRecord> TFrmMain::BeginWriteRecord(const QString& request, const std::optional<SetupRecord>& before,
                                                      const std::optional<std::string>& instrumentTime,
                                                      const std::optional<std::string>& timeSet)
{
    HistoryRequest entry = HistoryRequestFor(request, before);
    entry.instrumentTime = instrumentTime;
    entry.timeSet = timeSet;
    try {
        History history = History::Open(env_.storeFolder);
        const std::int64_t id = history.Begin(entry);
        // The open history moves into the record. The setup is passed as a function, so the record
        // can ask for what is known later instead of keeping today's copy; the function uses this
        // window, which must outlive the record.
        return WriteRecord(std::move(history), id, [this] { return KnownTripSetup(); });
    } catch (const HistoryError& e) {
        const QString question =
            QCoreApplication::translate("TFrmMain", "The workshop's record cannot be written, so nothing has been sent to Hexor:\n\n%1\n\n"
                                                    "Send without a record?")
                .arg(WordedError(e));
        if (env_.dialogs->Warning(question)) return WriteRecord();
        return std::nullopt;
    }
}

// The writes are over by now, so a history error is only reported and the refresh and upload still
// follow.
void TFrmMain::CompleteWriteRecord(WriteRecord& record, const HistoryCompletion& completion)
{
    try {
        record.Complete(completion);
    } catch (const HistoryError& e) {
        env_.dialogs->Error(QCoreApplication::translate("TFrmMain", "The workshop's record could not note how the command ended; its entry "
                                                                    "stays unfinished:\n\n%1")
                                .arg(WordedError(e)));
    }
    if (historyWindow_ != nullptr && historyWindow_->isVisible()) historyWindow_->Refresh();
    UploadRecord();
}

// Looks at the connection as it is at the time of the call, so ask right after the command failed.
// Without a search object the answer is kFailed.
Outcome TFrmMain::FailureOutcome() const
{
    if (env_.search != nullptr && !env_.search->State().connected) return Outcome::kContactLost;
    return Outcome::kFailed;
}

// Makes the plan of a send against the trip setup without sending it; an empty plan means there is
// nothing to write.
bool TFrmMain::SendWritesAnything(const SetupRecord& values, RegisterRange range) const
{
    return !SendPlan(values, setups_.Trip(), range, setups_.SendEveryRegister()).empty();
}

// Wraps the reads and writes of SetInstrumentClock so that the entry is begun from inside the
// first write. The result is nullopt only when the user declined to send without a record; a clock
// that was not set still returns its setting, and if no write was tried there is no entry.
std::optional<ClockSetting> TFrmMain::SetClockRecorded()
{
    std::optional<WriteRecord> record;
    std::optional<std::string> instrumentTime;
    std::optional<std::string> timeSet;
    const auto get = [&](const std::string& reg) {
        ThrowIfCalledOff();
        std::string value = GetValue(reg);
        // Only the first reading is kept: one taken after a write would show the new time instead
        // of the one the instrument had.
        if (reg == kClockRegister && !instrumentTime) instrumentTime = value;
        return value;
    };
    // The entry is begun at the first write, which comes after the
    // instrument's time was read: no request is added for the record.
    const auto send = [&](const std::string& reg, const std::string& command) {
        ThrowIfCalledOff();
        // Noted before the entry is begun, so that a first write to the clock register is already
        // in it. A later write replaces the value, and the completion passes on the last one.
        if (reg == kClockRegister) timeSet = command;
        if (!record) {
            record = BeginWriteRecord(QStringLiteral("Set time"), KnownTripSetup(), instrumentTime, timeSet);
            // Throwing is the way out of SetInstrumentClock from within its callback; it happens
            // before SendCommand, so nothing has been sent.
            if (!record) throw WriteDeclined{};
        }
        return SendCommand(reg, command);
    };
    ClockSetting setting;
    try {
        setting = SetInstrumentClock(get, send, env_.now);
    } catch (const WriteDeclined&) {
        return std::nullopt;
    }
    // A clock setting called off ends by CommandCalledOff, which leaves the
    // entry "interrupted" as any command ended early does.
    if (record) {
        const Outcome outcome = setting.set && setting.commandsTaken ? Outcome::kSet : FailureOutcome();
        CompleteWriteRecord(*record, {KnownTripSetup(), outcome, {}, timeSet});
    }
    return setting;
}

// The label must exist before ShowVehicle fills it. The menus are found by object name, and if one
// is missing its item is left out.
void TFrmMain::BuildVehicleStatus()
{
    vehicleStatus_ = new StatusSection(statusBar());
    vehicleStatus_->setObjectName(QStringLiteral("LblVehicle"));
    vehicleStatus_->setToolTip(QCoreApplication::translate("TFrmMain", "The vehicle the workshop's record notes (Communicate > Vehicle...)"));
    statusBar()->addPermanentWidget(vehicleStatus_);
    ShowVehicle();
    BuildRecordStatus();

    // The menu items of the record, beside the commands they belong with.
    if (auto* communicate = menuBar()->findChild<QMenu*>(QStringLiteral("CommunicateWithHexor"))) {
        AddCommand(communicate, "MnuVehicle", QCoreApplication::translate("TFrmMain", "&Vehicle..."), &TFrmMain::VehicleClick);
    }
    if (auto* view = menuBar()->findChild<QMenu*>(QStringLiteral("View"))) {
        // Opening the history starts no command, like the other views.
        QAction* history = view->addAction(QCoreApplication::translate("TFrmMain", "&History..."));
        history->setObjectName(QStringLiteral("MnuHistory"));
        connect(history, &QAction::triggered, this, &TFrmMain::HistoryClick);
    }
}

void TFrmMain::ShowVehicle()
{
    // The two-argument arg() fills both places in one pass, so a "%2" typed in the vehicle's name
    // is not taken for the fleet's place.
    vehicleStatus_->setText(Fleet().isEmpty() ? QCoreApplication::translate("TFrmMain", "Vehicle: ") + Vehicle()
                                              : QCoreApplication::translate("TFrmMain", "Vehicle: %1 (fleet %2)").arg(Vehicle(), Fleet()));
    vehicleStatus_->setVisible(vehicle_.Named());
}

void TFrmMain::VehicleClick()
{
    RunCommand([this] { AskVehicle(); });
}

// Nothing is taken until both names have passed; a cancelled dialog or a refused name keeps the
// earlier ones.
void TFrmMain::AskVehicle()
{
    VehicleDialogRequest request;
    request.caption = QCoreApplication::translate("TFrmMain", "Vehicle");
    request.vehiclePrompt = QCoreApplication::translate("TFrmMain", "The vehicle Hexor sits in (registration, VIN or fleet number):");
    request.fleetPrompt = QCoreApplication::translate("TFrmMain", "Its fleet (the owner, the workshop's customer; may stay empty):");
    request.initial = {Vehicle(), Fleet()};
    request.maxLength = static_cast<int>(kVehicleMaxLength);
    const std::optional<VehicleNames> typed = env_.dialogs->Vehicle(request);
    if (!typed) return;
    const QString name = typed->vehicle.trimmed().left(static_cast<qsizetype>(kVehicleMaxLength));
    // Trimmed before it is cut, so leading spaces do not use up the length. The dialog is given
    // the vehicle's limit only, hence the fleet's own limit here.
    const QString fleet = typed->fleet.trimmed().left(static_cast<qsizetype>(kFleetMaxLength));
    if (const std::string problem = VehicleNameProblem(name.toStdString()); !problem.empty()) {
        env_.dialogs->Error(QCoreApplication::translate("TFrmMain", "The vehicle's name was not taken: %1.").arg(QString::fromStdString(problem)));
        return;
    }
    if (const std::string problem = FleetNameProblem(fleet.toStdString()); !problem.empty()) {
        env_.dialogs->Error(QCoreApplication::translate("TFrmMain", "The fleet's name was not taken: %1.").arg(QString::fromStdString(problem)));
        return;
    }
    if (name.isEmpty() && !fleet.isEmpty()) {
        env_.dialogs->Error(QCoreApplication::translate("TFrmMain", "A fleet is recorded with its vehicle: name the vehicle too."));
        return;
    }
    const bool connected = env_.search != nullptr && env_.search->State().connected;
    // The connection's number goes with the names, 0 when no instrument is connected.
    vehicle_.Name(name.toStdString(), fleet.toStdString(), connected ? env_.search->State().number : 0);
    ShowVehicle();
}

void TFrmMain::VehicleSeesInstrument(std::uint64_t number)
{
    // The program cannot tell one Hexor from another: whatever was found
    // anew may sit in another vehicle.
    if (vehicle_.SeesInstrument(number)) ShowVehicle();
}

// The window is made on the first click and reused afterwards. Opening it is no command, but
// loading an entry from it is one and goes through RunCommand.
void TFrmMain::HistoryClick()
{
    Guarded([this] {
        if (historyWindow_ == nullptr) {
            historyWindow_ = new THistoryWindow(
                env_.storeFolder, [this](const SetupRecord& s) { RunCommand([this, s] { LoadIntoMemory(s); }); }, this);
            historyWindow_->SetShowCertificate([this](std::int64_t entryId) { ShowCertificate(entryId); });
            // The configuration is read at each call, so a server changed in the Workshop dialog
            // is seen by a window already open.
            historyWindow_->SetRecordServer([this] { return ReadRecordServer(ConfigFile(env_.configFile)); });
            historyWindow_->SetRecordAsItIs([this] { return KnownTripSetup().has_value(); },
                                            [this] { RecordInstrumentAsItIsClick(); });
        }
        historyWindow_->show();
        historyWindow_->raise();
        historyWindow_->activateWindow();
    });
}

void TFrmMain::ConnectSetupTableComparison()
{
    setupTable_->SetCompareSources(env_.storeFolder, [this](const std::map<int, std::int32_t>& values) {
        // The command holds its own copy of the values and does not depend on the caller's map.
        RunCommand([this, values] { CopyIntoMemory(values); });
    });
}

// Overlays single registers on the setup in memory: {5: 130} changes register 5 and keeps the
// rest. It works on a copy, so a register number that at() refuses leaves memory as it was.
void TFrmMain::CopyIntoMemory(const std::map<int, std::int32_t>& values)
{
    SetupRecord s = setups_.Memory();
    for (const auto& [n, v] : values) s.at(static_cast<std::size_t>(n)) = v;
    LoadIntoMemory(s);
}

void TFrmMain::LoadIntoMemory(const SetupRecord& s)
{
    // As a store entry is read into memory.
    setups_.Memory() = s;
    // Plot and labels read from memory, so both come after the assignment.
    Plot(setups_.Memory());
    CheckAndShowSetup(false);
    // Set even when the loaded values equal the earlier ones; nothing is compared.
    SetCaption(LblMemChanged, kChanged);
}

}  // namespace diag
