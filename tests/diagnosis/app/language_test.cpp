// The window in the workshop's language, and the window from the keyboard
// alone and through a screen reader: German, French and Spanish menus and
// texts through the translations built into the program, mnemonics that stay
// unique, View > Language kept in the configuration file, the certificate's
// texts, numbers and dates; Tab, Enter and Space on the values a click
// edits, and the accessible names and descriptions of the labels.

#include "window_fixture.h"

#include "core/certificate.h"
#include "core/config_file.h"
#include "translations.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <ostream>

namespace diag::test {
namespace {

// Runs the fixture's main window against a simulated instrument, or none, and reads back its
// captions, menus, dialogs, label geometry and accessible texts. The language tests hold an
// InstalledLanguage object for as long as a language is wanted: it is put in place before the
// window is made, and destroying it brings English back. Dialogs take their answers from queues
// that a test fills before the key or command that opens them. The keyboard tests start from a
// connected, shown and active window, and send their key events straight to a widget, so the
// effect can be read in the next statement.
QString AccessibleText(QObject* object, QAccessible::Text kind)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face != nullptr ? face->text(kind) : QStringLiteral("(no interface)");
}

// sendEvent calls the handlers before it returns and does not take ownership, so both events can
// live on the stack. The target gets the keys whether or not it has the focus.
void PressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

// Every menu's items with the letter Qt takes as their mnemonic; an item
// without one is left out.
std::map<QString, std::vector<QString>> MnemonicsByMenu(QMainWindow& window)
{
    std::map<QString, std::vector<QString>> found;
    // An item such as "&Datei" gives the sequence Alt+D, stored as "alt+d". Hidden items are left
    // out because their letter cannot collide with one on screen.
    const auto collect = [&found](const QString& where, const QList<QAction*>& actions) {
        for (const QAction* action : actions) {
            if (action->isSeparator() || !action->isVisible()) continue;
            const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
            if (!mnemonic.isEmpty()) found[where].push_back(mnemonic.toString().toLower());
        }
    };
    collect(QStringLiteral("menu bar"), window.menuBar()->actions());
    // findChildren searches at every depth, so a submenu gets a list of its own. Letters need to
    // differ only within one list: the same letter in two menus is no conflict.
    for (const QMenu* menu : window.menuBar()->findChildren<QMenu*>()) collect(menu->title(), menu->actions());
    return found;
}

struct MenuCase {
    const char* language;
    std::vector<const char*> titles;  // the menu bar, left to right
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.language; }

const MenuCase kMenuCases[] = {
    {"de", {"&Datei", "&Kommunikation mit Hexor", "&Ansicht", "&Info"}},
    {"fr", {"&Fichier", "&Communication avec Hexor", "&Affichage", "À &propos"}},
    {"es", {"&Archivo", "&Comunicación con Hexor", "&Ver", "Acerca &de"}},
    {"", {"&File", "&Communicate with Hexor", "&View", "&About"}},
};

class LanguageWindowTest : public WindowTest {
protected:
    // The base teardown runs first, so whatever it still does to the window happens in the test's
    // language; only then is the language taken away.
    void TearDown() override
    {
        WindowTest::TearDown();
        language.reset();
    }
    // On a second call in one test, as from "de" to "fr", the new object is built before the
    // assignment destroys the old one, so for a moment both exist.
    void Speak(const std::string& code) { language = std::make_unique<InstalledLanguage>(code); }

    std::unique_ptr<InstalledLanguage> language;
};

class MenuLanguageTest : public LanguageWindowTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuLanguageTest, TheMenuBarSpeaksTheLanguageAndEveryMenuKeepsDistinctMnemonics)
{
    const MenuCase& c = GetParam();
    Speak(c.language);
    // Stops here if the translation was not installed; otherwise each title below would fail for
    // the same single reason.
    ASSERT_EQ(language->code(), c.language);
    NoInstrument();
    CreateWindow();
    const QList<QAction*> bar = window->menuBar()->actions();
    // Must be an ASSERT: the loop indexes the bar by the number of expected titles and would run
    // past the end of a shorter one.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(c.titles.size()));
    for (std::size_t i = 0; i < c.titles.size(); ++i) {
        // fromUtf8 is needed for titles such as "À &propos", whose accented letters take more than
        // one byte.
        EXPECT_EQ(bar[static_cast<qsizetype>(i)]->text(), QString::fromUtf8(c.titles[i]));
    }
    for (const auto& [menu, letters] : MnemonicsByMenu(*window)) {
        std::vector<QString> sorted = letters;
        // Sorting puts equal letters side by side, where adjacent_find sees them. The German bar
        // gives alt+d, alt+k, alt+a, alt+i, sorted to a, d, i, k; no neighbours are equal, so the
        // search returns end().
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << menu.toStdString() << ": " << sorted.size() << " mnemonics, two alike";
    }
}

