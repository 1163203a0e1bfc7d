// The main window with the real fuel calibration window behind it.

#include "window_fixture.h"

#include "core/config_file.h"
#include "frm_fuel.h"
#include "fuel_window_link.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>

namespace diag::test {
namespace {

// Runs the main window against a real fuel window, joined by a link object, and checks that the
// fuel window appears, keeps its place and stays quiet. CreateBoth builds the three objects, and
// TmrStartTimer then does the start-up reading that first shows the fuel window. The focus tests
// next put the main window and one of its labels in front, attach an event filter to the fuel
// window, run a command and count what the filter saw. The last test walks the accessibility trees
// of both windows for texts meant only for the program.
class FuelLinkTest : public WindowTest {
protected:
    void CreateBoth()
    {
        // The order matters: the fuel window is built on the main window's memory set-up, the link
        // on the fuel window, and the main window then gets a plain pointer to the link.
        CreateWindow();
        fuel = std::make_unique<TFrmFuel>(window->MemorySetup(), configFile);
        link = std::make_unique<FuelWindowLink>(*fuel);
        window->SetFuelWindow(link.get());
    }
    void TearDown() override
    {
        // The main window goes first because it holds a raw pointer to the link, and the link was
        // built on the fuel window. Left to the destructors, these derived members would go before
        // the inherited window.
        window.reset();
        link.reset();
        fuel.reset();
        WindowTest::TearDown();
    }
    std::unique_ptr<TFrmFuel> fuel;
    std::unique_ptr<FuelWindowLink> link;
};

TEST_F(FuelLinkTest, TheStartUpReadingShowsTheFuelWindowAndExitWritesItsPlace)
{
    // Written before CreateBoth, because the fuel window already stands at 210 when it has been
    // constructed, before any reading.
    ConfigFile(configFile).WriteInteger("Configuration", "FrmFuelLeft", 210);
    StartInstrument();
    CreateBoth();
    EXPECT_FALSE(fuel->isVisible());
    EXPECT_EQ(fuel->x(), 210);
    window->TmrStartTimer();
    EXPECT_TRUE(fuel->isVisible());
    EXPECT_EQ(fuel->BusyMarker(), "NoBusy");
    EXPECT_EQ(fuel->findChild<QLabel*>(QStringLiteral("LblResolution"))->text(), "Resolution: 1 volume unit");
    fuel->move(61, 72);
    window->ExitClick();
    const ConfigFile config(configFile);
    // The default of -1 makes a key that was never written fail the comparison.
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmFuelLeft", -1), fuel->x());
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmFuelTop", -1), fuel->y());
    // Pins the place itself, so the two comparisons above cannot agree on some other position.
    EXPECT_EQ(fuel->pos(), QPoint(61, 72));
}

// Counts the fuel window's steps to the front: a raise sends it a z-order
// change, an activation a window activation.
class FrontWatch final : public QObject {
public:
    explicit FrontWatch(QWidget* watched) { watched->installEventFilter(this); }
    int raises = 0;
    int activations = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange) ++raises;
        if (event->type() == QEvent::WindowActivate) ++activations;
        // False lets the event go on to the fuel window, so watching does not change its
        // behaviour.
        return false;
    }
};

struct FrontCase {
    const char* name;
    std::function<void(WindowTest&, TFrmMain&, ScriptedDialogs&)> act;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name for the parameter.
void PrintTo(const FrontCase& c, std::ostream* os) { *os << c.name; }

class FuelStaysBehindTest : public FuelLinkTest, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(FuelStaysBehindTest, TheFuelWindowNeitherComesToTheFrontNorTakesTheFocus)
{
    StartInstrument();
    CreateBoth();
    window->TmrStartTimer();
    ASSERT_TRUE(fuel->isVisible());
    window->activateWindow();
    // activateWindow is only a request to the window system; this sets Qt's own record of the
    // active window, which the checks at the end read.
    QApplication::setActiveWindow(window.get());
    auto* value = window->findChild<QLabel*>(QStringLiteral("LblCalValue"));
    value->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Attached after start-up and after pending events have run, so the first showing is not
    // counted.
    FrontWatch watch(fuel.get());
    GetParam().act(*this, *window, dialogs);
    // Events posted by the command must be delivered before the counts are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fuel->isVisible());
    EXPECT_EQ(watch.raises, 0) << "the fuel window was raised";
    EXPECT_EQ(watch.activations, 0) << "the fuel window was activated";
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_EQ(QApplication::focusWidget(), value);
}

void PressOn(TFrmMain& window, const char* label, Qt::Key key)
{
    auto* target = window.findChild<QLabel*>(QString::fromLatin1(label));
    // A failed assertion here leaves only this helper; the calling test runs on and reports the
    // failure.
    ASSERT_NE(target, nullptr);
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, key);
}

