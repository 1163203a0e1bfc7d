// FrmMain: editing the setup in memory by clicking its value labels.

#include "frm_main.h"

#include "core/text_helpers.h"

#include <QCoreApplication>
#include <QLabel>

namespace diag {

// The handlers here edit the setup in memory, caption it as changed and run
// CheckAndShowSetup(false), which rewrites the labels without asking a question. That call still
// reaches the instrument: it queries the fuel level, and a check that resets without a question
// may send registers.
void TFrmMain::LblDistUnitClick()
{
    RunCommand([this] {
        setups_.Memory()[reg::kUnits] = WithNextDistanceUnit(setups_.Memory()[reg::kUnits]);
        SetCaption(LblMemChanged, kChanged);
        CheckAndShowSetup(false);
    });
}

void TFrmMain::LblSpeedUnitClick()
{
    RunCommand([this] {
        // Both units live in this one register, so the new value is derived from the old one.
        setups_.Memory()[reg::kUnits] = WithNextSpeedUnit(setups_.Memory()[reg::kUnits]);
        SetCaption(LblMemChanged, kChanged);
        CheckAndShowSetup(false);
    });
}

void TFrmMain::LblCalValueClick()
{
    RunCommand([this] {
        const std::optional<QString> text =
            env_.dialogs->Input(QCoreApplication::translate("TFrmMain", "New calibration value"), QCoreApplication::translate("TFrmMain", "Enter calibration value: "),
                                QString::number(CalibrationValue(setups_.Memory())), 0);
        // A cancelled input leaves memory and its mark alone, yet the labels and the plot are
        // refreshed either way.
        if (text) {
            SetCalibrationFromText(setups_.Memory(), text->toStdString());
            SetCaption(LblMemChanged, kChanged);
        }
        CheckAndShowSetup(false);
        Plot(setups_.Memory());
    });
}

void TFrmMain::LblCalTimeClick()
{
    RunCommand([this] {
        // The register's stored form is converted for the prompt and converted back before it is
        // written to memory.
        const std::int32_t current = TimeConstantFromStored(setups_.Memory()[reg::kTimeCalibration]);
        const std::optional<QString> text = env_.dialogs->Input(
            QCoreApplication::translate("TFrmMain", "New time calibration constant"),
            QCoreApplication::translate("TFrmMain", "Enter time calibration constant (s/24 hrs): "), QString::number(current), 0);
        if (!text) return;
        const std::int32_t v = StrToInt(text->toStdString());
        // Checked before the assignment, so a refused value leaves memory unchanged.
        if (!TimeConstantInRange(v)) {
            env_.dialogs->Message(QCoreApplication::translate("TFrmMain", kTimeConstantRangeMessage));
            return;
        }
        setups_.Memory()[reg::kTimeCalibration] = TimeConstantToStored(v);
        SetCaption(LblMemChanged, kChanged);
        CheckAndShowSetup(false);
        Plot(setups_.Memory());
    });
}

}  // namespace diag
