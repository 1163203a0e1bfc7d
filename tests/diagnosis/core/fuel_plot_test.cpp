#include "fuel_plot.h"

#include <gtest/gtest.h>

#include <climits>

namespace diag {
namespace {

// Fuel registers 22..31 over the factory defaults.
SetupRecord Fuel(std::array<std::int32_t, 10> values)
{
    SetupRecord s = FactoryDefaults();
    for (std::size_t i = 0; i < values.size(); ++i) s[22 + i] = values[i];
    return s;
}

struct ResolutionCase {
    const char* what;
    std::array<std::int32_t, 10> fuel;
    const char* text;
    int gauge;
};

TEST(FuelResolutionTest, TextAndGauge)
{
    const ResolutionCase cases[] = {
        {"defaults", {0, 0, 64, 64, 64, 128, 64, 192, 63, 255}, "Resolution: 1 volume unit", 100},
        {"128 over 64 readings", {0, 0, 128, 64, 64, 128, 64, 192, 63, 255}, "Resolution: 2 volume units", 80},
        {"first two readings equal", {0, 10, 64, 10, 64, 128, 64, 192, 63, 255}, "Resolution: 100 volume units", 20},
        {"fine calibration below 1", {0, 0, 32, 64, 32, 128, 32, 192, 31, 255}, "Resolution: 1 volume unit", 100},
        {"2.5 rounds to even", {0, 0, 160, 64, 64, 128, 64, 192, 63, 255}, "Resolution: 2 volume units", 70},
        {"3.5 rounds to even", {0, 0, 64, 64, 224, 128, 64, 192, 63, 255}, "Resolution: 4 volume units", 50},
        {"worst segment counts, falling readings", {0, 255, 64, 192, 384, 128, 64, 64, 63, 0}, "Resolution: 6 volume units", 20},
        {"later equal readings are skipped", {0, 0, 64, 64, 999, 64, 64, 192, 63, 255}, "Resolution: 1 volume unit", 100},
        {"all zero", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Resolution: 100 volume units", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Resolution r = FuelResolution(Fuel(c.fuel));
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.gaugePosition, c.gauge);
    }
}

TEST(VolumeGridStepTest, AtMostElevenLines)
{
    const std::pair<long long, long long> cases[] = {
        {250, 25},
        {100, 10},
        {50, 5},
        {60, 10},
        {110, 15},
        {275, 30},
        {0, 5},
        {-30, 5},
        {10000000000LL, 909090910},
    };
    for (const auto& [T, step] : cases) EXPECT_EQ(VolumeGridStep(T), step) << T;
}

TEST(FuelDrawingTest, FactoryDefaults)
{
    const FuelDrawing d = ComputeFuelDrawing(FactoryDefaults(), 533, 260, 13);
    EXPECT_EQ(d.total, 255);
    EXPECT_EQ(d.T, 250);
    EXPECT_EQ(d.step, 25);
    ASSERT_EQ(d.axes.size(), 2U);
    EXPECT_EQ(d.axes[0], (PlotLine{{30, 240}, {30, 0}}));
    EXPECT_EQ(d.axes[1], (PlotLine{{30, 240}, {533, 240}}));

    // Volume lines at 0, 25, ... 225; their figures centred on them, the
    // centring rounding 30.5 to 30.
    ASSERT_EQ(d.grid.size(), 10U + 13U);
    ASSERT_EQ(d.texts.size(), 10U + 13U + 2U);
    const int volumeY[] = {240, 216, 192, 168, 144, 120, 96, 72, 48, 24};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.grid[i], (PlotLine{{30, volumeY[i]}, {533, volumeY[i]}}));
        EXPECT_EQ(d.texts[i], (PlotText{{0, volumeY[i] - 6}, std::to_string(i * 25)}));
    }
    const int voltX[] = {30, 67, 103, 140, 176, 213, 249, 286, 323, 359, 396, 432, 469};
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.grid[10 + i], (PlotLine{{voltX[i], 240}, {voltX[i], 0}}));
        EXPECT_EQ(d.texts[10 + i], (PlotText{{voltX[i], 242}, std::to_string(i)}));
    }
    EXPECT_EQ(d.texts[23], (PlotText{{487, 242}, " Volt"}));
    EXPECT_EQ(d.texts[24], (PlotText{{30, 2}, "Fuel"}));

    // A straight line from the origin to a last point above the top edge,
    // since 255 exceeds T.
    const std::vector<PlotPoint> curve = {{30, 240}, {147, 179}, {264, 117}, {381, 56}, {496, -5}};
    EXPECT_EQ(d.curve, curve);
    // All of it lies in the window (with its margin), so it is painted whole.
    const std::vector<PlotLine> lines = {{curve[0], curve[1]}, {curve[1], curve[2]}, {curve[2], curve[3]}, {curve[3], curve[4]}};
    EXPECT_EQ(d.curveLines, lines);
}

