#pragma once

// Connects the main window to the fuel calibration window.

#include "frm_fuel.h"
#include "fuel_plotter.h"

namespace diag {

class FuelWindowLink final : public FuelPlotter {
public:
    explicit FuelWindowLink(TFrmFuel& window) : window_(window) {}
    void PlotFuelCalibration(const SetupRecord& s) override { window_.PlotFuelCalibration(s); }
    QPoint WindowPosition() const override { return window_.pos(); }

private:
    TFrmFuel& window_;
};

}  // namespace diag
