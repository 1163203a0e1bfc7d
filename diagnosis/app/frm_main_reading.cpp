// FrmMain: reading the instrument's setup, checking and showing it, the
// start-up reading with its clock check, and the fuel level.

#include "frm_main.h"

#include "translations.h"

#include "clickable_label.h"
#include "core/setup_checks.h"
#include "core/text_helpers.h"
#include "core/windows1252.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace diag {

namespace {

// The blind writes of "Is Hexor connected?" answered Yes, as the workshop's
// record names them.
const QString kBlindWriteRequest =
    QCoreApplication::translate("TFrmMain", "No contact, \"Is Hexor connected?\" Yes: 1:st basic setup written blind");

// The value labels as DistanceUnitLabel, SpeedUnitLabel and the others
// of the core write them, in the window's language.
QString DistanceUnitCaption(int code)
{
    if (!UnitCodeValid(code)) return QCoreApplication::translate("TFrmMain", "  No valid unit for distance!!  ");
    return QCoreApplication::translate("TFrmMain", "Unit for distance:  %1")
        .arg(QCoreApplication::translate("Units", DistanceUnitName(code).c_str()));
}

QString SpeedUnitCaption(int code)
{
    if (!UnitCodeValid(code)) return QCoreApplication::translate("TFrmMain", "  No valid unit for speed!!  ");
    return QCoreApplication::translate("TFrmMain", "Unit for speed:  %1")
        .arg(QCoreApplication::translate("Units", SpeedUnitName(code).c_str()));
}

QString ResetQuestionText(const SetupCheck& check)
{
    return QCoreApplication::translate("TFrmMain", "%1. Set to default?")
        .arg(QCoreApplication::translate("Checks", check.problem));
}

QString FuelLevelText(const std::string& reply)
{
    return QCoreApplication::translate("TFrmMain", "Current fuel level: ") + NumbersInLanguage(FromWindows1252(CleanFuelText(reply)));
}

}  // namespace

void TFrmMain::ReadTripSetup()
{
    CommandScope command(*this);
    ShowWaitMessage(kWaitText);
    TimerFuel->stop();
    for (int n = 0; n < kRegisterCount; n += 4) {
        const std::string reply = GetValue(ReadBlockRequest(n));
        if (reply == "n.a.") {
            ShowWaitMessage(kNoContactText);
            break;
        }
        ApplyRegisterBlock(tripSetup_, n, reply);
        LblWait->hide();
    }
    contactKnown_ = true;
    UpdateConnectionStatus();

    if (HasContact()) {
        memorySetup_ = tripSetup_;
        NoteTripSetupRead();
        NoteReadConnection();
        CheckAndShowSetup(true);
        fileItemsEnabled_ = true;
        UpdateCommandStates();
        TimerFuel->start();
        return;
    }

    if (!env_.dialogs->Confirm(QCoreApplication::translate("TFrmMain", "No contact with Hexor.  Is Hexor connected?"))) return;
    // The instrument may be stuck with a broken 1:st basic setup, which
    // keeps it from answering: write it blindly. What it held is unknown.
    std::optional<WriteRecord> record = BeginWriteRecord(kBlindWriteRequest, std::nullopt);
    if (!record) return;
    std::vector<int> failed;
    SetCaption(LblWait, QCoreApplication::translate("TFrmMain", " Wait. . . 60 sec  "));
    repaint();
    if (!WriteRegister(reg::kBasicSetup1Range.first, 129)) failed.push_back(reg::kBasicSetup1Range.first);
    SetCaption(LblWait, QCoreApplication::translate("TFrmMain", " Wait. . 40 sec  "));
    repaint();
    if (!WriteRegister(reg::kBasicSetup1Range.first + 1, 129)) failed.push_back(reg::kBasicSetup1Range.first + 1);
    SetCaption(LblWait, QCoreApplication::translate("TFrmMain", " Wait. 20 sec  "));
    repaint();
    if (!WriteRegister(reg::kBasicSetup1Range.last, 129)) failed.push_back(reg::kBasicSetup1Range.last);
    CompleteWriteRecord(*record, {std::nullopt, failed.empty() ? Outcome::kSet : FailureOutcome(), failed, std::nullopt});
    SetCaption(LblWait, kNoContactText);
    env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "Press BREAK on tripmeter. Then restart program"));
}

void TFrmMain::ResetFromDefaults(RegisterRange range, const char* okText, const char* failText, const QString& request)
{
    SendRegisters(defaultSetup_, range, QCoreApplication::translate("Checks", okText),
                  QCoreApplication::translate("Checks", failText), request);
    for (int n = range.first; n <= range.last; ++n) {
        memorySetup_[static_cast<std::size_t>(n)] = tripSetup_[static_cast<std::size_t>(n)];
    }
}

