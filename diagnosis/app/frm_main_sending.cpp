// FrmMain: writing registers and whole setups to the instrument, and
// setting its clock.

#include "frm_main.h"

#include "core/clock_setting.h"
#include "core/register_write.h"
#include "core/send_message.h"
#include "core/setup_write_engine.h"
#include "core/text_helpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStringList>
#include <QTimer>

namespace diag {

namespace {
const QString kFailMarker = QStringLiteral("FailToCommunicate");
// The menu path of the selective sends, as the workshop's record names them.
const QString kSelective = QStringLiteral("Send selective setup from memory to Hexor > ");

// A piece of a send's message in the window's language.
QString Worded(const MessagePiece& piece)
{
    if (piece.format == nullptr) return QString::fromStdString(piece.literal);
    const QString format = QCoreApplication::translate("SendMessage", piece.format, piece.disambiguation);
    // One pass over the arguments: a value holding "%" stays as it is.
    switch (piece.args.size()) {
    case 0: return format;
    case 1: return format.arg(Worded(piece.args[0]));
    default: return format.arg(Worded(piece.args[0]), Worded(piece.args[1]));
    }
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
    return {[this] { return send_.CallOffRequested() ? 1 : 0; }, StopRule::kAfterCall};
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
    send_.Starting(write, index, count);
    UpdateConnectionStatus();
}

QString TFrmMain::SendingText(int port) const
{
    const SendModel::Progress& p = *send_.UnderWay();
    const QString registerName = QStringLiteral("%1").arg(p.reg, 2, 10, QLatin1Char('0'));
    if (port > 0) {
        return QCoreApplication::translate("TFrmMain", "Sending E%1 (%2 of %3) to Hexor on COM%4...")
            .arg(registerName)
            .arg(p.number)
            .arg(p.count)
            .arg(port);
    }
    return QCoreApplication::translate("TFrmMain", "Sending E%1 (%2 of %3) to Hexor...").arg(registerName).arg(p.number).arg(p.count);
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
        CompleteWriteRecord(*record, {after, RecordedOutcome(outcome), RecordedNotWritten(outcome), std::nullopt,
                                      outcome.notConfirmed});
    }
    send_.Ended(outcome);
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
    const std::vector<SetupWrite> plan = SendPlan(values, setups_.Trip(), range, setups_.SendEveryRegister());
    WriteProgress progress;
    progress.starting = [this](const SetupWrite& write, std::size_t index, std::size_t count) {
        ShowSending(write, index, count);
    };
    // Only a value the instrument took is the instrument's: a register
    // whose write failed is written again by the next send.
    progress.done = [this](const RegisterResult& result) {
        if (result.outcome == RegisterOutcome::Written) setups_.Trip()[static_cast<std::size_t>(result.write.n)] = result.write.to;
        NoteRegisterWritten(result);
    };
    struct SendingShown {
        TFrmMain& window;
        ~SendingShown() { window.send_.StopShowingProgress(); }
    } shown{*this};
    const WriteRun run = RunSetupWrites(WindowComponent(true), plan, CallOffStop(), progress);
    return OutcomeOfRun(run, send_.CallOffRequested());
}

void TFrmMain::NoteSendLostContact(const SendOutcome& outcome)
{
    if (env_.search == nullptr || instrument_.LostAt()) return;
    // A silent instrument keeps its link: the status bar says it is lost
    // all the same, until it is read or found anew.
    InstrumentLost(outcome.run.silent ? env_.search->State().number : 0);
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
        env_.dialogs->Message(failText + QStringLiteral("\n\n") + Worded(CalledOffLine(outcome)));
        return;
    }
    if (outcome.contactLost) {
        QStringList lines;
        for (const MessagePiece& line : send_.LostLines()) lines.append(Worded(line));
        env_.dialogs->Message(failText + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')));
        return;
    }
    env_.dialogs->Message(failText);
}

void TFrmMain::SendFromMemory(RegisterRange range, const char* okText, const char* failText, const QString& request)
{
    // The texts come marked for translation and are shown in the window's language.
    SendRegisters(setups_.Memory(), range, QCoreApplication::translate("TFrmMain", okText),
                  QCoreApplication::translate("TFrmMain", failText), request);
}

void TFrmMain::MnuSetallDefaultFactorySettingsClick()
{
    RunCommand([this] {
        SendRegisters(setups_.Defaults(), reg::kWholeSetup, QCoreApplication::translate("TFrmMain", "Factory values have been set"),
                      QCoreApplication::translate("TFrmMain", "Failed to set defaults"), QStringLiteral("Send all default factory settings to Hexor"));
        Plot(setups_.Memory());
    });
}

void TFrmMain::MnuCompleteSetupClick()
{
    RunCommand([this] {
        SendFromMemory(reg::kWholeSetup, QT_TRANSLATE_NOOP("TFrmMain", "Hexor has been set"), QT_TRANSLATE_NOOP("TFrmMain", "Failed to set Hexor"),
                       QStringLiteral("Send complete setup from memory to Hexor"));
        Plot(setups_.Memory());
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
        Plot(setups_.Memory());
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
    Plot(setups_.Memory());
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
    if (send_.CallOffRequested()) throw CommandCalledOff{};
}

TFrmMain::CallOffScope::CallOffScope(TFrmMain& window) : window_(window), outer_(window.send_.Begin())
{
    if (outer_) window_.UpdateConnectionStatus();
}

TFrmMain::CallOffScope::~CallOffScope()
{
    if (!outer_) return;
    window_.send_.End();
    window_.UpdateConnectionStatus();
}

void TFrmMain::SetTimeClick()
{
    RunCommand([this] {
        SetTripTime();
        Plot(setups_.Memory());
    });
}

}  // namespace diag
