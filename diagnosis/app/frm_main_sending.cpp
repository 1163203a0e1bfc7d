// FrmMain: writing registers and whole setups to the instrument, and
// setting its clock.

#include "frm_main.h"

#include "core/clock_setting.h"
#include "core/register_write.h"
#include "core/setup_write_engine.h"
#include "core/text_helpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace diag {

namespace {
const QString kFailMarker = QStringLiteral("FailToCommunicate");
// The menu path of the selective sends, as the workshop's record names them.
const QString kSelective = QStringLiteral("Send selective setup from memory to Hexor > ");

// A register takes one byte: a value outside it would leave the range half
// written (the low byte of a calibration without its high byte), so such a
// range is not sent at all.
bool RangeFitsRegisters(const SetupRecord& values, RegisterRange range)
{
    for (int n = range.first; n <= range.last; ++n) {
        if (!FitsARegister(values[static_cast<std::size_t>(n)])) return false;
    }
    return true;
}

// How the workshop's record names the end of a send.
Outcome RecordedOutcome(const SendOutcome& outcome)
{
    if (outcome.calledOff) return outcome.written.empty() ? Outcome::kCalledOff : Outcome::kInterrupted;
    if (outcome.contactLost) return Outcome::kContactLost;
    return outcome.failed.empty() ? Outcome::kSet : Outcome::kFailed;
}

// The setup as the instrument holds it after a send: `before` with the
// registers written and read back; unknown when `before` is.
std::optional<SetupRecord> SetupAfterSend(const std::optional<SetupRecord>& before, const SendOutcome& outcome)
{
    if (!before) return std::nullopt;
    SetupRecord after = *before;
    for (const RegisterResult& r : outcome.run.registers) {
        if (r.outcome == RegisterOutcome::Written) after[static_cast<std::size_t>(r.write.n)] = r.write.to;
    }
    return after;
}

// The registers an entry lists: the refused ones, or, when the send ended
// early, every register it meant to write and did not.
std::vector<int> RecordedNotWritten(const SendOutcome& outcome)
{
    return outcome.calledOff || outcome.contactLost ? outcome.NotWritten() : outcome.failed;
}

SendOutcome OutcomeOfRun(const WriteRun& run, bool calledOffRequested)
{
    SendOutcome outcome;
    outcome.written = run.Registers(RegisterOutcome::Written);
    outcome.failed = run.Registers(RegisterOutcome::Failed);
    outcome.notAttempted = run.Registers(RegisterOutcome::NotWritten);
    // Called off by the user, a send ends as called off, whatever the call
    // under way met.
    outcome.calledOff = calledOffRequested && !outcome.NotWritten().empty();
    outcome.contactLost = run.end == WriteEnd::ContactLost && !outcome.calledOff;
    outcome.run = run;
    return outcome;
}

// HHMMSS as HH:MM:SS.
QString ClockText(const std::string& digits)
{
    const QString d = QString::fromStdString(digits);
    if (d.size() != 6) return d;
    return d.left(2) + QLatin1Char(':') + d.mid(2, 2) + QLatin1Char(':') + d.mid(4, 2);
}
}  // namespace

WriteComponent TFrmMain::WindowComponent(bool watched)
{
    WriteComponent component;
    component.send = [this](const std::string& reg, const std::string& command) { return SendCommand(reg, command); };
    if (watched && env_.search != nullptr) {
        component.link = [this] {
            // Traffic first: counted before the state was taken, it cannot
            // belong to a connection found after it.
            const std::optional<ConnectionTraffic> counts = env_.search->Traffic();
            const ConnectionState state = env_.search->State();
            LinkState link{state.number, state.connected, state.device, std::nullopt};
            if (counts) link.traffic = LinkTraffic{counts->requests, counts->answers};
            return link;
        };
    }
    return component;
}

WriteStop TFrmMain::CallOffStop() const
{
    // Called off, no further call starts: the user wants the send over.
    return {[this] { return callOffRequested_ ? 1 : 0; }, StopRule::kAfterCall};
}

void TFrmMain::NoteRegisterWritten(const RegisterResult& result)
{
    if (result.outcome == RegisterOutcome::Written) {
        SetCaption(LblTripChanged, kChanged);
    } else {
        SetCaption(LblFailToCommunicate, kFailMarker);
    }
}

bool TFrmMain::WriteRegister(int n, std::int32_t v)
{
    // A write on its own, as the blind writes without contact make them:
    // there is no connection to keep, and each one is tried.
    WriteProgress progress;
    progress.done = [this](const RegisterResult& result) { NoteRegisterWritten(result); };
    const WriteRun run = RunSetupWrites(WindowComponent(false), {{n, v, v}}, CallOffStop(), progress);
    return run.end == WriteEnd::Set;
}