// An imported file can hold any 32-bit value. Coordinates must neither wrap
// round nor reach the painter beyond the window; the part of a line that
// lies in the window is where the exact line runs.
TEST(FuelDrawingTest, ExtremeRegistersGiveLinesCutToTheWindow)
{
    // Point 3 at reading 192, volume 192 (y 56); point 4 at reading
    // 2147483647: a line running almost level out of the right edge.
    const FuelDrawing right =
        ComputeFuelDrawing(Fuel({0, 0, 64, 64, 64, 128, 64, 192, 63, INT32_MAX}), 533, 260, 13);
    ASSERT_EQ(right.curve.size(), 5U);
    EXPECT_EQ(right.curve[4].x, INT_MAX);
    ASSERT_EQ(right.curveLines.size(), 4U);
    EXPECT_EQ(right.curveLines[3].from, (PlotPoint{381, 56}));
    EXPECT_EQ(right.curveLines[3].to, (PlotPoint{533 + kCurveMargin, 56}));

    // Volumes that sum beyond int: total 4 * INT32_MAX, T a multiple of 10.
    const FuelDrawing huge = ComputeFuelDrawing(
        Fuel({INT32_MAX, 0, INT32_MAX, 64, INT32_MAX, 128, INT32_MAX, 192, INT32_MIN, 255}), 533,
        260, 13);
    EXPECT_EQ(huge.total, 4LL * INT32_MAX + INT32_MIN);
    ASSERT_EQ(huge.curve.size(), 5U);
    for (const PlotLine& line : huge.curveLines) {
        for (const PlotPoint& p : {line.from, line.to}) {
            EXPECT_GE(p.x, -kCurveMargin);
            EXPECT_LE(p.x, 533 + kCurveMargin);
            EXPECT_GE(p.y, -kCurveMargin);
            EXPECT_LE(p.y, 260 + kCurveMargin);
        }
    }

    // A volume far below zero puts point 0 far under the window: the first
    // line enters from the bottom edge on its way to point 1.
    const FuelDrawing low = ComputeFuelDrawing(
        Fuel({INT32_MIN, 0, INT32_MAX, 64, 64, 128, 64, 192, 63, 255}), 533, 260, 13);
    ASSERT_EQ(low.curve.size(), 5U);
    EXPECT_EQ(low.curve[0].y, INT_MAX);
    ASSERT_FALSE(low.curveLines.empty());
    EXPECT_EQ(low.curveLines[0].from.y, 260 + kCurveMargin);
    EXPECT_EQ(low.curveLines[0].to, low.curve[1]);

    // Every point and line far outside: nothing painted of the curve.
    const FuelDrawing away = ComputeFuelDrawing(
        Fuel({INT32_MAX, INT32_MAX, 10, INT32_MAX, 10, INT32_MAX, 10, INT32_MAX, 10, INT32_MAX}), 533,
        260, 13);
    EXPECT_EQ(away.curve.size(), 5U);
    EXPECT_TRUE(away.curveLines.empty());
}

TEST(FuelDrawingTest, ScalesWithTheClientArea)
{
    const FuelDrawing small = ComputeFuelDrawing(FactoryDefaults(), 305, 120, 16);
    EXPECT_EQ(small.axes[1], (PlotLine{{30, 100}, {305, 100}}));
    EXPECT_EQ(small.curve.front(), (PlotPoint{30, 100}));
    // x(255) = 30 + round(275 / 275 * 255); y(255) = 100 - round(100 * 255 / 250)
    EXPECT_EQ(small.curve.back(), (PlotPoint{285, -2}));
    // Figure of volume 25: 100 - round(10 + 8)
    EXPECT_EQ(small.texts[1], (PlotText{{0, 82}, "25"}));
}

