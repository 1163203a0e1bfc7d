#pragma once
// Arithmetic of the fuel calibration drawing and of its resolution gauge,
// apart from any window: the window only paints what is computed here.

#include <string>
#include <vector>

#include "setup_record.h"

namespace diag {

struct Resolution {
    double r = 0;           // largest volume units per reading unit, unclamped
    long long rounded = 0;  // round(r), halves to even
    std::string text;       // "Resolution: 1 volume unit" / "Resolution: N volume units"
    int gaugePosition = 0;  // 120 - round(clamp(r, 1, 5) * 20): 20 (bad) .. 100 (good)
};
Resolution FuelResolution(const SetupRecord& memory);

struct PlotPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};
struct PlotLine {
    PlotPoint from;
    PlotPoint to;
    friend bool operator==(const PlotLine&, const PlotLine&) = default;
};
// Text with its top-left corner at `at`.
struct PlotText {
    PlotPoint at;
    std::string text;
    friend bool operator==(const PlotText&, const PlotText&) = default;
};

// Everything drawn for one setup in a client area of the given size. Paint
// in this order: axes and grid (black, width 1), texts, then the curve (pure
// red, width 4) as a polyline; "Fuel" is the last text.
struct FuelDrawing {
    long long total = 0;  // volume at the last calibration point
    long long T = 0;      // total rounded down (kToLastPoint: up) to a multiple of 10
    long long step = 0;   // volume grid step
    std::vector<PlotLine> axes;
    std::vector<PlotLine> grid;   // volume lines (none when T == 0), then the 13 voltage lines
    std::vector<PlotText> texts;  // volume figures, voltage figures, " Volt", "Fuel"
    // The 5 calibration points, each coordinate rounded and held within the
    // int range; empty when T == 0.
    std::vector<PlotPoint> curve;
    // What is painted of the curve: its 4 lines, each cut to the client area
    // widened by kCurveMargin on every side. Registers may hold any 32-bit
    // value, so a point may lie far outside, beyond what a screen coordinate
    // can hold; a line wholly outside is left out.
    std::vector<PlotLine> curveLines;
};
inline constexpr int kCurveMargin = 8;  // more than the pen's half width
// The top of the volume axis: the window's, the total rounded down to a
// multiple of 10 (a last point above it is cut off); or, for a printed
// drawing, the total rounded up, so that the whole curve shows.
enum class FuelScale { kWindow,
                       kToLastPoint };

// fontHeight: absolute character height of the window font (13 for the
// design font), used to centre the volume figures on their lines.
FuelDrawing ComputeFuelDrawing(const SetupRecord& s, int clientWidth, int clientHeight,
                               int fontHeight, FuelScale scale = FuelScale::kWindow);

// Volume grid step for a scale T (T = 250 gives 25).
long long VolumeGridStep(long long T);

// Sizes of the gauge's widgets as they are on screen; defaults are the design
// values where the design fixes them.
struct GaugeSizes {
    int panelWidth = 217;
    int resolutionLabelHeight = 16;
    int progressBarTop = 32;
    int trackBarLeft = 8;
    int trackBarHeight = 45;
    int mediumLabelWidth = 0;
    int goodLabelWidth = 0;
    int goodLabelHeight = 0;
};
struct WidgetPlace {
    int left = 0;
    int top = 0;
    friend bool operator==(const WidgetPlace&, const WidgetPlace&) = default;
};
// Positions within the window (panel) or within the panel (the rest).
struct GaugeLayout {
    WidgetPlace panel;
    int panelHeight = 0;
    WidgetPlace resolutionLabel;
    WidgetPlace progressBar;
    WidgetPlace trackBar;
    WidgetPlace badLabel;
    WidgetPlace mediumLabel;
    WidgetPlace goodLabel;
};
GaugeLayout ComputeGaugeLayout(const GaugeSizes& sizes, int clientWidth);

}  // namespace diag
