// The program's windows on a real X server, photographed from the screen:
// the main window after the start-up reading, the fuel calibration window
// for the factory defaults, the main window with the store list in export
// mode and the connection report. Each picture is saved and then checked against what the windows say
// they show.

#include "application_setup.h"
#include "assets/assets.h"
#include "connection_report_window.h"
#include "frm_fuel.h"
#include "frm_main.h"
#include "frm_setup_table.h"
#include "fuel_window_link.h"
#include "hexor_sim.h"
#include "setup_store.h"
#include "zel_trip_client.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Answers every dialog as a user who wants nothing changed, and keeps what
// was asked so that the test can show it.
class CautiousDialogs final : public diag::Dialogs {
public:
    // Grows over the whole suite, because one object serves all its tests.
    std::vector<std::string> log;

    // The answer is no, so whatever the program asks about is declined.
    bool Confirm(const QString& q) override
    {
        Note("Confirm", q);
        return false;
    }
    bool Warning(const QString& q) override
    {
        Note("Warning", q);
        return false;
    }
    void Error(const QString& t) override { Note("Error", t); }
    void Message(const QString& t) override { Note("Message", t); }
    void Failure(const QString& t) override { Note("Failure", t); }
    // An empty optional stands for a cancelled dialog; the vehicle and file dialogs below answer
    // the same way.
    std::optional<QString> Input(const QString& caption, const QString&, const QString&,
                                 int) override
    {
        Note("Input", caption);
        return std::nullopt;
    }
    std::optional<diag::VehicleNames> Vehicle(const diag::VehicleDialogRequest& r) override
    {
        Note("Vehicle", r.caption);
        return std::nullopt;
    }
    std::optional<QString> SaveFile(const diag::FileDialogRequest& r) override
    {
        Note("SaveFile", r.title);
        return std::nullopt;
    }
    std::optional<QString> OpenFile(const diag::FileDialogRequest& r) override
    {
        Note("OpenFile", r.title);
        return std::nullopt;
    }
    void About(const QString& t) override { Note("About", t); }

private:
    void Note(const char* kind, const QString& text)
    {
        log.push_back(std::string(kind) + ": " + text.toStdString());
    }
};

// Gives one line for each entry, for use in failure messages; an empty log gives an empty text.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines) {
        all += line + '\n';
    }
    return all;
}

// The window's own pixels, read back from the X server.
QImage Photograph(QWidget& window, const char* file)
{
    QScreen* screen = window.screen();
    // Taken from the screen and not rendered by the widget, so it shows what was really painted.
    // RGB32 makes each pixel opaque, which lets the tests compare pixels directly with qRgb()
    // values.
    const QImage image =
        screen->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // Without the variable the pictures go to a folder below the current working directory.
    const QString folder = qEnvironmentVariableIsSet("SCREENSHOT_DIR")
                               ? qEnvironmentVariable("SCREENSHOT_DIR")
                               : QStringLiteral("artifacts");
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QString::fromLatin1(file));
    // A failed save is recorded but the image is still returned; an ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    std::printf("screenshot: %s\n", qPrintable(QFileInfo(path).absoluteFilePath()));
    return image;
}

// Counts the pixels with a grey value below 100. The area is clipped to the image first, so a
// widget lying outside the photograph counts 0 and fails the "more than" checks.
int DarkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    const QRect inside = area.intersected(image.rect());
    // QRect's bottom() and right() are the last row and column inside it, hence the <= in both
    // loops.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                ++dark;
            }
        }
    }
    return dark;
}

