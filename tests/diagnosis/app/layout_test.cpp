// The main window as it opens: controls, positions, texts, fonts, menus.

#include "window_fixture.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <set>

namespace diag::test {
namespace {

// Compares the freshly built window with literal positions, texts, fonts, intervals and menu
// entries. The fixture starts the simulated instrument and creates the window but does not run the
// start timer's step, so most tests see the state before any reading, in which the value labels
// are still hidden. The neighbour test runs that step itself and then clicks through the units.
// Menus are flattened to lists of strings, so one comparison covers names, texts, shortcuts,
// separators and order.
class LayoutTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        StartInstrument();
        CreateWindow();
    }
};

// Expected place of one control, relative to its parent widget, with its caption where that is
// fixed.
struct ControlCase {
    const char* name;
    int left;
    int top;
    const char* text;  // nullptr: not a label with a design caption
};

// Some captions are simply the label's own name, the text it holds until the program sets another.
// A null text also marks labels whose caption is not checked here, such as LblPath.
const ControlCase kControls[] = {
    {"ImgHexor", -7, -4, nullptr},
    {"LblChangeSerialPort", 8, 9, "  Serial port not default  "},
    {"LblChangeUnits", 8, 25, "  Units not default  "},
    {"LblChangeClockCal", 8, 41, "  Clock calibr not default  "},
    {"LblChangeFuelCal", 8, 57, "  Fuel cal not valid  "},
    {"LblDistUnit", 8, 112, nullptr},
    {"LblSpeedUnit", 8, 128, nullptr},
    {"LblCalValue", 8, 144, nullptr},
    {"LblCalTime", 8, 160, nullptr},
    {"LblFuelLevel", 224, 112, "Current fuel level:"},
    {"LblTripChanged", 144, 113, "LblTripChanged"},
    {"LblFailToCommunicate", 96, 128, "LblFailToCommunicate"},
    {"LblMemChanged", 144, 152, "LblMemChanged"},
    {"LblPath", 344, 120, nullptr},
    {"ListBox1", 20, 0, nullptr},
};

TEST_F(LayoutTest, ControlsSitAtTheirPlacesWithTheirTexts)
{
    EXPECT_EQ(window->objectName(), "FrmMain");
    EXPECT_EQ(window->windowTitle(), "Diagnosis");
    EXPECT_EQ(window->size(), QSize(436, 253));
    for (const ControlCase& c : kControls) {
        const QWidget* w = Find<QWidget>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->pos(), QPoint(c.left, c.top)) << c.name;
        // Before the start-up step the picture is the one control of this table that is not
        // hidden; the others are all expected hidden.
        EXPECT_EQ(w->isHidden(), std::string(c.name) != "ImgHexor") << c.name;
        if (c.text != nullptr) {
            EXPECT_EQ(Caption(c.name), c.text) << c.name;
        }
    }
    EXPECT_EQ(Find<QWidget>("ImgHexor")->size(), QSize(434, 110));
    EXPECT_FALSE(Find<QLabel>("ImgHexor")->pixmap().isNull());
    auto* list = Find<QListWidget>("ListBox1");
    EXPECT_EQ(list->size(), QSize(389, 193));
    EXPECT_EQ(list->toolTip(), "Click an item to select it");
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 16);
}

TEST_F(LayoutTest, NoValueLabelTouchesItsNeighbourWhateverTheUnits)
{
    // Fonts differ between systems: a larger one than the design's makes
    // the long units run into the fuel level.
    const std::vector<const char*> left = {"LblDistUnit", "LblSpeedUnit", "LblCalValue", "LblCalTime"};
    QLabel* fuel = Find("LblFuelLevel");
    QFont large = fuel->font();
    large.setPixelSize(20);
    // The larger font is set before the start-up step, so the labels are already wide when the
    // values are filled in and laid out.
    for (const char* name : left) Find(name)->setFont(large);
    fuel->setFont(large);
    // Calls the timer's handler directly instead of waiting for its interval of 500 ms.
    window->TmrStartTimer();
    const int clientWidth = fuel->parentWidget()->width();
    std::set<QString> units;
    // Each distance unit in turn (a click cycles it), "Nautical miles"
    // among them; with a long fuel text too.
    for (int code = 0; code < 6; ++code) {
        units.insert(Caption("LblDistUnit"));
        for (const char* name : left) {
            const QRect value = Find(name)->geometry();
            const QRect right = fuel->geometry();
            // Labels whose rows do not overlap vertically cannot touch, however long they are. A
            // value starting at y 160, for instance, is skipped when the fuel level ends at 134.
            if (value.top() > right.bottom() || right.top() > value.bottom()) continue;
            // Because right() is the last pixel inside, a difference of 4 leaves three free
            // pixels: a value ending at 219 and a fuel level starting at 223 have 220 to 222
            // between them.
            EXPECT_GE(right.left() - value.right(), 4) << Caption(name).toStdString() << " | "
                                                       << Caption("LblFuelLevel").toStdString();
        }
        EXPECT_LE(fuel->geometry().right(), clientWidth) << Caption("LblFuelLevel").toStdString();
        // The whole text is there to read: shown in full, or in its tooltip.
        if (fuel->width() < fuel->sizeHint().width()) EXPECT_EQ(fuel->toolTip(), fuel->text());
        // The click comes at the end of the round, so the first round checks the unit read from
        // the instrument.
        window->LblDistUnitClick();
    }
    // Proves that the cycle reached the longest unit; otherwise the spacing checks could pass on
    // short texts alone.
    EXPECT_TRUE(units.count(QStringLiteral("Unit for distance:  Nautical miles")) > 0);
}