// GoogleTest builds the test's name from this string and does not accept an empty one, hence "en"
// for the case without a code.
INSTANTIATE_TEST_SUITE_P(Languages, MenuLanguageTest, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(*info.param.language ? info.param.language : "en"); });

TEST_F(LanguageWindowTest, TheShippedLanguagesAreBuiltIn)
{
    EXPECT_EQ(ShippedLanguages(), (std::vector<std::string>{"de", "es", "fr"}));
    // Not shipped: English, nothing installed.
    Speak("pt");
    EXPECT_EQ(language->code(), "");
    EXPECT_EQ(CurrentLanguage(), "");
}

TEST_F(LanguageWindowTest, TheGermanWindowShowsGermanValuesAndMessages)
{
    Speak("de");
    StartInstrument();
    StartUp();
    EXPECT_EQ(CurrentLanguage(), "de");
    EXPECT_EQ(Caption("LblDistUnit"), QStringLiteral("Einheit für Strecke:  Meter"));
    EXPECT_EQ(Caption("LblSpeedUnit"), QStringLiteral("Einheit für Geschwindigkeit:  km/h"));
    EXPECT_TRUE(Caption("LblCalValue").startsWith(QStringLiteral("Kalibrierwert:   "))) << Caption("LblCalValue").toStdString();
    EXPECT_TRUE(Caption("LblFuelLevel").startsWith(QStringLiteral("Kraftstoffstand: ")));
    EXPECT_EQ(Caption("LblChangeSerialPort"), QStringLiteral("  Serielle Schnittst. nicht Standard  "));
    // The texts the window compares its labels with are German too: a
    // change in memory is noticed at the exit.
    dialogs.inputs.push_back(QStringLiteral("12000"));
    Find<QLabel>("LblCalValue")->setFocus();
    // The answer is already queued because the input box opens and is answered inside this call.
    // The changed value and the "Changed" mark can therefore be checked right after it.
    PressKey(Find<QLabel>("LblCalValue"), Qt::Key_Return);
    ASSERT_EQ(dialogs.inputRequests.size(), 1U);
    EXPECT_EQ(dialogs.inputRequests[0].caption, QStringLiteral("Neuer Kalibrierwert"));
    EXPECT_EQ(Caption("LblMemChanged"), QStringLiteral("Geändert"));
    EXPECT_EQ(Caption("LblCalValue"), QStringLiteral("Kalibrierwert:   12000"));
}

TEST_F(LanguageWindowTest, ViewLanguageKeepsTheChoiceInASectionOfItsOwn)
{
    {
        // This object ends with the block, before the window works on the same file. The
        // workshop's name it leaves behind shows later that storing the language does not disturb
        // other sections.
        ConfigFile config(configFile);
        config.WriteString("Workshop", "Name", "Fast Fit");
    }
    NoInstrument();
    CreateWindow();
    Trigger("MnuLanguage_fr");
    ConfigFile config(configFile);
    // The default "?" is no possible choice, so a key that was never written cannot pass for a
    // stored one.
    EXPECT_EQ(config.ReadString("Language", "Language", "?"), "fr");
    EXPECT_EQ(config.ReadString("Workshop", "Name", "?"), "Fast Fit");
    EXPECT_EQ(LanguageToShow(configFile), "fr") << "the next start shows French";
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().kind, "Message");
    Trigger("MnuLanguage_system");
    // Reads through a new ConfigFile, because the one above was opened before this second choice
    // was made.
    EXPECT_EQ(ConfigFile(configFile).ReadString("Language", "Language", "?"), "");
}

TEST_F(LanguageWindowTest, AChoiceThatCannotBeKeptSaysSo)
{
    NoInstrument();
    CreateWindow();
    // A folder where the configuration file belongs: nothing can be written.
    std::filesystem::remove(configFile);
    // The regular file has to be gone first, since a folder cannot be created under a name that a
    // file holds.
    std::filesystem::create_directories(configFile);
    Trigger("MnuLanguage_de");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().kind, "Failure") << "the error is reported, not swallowed";
    EXPECT_TRUE(std::filesystem::is_directory(configFile));
}

