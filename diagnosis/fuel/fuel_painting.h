#pragma once
// Paints a fuel calibration drawing with the painter's font: the window
// paints it on its face, a certificate on its page.

#include <QColor>

#include "fuel_plot.h"

class QPainter;

namespace diag {

// Axes and grid (black, width 1), the figures on `face`, the curve (pure
// red, width 4), then the title of the volume axis, in the drawing's own
// coordinates.
void PaintFuelDrawing(QPainter& painter, const FuelDrawing& drawing, const QColor& face);

}  // namespace diag
