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

// What the fleet chose for the check's registers, in words: "130 (s/24
// hrs)", "Miles and MPH".
QString FleetValueText(const SetupCheck& check, const SetupRecord& reference)
{
    switch (check.id) {
    case SetupCheckId::TimeCalibration:
        return QCoreApplication::translate("TFrmMain", "%1 (s/24 hrs)").arg(reference[reg::kTimeCalibration]);
    case SetupCheckId::SerialPort:
        return QCoreApplication::translate("TFrmMain", "configuration %1").arg(reference[reg::kSerialPort]);
    case SetupCheckId::Units: {
        const int units = reference[reg::kUnits];
        const auto name = [](const std::string& unit) { return QCoreApplication::translate("Units", unit.c_str()); };
        return QCoreApplication::translate("TFrmMain", "%1 and %2")
            .arg(name(DistanceUnitName(DistanceUnitCode(units))), name(SpeedUnitName(SpeedUnitCode(units))));
    }
    default:
        return QCoreApplication::translate("TFrmMain", "the fleet's fuel calibration");
    }
}

// "Time calibration: not as in the fleet reference van.s_u. Set to 130
// (s/24 hrs)?"
QString FleetQuestionText(const SetupCheck& check, const SetupRecord& reference, const QString& name)
{
    return QCoreApplication::translate("TFrmMain", "%1: not as in the fleet reference %2. Set to %3?")
        .arg(QCoreApplication::translate("Checks", check.subject), name, FleetValueText(check, reference));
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
        ApplyRegisterBlock(setups_.Trip(), n, reply);
        LblWait->hide();
    }
    instrument_.ReadingEnded();
    UpdateConnectionStatus();

    if (HasContact()) {
        setups_.Memory() = setups_.Trip();
        const bool newInstrument = !TripSetupRead() || (env_.search != nullptr && env_.search->State().number != instrument_.KnownConnection());
        NoteTripSetupRead();
        NoteReadConnection();
        // With a fleet reference the questions may write: every entry they
        // make names the vehicle, asked for first (Esc goes on without).
        if (newInstrument && setups_.FleetReference() && !vehicle_.Named()) AskVehicle();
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
    SendRegisters(setups_.Defaults(), range, QCoreApplication::translate("Checks", okText),
                  QCoreApplication::translate("Checks", failText), request);
    CopyRangeFromTrip(range);
}

void TFrmMain::CopyRangeFromTrip(RegisterRange range) { setups_.TakeFromTrip(range); }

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
    const SetupRecord& m = setups_.Memory();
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
        // A marker says what memory holds, after any reset the check made.
        const auto showMarker = [&] {
            if (marker != nullptr) marker->setVisible(setups_.Warns(check));
        };
        showMarker();
        // With a fleet reference, the fleet's value is what a question
        // offers, whether or not the factory's differs.
        if (check.asked && setups_.FleetReference()) {
            AskFleetValue(check, ask);
            showMarker();
            continue;
        }
        if (check.passes(m, setups_.Defaults())) continue;
        // The fleet chose these values: neither asked nor reset.
        if (CheckAsInFleetReference(check)) continue;
        if (check.asked && !(ask && env_.dialogs->Confirm(ResetQuestionText(check)))) continue;
        const QString request = QStringLiteral("Reset to default values: ") + QString::fromLatin1(check.problem);
        for (const GroupReset& reset : check.resets) ResetFromDefaults(reset.range, reset.okText, reset.failText, request);
        showMarker();
    }
}

void TFrmMain::AskFleetValue(const SetupCheck& check, bool ask)
{
    if (!ask || CheckAsInFleetReference(check)) return;
    const QString name = FleetReferenceName();
    if (!env_.dialogs->Confirm(FleetQuestionText(check, *setups_.FleetReference(), name))) return;
    const QString subject = QCoreApplication::translate("Checks", check.subject);
    const QString request = QStringLiteral("Set as in fleet reference: ") + QString::fromLatin1(check.subject);
    // A copy: the send may read the reference anew.
    const SetupRecord reference = *setups_.FleetReference();
    for (const GroupReset& reset : check.resets) {
        SendRegisters(reference, reset.range, QCoreApplication::translate("TFrmMain", "%1 has been set as in %2").arg(subject, name),
                      QCoreApplication::translate("TFrmMain", "%1: failed to set as in %2").arg(subject, name), request);
        CopyRangeFromTrip(reset.range);
    }
}

void TFrmMain::CheckAndShowSetup(bool ask)
{
    NotifySetupsChanged();
    const SetupRecord& m = setups_.Memory();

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

void TFrmMain::ShowSetupValues()
{
    const SetupRecord& m = setups_.Memory();
    for (const SetupCheck& check : SetupChecks()) {
        if (QLabel* marker = CheckMarker(check.id)) marker->setVisible(setups_.Warns(check));
    }
    SetCaption(LblDistUnit, DistanceUnitCaption(DistanceUnitCode(m[reg::kUnits])));
    SetCaption(LblSpeedUnit, SpeedUnitCaption(SpeedUnitCode(m[reg::kUnits])));
    SetCaption(LblCalValue,
               QCoreApplication::translate("TFrmMain", "Calibration value:   %1").arg(CalibrationValue(m)));
    SetCaption(LblCalTime, QCoreApplication::translate("TFrmMain", "Time calibration constant:   %1 (s/24 hrs)")
                               .arg(m[reg::kTimeCalibration]));
    NotifySetupsChanged();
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
        setups_.Memory() = setups_.Trip();
        Plot(setups_.Trip());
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
        Plot(setups_.Trip());
    });
}

void TFrmMain::TimerFuelTimer()
{
    // A tick that comes while a query or a command is in progress (the
    // component lets events run while it waits), or while the report of a
    // failed tick is open, is skipped rather than nested.
    if (Busy() || !FuelQueryDue() || !run_.BeginFuelTick()) return;
    Guarded([this] { SetCaption(LblFuelLevel, FuelLevelText(GetValue("..FUEL."))); });
    run_.EndFuelTick();
    RunWhenIdle();
}

}  // namespace diag