class ScreenshotTest : public ::testing::Test {
protected:
    // Starts the simulator and the program once for all tests. The order matters: files first,
    // then the instrument, then the windows that use both, and last the wait for the start-up
    // reading.
    static void SetUpTestSuite()
    {
        temp = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(temp->isValid());
        const std::filesystem::path root = temp->path().toStdString();
        std::filesystem::create_directories(root / "program");
        configFile = root / "DiagIniFile.ini";
        {
            // The two windows side by side, so that neither covers the other.
            QFile config(QString::fromStdString(configFile.string()));
            // The file is closed, and so written out, at the end of this block, before the windows
            // are given its path.
            ASSERT_TRUE(config.open(QIODevice::WriteOnly));
            // The setup table's Left and Top come back in its own test, which expects the window
            // at (20, 340).
            config.write(
                "[Configuration]\nFrmMainLeft=20\nFrmMainTop=20\nFrmFuelLeft=520\nFrmFuelTop=20\n"
                "[SetupTable]\nLeft=20\nTop=340\nWidth=1000\nHeight=600\n");
        }

        {
            // A store with two saved setups besides the defaults, as a user has it.
            diag::SetupStore store(root / "program");
            store.CreateIfAbsent(diag::FactoryDefaults());
            diag::SetupRecord van = diag::FactoryDefaults();
            van.at(12) = 9;
            // The two names saved here are the ones the export list must show below its first
            // line.
            store.Save("Delivery van", van);
            store.Save("Trailer, fuel sensor B", diag::FactoryDefaults());
        }

        sim = std::make_unique<hexorsim::Simulator>();
        sim->start();
        // The instrument's clock and the PC's agree, so no question is asked.
        sim->setRegisterValue('H', "12.00.00");
        // Set before the trip client is built, with a path that exists only once the simulator
        // runs. The connection report must later show this same path for COM1.
        qputenv("TRIP_PORTS", QByteArray::fromStdString(sim->devicePath()));

        dialogs = std::make_unique<CautiousDialogs>();
        trip = std::make_unique<diag::TZEL_Trip>(
            diag::TZEL_Trip::DefaultCandidates(QCoreApplication::applicationDirPath()));
        diag::AppEnvironment env;
        env.storeFolder = root / "program";
        env.configFile = configFile;
        // The environment carries plain pointers; the suite keeps ownership, so these objects have
        // to outlive the main window.
        env.dialogs = dialogs.get();
        env.trip = trip.get();
        // One object serves both as the connection to the instrument and as the search for it.
        env.search = trip.get();
        // Fixed to match the "12.00.00" given to the simulator; change both together.
        env.now = [] { return diag::TimeOfDay{12, 0, 0}; };
        // Does nothing, so a request to quit cannot end the test run.
        env.quit = [] {};
        mainWindow = std::make_unique<diag::TFrmMain>(env);
        // Built after the main window because it works on that window's memory setup; the link
        // then hands the fuel window back to the main window before anything is shown.
        fuel = std::make_unique<TFrmFuel>(mainWindow->MemorySetup(), configFile);
        link = std::make_unique<diag::FuelWindowLink>(*fuel);
        mainWindow->SetFuelWindow(link.get());
        mainWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));

        // The start timer runs the start-up reading half a second after the start.
        auto* calValue = mainWindow->findChild<QLabel*>(QStringLiteral("LblCalValue"));
        auto* banner = mainWindow->findChild<QLabel*>(QStringLiteral("LblWait"));
        ASSERT_NE(calValue, nullptr);
        ASSERT_NE(banner, nullptr);
        // Keeps the event loop running while it waits; without that the start timer could not
        // fire. It gives up after 20 seconds.
        const bool read = QTest::qWaitFor(
            [&] {
                // All conditions have to hold together: no call into the component under way, the
                // banner gone, a real calibration value on show and the fuel window open. The
                // value alone would not show that the start-up had finished.
                return !mainWindow->InComponentCall() && banner->isHidden() && calValue->isVisible() &&
                       calValue->text() != QLatin1String(diag::kCalibrationValueUnknown) &&
                       fuel->isVisible();
            },
            20000);
        ASSERT_TRUE(read) << "no start-up reading; banner: " << banner->text().toStdString()
                          << "\ndialogs:\n"
                          << Joined(dialogs->log);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fuel.get()));
        QTest::qWait(300);  // let both windows finish painting
    }

    static void TearDownTestSuite()
    {
        // Released in the reverse of the order they were built, so nothing outlives what it points
        // to, and the folder goes last. Done here and not left to the static pointers, since
        // widgets must be gone before main() destroys the QApplication.
        link.reset();
        fuel.reset();
        mainWindow.reset();
        trip.reset();
        dialogs.reset();
        sim.reset();
        temp.reset();
    }

    void SetUp() override
    {
        // The pointer is still null when the suite's set-up stopped before building the window;
        // skipping keeps the tests from using it.
        if (!mainWindow) {
            GTEST_SKIP() << "the program did not start";
        }
    }

    template <typename T>
    static T* Find(QWidget& window, const char* name)
    {
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        // A missing child is recorded as a failure and null is returned, so a caller that goes on
        // to use the pointer needs its own ASSERT.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    static inline std::unique_ptr<QTemporaryDir> temp;
    static inline std::filesystem::path configFile;
    static inline std::unique_ptr<hexorsim::Simulator> sim;
    static inline std::unique_ptr<CautiousDialogs> dialogs;
    static inline std::unique_ptr<diag::TZEL_Trip> trip;
    // The window is shared and not rebuilt, so a change one test makes is there for the tests
    // after it.
    static inline std::unique_ptr<diag::TFrmMain> mainWindow;
    static inline std::unique_ptr<TFrmFuel> fuel;
    static inline std::unique_ptr<diag::FuelWindowLink> link;
};