TEST_F(LanguageWindowTest, QtsOwnTextsComeInTheLanguageWhereInstalled)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // This file belongs to the Qt installation and not to the program, so a machine without it
    // skips the test instead of failing it.
    if (!QFile::exists(folder + QStringLiteral("/qtbase_de.qm"))) GTEST_SKIP() << "no qtbase_de.qm in " << folder.toStdString();
    Speak("de");
    // translate() gives back the source text "&Yes" when no installed translator knows it, so
    // "&Ja" proves that Qt's own file was loaded.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
}

HistoryEntry ClockEntry()
{
    HistoryEntry e;
    e.id = 12;
    e.timeMs = 1'781'449'871'000;  // 2026-06-14T15:11:11Z
    // The entry carries its own offset, so the expected time does not depend on the zone of the
    // machine: 15:11:11 UTC plus 7200 s is 17:11:11.
    e.utcOffsetSeconds = 2 * 3600;
    e.tool = "Diagnosis";
    e.vehicle = "AB 123 CD";
    SetupRecord after = FactoryDefaults();
    after[reg::kFuelFirst + 1] = 64;
    e.after = after;
    e.outcome = Outcome::kSet;
    return e;
}

TEST_F(LanguageWindowTest, TheCertificateTakesTheWindowsLanguageWithItsNumbersAndDates)
{
    Speak("de");
    const Certificate german = MakeCertificate(ClockEntry(), {}, CurrentCertificateLanguage());
    EXPECT_EQ(german.title, "Konfigurationsnachweis");
    EXPECT_EQ(german.sections[0].fields[0].label, "Fahrzeug");
    EXPECT_EQ(german.sections[0].fields[3].value, "14.06.2026 17:11:11 (UTC+02:00)");
    EXPECT_EQ(german.fuelPoints[0].volts, "3,20 V");
    EXPECT_EQ(german.outcome, "Ergebnis: eingestellt");
    // Back to English for the second certificate. The language is an argument taken at each
    // MakeCertificate call, so the same entry yields both versions.
    language.reset();
    const Certificate english = MakeCertificate(ClockEntry(), {}, CurrentCertificateLanguage());
    EXPECT_EQ(english.sections[0].fields[0].label, "Vehicle");
    EXPECT_EQ(english.sections[0].fields[3].value, "2026-06-14 17:11:11 (UTC+02:00)");
    EXPECT_EQ(english.fuelPoints[0].volts, "3.20 V");
}

TEST_F(LanguageWindowTest, TheHistoryWindowsDatesAndOutcomesFollowTheLanguage)
{
    const QDateTime moment(QDate(2026, 6, 14), QTime(17, 11, 11));
    HistoryEntry failed = ClockEntry();
    failed.outcome = Outcome::kFailed;
    failed.failedRegisters = {7};
    EXPECT_EQ(DateTimeInLanguage(moment), QStringLiteral("2026-06-14 17:11:11"));
    // The register number is padded to two digits: 7 becomes E07.
    EXPECT_EQ(OutcomeInLanguage(failed), QStringLiteral("failed: E07"));
    // No window is needed here: both functions look up the current language at each call, so the
    // same moment and entry change their text as soon as the language does.
    Speak("de");
    EXPECT_EQ(DateTimeInLanguage(moment), QStringLiteral("14.06.2026 17:11:11"));
    EXPECT_EQ(OutcomeInLanguage(failed), QStringLiteral("fehlgeschlagen: E07"));
    Speak("fr");
    EXPECT_EQ(DateTimeInLanguage(moment), QStringLiteral("14/06/2026 17:11:11"));
}

