#pragma once
// The fuel calibration window: the curve of fuel volume over the sensor's
// reading for one setup, and the Bad-Medium-Good gauge of the resolution of
// the setup in memory.

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <filesystem>

#include "fuel_plot.h"
#include "setup_record.h"

class QEvent;
class QFrame;
class QLabel;
class QProgressBar;
class QSlider;

class TFrmFuel : public QWidget {
    Q_OBJECT

public:
    // memorySetup is the main window's MemorySetup; the gauge and the window's
    // own redraws always use it, so it must outlive this window. The window is
    // created hidden and placed from FrmFuelLeft/FrmFuelTop of the
    // configuration file.
    TFrmFuel(const diag::SetupRecord& memorySetup, std::filesystem::path configFile,
             QWidget* parent = nullptr);
    ~TFrmFuel() override;

    TFrmFuel(const TFrmFuel&) = delete;
    TFrmFuel& operator=(const TFrmFuel&) = delete;

    // Draws the curve of s with the gauge of MemorySetup and shows the window.
    // Does nothing while a drawing is in progress.
    void PlotFuelCalibration(diag::SetupRecord s);

    // "busy" while a drawing is in progress, "NoBusy" after one; the initial
    // caption counts as not busy.
    QString BusyMarker() const;

    // What the window paints: the last completed drawing.
    const diag::FuelDrawing& Drawing() const { return drawing_; }

    static constexpr int kDesignWidth = 541;
    static constexpr int kDesignHeight = 287;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // The handler of both activation and resize.
    void FormResize();
    void LayOutGauge();
    int FontHeight() const;

    const diag::SetupRecord& memorySetup_;
    std::filesystem::path configFile_;
    diag::FuelDrawing drawing_;
    bool drawn_ = false;
    // Showing a hidden window makes the window system activate it a moment
    // later; that activation belongs to the drawing that showed the window and
    // must not replace its curve by MemorySetup's.
    bool showActivationPending_ = false;
    QElapsedTimer showClock_;

    QLabel* lblBusy_ = nullptr;
    QFrame* panelRes_ = nullptr;
    QLabel* lblResolution_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QSlider* trackBarRes_ = nullptr;
    QLabel* lblBad_ = nullptr;
    QLabel* lblMedium_ = nullptr;
    QLabel* lblGood_ = nullptr;
};