TEST_F(ScreenshotTest, MainWindowAfterTheStartUpReading)
{
    const QImage shot = Photograph(*mainWindow, "main-window.png");
    // Widget sizes are in logical pixels and the photograph in device pixels, hence the ratio.
    ASSERT_EQ(shot.size(), mainWindow->size() * mainWindow->devicePixelRatio());
    // The start-up must have raised no dialog. The log is shared, so this also needs that no test
    // run earlier raised one.
    EXPECT_TRUE(dialogs->log.empty()) << Joined(dialogs->log);

    // The values of the instrument's factory setup are on show.
    const char* const shown[][2] = {
        {"LblDistUnit", "Unit for distance:  Meter"},
        {"LblCalValue", "Calibration value:   10000"},
        {"LblCalTime", "Time calibration constant:   0 (s/24 hrs)"},
    };
    for (const auto& [name, text] : shown) {
        auto* label = Find<QLabel>(*mainWindow, name);
        ASSERT_NE(label, nullptr);
        // The whole text is compared, including the runs of spaces before the values.
        EXPECT_EQ(label->text().toStdString(), text);
        EXPECT_TRUE(label->isVisible()) << name;
        // The text reached the screen: the label's area holds dark letter pixels.
        const QRect area(label->mapTo(mainWindow.get(), QPoint(0, 0)), label->size());
        EXPECT_GT(DarkPixels(shot, area), 20) << name;
    }

    // The instrument's picture is on screen where the window placed it.
    auto* picture = Find<QLabel>(*mainWindow, "ImgHexor");
    ASSERT_NE(picture, nullptr);
    const QImage panel = QImage(diag::HexorPicturePath()).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(panel.isNull());
    const QPoint origin = picture->mapTo(mainWindow.get(), QPoint(0, 0));
    int compared = 0;
    int matching = 0;
    // Samples every ninth pixel both ways, at 8, 17, 26 and so on, about one in 81; enough to
    // recognise the picture without reading all of it.
    for (int y = 8; y < panel.height(); y += 9) {
        for (int x = 8; x < panel.width(); x += 9) {
            const QPoint at = origin + QPoint(x, y);
            if (!shot.rect().contains(at) || !mainWindow->rect().contains(at) ||
                mainWindow->childAt(at) != picture) {
                continue;  // covered by a menu bar or a label
            }
            ++compared;
            const QRgb a = shot.pixel(at);
            const QRgb b = panel.pixel(x, y);
            // The three channel differences are added up: 4 + 4 + 4 still matches, 13 in one
            // channel does not.
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                    std::abs(qBlue(a) - qBlue(b)) <=
                12) {
                ++matching;
            }
        }
    }
    // Keeps the verdict from resting on a handful of samples when most of the picture is covered
    // or cut off.
    EXPECT_GT(compared, 100);
    // More than nine tenths must match: of 200 samples, 181 are needed.
    EXPECT_GT(matching, compared * 9 / 10) << matching << " of " << compared;
}

