#pragma once

// The main window's view of the fuel calibration window: it asks for a
// drawing and, at exit, for the window's position.

#include "core/setup_record.h"

#include <QPoint>

namespace diag {

class FuelPlotter {
public:
    virtual ~FuelPlotter() = default;
    virtual void PlotFuelCalibration(const SetupRecord& s) = 0;
    // Left and top of the window's outer frame on the screen.
    virtual QPoint WindowPosition() const = 0;
};

}  // namespace diag