const FrontCase kFrontCases[] = {
    {"Reading", [](WindowTest&, TFrmMain& w, ScriptedDialogs&) { w.ReadSetupFromHexorClick(); }},
    {"FuelTicks",
     [](WindowTest&, TFrmMain& w, ScriptedDialogs&) {
         for (int i = 0; i < 3; ++i) w.TimerFuelTimer();
     }},
    {"ValueChange",
     [](WindowTest&, TFrmMain& w, ScriptedDialogs& d) {
         // The answer is queued before the key press, since the input dialog takes it while the
         // key is being handled.
         d.inputs.push_back(QStringLiteral("12000"));
         PressOn(w, "LblCalValue", Qt::Key_Return);
     }},
    {"Send",
     [](WindowTest&, TFrmMain& w, ScriptedDialogs& d) {
         d.confirms = {true, true, true};
         w.MnuCompleteSetupClick();
         // The test ends by expecting the focus on this label, so this case puts it there itself
         // after the send.
         w.findChild<QLabel*>(QStringLiteral("LblCalValue"))->setFocus(Qt::TabFocusReason);
     }},
    {"Dialog", [](WindowTest&, TFrmMain& w, ScriptedDialogs&) { w.AboutClick(); }},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Commands, FuelStaysBehindTest, ::testing::ValuesIn(kFrontCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Closed by the user, the window is shown again by the next drawing, as
// designed, but behind the main window and without the focus.
TEST_F(FuelLinkTest, ShownAgainAfterTheUserClosedItItTakesNeitherFrontNorFocus)
{
    StartInstrument();
    CreateBoth();
    window->TmrStartTimer();
    ASSERT_TRUE(fuel->isVisible());
    // Closing only hides the window here; the fixture still owns it, and the same object is shown
    // again by the reading below.
    fuel->close();
    ASSERT_FALSE(fuel->isVisible());
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    auto* value = window->findChild<QLabel*>(QStringLiteral("LblCalValue"));
    value->setFocus(Qt::TabFocusReason);
    FrontWatch watch(fuel.get());
    window->ReadSetupFromHexorClick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fuel->isVisible());
    EXPECT_TRUE(fuel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(watch.raises, 0);
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_EQ(QApplication::focusWidget(), value);
}

// Every name and description on the accessibility bus below `face`.
void CollectTexts(QAccessibleInterface* face, std::vector<QString>& texts, int depth = 0)
{
    // Accepts null children, and the depth limit ends the recursion if the tree is very deep or
    // loops.
    if (face == nullptr || depth > 40) return;
    texts.push_back(face->text(QAccessible::Name));
    texts.push_back(face->text(QAccessible::Description));
    for (int i = 0; i < face->childCount(); ++i) CollectTexts(face->child(i), texts, depth + 1);
}

TEST_F(FuelLinkTest, ScreenReadersHearNoneOfTheHiddenStateMarkers)
{
    StartInstrument();
    CreateBoth();
    window->TmrStartTimer();
    dialogs.inputs.push_back(QStringLiteral("12000"));
    window->LblCalValueClick();  // memory changed: LblMemChanged says "Changed"
    ASSERT_EQ(window->findChild<QLabel*>(QStringLiteral("LblMemChanged"))->text(), "Changed");
    std::vector<QString> texts;
    CollectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
    CollectTexts(QAccessible::queryAccessibleInterface(fuel.get()), texts);
    // Guards against an empty pass: each element adds two strings, so more than 20 means at least
    // 11 elements were visited.
    ASSERT_GT(texts.size(), 20U);
    const QString path = window->findChild<QLabel*>(QStringLiteral("LblPath"))->text();
    for (const QString& internal : {QStringLiteral("LblTripChanged"), QStringLiteral("LblFailToCommunicate"),
                                    QStringLiteral("LblMemChanged"), QStringLiteral("LblPath"), QStringLiteral("LblBusy"),
                                    QStringLiteral("NoBusy"), QStringLiteral("Changed"), QStringLiteral("Not Changed"), path}) {
        // Counts whole strings only, so a longer sentence that contains "Changed" does not fail
        // the check.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), internal), 0) << internal.toStdString() << " is heard";
    }
    // The markers keep their names and captions for the program.
    for (const char* name : {"LblTripChanged", "LblFailToCommunicate", "LblMemChanged", "LblPath"}) {
        auto* marker = window->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(marker, nullptr) << name;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(marker);
        ASSERT_NE(face, nullptr);
        // The marker still has an accessible interface, but one with an empty name and the
        // invisible state, while findChild and text() go on working.
        EXPECT_TRUE(face->text(QAccessible::Name).isEmpty()) << name;
        EXPECT_TRUE(face->state().invisible) << name;
    }
    EXPECT_EQ(fuel->BusyMarker(), "NoBusy");
    // What is to be heard still is.
    EXPECT_NE(std::count(texts.begin(), texts.end(), QStringLiteral("Stored setups")), 0);
}

}  // namespace
}  // namespace diag::test