TEST_F(ScreenshotTest, FuelWindowForTheFactoryDefaults)
{
    const QImage shot = Photograph(*fuel, "fuel-window.png");
    ASSERT_EQ(shot.size(), fuel->size() * fuel->devicePixelRatio());
    EXPECT_EQ(Find<QLabel>(*fuel, "LblResolution")->text(), "Resolution: 1 volume unit");
    EXPECT_EQ(Find<QProgressBar>(*fuel, "ProgressBar1")->value(), 100);
    EXPECT_EQ(fuel->BusyMarker(), "NoBusy");

    const diag::FuelDrawing& d = fuel->Drawing();
    EXPECT_EQ(d.T, 250);
    EXPECT_EQ(d.step, 25);
    // Five points make four segments; the loop below looks at the middle of each.
    ASSERT_EQ(d.curve.size(), 5U);
    const QRect panel = Find<QWidget>(*fuel, "PanelRes")->geometry();
    int checked = 0;
    for (std::size_t i = 0; i + 1 < d.curve.size(); ++i) {
        const QPoint mid((d.curve[i].x + d.curve[i + 1].x) / 2, (d.curve[i].y + d.curve[i + 1].y) / 2);
        // A middle that lies off the photograph or under the panel cannot show the curve and is
        // not counted.
        if (!shot.rect().contains(mid) || panel.contains(mid)) {
            continue;
        }
        // Exact red is asked for, with no tolerance, so a change to the curve's pen colour or
        // smoothing shows up here.
        EXPECT_EQ(shot.pixel(mid), qRgb(255, 0, 0)) << "segment " << i;
        ++checked;
    }
    // At least two of the four segments must really have been looked at, or the loop would pass
    // without testing anything.
    EXPECT_GE(checked, 2);
    // The axis figures are written: the left margin holds dark pixels.
    EXPECT_GT(DarkPixels(shot, QRect(0, 0, 28, fuel->height() - 20)), 50);
}

TEST_F(ScreenshotTest, MainWindowWithTheStoreListInExportMode)
{
    auto* exportItem = Find<QAction>(*mainWindow, "ExportOneSetOfData");
    ASSERT_NE(exportItem, nullptr);
    exportItem->trigger();
    auto* list = Find<QListWidget>(*mainWindow, "ListBox1");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    // Being visible does not mean being painted, and the photograph reads the screen, so painting
    // gets some time.
    QTest::qWait(300);
    // The mode's own line and the two setups saved by the suite; the factory defaults in the store
    // are not listed.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), diag::kExportMode);
    EXPECT_EQ(list->item(1)->text(), "Delivery van");
    EXPECT_EQ(list->item(2)->text(), "Trailer, fuel sensor B");

    const QImage shot = Photograph(*mainWindow, "main-window-export-list.png");
    // The list covers the picture: its area is mostly the list's base colour.
    const QRect area(list->mapTo(mainWindow.get(), QPoint(0, 0)), list->size());
    const QRgb base = list->palette().color(QPalette::Base).rgb();
    int plain = 0;
    int all = 0;
    // Every third pixel both ways. Text and any highlighted line differ from the base colour, so
    // only more than half has to match.
    for (int y = area.top(); y <= area.bottom(); y += 3) {
        for (int x = area.left(); x <= area.right(); x += 3) {
            ++all;
            plain += shot.pixel(x, y) == base ? 1 : 0;
        }
    }
    EXPECT_GT(plain, all / 2) << plain << " of " << all;
    // The first line's text is on screen.
    const QRect firstLine = list->visualItemRect(list->item(0))
                                .translated(list->viewport()->mapTo(mainWindow.get(), QPoint(0, 0)));
    // The item's rectangle is relative to the list's viewport and had to be moved into window
    // coordinates before the photograph could be read there.
    EXPECT_GT(DarkPixels(shot, firstLine), 20);
}

TEST_F(ScreenshotTest, ConnectionReportAfterTheStartUpSearch)
{
    auto* item = Find<QAction>(*mainWindow, "ConnectionReport");
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* report = mainWindow->findChild<diag::TConnectionReportWindow*>(
        QStringLiteral("FrmConnectionReport"));
    ASSERT_NE(report, nullptr);
    report->move(520, 320);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(report));
    QTest::qWait(300);
    EXPECT_EQ(report->windowTitle(), "Connection report");
    QTableWidget* table = report->Table();
    // One row, for the single simulated port the suite offered.
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 0)->text(), "COM1");
    EXPECT_EQ(table->item(0, 1)->text().toStdString(), sim->devicePath());
    EXPECT_EQ(table->item(0, 2)->text(), "tripmeter found");
    EXPECT_EQ(table->item(0, 3)->text(), "Contact.");

    const QImage shot = Photograph(*report, "connection-report.png");
    ASSERT_EQ(shot.size(), report->size() * report->devicePixelRatio());
    // The row's texts reached the screen.
    for (int column = 0; column < 4; ++column) {
        const QRect cell = table->visualItemRect(table->item(0, column))
                               .translated(table->viewport()->mapTo(report, QPoint(0, 0)));
        EXPECT_GT(DarkPixels(shot, cell), 10) << column;
    }
    auto* button = Find<QPushButton>(*report, "SearchAgain");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "&Search again");
    // A search ended: its time and what it found are on top, and the idle
    // progress bar is gone.
    auto* summary = Find<QLabel>(*report, "SearchSummary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text(), "Hexor found on COM1");
    EXPECT_GT(DarkPixels(shot, QRect(summary->mapTo(report, QPoint(0, 0)), summary->size())), 20);
    auto* time = Find<QLabel>(*report, "SearchTime");
    ASSERT_NE(time, nullptr);
    // Only the beginning is compared, because the rest depends on when the test runs.
    EXPECT_TRUE(time->text().startsWith("Last search: 20")) << time->text().toStdString();
    EXPECT_FALSE(Find<QProgressBar>(*report, "SearchProgress")->isVisible());
    // The window stays alive with the main window. Left open at (520, 320), it would share the
    // screen area of the setup table, which opens at (20, 340) and is 1000 by 600.
    report->hide();
}

