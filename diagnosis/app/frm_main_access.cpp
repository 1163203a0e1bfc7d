// FrmMain: the window from the keyboard alone and through a screen reader.
// The values a click edits take the focus with Tab in reading order and
// open their input box with Enter or Space (ClickableLabel); every label
// says what it is and what it holds, and the warnings that are shown in
// colour say that they are warnings.

#include "frm_main.h"

#include "clickable_label.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

namespace diag {

namespace {

struct ValueLabelText {
    const char* name;         // what it is
    const char* description;  // what Enter does
};

ValueLabelText TextsOf(const QObject* label)
{
    const QString name = label->objectName();
    if (name == QStringLiteral("LblDistUnit")) {
        return {QT_TRANSLATE_NOOP("TFrmMain", "Unit for distance"),
                QT_TRANSLATE_NOOP("TFrmMain", "Enter or Space changes the units for distance and speed.")};
    }
    if (name == QStringLiteral("LblSpeedUnit")) {
        return {QT_TRANSLATE_NOOP("TFrmMain", "Unit for speed"),
                QT_TRANSLATE_NOOP("TFrmMain", "Enter or Space changes the units for distance and speed.")};
    }
    if (name == QStringLiteral("LblCalValue")) {
        return {QT_TRANSLATE_NOOP("TFrmMain", "Calibration value"),
                QT_TRANSLATE_NOOP("TFrmMain", "Enter or Space opens the input box of the calibration value.")};
    }
    return {QT_TRANSLATE_NOOP("TFrmMain", "Time calibration constant"),
            QT_TRANSLATE_NOOP("TFrmMain", "Enter or Space opens the input box of the time calibration constant.")};
}

}  // namespace

void TFrmMain::MakeValueLabelsAccessible()
{
    // Reading order, top to bottom; the list of stored setups, shown in
    // their place, comes after them.
    setTabOrder(LblDistUnit, LblSpeedUnit);
    setTabOrder(LblSpeedUnit, LblCalValue);
    setTabOrder(LblCalValue, LblCalTime);
    setTabOrder(LblCalTime, ListBox1);
    for (QLabel* label : {static_cast<QLabel*>(LblDistUnit), static_cast<QLabel*>(LblSpeedUnit),
                          static_cast<QLabel*>(LblCalValue), static_cast<QLabel*>(LblCalTime)}) {
        DescribeForScreenReaders(label);
    }
    ImgHexor->setAccessibleName(QCoreApplication::translate("TFrmMain", "Picture of Hexor"));
    ImgHexor->setAccessibleDescription(
        QCoreApplication::translate("TFrmMain", "The instrument's front panel, shown as a picture; its keys cannot be pressed here."));
    ListBox1->setAccessibleName(QCoreApplication::translate("TFrmMain", "Stored setups"));
    LblFuelLevel->setAccessibleDescription(QCoreApplication::translate("TFrmMain", "Read from Hexor every half second"));
    for (QLabel* warning : {LblChangeSerialPort, LblChangeUnits, LblChangeClockCal, LblChangeFuelCal}) {
        DescribeForScreenReaders(warning);
    }
}

void TFrmMain::DescribeForScreenReaders(QLabel* label)
{
    const QString shown = label->text().simplified();
    if (label == LblChangeSerialPort || label == LblChangeUnits || label == LblChangeClockCal ||
        label == LblChangeFuelCal) {
        label->setAccessibleName(QCoreApplication::translate("TFrmMain", "Warning: %1").arg(shown));
        label->setAccessibleDescription(
            QCoreApplication::translate("TFrmMain", "A warning, shown highlighted in yellow on the picture"));
        return;
    }
    const ValueLabelText texts = TextsOf(label);
    const QString what = QCoreApplication::translate("TFrmMain", texts.name);
    // The label's own text already begins with what it is ("Calibration
    // value: 12480"); an empty label or a warning in its place ("No valid
    // unit for distance!!") says what it is first.
    label->setAccessibleName(shown.isEmpty()                               ? what
                             : shown.startsWith(what, Qt::CaseInsensitive) ? shown
                                                                           : what + QStringLiteral(": ") + shown);
    label->setAccessibleDescription(QCoreApplication::translate("TFrmMain", texts.description));
}

}  // namespace diag
