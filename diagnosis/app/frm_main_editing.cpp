// FrmMain: editing the setup in memory by clicking its value labels.

#include "frm_main.h"

#include "core/text_helpers.h"

#include <QCoreApplication>
#include <QLabel>

namespace diag {

// Distance and speed units share the register kUnits, so the new value is derived from the whole
// old one instead of being set outright.
void TFrmMain::LblDistUnitClick()
{
    RunCommand([this] {
        memorySetup_[reg::kUnits] = WithNextDistanceUnit(memorySetup_[reg::kUnits]);
        SetCaption(LblMemChanged, kChanged);
        // With false no question is put: a failed check that would ask only shows its marker.
        // Checks that reset without asking still do so, unless the fleet reference holds their
        // values.
        CheckAndShowSetup(false);
    });
}

void TFrmMain::LblSpeedUnitClick()
{
    RunCommand([this] {
        memorySetup_[reg::kUnits] = WithNextSpeedUnit(memorySetup_[reg::kUnits]);
        SetCaption(LblMemChanged, kChanged);
        CheckAndShowSetup(false);
    });
}

void TFrmMain::LblCalValueClick()
{
    RunCommand([this] {
        const std::optional<QString> text =
            env_.dialogs->Input(QCoreApplication::translate("TFrmMain", "New calibration value"), QCoreApplication::translate("TFrmMain", "Enter calibration value: "),
                                QString::number(CalibrationValue(memorySetup_)), 0);
        if (text) {
            SetCalibrationFromText(memorySetup_, text->toStdString());
            SetCaption(LblMemChanged, kChanged);
        }
        // Runs after a cancelled input too; the setup is then unchanged and not marked as changed,
        // but is checked and shown again.
        CheckAndShowSetup(false);
        Plot(memorySetup_);
    });
}

void TFrmMain::LblCalTimeClick()
{
    RunCommand([this] {
        const std::int32_t current = TimeConstantFromStored(memorySetup_[reg::kTimeCalibration]);
        const std::optional<QString> text = env_.dialogs->Input(
            QCoreApplication::translate("TFrmMain", "New time calibration constant"),
            QCoreApplication::translate("TFrmMain", "Enter time calibration constant (s/24 hrs): "), QString::number(current), 0);
        if (!text) return;
        const std::int32_t v = StrToInt(text->toStdString());
        // The range applies to the constant as typed, before its conversion to the stored form. A
        // refused value leaves memory untouched.
        if (!TimeConstantInRange(v)) {
            env_.dialogs->Message(QCoreApplication::translate("TFrmMain", kTimeConstantRangeMessage));
            return;
        }
        memorySetup_[reg::kTimeCalibration] = TimeConstantToStored(v);
        SetCaption(LblMemChanged, kChanged);
        CheckAndShowSetup(false);
        // Plotted after the checks, because a reset among them can alter memorySetup_.
        Plot(memorySetup_);
    });
}

}  // namespace diag