TEST(FuelDrawingTest, NoVolumeScaleBelowTen)
{
    for (const auto& fuel : {std::array<std::int32_t, 10>{}, std::array<std::int32_t, 10>{
                                                                 1, 0, 2, 64, 2, 128, 2, 192, 2, 255}}) {
        const FuelDrawing d = ComputeFuelDrawing(Fuel(fuel), 533, 260, 13);
        EXPECT_EQ(d.T, 0);
        EXPECT_TRUE(d.curve.empty());
        EXPECT_EQ(d.axes.size(), 2U);
        ASSERT_EQ(d.grid.size(), 13U);  // voltage lines only
        EXPECT_EQ(d.grid.front(), (PlotLine{{30, 240}, {30, 0}}));
        ASSERT_EQ(d.texts.size(), 15U);
        EXPECT_EQ(d.texts.front().text, "0");
        EXPECT_EQ(d.texts.back().text, "Fuel");
    }
}

// The factory total, 255, lies above the window's top of 250: the window
// cuts the curve there; a printed drawing's axis reaches the last point.
TEST(FuelDrawingTest, PrintedScaleReachesTheLastPoint)
{
    const std::pair<std::array<std::int32_t, 10>, long long> cases[] = {
        {{0, 0, 64, 64, 64, 128, 64, 192, 63, 255}, 260},  // 255
        {{0, 0, 64, 64, 64, 128, 64, 192, 68, 255}, 260},  // 260 exactly
        {{0, 0, 1, 64, 1, 128, 1, 192, 2, 255}, 10},       // 5: the window has no scale
    };
    for (const auto& [fuel, top] : cases) {
        const SetupRecord s = Fuel(fuel);
        const FuelDrawing printed = ComputeFuelDrawing(s, 541, 287, 13, FuelScale::kToLastPoint);
        EXPECT_EQ(printed.T, top) << printed.total;
        ASSERT_EQ(printed.curve.size(), 5U);
        const int base = 287 - 20;
        for (const PlotPoint& p : printed.curve) {
            EXPECT_GE(p.y, 0) << printed.total;
            EXPECT_LE(p.y, base);
        }
        EXPECT_EQ(printed.curveLines.size(), 4U);
    }
    const FuelDrawing window = ComputeFuelDrawing(Fuel({0, 0, 64, 64, 64, 128, 64, 192, 63, 255}), 541, 287, 13);
    EXPECT_EQ(window.T, 250);
    EXPECT_LT(window.curve.back().y, 0);
}

TEST(GaugeLayoutTest, PlacedFromWidgetSizes)
{
    GaugeSizes sizes;
    sizes.mediumLabelWidth = 40;
    sizes.goodLabelWidth = 25;
    sizes.goodLabelHeight = 13;
    const GaugeLayout g = ComputeGaugeLayout(sizes, 533);
    EXPECT_EQ(g.panel, (WidgetPlace{311, 5}));
    EXPECT_EQ(g.resolutionLabel, (WidgetPlace{11, 2}));
    EXPECT_EQ(g.progressBar, (WidgetPlace{11, 32}));
    EXPECT_EQ(g.trackBar, (WidgetPlace{8, 20}));
    EXPECT_EQ(g.badLabel, (WidgetPlace{8, 67}));
    EXPECT_EQ(g.goodLabel, (WidgetPlace{181, 67}));
    EXPECT_EQ(g.mediumLabel, (WidgetPlace{94, 67}));  // (217 + 8 - 40) div 2 + 2
    EXPECT_EQ(g.panelHeight, 82);

    // Resizing keeps the panel 5 pixels from the right edge.
    sizes.panelWidth = 230;
    sizes.trackBarHeight = 30;
    const GaugeLayout wide = ComputeGaugeLayout(sizes, 800);
    EXPECT_EQ(wide.panel, (WidgetPlace{565, 5}));
    EXPECT_EQ(wide.badLabel, (WidgetPlace{8, 52}));
    EXPECT_EQ(wide.goodLabel, (WidgetPlace{194, 52}));
    EXPECT_EQ(wide.mediumLabel, (WidgetPlace{101, 52}));  // 199 div 2 + 2
}

}  // namespace
}  // namespace diag
