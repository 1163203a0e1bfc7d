#include "fuel_plot.h"

#include "translatable.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace diag {

namespace {

// Round half to even, kept inside int so that absurd register values cannot
// overflow a screen coordinate.
int RoundToInt(double x)
{
    const double rounded = std::nearbyint(x);
    if (std::isnan(rounded)) return 0;
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

struct PointF {
    double x = 0;
    double y = 0;
};

// Cuts the line a-b to the rectangle [left, right] x [top, bottom]
// (Liang-Barsky); false when no part of it lies inside.
bool ClipLine(PointF& a, PointF& b, double left, double top, double right, double bottom)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;  // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    const PointF start{a.x + t0 * dx, a.y + t0 * dy};
    const PointF end{a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    b = end;
    return true;
}

long long RoundToLong(double x)
{
    const double rounded = std::nearbyint(x);
    if (rounded >= 9.2e18) return LLONG_MAX;
    if (rounded <= -9.2e18) return LLONG_MIN;
    return static_cast<long long>(rounded);
}

}  // namespace

Resolution FuelResolution(const SetupRecord& m)
{
    Resolution result;
    double r = 100;
    if (m[25] != m[23]) {
        r = std::fabs(static_cast<double>(m[24]) / (static_cast<double>(m[25]) - m[23]));
    }
    for (int i = 26; i <= 30; i += 2) {
        const double delta = m[i];
        const double v = m[i + 1];
        const double v0 = m[i - 1];
        if (v != v0 && std::fabs(delta / (v - v0)) > r) r = std::fabs(delta / (v - v0));
    }
    result.r = r;
    result.rounded = RoundToLong(r);
    result.text = result.rounded <= 1
                      ? std::string("Resolution: 1 volume unit")
                      : "Resolution: " + std::to_string(result.rounded) + " volume units";
    double clamped = r;
    if (clamped > 5) clamped = 5;
    if (clamped < 1) clamped = 1;
    result.gaugePosition = 120 - RoundToInt(clamped * 20);
    return result;
}

long long VolumeGridStep(long long T)
{
    const long long n = T / 5;
    // Smallest s >= 1 with n div s <= 10.
    const long long s = n > 10 ? n / 11 + 1 : 1;
    return 5 * s;
}

namespace {

// The volume axis: a label and a grid line every `step` volume units.
void AddVolumeScale(FuelDrawing& d, int base, int W, double fontHeight)
{
    for (long long v = 0; v < d.T; v += d.step) {
        const double yText =
            static_cast<double>(base) * static_cast<double>(v) / static_cast<double>(d.T) + fontHeight / 2;
        d.texts.push_back({{0, base - RoundToInt(yText)}, std::to_string(v)});
        const int yv =
            base - RoundToInt(static_cast<double>(base) * static_cast<double>(v) / static_cast<double>(d.T));
        d.grid.push_back({{30, yv}, {W, yv}});
    }
}

// The voltage axis: 0..12 V across the width.
void AddVoltScale(FuelDrawing& d, int base, int W, int H)
{
    const double span = W - 30;
    for (int i = 0; i <= 12; ++i) {
        const int xi = 30 + RoundToInt(span * i / 275 * 240 / 12);
        d.texts.push_back({{xi, H - 18}, std::to_string(i)});
        d.grid.push_back({{xi, base}, {xi, 0}});
    }
    d.texts.push_back({{30 + RoundToInt(span * 12.5 / 275 * 240 / 12), H - 18}, QT_TRANSLATE_NOOP("FuelDrawing", " Volt")});
}

// The five calibration points and the lines between them, cut to the
// window and its margin.
void AddCurve(FuelDrawing& d, const SetupRecord& s, int base, int W, int H)
{
    const double span = W - 30;
    // In double throughout: sums and products of register values overflow
    // int, and the coordinates of extreme values overflow it as well.
    std::vector<PointF> points;
    long long volume = 0;
    for (int k = 0; k < 5; ++k) {
        volume += s[22 + 2 * k];
        const double x = 30 + std::nearbyint(span / 275 * s[23 + 2 * k]);
        const double y = base - std::nearbyint(static_cast<double>(base) * static_cast<double>(volume) /
                                               static_cast<double>(d.T));
        points.push_back({x, y});
        d.curve.push_back({RoundToInt(x), RoundToInt(y)});
    }
    const double m = kCurveMargin;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        PointF from = points[k];
        PointF to = points[k + 1];
        if (ClipLine(from, to, -m, -m, W + m, H + m)) {
            d.curveLines.push_back({{RoundToInt(from.x), RoundToInt(from.y)}, {RoundToInt(to.x), RoundToInt(to.y)}});
        }
    }
}

}  // namespace

FuelDrawing ComputeFuelDrawing(const SetupRecord& s, int clientWidth, int clientHeight, int fontHeight,
                               FuelScale scale)
{
    FuelDrawing d;
    const int W = clientWidth;
    const int H = clientHeight;
    const int base = H - 20;

    d.axes.push_back({{30, base}, {30, 0}});
    d.axes.push_back({{30, base}, {W, base}});

    d.total = static_cast<long long>(s[22]) + s[24] + s[26] + s[28] + s[30];
    d.T = d.total / 10 * 10;
    if (scale == FuelScale::kToLastPoint && d.T < d.total) d.T += 10;
    d.step = VolumeGridStep(d.T);

    // With T = 0 there is no volume scale: no volume grid and no curve.
    if (d.T != 0) AddVolumeScale(d, base, W, std::abs(fontHeight));
    AddVoltScale(d, base, W, H);
    if (d.T != 0) AddCurve(d, s, base, W, H);

    d.texts.push_back({{30, 2}, QT_TRANSLATE_NOOP("FuelDrawing", "Fuel")});
    return d;
}

GaugeLayout ComputeGaugeLayout(const GaugeSizes& sizes, int clientWidth)
{
    GaugeLayout g;
    g.panel = {clientWidth - sizes.panelWidth - 5, 5};
    g.resolutionLabel = {11, 2};
    g.progressBar = {11, sizes.progressBarTop};
    g.trackBar = {sizes.trackBarLeft, g.resolutionLabel.top + sizes.resolutionLabelHeight + 2};
    g.badLabel = {g.trackBar.left, g.trackBar.top + sizes.trackBarHeight + 2};
    g.goodLabel = {sizes.panelWidth - sizes.goodLabelWidth - 11, g.badLabel.top};
    g.mediumLabel = {(sizes.panelWidth + g.trackBar.left - sizes.mediumLabelWidth) / 2 + 2,
                     g.goodLabel.top};
    g.panelHeight = g.goodLabel.top + sizes.goodLabelHeight + 2;
    return g;
}

}  // namespace diag