// The title the X server holds for a window, as the window manager and the
// task bar read it; nullopt when it cannot be asked.
std::optional<QString> TitleOnTheServer(const QWidget& window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("-notype"),
                 QStringLiteral("_NET_WM_NAME")});
    // Covers a tool that does not start, one that takes longer than five seconds and one that
    // reports an error.
    if (!xprop.waitForFinished(5000) || xprop.exitCode() != 0) {
        return std::nullopt;
    }
    // _NET_WM_NAME = "Diagnosis"
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    // A window without the property gives no quoted text, which counts as not known.
    if (open < 0 || !line.endsWith(QLatin1Char('"'))) {
        return std::nullopt;
    }
    // Leaves out both quotes. In _NET_WM_NAME = "Diagnosis" the first quote is at 15 and the line
    // has 26 characters, so 9 are taken from position 16.
    return line.mid(open + 1, line.size() - open - 2);
}

TEST_F(ScreenshotTest, WindowTitlesOnTheServerAreTheWindowsOwn)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        GTEST_SKIP() << "xprop (x11-utils) is not installed";
    }
    QMessageBox message(QMessageBox::NoIcon, diag::kApplicationTitle, QStringLiteral("m"),
                        QMessageBox::Ok);
    QMessageBox confirm(QMessageBox::Question, QStringLiteral("Confirm"), QStringLiteral("q"),
                        QMessageBox::Yes | QMessageBox::No);
    // show() returns at once where exec() would wait for an answer, so both boxes can be open
    // while the test goes on.
    message.show();
    confirm.show();
    // The server has to have the windows before xprop can be asked about them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&message));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&confirm));
    const struct {
        const QWidget* window;
        const char* title;
    } cases[] = {
        {mainWindow.get(), "Diagnosis"},
        {fuel.get(), "Fuel calibration (computer memory)"},
        {&message, "Diagnostics for Hexor"},
        {&confirm, "Confirm"},
    };
    for (const auto& c : cases) {
        const std::optional<QString> title = TitleOnTheServer(*c.window);
        ASSERT_TRUE(title.has_value()) << c.title;
        EXPECT_EQ(title->toStdString(), c.title);
    }
}

