/*
 * Plots set-up records in the fuel calibration window, then checks its controls, the stored
 * drawing data and the rendered pixels. The fixture holds a memory record and a configuration path
 * and builds the window from them on first use, so a test prepares both beforehand.
 * PlotFuelCalibration takes its curve from the argument, while the gauge and the redraw on
 * activation use the memory record. A marker caption keeps one drawing from starting inside
 * another and reads NoBusy once a drawing has finished.
 */
#include "frm_fuel.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "setup_record.h"

namespace {

using FuelRegisters = std::array<int, 10>;  // registers 22..31

// The registers outside 22 to 31 keep their factory defaults. The ten values are five pairs, each
// a volume step followed by a reading.
diag::SetupRecord WithFuel(const FuelRegisters& fuel)
{
    diag::SetupRecord s = diag::FactoryDefaults();
    for (std::size_t i = 0; i < fuel.size(); ++i) {
        s.at(22 + i) = fuel.at(i);
    }
    return s;
}

// Opaque red as 0xAARRGGBB. Pixels read from a Format_RGB32 image carry alpha 0xFF, so the
// constant needs it too.
constexpr QRgb kRed = 0xFFFF0000U;

class FuelWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        memory_ = diag::FactoryDefaults();
    }

    std::filesystem::path ConfigPath() const
    {
        return std::filesystem::path(dir_.filePath(QStringLiteral("DiagIniFile.ini")).toStdString());
    }

    // Has to run before the first call of Window(), because the window's position is taken from
    // the file as it is built. The QFile closes on leaving the function, so the text is written
    // out by then.
    void WriteConfig(const std::string& text) const
    {
        QFile file(QString::fromStdString(ConfigPath().string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.c_str());
    }

    // Creation waits for the first call so that a test can first change memory_ or write the
    // configuration file; later calls return the same window.
    TFrmFuel& Window()
    {
        if (!window_) {
            window_ = std::make_unique<TFrmFuel>(memory_, ConfigPath());
        }
        return *window_;
    }

    template <typename T>
    T* Child(const char* name)
    {
        T* child = Window().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Renders the window with its child controls, so the gauge panel hides any part of the curve
    // beneath it. That is why some pixel checks leave out points inside PanelRes.
    QImage Picture() { return Window().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The order of these members matters: they are destroyed in reverse, so the window goes before
    // the record and the directory it was built with.
    QTemporaryDir dir_;
    diag::SetupRecord memory_{};
    std::unique_ptr<TFrmFuel> window_;
};

TEST_F(FuelWindowTest, IsCreatedHiddenWithTheDesignControls)
{
    TFrmFuel& w = Window();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.objectName(), "FrmFuel");
    EXPECT_EQ(w.windowTitle(), "Fuel calibration (computer memory)");
    EXPECT_EQ(w.size(), QSize(541, 287));
    EXPECT_EQ(w.font().family(), "System");
    EXPECT_EQ(w.font().pixelSize(), 13);
    EXPECT_EQ(w.BusyMarker(), "LblBusy");
    EXPECT_FALSE(Child<QLabel>("LblBusy")->isVisibleTo(&w));

    auto* bar = Child<QProgressBar>("ProgressBar1");
    EXPECT_EQ(bar->minimum(), 19);
    EXPECT_EQ(bar->maximum(), 100);
    auto* track = Child<QSlider>("TrackBarRes");
    EXPECT_EQ(track->minimum(), 19);
    EXPECT_EQ(track->maximum(), 100);
    EXPECT_EQ(track->tickInterval(), 10);
    EXPECT_EQ(track->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(Child<QWidget>("PanelRes")->geometry(), QRect(304, 0, 217, 89));
    EXPECT_EQ(Child<QLabel>("LblBad")->text(), "Bad");
    EXPECT_EQ(Child<QLabel>("LblMedium")->text(), "Medium");
    EXPECT_EQ(Child<QLabel>("LblGood")->text(), "Good");
}

struct GaugeCase {
    const char* name;
    FuelRegisters memoryFuel;
    const char* text;
    int gauge;
};

class FuelGaugeTest : public FuelWindowTest, public ::testing::WithParamInterface<GaugeCase> {};

// The gauge rates MemorySetup; the curve comes from the argument, here always
// the factory defaults.
TEST_P(FuelGaugeTest, RatesMemorySetup)
{
    const GaugeCase& c = GetParam();
    memory_ = WithFuel(c.memoryFuel);
    Window().PlotFuelCalibration(diag::FactoryDefaults());

    EXPECT_EQ(Child<QLabel>("LblResolution")->text().toStdString(), c.text);
    EXPECT_EQ(Child<QProgressBar>("ProgressBar1")->value(), c.gauge);
    EXPECT_EQ(Child<QSlider>("TrackBarRes")->value(), c.gauge);
    // In TwoUnitsPerReading the memory volumes add up to 319, so a total of 255 shows that the
    // curve came from the argument.
    EXPECT_EQ(Window().Drawing().total, 255);
    EXPECT_EQ(Window().BusyMarker(), "NoBusy");
    EXPECT_TRUE(Window().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FuelGaugeTest,
    ::testing::Values(
        GaugeCase{"FactoryDefaults", {0, 0, 64, 64, 64, 128, 64, 192, 63, 255}, "Resolution: 1 volume unit", 100},
        GaugeCase{"TwoUnitsPerReading", {0, 0, 128, 64, 64, 128, 64, 192, 63, 255}, "Resolution: 2 volume units", 80},
        GaugeCase{"HalfRoundsToEven", {0, 0, 160, 64, 64, 128, 64, 192, 63, 255}, "Resolution: 2 volume units", 70},
        GaugeCase{"FineCalibration", {0, 0, 32, 64, 32, 128, 32, 192, 31, 255}, "Resolution: 1 volume unit", 100},
        GaugeCase{"CoarseCalibration", {0, 0, 320, 64, 64, 128, 64, 192, 63, 255}, "Resolution: 5 volume units", 20},
        GaugeCase{"EqualFirstReadings", {0, 0, 64, 0, 64, 128, 64, 192, 63, 255}, "Resolution: 100 volume units", 20}),
    [](const ::testing::TestParamInfo<GaugeCase>& info) { return std::string(info.param.name); });

TEST_F(FuelWindowTest, LaysOutTheGaugeInsideItsPanel)
{
    Window().PlotFuelCalibration(memory_);
    auto* panel = Child<QWidget>("PanelRes");
    auto* resolution = Child<QLabel>("LblResolution");
    auto* track = Child<QSlider>("TrackBarRes");
    auto* bad = Child<QLabel>("LblBad");
    auto* good = Child<QLabel>("LblGood");
    EXPECT_EQ(panel->y(), 5);
    EXPECT_EQ(resolution->pos(), QPoint(11, 2));
    // The rows are stacked with gaps of 2, each measured from the real height of the one above,
    // since heights depend on font and style.
    EXPECT_EQ(track->y(), 2 + resolution->height() + 2);
    EXPECT_EQ(bad->pos(), QPoint(track->x(), track->y() + track->height() + 2));
    EXPECT_EQ(good->x(), panel->width() - good->width() - 11);
    EXPECT_EQ(panel->height(), good->y() + good->height() + 2);
}

TEST_F(FuelWindowTest, FactoryDefaultsDrawTheGridAndTheRedCurve)
{
    Window().PlotFuelCalibration(memory_);
    const diag::FuelDrawing& d = Window().Drawing();
    EXPECT_EQ(d.T, 250);
    EXPECT_EQ(d.step, 25);
    ASSERT_EQ(d.curve.size(), 5U);
    EXPECT_EQ(d.texts.back().text, "Fuel");

    const QImage picture = Picture();
    const QRect panel = Child<QWidget>("PanelRes")->geometry();
    int checked = 0;
    for (std::size_t i = 0; i + 1 < d.curve.size(); ++i) {
        const QPoint mid((d.curve[i].x + d.curve[i + 1].x) / 2, (d.curve[i].y + d.curve[i + 1].y) / 2);
        if (!picture.rect().contains(mid) || panel.contains(mid)) {
            continue;
        }
        EXPECT_EQ(picture.pixel(mid), kRed) << "segment " << i << " at " << mid.x() << "," << mid.y();
        ++checked;
    }
    // Guards against a run in which nearly every midpoint was skipped and hardly anything was
    // compared.
    EXPECT_GE(checked, 2);
    // The horizontal axis is black where the curve does not pass.
    EXPECT_EQ(QColor(picture.pixel(Window().width() - 3, Window().height() - 20)), QColor(Qt::black));
    // Far from the curve nothing is red.
    EXPECT_NE(picture.pixel(Window().width() - 10, Window().height() - 60), kRed);
}

TEST_F(FuelWindowTest, CurveFollowsTheArgument)
{
    // At reading 32 the factory defaults reach volume 32 and this record 128, so red at point 1
    // cannot come from the memory record's curve.
    const diag::SetupRecord steep = WithFuel({0, 0, 128, 32, 64, 128, 64, 192, 63, 255});
    Window().PlotFuelCalibration(steep);
    const diag::FuelDrawing& d = Window().Drawing();
    ASSERT_EQ(d.curve.size(), 5U);
    const QImage picture = Picture();
    // Point 1 lies at reading 32 and volume 128: left of the defaults' line.
    const QPoint p1(d.curve[1].x, d.curve[1].y);
    ASSERT_TRUE(picture.rect().contains(p1));
    EXPECT_EQ(picture.pixel(p1), kRed);
}

// A set-up file can carry any 32-bit value. Point 4 at reading 2147483647
// puts the last line almost level from point 3 (low, below the gauge) out
// of the right edge.
TEST_F(FuelWindowTest, ExtremeRegisterValuesAreDrawnWhereTheLineRuns)
{
    // The volumes add up to 30 at point 3 and 260 at point 4. That rise is spread over some two
    // thousand million readings, so inside the window the line stays at the height of point 3.
    Window().PlotFuelCalibration(WithFuel({0, 0, 10, 64, 10, 128, 10, 192, 230, 2147483647}));
    const diag::FuelDrawing& d = Window().Drawing();
    ASSERT_EQ(d.curve.size(), 5U);
    const QImage picture = Picture();
    const int y3 = d.curve[3].y;
    ASSERT_TRUE(picture.rect().contains(QPoint(d.curve[3].x, y3)));
    const QRect panel = Child<QWidget>("PanelRes")->geometry();
    // Between point 3 and the right edge, outside the gauge panel.
    int checked = 0;
    for (int x = d.curve[3].x + 5; x < Window().width() - 2; x += 7) {
        if (panel.contains(x, y3)) continue;
        EXPECT_EQ(picture.pixel(x, y3), kRed) << x;
        ++checked;
    }
    EXPECT_GE(checked, 3);
    EXPECT_EQ(Window().BusyMarker(), "NoBusy");
}

TEST_F(FuelWindowTest, CallDuringADrawingChangesNothing)
{
    Window().PlotFuelCalibration(memory_);
    // The window is hidden first so that the last check can tell whether the refused call showed
    // it.
    Window().close();
    // Copied, not bound by reference, so that it cannot change along with the window's own data.
    const diag::FuelDrawing before = Window().Drawing();
    const QString textBefore = Child<QLabel>("LblResolution")->text();

    // Both sources are changed: this record would give gauge 80, and the argument below a total of
    // 50. Setting the caption to busy by hand stands in for a drawing in progress.
    memory_ = WithFuel({0, 0, 128, 64, 64, 128, 64, 192, 63, 255});
    Child<QLabel>("LblBusy")->setText(QStringLiteral("busy"));
    Window().PlotFuelCalibration(WithFuel({10, 0, 10, 10, 10, 20, 10, 30, 10, 40}));

    EXPECT_EQ(Window().BusyMarker(), "busy");
    EXPECT_EQ(Child<QProgressBar>("ProgressBar1")->value(), 100);
    EXPECT_EQ(Child<QSlider>("TrackBarRes")->value(), 100);
    EXPECT_EQ(Child<QLabel>("LblResolution")->text(), textBefore);
    EXPECT_EQ(Window().Drawing().total, before.total);
    EXPECT_EQ(Window().Drawing().curve, before.curve);
    EXPECT_FALSE(Window().isVisible());
}

TEST_F(FuelWindowTest, AnyOtherMarkerCaptionCountsAsNotBusy)
{
    // The comparison is case-sensitive: Busy with a capital does not block the drawing.
    Child<QLabel>("LblBusy")->setText(QStringLiteral("Busy"));
    Window().PlotFuelCalibration(memory_);
    EXPECT_EQ(Window().BusyMarker(), "NoBusy");
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(FuelWindowTest, ZeroVolumesDrawWithoutCurveAndClearTheMarker)
{
    // With every volume zero there is no total to scale by, so the curve is left out. The drawing
    // must still finish and reset the marker, because a marker left at busy would block later
    // calls.
    memory_.fill(0);
    Window().PlotFuelCalibration(memory_);
    EXPECT_EQ(Window().BusyMarker(), "NoBusy");
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().Drawing().T, 0);
    const QImage picture = Picture();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ASSERT_NE(picture.pixel(x, y), kRed) << x << "," << y;
        }
    }
    // Later drawings still take place.
    Window().PlotFuelCalibration(diag::FactoryDefaults());
    EXPECT_EQ(Window().Drawing().T, 250);
}

class FuelResizeTest : public FuelWindowTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(FuelResizeTest, RedrawsForTheNewSizeKeepingThePanelAtTheRightEdge)
{
    Window().PlotFuelCalibration(memory_);
    Window().resize(GetParam());
    QApplication::processEvents();
    ASSERT_EQ(Window().size(), GetParam());

    const QRect panel = Child<QWidget>("PanelRes")->geometry();
    // The panel keeps 5 pixels from the right edge: at width 700 it ends at 695. The horizontal
    // axis runs to the full width at height - 20, so 700 by 350 ends it at 700, 330.
    EXPECT_EQ(panel.x() + panel.width(), GetParam().width() - 5);
    EXPECT_EQ(panel.y(), 5);
    const diag::FuelDrawing& d = Window().Drawing();
    ASSERT_EQ(d.axes.size(), 2U);
    EXPECT_EQ(d.axes[1].to, (diag::PlotPoint{GetParam().width(), GetParam().height() - 20}));
    EXPECT_EQ(Window().BusyMarker(), "NoBusy");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FuelResizeTest,
                         ::testing::Values(QSize(700, 350), QSize(420, 240), QSize(541, 400)));

// A window that the window system gives another size as it is shown.
class ResizedOnShow : public TFrmFuel {
public:
    using TFrmFuel::TFrmFuel;
    QSize sizeOnShow;

protected:
    // The resize happens inside the show, so the window gets its final size only while
    // PlotFuelCalibration is making it visible.
    void showEvent(QShowEvent* e) override
    {
        TFrmFuel::showEvent(e);
        resize(sizeOnShow);
    }
};

TEST_F(FuelWindowTest, FirstDrawingFillsTheSizeTheWindowHasOnceShown)
{
    ResizedOnShow w(memory_, ConfigPath());
    w.sizeOnShow = QSize(640, 330);
    w.PlotFuelCalibration(memory_);
    ASSERT_TRUE(w.isVisible());
    ASSERT_EQ(w.size(), w.sizeOnShow);
    const diag::FuelDrawing& d = w.Drawing();
    ASSERT_EQ(d.axes.size(), 2U);
    // The axis height is 330 - 20 = 310. The design height of 287 would give 267, a sign that the
    // drawing was made before the resize.
    EXPECT_EQ(d.axes[0].from, (diag::PlotPoint{30, 330 - 20}));
    EXPECT_EQ(d.axes[1].to, (diag::PlotPoint{640, 330 - 20}));
    EXPECT_EQ(w.BusyMarker(), "NoBusy");
}

struct PlacementCase {
    const char* name;
    const char* config;  // nullptr: no configuration file
    QPoint expected;
};

class FuelPlacementTest : public FuelWindowTest,
                          public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(FuelPlacementTest, ComesFromTheConfigurationFile)
{
    if (GetParam().config != nullptr) {
        WriteConfig(GetParam().config);
    }
    EXPECT_EQ(Window().pos(), GetParam().expected);
}

// Left and top are read separately: abc gives 0 for left while top keeps 77. The screen check then
// works on the pair, so BelowTheScreen loses its usable left of 10 as well. Keys in another
// section are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, FuelPlacementTest,
    ::testing::Values(
        PlacementCase{"NoFile", nullptr, QPoint(0, 0)},
        PlacementCase{"Stored",
                      "[Configuration]\nFrmMainLeft=5\nFrmFuelLeft=123\nFrmFuelTop=45\n",
                      QPoint(123, 45)},
        PlacementCase{"NotANumber", "[Configuration]\nFrmFuelLeft=abc\nFrmFuelTop=77\n",
                      QPoint(0, 77)},
        PlacementCase{"OtherSection", "[Default]\nFrmFuelLeft=300\nFrmFuelTop=200\n",
                      QPoint(0, 0)},
        // The offscreen test screen lies at (0, 0) and is less than 5000
        // pixels wide and high. A window that would meet no screen opens at
        // the primary screen's top-left corner; one that meets a screen
        // keeps its place, negative coordinates included.
        PlacementCase{"PartlyLeftOfTheScreen", "[Configuration]\nFrmFuelLeft=-100\nFrmFuelTop=-20\n",
                      QPoint(-100, -20)},
        PlacementCase{"FarAway", "[Configuration]\nFrmFuelLeft=-99999\nFrmFuelTop=-99999\n",
                      QPoint(0, 0)},
        PlacementCase{"BelowTheScreen", "[Configuration]\nFrmFuelLeft=10\nFrmFuelTop=5000\n",
                      QPoint(0, 0)},
        PlacementCase{"Extreme",
                      "[Configuration]\nFrmFuelLeft=2147483647\nFrmFuelTop=-2147483648\n",
                      QPoint(0, 0)}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) {
        // GoogleTest builds the test names from this, so case names must be unique and free of
        // blanks.
        return std::string(info.param.name);
    });