QLabel* TFrmMain::CheckMarker(SetupCheckId id) const
{
    switch (id) {
    case SetupCheckId::FuelCalibration:
        return LblChangeFuelCal;
    case SetupCheckId::SerialPort:
        return LblChangeSerialPort;
    case SetupCheckId::TimeCalibration:
        return LblChangeClockCal;
    case SetupCheckId::Units:
        return LblChangeUnits;
    default:
        return nullptr;  // reset without a question, and without a marker
    }
}

void TFrmMain::RunSetupChecks(bool ask)
{
    const SetupRecord& m = memorySetup_;
    for (const SetupCheck& check : SetupChecks()) {
        // LblCalValue is emptied once the resets without a question are
        // done, LblCalTime just before the units are checked.
        if (check.id == SetupCheckId::FuelCalibration) {
            SetCaption(LblCalValue, QString());
            LblCalValue->show();
        } else if (check.id == SetupCheckId::Units) {
            SetCaption(LblCalTime, QString());
            LblCalTime->show();
        }
        QLabel* marker = CheckMarker(check.id);
        if (check.passes(m, defaultSetup_)) {
            if (marker != nullptr) marker->hide();
            continue;
        }
        if (marker != nullptr) marker->show();
        // The fleet chose these values: neither asked nor reset.
        if (CheckAsInFleetReference(check)) continue;
        if (check.asked && !(ask && env_.dialogs->Confirm(ResetQuestionText(check)))) continue;
        const QString request = QStringLiteral("Reset to default values: ") + QString::fromLatin1(check.problem);
        for (const GroupReset& reset : check.resets) ResetFromDefaults(reset.range, reset.okText, reset.failText, request);
    }
}

void TFrmMain::CheckAndShowSetup(bool ask)
{
    NotifySetupsChanged();
    const SetupRecord& m = memorySetup_;

    RunSetupChecks(ask);

    SetCaption(LblDistUnit, DistanceUnitCaption(DistanceUnitCode(m[reg::kUnits])));
    LblDistUnit->show();
    SetCaption(LblSpeedUnit, SpeedUnitCaption(SpeedUnitCode(m[reg::kUnits])));
    LblSpeedUnit->show();

    SetCaption(LblCalValue,
               QCoreApplication::translate("TFrmMain", "Calibration value:   %1").arg(CalibrationValue(m)));
    if (const SpeedLimit limit = SpeedLimitOf(m); limit.installationInvalid) {
        env_.dialogs->Error(QCoreApplication::translate(
                                "TFrmMain", "Tripmeter installation is invalid. Unit will not work properly at speeds over %1")
                                .arg(QString::number(limit.figure) + (limit.inMph ? QStringLiteral(" MPH") : QStringLiteral(" km/h"))));
    }

    SetCaption(LblCalTime, QCoreApplication::translate("TFrmMain", "Time calibration constant:   %1 (s/24 hrs)")
                               .arg(m[reg::kTimeCalibration]));

    SetCaption(LblFuelLevel, FuelLevelText(GetValue("..FUEL.")));
    LblFuelLevel->show();
}

void TFrmMain::TmrStartTimer()
{
    // Held back while a command's component call waits; the next tick
    // tries again.
    if (InComponentCall()) return;
    Guarded([this] {
        TmrStart->stop();
        CommandScope command(*this);
        const std::pair<QLabel*, const char*> startTexts[] = {
            {LblSpeedUnit, kSpeedUnitUnknown},
            {LblDistUnit, kDistanceUnitUnknown},
            {LblCalValue, kCalibrationValueUnknown},
            {LblCalTime, kTimeCalibrationUnknown},
            {LblFuelLevel, kFuelLevelUnknown},
        };
        for (const auto& [label, text] : startTexts) {
            SetCaption(label, QCoreApplication::translate("TFrmMain", text));
            label->show();
        }
        ReadTripSetup();
        if (!HasContact()) return;
        memorySetup_ = tripSetup_;
        Plot(tripSetup_);
        const std::string clock = GetValue(".Hour..1");
        if (ClockIsOut(clock, PcTimeText(env_.now)) &&
            env_.dialogs->Confirm(QCoreApplication::translate("TFrmMain", "Time is out. Set time?"))) {
            SetTripTime();
        }
    });
}

void TFrmMain::ReadSetupFromHexorClick()
{
    RunCommand([this] {
        LblChangeSerialPort->hide();
        LblChangeUnits->hide();
        LblChangeClockCal->hide();
        LblChangeFuelCal->hide();
        ReadTripSetup();
        Plot(tripSetup_);
    });
}

void TFrmMain::TimerFuelTimer()
{
    // A tick that comes while a query or a command is in progress (the
    // component lets events run while it waits), or while the report of a
    // failed tick is open, is skipped rather than nested.
    if (Busy() || fuelTickRunning_ || !FuelQueryDue()) return;
    fuelTickRunning_ = true;
    Guarded([this] { SetCaption(LblFuelLevel, FuelLevelText(GetValue("..FUEL."))); });
    fuelTickRunning_ = false;
    RunWhenIdle();
}

}  // namespace diag