void TFrmMain::ShowSending(const SetupWrite& write, std::size_t index, std::size_t count)
{
    SetCaption(LblTripChanged, kChanged);
    const ConnectionState state = env_.search != nullptr ? env_.search->State() : ConnectionState{};
    const QString registerName = QStringLiteral("%1").arg(write.n, 2, 10, QLatin1Char('0'));
    sendingStatus_ = state.port > 0 ? QCoreApplication::translate("TFrmMain", "Sending E%1 (%2 of %3) to Hexor on COM%4...")
                                          .arg(registerName)
                                          .arg(index + 1)
                                          .arg(count)
                                          .arg(state.port)
                                    : QCoreApplication::translate("TFrmMain", "Sending E%1 (%2 of %3) to Hexor...")
                                          .arg(registerName)
                                          .arg(index + 1)
                                          .arg(count);
    UpdateConnectionStatus();
}

void TFrmMain::SendRegisters(const SetupRecord& source, RegisterRange range, const QString& okText,
                             const QString& failText, const QString& request)
{
    CommandScope command(*this);
    // The source may be one of the window's own setups, which the loop
    // changes: work on a copy.
    const SetupRecord values = source;
    ShowWaitMessage(kWaitText);
    TimerFuel->stop();
    repaint();
    // The workshop's record holds the send before its first write; without
    // it, and without the user's leave, nothing is written.
    std::optional<WriteRecord> record;
    const std::optional<SetupRecord> before = KnownTripSetup();
    if (RangeFitsRegisters(values, range) && SendWritesAnything(values, range)) {
        record = BeginWriteRecord(request, before);
        if (!record) {
            LblWait->hide();
            UpdateConnectionStatus();
            TimerFuel->start();
            return;
        }
    }
    SendOutcome outcome;
    {
        CallOffScope callOff(*this);
        outcome = SendRange(values, range);
    }
    if (record) {
        const std::optional<SetupRecord> after =
            outcome.contactLost ? SetupAfterSend(before, outcome) : KnownTripSetup();
        CompleteWriteRecord(*record, {after, RecordedOutcome(outcome), RecordedNotWritten(outcome), std::nullopt});
    }
    lastSendOutcome_ = outcome;
    NoteSent(outcome, range);
    LblWait->hide();
    if (outcome.contactLost) NoteSendLostContact(outcome);
    UpdateConnectionStatus();
    NotifySetupsChanged();
    ReportSend(outcome, okText, failText);
    TimerFuel->start();
}

SendOutcome TFrmMain::SendRange(const SetupRecord& values, RegisterRange range)
{
    SendOutcome outcome;
    outcome.refused = !RangeFitsRegisters(values, range);
    if (outcome.refused) return outcome;
    std::vector<SetupWrite> plan;
    for (int n = range.first; n <= range.last; ++n) {
        const auto k = static_cast<std::size_t>(n);
        // After the instrument was found anew with memory kept, TripSetup
        // is not known to be the instrument's: nothing is skipped.
        if (values[k] == tripSetup_[k] && !sendEveryRegister_) continue;
        plan.push_back({n, tripSetup_[k], values[k]});
    }
    WriteProgress progress;
    progress.starting = [this](const SetupWrite& write, std::size_t index, std::size_t count) {
        ShowSending(write, index, count);
    };
    // Only a value the instrument took is the instrument's: a register
    // whose write failed is written again by the next send.
    progress.done = [this](const RegisterResult& result) {
        if (result.outcome == RegisterOutcome::Written) tripSetup_[static_cast<std::size_t>(result.write.n)] = result.write.to;
        NoteRegisterWritten(result);
    };
    struct SendingShown {
        TFrmMain& window;
        ~SendingShown() { window.sendingStatus_.clear(); }
    } shown{*this};
    const WriteRun run = RunSetupWrites(WindowComponent(true), plan, CallOffStop(), progress);
    return OutcomeOfRun(run, callOffRequested_);
}

void TFrmMain::NoteSendLostContact(const SendOutcome& outcome)
{
    if (env_.search == nullptr || lostAt_) return;
    // A silent instrument keeps its link: the status bar says it is lost
    // all the same, until it is read or found anew.
    if (outcome.run.silent) silentConnection_ = env_.search->State().number;
    InstrumentLost();
}

void TFrmMain::ReportSend(const SendOutcome& outcome, const QString& okText, const QString& failText)
{
    // Each send reports its own outcome; LblFailToCommunicate keeps that
    // a write failed at some time in this run. A send called off counts as
    // failed: the instrument holds only part of what was sent.
    if (outcome.calledOff || outcome.contactLost) SetCaption(LblFailToCommunicate, kFailMarker);
    if (!outcome.Failed()) {
        SetCaption(LblMemChanged, QCoreApplication::translate("TFrmMain", "Stored"));
        env_.dialogs->Message(okText);
        return;
    }
    if (outcome.calledOff) {
        env_.dialogs->Message(failText + QStringLiteral("\n\n") + QString::fromStdString(CalledOffText(outcome)));
        return;
    }
    if (outcome.contactLost) {
        QString text = failText + QStringLiteral("\n\n") + QString::fromStdString(ContactLostText(outcome.run));
        const std::string cut = CutGroupNotice(outcome.run);
        if (!cut.empty()) text += QStringLiteral("\n") + QString::fromStdString(cut);
        env_.dialogs->Message(text);
        return;
    }
    env_.dialogs->Message(failText);
}