TEST_F(FuelWindowTest, ClosingHidesAndTheNextDrawingShowsAgain)
{
    Window().PlotFuelCalibration(memory_);
    ASSERT_TRUE(Window().isVisible());
    const QPointer<TFrmFuel> guard(&Window());
    EXPECT_TRUE(Window().close());
    QApplication::processEvents();
    // Has to stop the test on failure: window_ would still hold the address of a destroyed object,
    // and Window() would return it.
    ASSERT_FALSE(guard.isNull());
    EXPECT_FALSE(Window().isVisible());
    Window().PlotFuelCalibration(memory_);
    EXPECT_TRUE(Window().isVisible());
}

// The activation that follows showing the window belongs to that drawing;
// later activations redraw MemorySetup.
TEST_F(FuelWindowTest, ShowingKeepsTheArgumentsCurveUntilTheUserActivates)
{
    // The volumes total 50 against 255 in memory, which tells the two sources apart.
    const diag::SetupRecord other = WithFuel({10, 0, 10, 10, 10, 20, 10, 30, 10, 40});
    Window().PlotFuelCalibration(other);
    QApplication::processEvents();
    EXPECT_EQ(Window().Drawing().total, 50);

    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&Window(), &activate);
    EXPECT_EQ(Window().Drawing().total, 255);
    EXPECT_EQ(Window().BusyMarker(), "NoBusy");
}