// In every shipped language the labels of the main window fit: none is cut
// or overlaps another, with the longest units and the warnings shown, and
// the banner without contact stays inside the window.
class LanguageLayoutTest : public LanguageWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LanguageLayoutTest, NoLabelOfTheMainWindowIsCutOrOverlapsAnother)
{
    Speak(GetParam());
    // Nautical miles and knots, the longest units; the serial port and the
    // units not at their defaults, so that their warnings show.
    StartInstrument(WithRegisters(hexorsim::FactorySetup(), {{reg::kUnits, 4 + 16 * 4}, {reg::kSerialPort, 71}}));
    // Start-up asks whether values that are not at their defaults should be reset. Answering No
    // keeps them, and with them the warning labels this test has to measure. The units register
    // holds 4 + 16 * 4 = 68, a 4 in each half of the byte.
    for (int i = 0; i < 6; ++i) dialogs.confirms.push_back(false);
    StartUp();
    ASSERT_TRUE(Shown("LblChangeUnits"));
    const QWidget* client = window->centralWidget();
    std::vector<const QLabel*> labels;
    for (const QLabel* label : client->findChildren<QLabel*>()) {
        // isVisibleTo tells whether a label would show once the window does, so the window itself
        // need not be on screen.
        if (label->isVisibleTo(window.get()) && label->objectName() != QStringLiteral("ImgHexor") &&
            !label->text().isEmpty()) {
            labels.push_back(label);
        }
    }
    // Keeps the loop below from passing just because hardly any label was found.
    ASSERT_GE(labels.size(), 6U);
    for (const QLabel* label : labels) {
        const std::string name = label->objectName().toStdString() + " \"" + label->text().toStdString() + "\"";
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << " is cut";
        // QRect::right() is the last column inside the rectangle: a label at x = 8 with width 100
        // ends at 107. The last column of the client is therefore width() - 1. geometry() is
        // relative to the parent, so these comparisons hold for labels laid directly on the
        // client.
        EXPECT_LE(label->geometry().right(), client->width() - 1) << name << " reaches past the window";
        for (const QLabel* other : labels) {
            if (other != label) {
                // Labels that merely touch do not intersect; one shared pixel is enough to fail.
                // Each pair is checked in both directions, so an overlap is reported under both
                // names.
                EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                    << name << " overlaps " << other->objectName().toStdString();
            }
        }
    }
    // A tooltip here counts as the sign of a shortened text. The width check cannot notice that,
    // as sizeHint follows the text the label holds now.
    EXPECT_TRUE(Find<QLabel>("LblFuelLevel")->toolTip().isEmpty()) << "the fuel level is cut";
    // Comes after the labels were collected, so the banner, which may lie over them, takes no part
    // in the overlap check.
    window->ShowWaitMessage(kNoContactText);
    const QRect banner = Find<QLabel>("LblWait")->geometry();
    EXPECT_GE(banner.left(), 0);
    EXPECT_LE(banner.right(), client->width() - 1) << "the banner without contact is wider than the window";
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageLayoutTest, ::testing::Values("", "de", "fr", "es"),
                         [](const auto& info) { return std::string(*info.param ? info.param : "en"); });

// The keyboard alone: Tab reaches the values in reading order, each shows
// its focus, and Enter or Space does what the click does.
class KeyboardTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        StartInstrument();
        StartUp();
        window->show();
        window->activateWindow();
        // hasFocus() and focusWidget() answer only for the active window. A platform without a
        // window manager may not grant activateWindow(), so the application is told directly.
        QApplication::setActiveWindow(window.get());
    }
};

TEST_F(KeyboardTest, TabReachesTheValuesInReadingOrder)
{
    auto* first = Find<QLabel>("LblDistUnit");
    first->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), first);
    for (const char* next : {"LblSpeedUnit", "LblCalValue", "LblCalTime"}) {
        // Each Tab goes to the widget that the previous one reached, so the steps form a chain and
        // one wrong stop shifts those after it.
        PressKey(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), next);
    }
}

TEST_F(KeyboardTest, TheValueWithFocusShowsIt)
{
    auto* label = Find<QLabel>("LblCalValue");
    // Moves the focus elsewhere first, so that the picture taken next is surely the one without
    // it.
    Find<QLabel>("LblDistUnit")->setFocus();
    const QImage without = label->grab().toImage();
    label->setFocus();
    // Without this check a refused focus would look like a missing focus mark. Any differing pixel
    // satisfies the comparison that follows.
    ASSERT_TRUE(label->hasFocus());
    EXPECT_NE(label->grab().toImage(), without);
}

struct KeyCase {
    const char* name;
    const char* label;
    int key;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyOpensTest : public KeyboardTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyOpensTest, TheKeyOpensTheInputBoxAsTheClickDoes)
{
    const KeyCase& c = GetParam();
    auto* label = Find<QLabel>(c.label);
    label->setFocus();
    // Cancelling leaves the value alone: the case is only about the box opening once, with a
    // caption.
    dialogs.inputs.push_back(std::nullopt);  // cancelled
    PressKey(label, c.key);
    ASSERT_EQ(dialogs.inputRequests.size(), 1U);
    EXPECT_FALSE(dialogs.inputRequests[0].caption.isEmpty());
}