void TFrmMain::SendFromMemory(RegisterRange range, const char* okText, const char* failText, const QString& request)
{
    // The texts come marked for translation and are shown in the window's language.
    SendRegisters(memorySetup_, range, QCoreApplication::translate("TFrmMain", okText),
                  QCoreApplication::translate("TFrmMain", failText), request);
}

void TFrmMain::MnuSetallDefaultFactorySettingsClick()
{
    RunCommand([this] {
        SendRegisters(defaultSetup_, reg::kWholeSetup, QCoreApplication::translate("TFrmMain", "Factory values have been set"),
                      QCoreApplication::translate("TFrmMain", "Failed to set defaults"), QStringLiteral("Send all default factory settings to Hexor"));
        Plot(memorySetup_);
    });
}

void TFrmMain::MnuCompleteSetupClick()
{
    RunCommand([this] {
        SendFromMemory(reg::kWholeSetup, QT_TRANSLATE_NOOP("TFrmMain", "Hexor has been set"), QT_TRANSLATE_NOOP("TFrmMain", "Failed to set Hexor"),
                       QStringLiteral("Send complete setup from memory to Hexor"));
        Plot(memorySetup_);
    });
}

void TFrmMain::MnuSendCalDistClick()
{
    RunCommand([this] {
        SendFromMemory(reg::kCalibrationRange, QT_TRANSLATE_NOOP("TFrmMain", "Calibration constant has been set"), QT_TRANSLATE_NOOP("TFrmMain", "Failed to set calibration constant"),
                       kSelective + QStringLiteral("Calibration constant for distance"));
    });
}

void TFrmMain::MnuCalibrationConstantForTimeClick()
{
    RunCommand([this] {
        SendFromMemory(reg::kTimeCalibrationRange, QT_TRANSLATE_NOOP("TFrmMain", "Time calibration constant has been set"),
                       QT_TRANSLATE_NOOP("TFrmMain", "Failed to set time calibration constant"),
                       kSelective + QStringLiteral("Calibration constant for time"));
    });
}

void TFrmMain::MnuFuelCalibrationClick()
{
    RunCommand([this] {
        SendFromMemory(reg::kFuelRange, QT_TRANSLATE_NOOP("TFrmMain", "Fuel calibration has been set"), QT_TRANSLATE_NOOP("TFrmMain", "Failed to set fuel calibration"),
                       kSelective + QStringLiteral("Fuel calibration"));
        Plot(memorySetup_);
    });
}

void TFrmMain::MnuUnitsClick()
{
    RunCommand([this] {
        SendFromMemory(reg::kUnitsRange, QT_TRANSLATE_NOOP("TFrmMain", "Units for distance/speed has been set"), QT_TRANSLATE_NOOP("TFrmMain", "Failed to set units for distance/speed"),
                       kSelective + QStringLiteral("Units for distance and speed"));
    });
}

void TFrmMain::MnuPropertiesForSerialPortClick()
{
    RunCommand([this] { SendFromMemory(reg::kSerialPortRange, QT_TRANSLATE_NOOP("TFrmMain", "Serial port has been set"), QT_TRANSLATE_NOOP("TFrmMain", "Failed to set serial port"),
                                       kSelective + QStringLiteral("Properties for serial port")); });
}

void TFrmMain::SetTripTime()
{
    CommandScope command(*this);
    TimerFuel->stop();
    std::optional<ClockSetting> setting;
    bool calledOff = false;
    {
        CallOffScope callOff(*this);
        try {
            setting = SetClockRecorded();
        } catch (const CommandCalledOff&) {
            calledOff = true;
        }
    }
    Plot(memorySetup_);
    TimerFuel->start();
    if (calledOff) {
        env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "Failed to set time\n\nCalled off. The clock may not show the PC's time."));
    } else if (!setting) {
        return;  // declined: nothing was written
    } else if (setting->noContact) {
        env_.dialogs->Message(kNoContactClockText);
    } else if (!setting->set) {
        env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "Failed to set time"));
    } else {
        ShowStatusMessage(QCoreApplication::translate("TFrmMain", "Clock set to ") + ClockText(setting->shown));
    }
}

void TFrmMain::ThrowIfCalledOff() const
{
    if (callOffRequested_) throw CommandCalledOff{};
}

TFrmMain::CallOffScope::CallOffScope(TFrmMain& window) : window_(window), outer_(!window.callOffable_)
{
    if (!outer_) return;
    window_.callOffable_ = true;
    window_.callOffRequested_ = false;
    window_.UpdateConnectionStatus();
}

TFrmMain::CallOffScope::~CallOffScope()
{
    if (!outer_) return;
    window_.callOffable_ = false;
    window_.callOffRequested_ = false;
    window_.UpdateConnectionStatus();
}

void TFrmMain::SetTimeClick()
{
    RunCommand([this] {
        SetTripTime();
        Plot(memorySetup_);
    });
}

}  // namespace diag