TEST_F(LayoutTest, TheBannerIsBoldRedArialOnLightGreenAndCentred)
{
    auto* banner = Find<QLabel>("LblWait");
    EXPECT_EQ(banner->text(), " No contact with Hexor  ");
    EXPECT_EQ(banner->font().family(), "Arial");
    EXPECT_EQ(banner->font().pixelSize(), 29);
    EXPECT_TRUE(banner->font().bold());
    EXPECT_EQ(banner->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(banner->palette().color(QPalette::Window), QColor(128, 255, 128));
    EXPECT_TRUE(banner->autoFillBackground());
    // An ordinary value label keeps its 13-pixel font beside the banner's 29.
    EXPECT_EQ(Find<QLabel>("LblCalValue")->font().pixelSize(), 13);
    // Two texts of different length show that the banner is resized and centred anew for each
    // message.
    for (const char* text : {"  Wait..  ", " No contact with Hexor  "}) {
        window->ShowWaitMessage(QString::fromLatin1(text));
        EXPECT_TRUE(Shown("LblWait"));
        EXPECT_EQ(banner->text(), text);
        // The division is whole-numbered: in a window 436 pixels wide, a banner of 301 starts at
        // 135 / 2 = 67.
        EXPECT_EQ(banner->x(), (window->width() - banner->width()) / 2) << text;
        EXPECT_EQ(banner->y(), 17);
    }
}

TEST_F(LayoutTest, TimersHaveTheirIntervals)
{
    auto* start = window->findChild<QTimer*>(QStringLiteral("TmrStart"));
    auto* fuel = window->findChild<QTimer*>(QStringLiteral("TimerFuel"));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(start->interval(), 500);
    EXPECT_EQ(fuel->interval(), 500);
    // The fuel timer has its interval from the start but does not run yet at this point.
    EXPECT_FALSE(fuel->isActive());
}

// Writes an entry as object name, text and, if there is one, the shortcut in brackets, as in
// "SaveSetupOnFile &Save setup from memory on file [F2]"; a separator becomes "-".
std::vector<std::string> Entries(const QMenu* menu)
{
    std::vector<std::string> out;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out.push_back("-");
        } else {
            // An entry that opens a submenu is named after that menu, not after the action that
            // opens it.
            std::string entry = (a->menu() != nullptr ? a->menu()->objectName() : a->objectName()).toStdString() +
                                " " + a->text().toStdString();
            if (!a->shortcut().isEmpty()) entry += " [" + a->shortcut().toString().toStdString() + "]";
            out.push_back(entry);
        }
    }
    return out;
}

TEST_F(LayoutTest, MenusHoldTheirItemsInOrder)
{
    const auto* file = Find<QMenu>("File1");
    const auto* communicate = Find<QMenu>("CommunicateWithHexor");
    const auto* selective = Find<QMenu>("SelectiveSetup");
    // The menus are dereferenced right below, so a missing one has to end the test here.
    ASSERT_TRUE(file && communicate && selective);
    EXPECT_EQ(file->title(), "&File");
    EXPECT_EQ(communicate->title(), "&Communicate with Hexor");
    EXPECT_EQ(Entries(file), (std::vector<std::string>{
                                 "ReadSetupFromFile &Read setup from file into memory [F3]",
                                 "SaveSetupOnFile &Save setup from memory on file [F2]", "-",
                                 "DeleteSetupFromFile &Delete setup from file", "-",
                                 "ExportOneSetOfData Export one set of data",
                                 "ImportOneSetOfData Import one set of data", "-",
                                 "MnuFleetReference &Fleet reference...",
                                 "MnuFleetReferenceNone Fleet reference: None", "-",
                                 "SetupCertificate Setup &certificate...", "-", "Exit E&xit [F10]"}));
    EXPECT_EQ(Entries(communicate),
              (std::vector<std::string>{
                  "ReadSetupFromHexor &Read setup from Hexor into memory  [F7]", "-",
                  "MnuSetallDefaultFactorySettings Send & all &default factory settings to Hexor",
                  "MnuCompleteSetup Send &complete setup from memory to Hexor",
                  "SelectiveSetup Send &selective setup from memory to Hexor", "-", "SetTime Set &time", "-",
                  "Workshop &Workshop...", "MnuVehicle &Vehicle...",
                  "MnuApplyFleetReference &Apply fleet reference"}));
    EXPECT_EQ(Entries(selective), (std::vector<std::string>{
                                      "MnuSendCalDist Calibration constant for distance",
                                      "MnuCalibrationConstantForTime Calibration constant for time",
                                      "MnuFuelCalibration Fuel calibration",
                                      "MnuUnits Units for distance and speed",
                                      "MnuPropertiesForSerialPort Properties for serial port"}));
    const auto* view = Find<QMenu>("View");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->title(), "&View");
    EXPECT_EQ(Entries(view), (std::vector<std::string>{"MnuSetupTable Setup &table...",
                                                       "ConnectionReport &Connection report...",
                                                       "MnuHistory &History...", "-",
                                                       "MnuLanguage &Language"}));
    // The View menu sits between the designed menus and About.
    const QList<QAction*> bar = window->menuBar()->actions();
    // A fifth entry in the bar would fail here, and the four indexes below rely on this size.
    ASSERT_EQ(bar.size(), 4);
    EXPECT_EQ(bar[0]->menu(), file);
    EXPECT_EQ(bar[1]->menu(), communicate);
    EXPECT_EQ(bar[2]->menu(), view);
    // About is a plain action without a menu, so it is recognised by its own object name, unlike
    // the three before it.
    EXPECT_EQ(bar[3]->objectName(), "About");
    EXPECT_EQ(bar[3]->text(), "&About");
    EXPECT_EQ(bar[3]->shortcut(), QKeySequence(Qt::Key_F1));
}

}  // namespace
}  // namespace diag::test