// A screen reader hears the drawing's five points in words, and the
// resolution with them; they follow each drawing.
TEST_F(FuelWindowTest, TheDrawingIsDescribedInWordsForScreenReaders)
{
    diag::SetupRecord s = diag::FactoryDefaults();
    for (int k = 0; k < 5; ++k) {
        // The steps 10, 20, 30, 40 and 50 are described as running sums 10, 30, 60, 100 and 150.
        // Readings turn into volts at 0.05 each, so 40 is 2.00 V.
        s[static_cast<std::size_t>(diag::reg::kFuelFirst + 2 * k)] = 10 * (k + 1);     // volume steps
        s[static_cast<std::size_t>(diag::reg::kFuelFirst + 2 * k + 1)] = 40 + 20 * k;  // readings
    }
    Window().PlotFuelCalibration(s);
    const QString description = Window().accessibleDescription();
    EXPECT_TRUE(description.startsWith(QStringLiteral("Fuel calibration drawing. "))) << description.toStdString();
    for (const char* point : {"Point 1: volume 10 at reading 40 (2.00 V)", "Point 2: volume 30 at reading 60 (3.00 V)",
                              "Point 3: volume 60 at reading 80 (4.00 V)", "Point 4: volume 100 at reading 100 (5.00 V)",
                              "Point 5: volume 150 at reading 120 (6.00 V)"}) {
        EXPECT_TRUE(description.contains(QString::fromLatin1(point))) << point << " in " << description.toStdString();
    }
    // The resolution is rated from the memory record and not from s, so it is compared with the
    // label.
    EXPECT_TRUE(description.endsWith(Child<QLabel>("LblResolution")->text())) << description.toStdString();
    s[static_cast<std::size_t>(diag::reg::kFuelFirst + 1)] = 41;
    Window().PlotFuelCalibration(s);
    EXPECT_TRUE(Window().accessibleDescription().contains(QStringLiteral("Point 1: volume 10 at reading 41 (2.05 V)")));
}

}  // namespace
