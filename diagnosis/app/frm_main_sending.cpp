// FrmMain: writing registers and whole setups to the instrument, and
// setting its clock.

#include "frm_main.h"

#include "core/clock_setting.h"
#include "core/register_write.h"
#include "core/text_helpers.h"

#include <QLabel>
#include <QTimer>

namespace diag {

namespace {
const QString kFailMarker = QStringLiteral("FailToCommunicate");
// The menu path of the selective sends, as the workshop's record names them.
const QString kSelective = QStringLiteral("Send selective setup from memory to Hexor > ");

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
    if (WriteSetupRegister([this](const std::string& reg, const std::string& command) { return SendCommand(reg, command); },
                           n, v)) {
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
    // A register takes one byte: a value outside it would leave the range
    // half written (the low byte of a calibration without its high byte),
    // so such a range is not sent at all.
    bool refused = false;
    for (int n = range.first; n <= range.last; ++n) {
        if (!FitsARegister(values[static_cast<std::size_t>(n)])) refused = true;
    }
    bool failed = refused;
    // The workshop's record holds the send before its first write; without
    // it, and without the user's leave, nothing is written.
    std::optional<WriteRecord> record;
    if (!refused && SendWritesAnything(values, range)) {
        record = BeginWriteRecord(request, KnownTripSetup());
        if (!record) {
            LblWait->hide();
            TimerFuel->start();
            return;
        }
    }
    std::vector<int> failedRegisters;
    for (int n = range.first; n <= range.last && !refused; ++n) {
        const std::int32_t v = values[static_cast<std::size_t>(n)];
        // After the instrument was found anew with memory kept, TripSetup
        // is not known to be the instrument's: nothing is skipped.
        if (v == tripSetup_[static_cast<std::size_t>(n)] && !sendEveryRegister_) continue;
        SetCaption(LblTripChanged, kChanged);
        // Only a value the instrument took is the instrument's: a register
        // whose write failed is written again by the next send.
        if (WriteRegister(n, v)) {
            tripSetup_[static_cast<std::size_t>(n)] = v;
        } else {
            failed = true;
            failedRegisters.push_back(n);
        }
    }
    if (record) {
        CompleteWriteRecord(*record, {KnownTripSetup(), failedRegisters.empty() ? Outcome::kSet : FailureOutcome(),
                                      failedRegisters, std::nullopt});
    }
    LblWait->hide();
    NotifySetupsChanged();
    // Each send reports its own outcome; LblFailToCommunicate keeps that
    // a write failed at some time in this run.
    if (failed) {
        env_.dialogs->Message(failText);
    } else {
        SetCaption(LblMemChanged, QStringLiteral("Stored"));
        env_.dialogs->Message(okText);
    }
    TimerFuel->start();
}

void TFrmMain::SendFromMemory(RegisterRange range, const char* okText, const char* failText, const QString& request)
{
    SendRegisters(memorySetup_, range, QString::fromLatin1(okText), QString::fromLatin1(failText), request);
}

void TFrmMain::MnuSetallDefaultFactorySettingsClick()
{
    RunCommand([this] {
        SendRegisters(defaultSetup_, reg::kWholeSetup, QStringLiteral("Factory values have been set"),
                      QStringLiteral("Failed to set defaults"), QStringLiteral("Send all default factory settings to Hexor"));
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
    const std::optional<ClockSetting> setting = SetClockRecorded();
    Plot(memorySetup_);
    TimerFuel->start();
    if (!setting) return;  // declined: nothing was written
    if (!setting->set) {
        env_.dialogs->Message(QStringLiteral("Failed to set time"));
    } else {
        ShowStatusMessage(QStringLiteral("Clock set to ") + ClockText(setting->shown));
    }
}

void TFrmMain::SetTimeClick()
{
    RunCommand([this] {
        SetTripTime();
        Plot(memorySetup_);
    });
}

}  // namespace diag
