// FrmMain: writing registers and whole setups to the instrument, and
// setting its clock.

#include "frm_main.h"

#include "core/clock_setting.h"
#include "core/register_write.h"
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

// HHMMSS as HH:MM:SS.
QString ClockText(const std::string& digits)
{
    const QString d = QString::fromStdString(digits);
    if (d.size() != 6) return d;
    return d.left(2) + QLatin1Char(':') + d.mid(2, 2) + QLatin1Char(':') + d.mid(4, 2);
}
}  // namespace

bool TFrmMain::WriteRegister(int n, std::int32_t v)
{
    // Called off, a write is not tried again: the user wants the send over.
    const CommandSender send = [this](const std::string& reg, const std::string& command) {
        return !callOffRequested_ && SendCommand(reg, command);
    };
    if (WriteSetupRegister(send, n, v)) {
        SetCaption(LblTripChanged, kChanged);
        return true;
    }
    SetCaption(LblFailToCommunicate, kFailMarker);
    return false;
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
    if (RangeFitsRegisters(values, range) && SendWritesAnything(values, range)) {
        record = BeginWriteRecord(request, KnownTripSetup());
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
        const std::vector<int> failed = outcome.calledOff ? outcome.NotWritten() : outcome.failed;
        CompleteWriteRecord(*record, {KnownTripSetup(), RecordedOutcome(outcome), failed, std::nullopt});
    }
    lastSendOutcome_ = outcome;
    NoteSent(outcome, range);
    LblWait->hide();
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
    for (int n = range.first; n <= range.last; ++n) {
        const std::int32_t v = values[static_cast<std::size_t>(n)];
        // After the instrument was found anew with memory kept, TripSetup
        // is not known to be the instrument's: nothing is skipped.
        if (v == tripSetup_[static_cast<std::size_t>(n)] && !sendEveryRegister_) continue;
        // Called off: the write under way has ended, the rest is left.
        if (callOffRequested_) {
            outcome.notAttempted.push_back(n);
            continue;
        }
        SetCaption(LblTripChanged, kChanged);
        // Only a value the instrument took is the instrument's: a register
        // whose write failed is written again by the next send.
        if (WriteRegister(n, v)) {
            tripSetup_[static_cast<std::size_t>(n)] = v;
            outcome.written.push_back(n);
        } else {
            outcome.failed.push_back(n);
        }
    }
    outcome.calledOff = callOffRequested_ && !outcome.NotWritten().empty();
    outcome.contactLost = !outcome.failed.empty() && env_.search != nullptr && !env_.search->State().connected;
    return outcome;
}

void TFrmMain::ReportSend(const SendOutcome& outcome, const QString& okText, const QString& failText)
{
    // Each send reports its own outcome; LblFailToCommunicate keeps that
    // a write failed at some time in this run. A send called off counts as
    // failed: the instrument holds only part of what was sent.
    if (outcome.calledOff) SetCaption(LblFailToCommunicate, kFailMarker);
    if (!outcome.Failed()) {
        SetCaption(LblMemChanged, QCoreApplication::translate("TFrmMain", "Stored"));
        env_.dialogs->Message(okText);
        return;
    }
    if (outcome.calledOff) {
        env_.dialogs->Message(failText + QStringLiteral("\n\n") + QString::fromStdString(CalledOffText(outcome)));
        return;
    }
    env_.dialogs->Message(failText);
}

void TFrmMain::SendFromMemory(RegisterRange range, const char* okText, const char* failText, const QString& request)
{
    SendRegisters(memorySetup_, range, QString::fromLatin1(okText), QString::fromLatin1(failText), request);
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
        SendFromMemory(reg::kWholeSetup, "Hexor has been set", "Failed to set Hexor",
                       QStringLiteral("Send complete setup from memory to Hexor"));
        Plot(memorySetup_);
    });
}

void TFrmMain::MnuSendCalDistClick()
{
    RunCommand([this] {
        SendFromMemory(reg::kCalibrationRange, "Calibration constant has been set", "Failed to set calibration constant",
                       kSelective + QStringLiteral("Calibration constant for distance"));
    });
}

void TFrmMain::MnuCalibrationConstantForTimeClick()
{
    RunCommand([this] {
        SendFromMemory(reg::kTimeCalibrationRange, "Time calibration constant has been set",
                       "Failed to set time calibration constant",
                       kSelective + QStringLiteral("Calibration constant for time"));
    });
}

void TFrmMain::MnuFuelCalibrationClick()
{
    RunCommand([this] {
        SendFromMemory(reg::kFuelRange, "Fuel calibration has been set", "Failed to set fuel calibration",
                       kSelective + QStringLiteral("Fuel calibration"));
        Plot(memorySetup_);
    });
}

void TFrmMain::MnuUnitsClick()
{
    RunCommand([this] {
        SendFromMemory(reg::kUnitsRange, "Units for distance/speed has been set", "Failed to set units for distance/speed",
                       kSelective + QStringLiteral("Units for distance and speed"));
    });
}

void TFrmMain::MnuPropertiesForSerialPortClick()
{
    RunCommand([this] { SendFromMemory(reg::kSerialPortRange, "Serial port has been set", "Failed to set serial port",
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