// Qt has separate codes for the main Enter key (Key_Return) and the keypad's (Key_Enter), so a
// handler that knows just one of them fails a case here.
const KeyCase kKeyCases[] = {
    {"CalValueEnter", "LblCalValue", Qt::Key_Return},
    {"CalValueKeypadEnter", "LblCalValue", Qt::Key_Enter},
    {"CalValueSpace", "LblCalValue", Qt::Key_Space},
    {"CalTimeEnter", "LblCalTime", Qt::Key_Return},
    {"CalTimeSpace", "LblCalTime", Qt::Key_Space},
};

INSTANTIATE_TEST_SUITE_P(Keys, KeyOpensTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, SpaceStepsTheUnitAsAClickDoesAndOtherKeysDoNothing)
{
    auto* label = Find<QLabel>("LblDistUnit");
    label->setFocus();
    // A letter key comes first, while the unit is still Meter: had it stepped the unit too, the
    // caption would already differ here, before Space takes it to Miles.
    PressKey(label, Qt::Key_A);
    EXPECT_EQ(Caption("LblDistUnit"), QStringLiteral("Unit for distance:  Meter"));
    PressKey(label, Qt::Key_Space);
    EXPECT_EQ(Caption("LblDistUnit"), QStringLiteral("Unit for distance:  Miles"));
    PressKey(Find<QLabel>("LblSpeedUnit"), Qt::Key_Return);
    EXPECT_EQ(Caption("LblSpeedUnit"), QStringLiteral("Unit for speed:  MPH"));
}

TEST_F(KeyboardTest, ScreenReadersHearWhatEachValueIsAndHolds)
{
    auto* calValue = Find<QLabel>("LblCalValue");
    // The caption pads its value with several spaces, while the accessible name has single ones.
    // simplified() reduces each run to one space, so "Calibration value:   12000" compares as
    // "Calibration value: 12000".
    const QString shown = Caption("LblCalValue").simplified();  // "Calibration value: N"
    EXPECT_EQ(AccessibleText(calValue, QAccessible::Name), shown);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Calibration value: ")));
    EXPECT_FALSE(AccessibleText(calValue, QAccessible::Description).isEmpty());
    EXPECT_EQ(AccessibleText(Find<QLabel>("LblDistUnit"), QAccessible::Name), QStringLiteral("Unit for distance: Meter"));
    EXPECT_EQ(AccessibleText(Find<QLabel>("LblCalTime"), QAccessible::Name),
              QStringLiteral("Time calibration constant: 0 (s/24 hrs)"));
    // The name follows the value.
    PressKey(Find<QLabel>("LblSpeedUnit"), Qt::Key_Space);
    // Queried again after the key press, so a name fixed once at start-up would still say the old
    // unit and fail.
    EXPECT_EQ(AccessibleText(Find<QLabel>("LblSpeedUnit"), QAccessible::Name), QStringLiteral("Unit for speed: MPH"));
    // The yellow warnings say that they are warnings.
    EXPECT_EQ(AccessibleText(Find<QLabel>("LblChangeUnits"), QAccessible::Name),
              QStringLiteral("Warning: Units not default"));
    EXPECT_TRUE(AccessibleText(Find<QLabel>("LblChangeUnits"), QAccessible::Description).contains(QStringLiteral("yellow")));
}

TEST_F(KeyboardTest, EveryControlThatTakesTheFocusHasAnAccessibleName)
{
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    int checked = 0;
    for (QWidget* w : controls) {
        // Only what Tab or a click can reach needs a name here; hidden controls and plain labels
        // without a focus policy are passed over.
        if (!w->isVisibleTo(window.get()) || w->focusPolicy() == Qt::NoFocus) continue;
        ++checked;
        // trimmed() makes a name of blanks count as none, as a screen reader would have nothing to
        // say for it.
        EXPECT_FALSE(AccessibleText(w, QAccessible::Name).trimmed().isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    // Guards against an empty pass, should the filter above ever leave out the value labels.
    EXPECT_GE(checked, 4) << "the four value labels at least";
    // A menu item's accessible name is its text.
    for (const QMenu* menu : window->menuBar()->findChildren<QMenu*>()) {
        for (const QAction* action : menu->actions()) {
            // Separators are exempt, since they normally carry no text.
            if (!action->isSeparator()) EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace diag::test