// Runs after the cases above: the units are changed in memory, so that one
// row of the table is marked.
TEST_F(ScreenshotTest, SetupTableWithOneRowDifferingFromTheInstrument)
{
    // The change stays in the shared main window, and the test after this one relies on it.
    mainWindow->LblDistUnitClick();  // Meter -> Miles, in memory only
    auto* item = Find<QAction>(*mainWindow, "MnuSetupTable");
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* table = mainWindow->findChild<diag::TFrmSetupTable*>(QStringLiteral("FrmSetupTable"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
    QTest::qWait(300);
    EXPECT_EQ(table->pos(), QPoint(20, 340));

    auto* summary = Find<QLabel>(*table, "LblSummary");
    auto* grid = Find<QTableWidget>(*table, "GridSetup");
    ASSERT_TRUE(summary && grid);
    EXPECT_EQ(summary->text(), "1 register differs from the instrument");
    // Column 3 is the value in memory, now 1 for miles; column 4 is the instrument's, still 0 for
    // meter.
    EXPECT_EQ(grid->item(12, 3)->text(), "1");
    EXPECT_EQ(grid->item(12, 4)->text(), "0");
    EXPECT_EQ(grid->item(12, 6)->text(), diag::kDiffersMarker);

    const QImage shot = Photograph(*table, "setup-table.png");
    ASSERT_EQ(shot.size(), table->size() * table->devicePixelRatio());
    const QRect summaryArea(summary->mapTo(table, QPoint(0, 0)), summary->size());
    EXPECT_GT(DarkPixels(shot, summaryArea), 20);

    // The marked row is coloured on screen and the rows around it are not;
    // each shows its text.
    auto rowArea = [&](int row) {
        // Only the cell's top and height are used; the area spans the full width of the viewport.
        const QRect cell = grid->visualItemRect(grid->item(row, 3));
        const QPoint origin = grid->viewport()->mapTo(table, QPoint(0, 0));
        return QRect(origin.x(), origin.y() + cell.top(), grid->viewport()->width(), cell.height());
    };
    auto markedPixels = [&](const QRect& area) {
        int marked = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = shot.pixel(x, y);
                // Counts the exact marking colour only, so letters, grid lines and unmarked rows
                // add nothing.
                marked += (qRed(p) == 255 && qGreen(p) == 214 && qBlue(p) == 153) ? 1 : 0;
            }
        }
        return marked;
    };
    // Row 13 is the lowest row examined. It must lie inside the photograph, because markedPixels
    // reads without clipping.
    ASSERT_TRUE(shot.rect().contains(rowArea(13)));
    // A third is enough, since text and grid lines take part of the marked row.
    EXPECT_GT(markedPixels(rowArea(12)), rowArea(12).width() * rowArea(12).height() / 3);
    EXPECT_EQ(markedPixels(rowArea(11)), 0);
    EXPECT_EQ(markedPixels(rowArea(13)), 0);
    // The marking colour has a grey value of 218, far above the limit of 100, so in row 12 too the
    // dark pixels come from the text.
    for (int row : {0, 12, 13}) EXPECT_GT(DarkPixels(shot, rowArea(row)), 20) << row;

    // Without xprop only this check is dropped; the rest of the test still counts.
    if (!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        EXPECT_EQ(TitleOnTheServer(*table), QStringLiteral("Setup table"));
    }
}

// Runs after the case above: "Show only differences" leaves the one
// marked row on screen.
TEST_F(ScreenshotTest, SetupTableShowingOnlyTheDifference)
{
    auto* table = mainWindow->findChild<diag::TFrmSetupTable*>(QStringLiteral("FrmSetupTable"));
    ASSERT_NE(table, nullptr);
    auto* only = Find<QCheckBox>(*table, "ChkOnlyDifferences");
    auto* grid = Find<QTableWidget>(*table, "GridSetup");
    ASSERT_TRUE(only && grid);
    // Works on the table the test before left open, with register 12 as its one difference.
    only->click();
    QTest::qWait(300);
    const QImage shot = Photograph(*table, "setup-table-differences.png");
    // Row 12 is the first row shown, right under the header, and the rest of
    // the table is empty.
    EXPECT_EQ(grid->rowAt(1), 12);
    const QRect cell = grid->visualItemRect(grid->item(12, 3));
    const QPoint origin = grid->viewport()->mapTo(table, QPoint(0, 0));
    // Leaves 4 pixels free at both ends: with the row ending at 29 in a viewport 500 high, the
    // area runs from 33 up to 496.
    const QRect below(origin.x(), origin.y() + cell.bottom() + 4, grid->viewport()->width(),
                      grid->viewport()->height() - cell.bottom() - 8);
    EXPECT_EQ(DarkPixels(shot, below), 0);
    EXPECT_GT(DarkPixels(shot, QRect(origin.x(), origin.y() + cell.top(), grid->viewport()->width(),
                                     cell.height())),
              20);
    only->click();  // the configuration file is the test's own; leave the table as it was
}

}  // namespace

// The tests bring their own main() because a QApplication must exist before the suite builds its
// first widget.
int main(int argc, char** argv)
{
    // Only a default: a platform already chosen in the environment is kept. It has to be set
    // before the QApplication is created, which is when Qt reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    ::testing::InitGoogleTest(&argc, argv);
    // Created after InitGoogleTest() has taken its own options out of argv, so Qt sees only what
    // is left.
    QApplication app(argc, argv);
    diag::SetUpApplication();
    return RUN_ALL_TESTS();
}
