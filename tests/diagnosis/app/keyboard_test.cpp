// The window from the keyboard alone: the store list moved through with the
// arrows and picked with Enter, checked against the store's files.

#include "window_fixture.h"

#include "core/history.h"
#include "core/setup_store.h"
#include "translations.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <fstream>
#include <iterator>

namespace diag::test {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so the store's "\r\n" line ends stay visible to the comparisons. A file that
// cannot be opened reads as an empty string, not as an error.
std::string FileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The store holds the default entry and three named ones. While a command waits for a pick, row 0
// of the list is the prompt, and rows 1 to 3 are "Van 7", "Flotte 2026" and "Taxi 3", which the
// tests count their key presses by.
class StoreListKeysTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        SetupStore store(storeFolder);
        store.CreateIfAbsent(FactoryDefaults());
        SetupRecord fleet = FactoryDefaults();
        // Register 12 is 0 in the factory defaults, so a 7 there marks "Flotte 2026" alone: a test
        // that finds 7 in memory knows which entry was read.
        fleet[12] = 7;
        store.Save("Van 7", FactoryDefaults());
        store.Save("Flotte 2026", fleet);
        store.Save("Taxi 3", FactoryDefaults());
        StartInstrument();
        StartUp();
        window->activateWindow();
        // QApplication::focusWidget() reports a widget only in the active window, so the window is
        // made active here without waiting for the window system to do it.
        QApplication::setActiveWindow(window.get());
        // Taken after StartUp, so that whatever starting up does to the files is not held against
        // the keys.
        namesBefore = FileText(storeFolder / "setup.txt");
        recordsBefore = FileText(storeFolder / "setup.rnd");
    }
    QListWidget* List() const { return Find<QListWidget>("ListBox1"); }
    // Runs the menu item and lets the list take the focus.
    void Open(const char* command)
    {
        Trigger(command);
        QCoreApplication::processEvents();
        // Open returns void because the ASSERT macros leave the function with a plain return. The
        // prompt is checked by the tests themselves, as it differs from command to command.
        ASSERT_TRUE(Shown("ListBox1")) << command;
        ASSERT_EQ(QApplication::focusWidget(), List()) << command << ": the list has not the focus";
    }
    // The key goes to the list itself, wherever the focus is; that the list has the focus is
    // checked once, in Open.
    void Press(int key) { QTest::keyClick(List(), static_cast<Qt::Key>(key)); }
    void ExpectStoreUntouched() const
    {
        EXPECT_EQ(FileText(storeFolder / "setup.txt"), namesBefore);
        EXPECT_EQ(FileText(storeFolder / "setup.rnd"), recordsBefore);
    }

    std::string namesBefore;
    std::string recordsBefore;
};

// One command and the keys pressed after it. The keys are plain ints, which Press casts back to
// Qt::Key.
struct MoveCase {
    const char* name;
    const char* command;
    std::vector<int> keys;
};

// GoogleTest finds this overload by the argument's namespace and prints the name in its messages;
// without it a parameter would show as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class StoreListMoveTest : public StoreListKeysTest, public ::testing::WithParamInterface<MoveCase> {};

// Runs one command, sends the keys and then looks for each trace a pick could leave: a closed
// list, a changed prompt, a dialog, changed memory, a new drawing or changed store files.
TEST_P(StoreListMoveTest, MovingThroughTheListOnlySelects)
{
    const MoveCase& c = GetParam();
    Open(c.command);
    // The prompt in row 0 shows which command the list is waiting for. Once the mode ends, the row
    // reads "Default values" again, so an unchanged text means the mode is still on.
    const QString prompt = List()->item(0)->text();
    const std::size_t drawings = plotter.drawings.size();
    for (const int key : c.keys) Press(key);
    EXPECT_TRUE(Shown("ListBox1")) << "a key closed the list";
    // Row -1 means no current item. Without this check the test would pass even if the list
    // ignored the keys altogether.
    EXPECT_NE(List()->currentRow(), -1) << "the keys did not move through the list";
    EXPECT_EQ(List()->item(0)->text(), prompt) << "the list left its mode";
    // The streamed text is evaluated only when the check fails, so front() is not called while no
    // dialog has been shown.
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Log().front();
    EXPECT_NE(Caption("LblMemChanged"), "Changed") << "an entry was read into memory";
    EXPECT_EQ(plotter.drawings.size(), drawings);
    // Four rows are the prompt and the three named entries.
    EXPECT_EQ(List()->count(), 4);
    ExpectStoreUntouched();
}

// The first six keys lead to rows 1, 2, 1, 3, 0 and 1; the page keys and one more Down follow.
// Space comes last because in a list it acts on the current item, and here it must not pick it
// either. This vector has to stand above kMoveCases, which copies it during initialisation in the
// order of the file.
const std::vector<int> kEveryMove = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End,
                                     Qt::Key_Home, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageUp,
                                     Qt::Key_Down, Qt::Key_Space};

// One Down is the shortest way to show a list that takes a change of row for a pick; the long walk
// covers the other keys.
const MoveCase kMoveCases[] = {
    {"DeleteOneDown", "DeleteSetupFromFile", {Qt::Key_Down}},
    {"DeleteEveryMove", "DeleteSetupFromFile", kEveryMove},
    {"ExportOneDown", "ExportOneSetOfData", {Qt::Key_Down}},
    {"ExportEveryMove", "ExportOneSetOfData", kEveryMove},
    {"ReadEveryMove", "ReadSetupFromFile", kEveryMove},
};

// The returned name becomes the end of the test's name, so it must be unique in the suite and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, StoreListMoveTest, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two Downs reach row 2. The answer is queued before Return, because the question is asked and
// answered while the key is being handled.
TEST_F(StoreListKeysTest, EnterAsksBeforeADeletionAndYesDeletes)
{
    Open("DeleteSetupFromFile");
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    ASSERT_EQ(List()->currentItem()->text(), "Flotte 2026");
    dialogs.confirms = {true};
    Press(Qt::Key_Return);
    ASSERT_EQ(dialogs.Texts("Warning").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Warning")[0].contains(QStringLiteral("\"Flotte 2026\""))) << dialogs.Log().front();
    // A new SetupStore reads the names from disk, so this checks the files and not what the window
    // remembers.
    EXPECT_EQ(SetupStore(storeFolder).ReadNames(), (std::vector<std::string>{"Default values", "Van 7", "Taxi 3"}));
    // The names file has one name per line, each ended by "\r\n"; a deletion closes the gap and
    // leaves no empty line.
    EXPECT_EQ(FileText(storeFolder / "setup.txt"), "Default values\r\nVan 7\r\nTaxi 3\r\n");
    EXPECT_FALSE(Shown("ListBox1"));
    // Row 0 holds the default entry again instead of the prompt: the mode is over, and the three
    // rows are the three names left.
    EXPECT_EQ(List()->item(0)->text(), "Default values");
    EXPECT_EQ(List()->count(), 3);
}

// This test answers No first. It presses Key_Enter, the keypad's key, where the other tests press
// Key_Return, so both keys are covered.
TEST_F(StoreListKeysTest, NoToTheQuestionKeepsTheEntryAndTheListForAnotherPick)
{
    Open("DeleteSetupFromFile");
    Press(Qt::Key_End);
    dialogs.confirms = {false};
    Press(Qt::Key_Enter);
    ASSERT_EQ(dialogs.Texts("Warning").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Warning")[0].contains(QStringLiteral("\"Taxi 3\"")));
    ExpectStoreUntouched();
    // The focus is looked at after the pending events have run, as it is in Open, so that a focus
    // change still queued is counted.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shown("ListBox1"));
    EXPECT_EQ(List()->item(0)->text(), "Click setup to delete");
    EXPECT_EQ(QApplication::focusWidget(), List());
    // The next Enter asks again, and Yes deletes the entry under the cursor.
    Press(Qt::Key_Up);
    // Up went from row 3 to row 2, so this Yes is for "Flotte 2026". "Taxi 3", which was refused
    // above, must still be in the names.
    dialogs.confirms = {true};
    Press(Qt::Key_Return);
    EXPECT_EQ(SetupStore(storeFolder).ReadNames(), (std::vector<std::string>{"Default values", "Van 7", "Taxi 3"}));
}

// Row 0 is the prompt and names no entry, so Enter there has nothing to ask about: it only ends
// the mode and hides the list.
TEST_F(StoreListKeysTest, EnterOnThePromptLeavesTheModeWithoutAQuestion)
{
    Open("DeleteSetupFromFile");
    Press(Qt::Key_Home);
    Press(Qt::Key_Return);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(Shown("ListBox1"));
    EXPECT_EQ(List()->item(0)->text(), "Default values");
    ExpectStoreUntouched();
}

// The question belongs to the keyboard alone. A mouse click on row 1 deletes "Van 7" with no
// dialog.
TEST_F(StoreListKeysTest, AClickStillDeletesAtOnceAsDesigned)
{
    Open("DeleteSetupFromFile");
    // visualItemRect gives viewport coordinates, so the click has to be sent to the viewport and
    // not to the list.
    const QRect rect = List()->visualItemRect(List()->item(1));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(SetupStore(storeFolder).ReadNames(),
              (std::vector<std::string>{"Default values", "Flotte 2026", "Taxi 3"}));
}

// The first click deletes "Van 7", and "Flotte 2026" moves up into row 1, under the same point. If
// the second click counted as a pick, that entry would go too; the names expected below still hold
// it.
TEST_F(StoreListKeysTest, ADoubleClickPicksOnce)
{
    Open("DeleteSetupFromFile");
    // Measured before the first click, since that click hides the list and changes its rows.
    const QRect rect = List()->visualItemRect(List()->item(1));
    // As the window system reports it: a click, then the double click.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseRelease(List()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(SetupStore(storeFolder).ReadNames(),
              (std::vector<std::string>{"Default values", "Flotte 2026", "Taxi 3"}));
    EXPECT_FALSE(Shown("ListBox1"));
}

// The file name is queued before Return because the command asks for it while the key is handled.
// One file request shows that the entry was picked once.
TEST_F(StoreListKeysTest, EnterExportsTheEntryUnderTheCursor)
{
    Open("ExportOneSetOfData");
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    const fs::path file = storeFolder / "fleet.s_u";
    dialogs.files.push_back(QString::fromStdString(file.string()));
    Press(Qt::Key_Return);
    ASSERT_EQ(dialogs.fileRequests.size(), 1U);
    const std::string bytes = FileText(file);
    // The file is made of four-byte values: 44 of them, 176 bytes. One is the name's length and 11
    // are its characters, which leaves 32, as many as a setup has registers. The length's low byte
    // comes first, so bytes[0] is 11, and the first character starts at byte 4.
    ASSERT_EQ(bytes.size(), 4U * (11 + 33));  // "Flotte 2026"
    EXPECT_EQ(bytes[0], 11);
    EXPECT_EQ(bytes[4], 'F');
    ExpectStoreUntouched();
    EXPECT_FALSE(Shown("ListBox1"));
}

TEST_F(StoreListKeysTest, EnterReadsTheEntryUnderTheCursorIntoMemory)
{
    Open("ReadSetupFromFile");
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    // Only "Flotte 2026" holds 7 here, so this also proves that the entry in row 2 was read and
    // not a neighbour.
    EXPECT_EQ(window->MemorySetup()[12], 7);
    EXPECT_EQ(Caption("LblMemChanged"), "Changed");
    ExpectStoreUntouched();
}

// Runs `act` on the first visible top-level widget of type T once the
// modal loop of the command under test shows it; after `act`, a window
// still open is closed after two seconds, so that a key that fails to
// close it fails the test instead of hanging it.
template <class T>
void WhenShown(std::function<void(T*)> act, bool* leftOpen = nullptr)
{
    // The command under test blocks in its dialog's own event loop, so the test cannot act after
    // calling it. A timer set beforehand still fires inside that loop and does the work from
    // there.
    auto* timer = new QTimer(qApp);  // owned by the application until done
    // `act` is captured by value because WhenShown returns long before the timer fires. What `act`
    // itself refers to, and `leftOpen`, must live until the command has returned.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, leftOpen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<T*>(w);
            // topLevelWidgets() also lists hidden windows, so a dialog that exists but is not yet
            // shown is passed over until a later tick.
            if (found == nullptr || !found->isVisible()) continue;
            // Stopped before `act` runs: `act` may open another modal dialog, whose loop would let
            // this timer fire again and run `act` a second time. deleteLater waits until control
            // is back in the loop it was called from, so the running lambda is not destroyed under
            // itself.
            timer->stop();
            timer->deleteLater();
            QApplication::setActiveWindow(found);
            act(found);
            // `found` is also the context of this call, so it is dropped if the dialog is
            // destroyed first. The two seconds start only when `act` has returned.
            QTimer::singleShot(2000, found, [found, leftOpen] {
                if (!found->isVisible()) return;
                if (leftOpen != nullptr) *leftOpen = true;
                found->reject();
            });
            return;
        }
    });
    timer->start(10);
}

// The names of the controls that Tab visits from `start` on, once round.
std::vector<QString> TabChain(QWidget* start)
{
    std::vector<QString> names;
    QWidget* w = start;
    // The limit of 100 ends the walk if the chain never comes back to `start`.
    for (int i = 0; i < 100 && w != nullptr; ++i) {
        // The name is added before moving on, so names[0] is always `start`, even if Tab could not
        // reach it.
        names.push_back(w->objectName());
        w = w->nextInFocusChain();
        // The chain holds all the widgets of the window; those that are hidden or take no focus by
        // Tab are skipped. Stopping at `start` keeps this loop from circling when no other widget
        // qualifies.
        while (w != nullptr && w != start && ((w->focusPolicy() & Qt::TabFocus) == 0 || !w->isVisible())) {
            w = w->nextInFocusChain();
        }
        if (w == start) break;
    }
    return names;
}

// The window runs with no instrument. The history gets one finished entry, and the connection
// search reports the device and identification that the entry names.
class CertificateKeysTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        NoInstrument();
        CreateWindow();
        History history = History::Open(storeFolder);
        HistoryRequest request;
        request.tool = "test";
        request.port = "COM1";
        request.device = "/dev/ttyUSB0";
        request.identification = "3.0b,Hexor";
        request.vehicle = "VAN 12";
        request.before = FactoryDefaults();
        // Begin stores the request with the setup before the write and returns what Complete needs
        // to find the entry again. Complete adds the setup after it and the outcome; an entry left
        // without this step counts as unfinished.
        history.Complete(history.Begin(request), {FactoryDefaults(), Outcome::kSet, {}, std::nullopt});
        search->state = ConnectionState{1, true, 1, "/dev/ttyUSB0", "3.0b,Hexor"};
        dialogs.inputs.clear();
    }
};

TEST_F(CertificateKeysTest, CtrlSSavesThePdfAndEscClosesThePreview)
{
    const QString pdf = QString::fromStdString((storeFolder / "cert.pdf").string());
    dialogs.files.push_back(pdf);
    bool leftOpen = false;
    std::vector<QString> chain;
    // Must be set up before Trigger, which does not return until the preview closes. The captures
    // by reference are good for that time, as the locals outlive the call.
    WhenShown<QPrintPreviewDialog>(
        [&](QPrintPreviewDialog* preview) {
            auto* save = preview->findChild<QPushButton*>(QStringLiteral("BtnSaveCertificatePdf"));
            // Without the save button the walk starts at the preview, so the test goes on and the
            // check of chain[0] reports the missing name.
            chain = TabChain(save != nullptr ? static_cast<QWidget*>(save) : preview);
            QTest::keyClick(preview, Qt::Key_S, Qt::ControlModifier);
            // Saving may move the focus, so Esc goes to whatever holds it at that moment, as a
            // real key press would.
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : preview,
                            Qt::Key_Escape);
        },
        &leftOpen);
    Trigger("SetupCertificate");
    EXPECT_FALSE(leftOpen) << "Esc did not close the preview";
    ASSERT_EQ(dialogs.fileRequests.size(), 1U) << "Ctrl+S asked for no file";
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with the bytes "%PDF", so an empty or half-made file does not pass.
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    // Both buttons are in the Tab order, Print after Save, and Tab goes on
    // from them to the rest of the preview.
    ASSERT_GE(chain.size(), 3U);
    EXPECT_EQ(chain[0], QStringLiteral("BtnSaveCertificatePdf"));
    EXPECT_EQ(chain[1], QStringLiteral("BtnPrintCertificate"));
}

TEST_F(CertificateKeysTest, CtrlPOpensThePrintDialog)
{
    bool printAsked = false;
    bool leftOpen = false;
    WhenShown<QPrintPreviewDialog>(
        [&](QPrintPreviewDialog* preview) {
            // Set up inside the outer callback and before Ctrl+P, because that key click blocks
            // while the print dialog is open. Rejecting the dialog ends it with nothing printed,
            // and only then is Esc sent to the preview.
            WhenShown<QPrintDialog>([&](QPrintDialog* print) {
                printAsked = true;
                print->reject();
            });
            QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
            QTest::keyClick(preview, Qt::Key_Escape);
        },
        &leftOpen);
    Trigger("SetupCertificate");
    EXPECT_TRUE(printAsked);
    EXPECT_FALSE(leftOpen);
}

// The value labels from the keyboard: the focus after their command, and
// the focus frame.
class ValueFocusTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        StartInstrument();
        StartUp();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
    }
};

// `opensInputBox` decides both whether an answer is queued and how many input boxes the test
// expects.
struct FocusCase {
    const char* name;
    const char* label;
    Qt::Key key;
    bool opensInputBox;
    const char* next;  // where Tab goes from it
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class FocusAfterCommandTest : public ValueFocusTest, public ::testing::WithParamInterface<FocusCase> {};

// Puts the focus on a label, runs its command by key, and then checks where the focus is and where
// one Tab takes it.
TEST_P(FocusAfterCommandTest, TheFocusIsBackOnTheValueAndTabGoesOnFromIt)
{
    const FocusCase& c = GetParam();
    auto* label = Find<QLabel>(c.label);
    label->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(label->hasFocus());
    if (c.opensInputBox) dialogs.inputs.push_back(QStringLiteral("12"));
    QTest::keyClick(label, c.key);
    QCoreApplication::processEvents();
    // For the two calibration labels this shows that the key ran the command; for the unit labels,
    // that no box was opened.
    EXPECT_EQ(dialogs.inputRequests.size(), c.opensInputBox ? 1U : 0U);
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "the focus is gone";
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.label);
    // Tab is sent to the widget that has the focus now and not to `label`, so it starts from where
    // the command really left the user.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.next);
}

// The labels form a ring: LblCalValue, LblCalTime, LblDistUnit, LblSpeedUnit and back to
// LblCalValue.
const FocusCase kFocusCases[] = {
    {"CalValueEnter", "LblCalValue", Qt::Key_Return, true, "LblCalTime"},
    {"CalValueSpace", "LblCalValue", Qt::Key_Space, true, "LblCalTime"},
    {"CalTimeEnter", "LblCalTime", Qt::Key_Return, true, "LblDistUnit"},
    {"DistUnitSpace", "LblDistUnit", Qt::Key_Space, false, "LblSpeedUnit"},
    {"SpeedUnitEnter", "LblSpeedUnit", Qt::Key_Return, false, "LblCalValue"},
};

INSTANTIATE_TEST_SUITE_P(Keys, FocusAfterCommandTest, ::testing::ValuesIn(kFocusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The relative luminance contrast of two colours (1 to 21).
double Contrast(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        // Turns an sRGB channel from 0 to 1 into linear light, which the weights for red, green
        // and blue below need. Dark values follow the straight part of the curve, the others the
        // power.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour is always on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, equal colours give 1, and the 0.05 keeps black from causing a
    // division by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each style installed, and a palette whose highlight colour is pale on
// the window's background.
TEST_F(ValueFocusTest, TheFocusFrameStandsOutOnEverySideInEveryStyle)
{
    auto* label = Find<QLabel>("LblCalValue");
    auto* other = Find<QLabel>("LblDistUnit");
    QStringList styles = QStyleFactory::keys();
    ASSERT_FALSE(styles.isEmpty());
    styles.push_back(QStringLiteral("pale highlight"));
    const QPalette designed = label->palette();
    for (const QString& key : styles) {
        const bool pale = key == QStringLiteral("pale highlight");
        // The pale case is no style of its own: it takes the first installed style and changes
        // only the palette.
        std::unique_ptr<QStyle> style(QStyleFactory::create(pale ? styles.front() : key));
        ASSERT_NE(style, nullptr) << key.toStdString();
        // setStyle does not take ownership. The label must be back on the default style, as done
        // below, before `style` is destroyed at the end of this round.
        label->setStyle(style.get());
        QPalette p = designed;
        // On white this colour has a contrast of only about 1.2, so a frame drawn in the plain
        // highlight colour would fail the check for 3.
        if (pale) p.setColor(QPalette::Highlight, QColor(0xdd, 0xee, 0xff));
        label->setPalette(p);
        // The focus goes to another label first, so that the first picture shows this one without
        // its frame.
        other->setFocus();
        const QImage without = label->grab().toImage();
        label->setFocus();
        ASSERT_TRUE(label->hasFocus());
        const QImage with = label->grab().toImage();
        label->setStyle(nullptr);
        label->setPalette(designed);
        ASSERT_EQ(with.size(), without.size());
        // Every pixel of a band two pixels wide round the label stands out
        // from the window's background, all the way round.
        const QColor background = window->centralWidget()->palette().color(QPalette::Window);
        int faint = 0;
        QString first;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                // In a label 60 pixels wide the band takes in the columns 0, 1, 58 and 59, and the
                // rows likewise.
                const bool band = x < 2 || y < 2 || x >= with.width() - 2 || y >= with.height() - 2;
                if (!band || Contrast(with.pixelColor(x, y), background) >= 3.0) continue;
                // The count is compared before it is raised, so only the first faint pixel's place
                // and colour are kept for the message.
                if (faint++ == 0) first = QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(with.pixelColor(x, y).name());
            }
        }
        EXPECT_EQ(faint, 0) << key.toStdString() << ": first at " << first.toStdString() << " on "
                            << background.name().toStdString();
        // A label whose edge always stood out would pass the band check; the two pictures must
        // differ for the frame to tell the user anything.
        EXPECT_NE(with, without) << key.toStdString();
    }
}

// The windows of the View menu, each opened through the menu's access keys
// and closed by Esc, in every language: the keys of the language's menus.
struct OpenCloseCase {
    const char* name;
    // An empty code means English.
    const char* language;
    Qt::Key menu;  // with Alt
    Qt::Key item;  // in the menu
    const char* window;
};

void PrintTo(const OpenCloseCase& c, std::ostream* os) { *os << c.name; }

// Lets a test switch the language and reach menus and windows by keys alone. It starts with the
// window that ValueFocusTest has made, which Speak replaces.
class KeysAloneTest : public ValueFocusTest {
protected:
    void TearDown() override
    {
        // The language object is kept until the base class has finished its teardown, and let go
        // only then.
        WindowTest::TearDown();
        language.reset();
    }
    void Speak(const char* code)
    {
        // Comes before StartUp, so that the menus, and with them their access keys, are made in
        // this language.
        language = std::make_unique<InstalledLanguage>(code);
        // The window is made anew in the language.
        window.reset();
        StartUp();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
    }
    // Alt+`menu`: the menu opens (or the bare item is highlighted).
    QWidget* OpenMenu(Qt::Key menu)
    {
        QTest::keyClick(window.get(), menu, Qt::AltModifier);
        // Null when the access key belongs to an item of the bar without a menu, such as About, so
        // callers check it before sending keys.
        return QApplication::activePopupWidget();
    }
    // Finds a window by its object name whether or not it is visible, so callers still check
    // isVisible().
    QWidget* TopLevel(const char* name) const
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QString::fromLatin1(name)) return w;
        }
        return nullptr;
    }
    std::unique_ptr<InstalledLanguage> language;
};

class OpenCloseTest : public KeysAloneTest, public ::testing::WithParamInterface<OpenCloseCase> {};

TEST_P(OpenCloseTest, OpenedByItsAccessKeysAndClosedByEsc)
{
    const OpenCloseCase& c = GetParam();
    Speak(c.language);
    QWidget* menu = OpenMenu(c.menu);
    ASSERT_NE(menu, nullptr) << "Alt+" << QKeySequence(c.menu).toString().toStdString() << " opened no menu";
    // Inside an open menu the access key works without Alt.
    QTest::keyClick(menu, c.item);
    QWidget* opened = TopLevel(c.window);
    ASSERT_NE(opened, nullptr) << c.window;
    ASSERT_TRUE(opened->isVisible()) << c.window;
    QApplication::setActiveWindow(opened);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->window(), opened) << "the focus is not in the window opened";
    // Esc goes to the control with the focus and not to the window, because a table or an input
    // field could keep the key for itself.
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(opened->isVisible()) << "Esc did not close " << c.window;
    // Opened again, Esc closes it from its last control as well.
    QTest::keyClick(OpenMenu(c.menu), c.item);
    ASSERT_TRUE(opened->isVisible());
    QApplication::setActiveWindow(opened);
    // The chain is a ring, so stepping back from the control focused on opening comes round to the
    // end of the Tab order. Hidden widgets, those Tab does not reach and those of another window
    // are passed over.
    QWidget* last = QApplication::focusWidget()->previousInFocusChain();
    while (last != nullptr && (!last->isVisible() || (last->focusPolicy() & Qt::TabFocus) == 0 || last->window() != opened)) {
        last = last->previousInFocusChain();
    }
    ASSERT_NE(last, nullptr);
    last->setFocus(Qt::BacktabFocusReason);
    QTest::keyClick(last, Qt::Key_Escape);
    EXPECT_FALSE(opened->isVisible()) << "Esc on " << last->objectName().toStdString() << " did not close " << c.window;
}

// The German View menu opens with Alt+A instead of Alt+V, which shows that the keys follow the
// translated titles.
const OpenCloseCase kOpenCloseCases[] = {
    {"SetupTable", "", Qt::Key_V, Qt::Key_T, "FrmSetupTable"},
    {"History", "", Qt::Key_V, Qt::Key_H, "FrmHistory"},
    {"ConnectionReport", "", Qt::Key_V, Qt::Key_C, "FrmConnectionReport"},
    {"GermanSetupTable", "de", Qt::Key_A, Qt::Key_T, "FrmSetupTable"},
};

INSTANTIATE_TEST_SUITE_P(Windows, OpenCloseTest, ::testing::ValuesIn(kOpenCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The controls of `window` that Tab reaches, in reading order: row by row
// from the top (controls whose middles lie within one another's height
// share a row), each row from the left.
std::vector<QString> ReadingOrder(QWidget* window)
{
    std::vector<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A widget with a focus proxy hands the focus on and would never be seen holding it, so it
        // is left out; otherwise the two orders could not match.
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0 && w->window() == window &&
            w->focusProxy() == nullptr) {
            controls.push_back(w);
        }
    }
    // Controls can have different parents, so their places are compared in the coordinates of the
    // window.
    const auto place = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    // Sorting by the middles lets the loop below compare a control with the latest row only.
    std::sort(controls.begin(), controls.end(),
              [&](const QWidget* a, const QWidget* b) { return place(a).center().y() < place(b).center().y(); });
    std::vector<std::vector<QWidget*>> rows;
    for (QWidget* w : controls) {
        const QRect r = place(w);
        if (!rows.empty()) {
            const QRect first = place(rows.back().front());
            // Either middle within the other's height is enough, so a tall control joins a short
            // one. With a first control from 10 to 29 (middle 19), one from 15 to 54 shares its
            // row, since 19 is not above 15; one from 30 to 49 starts a new row. Comparing with
            // the first control only keeps a row from creeping downwards.
            if (r.center().y() <= first.bottom() || first.center().y() >= r.top()) {
                rows.back().push_back(w);
                continue;
            }
        }
        rows.push_back({w});
    }
    std::vector<QString> names;
    for (std::vector<QWidget*>& row : rows) {
        // The first sort went by height alone, so the order within a row is settled here by the
        // left edges.
        std::sort(row.begin(), row.end(), [&](const QWidget* a, const QWidget* b) { return place(a).x() < place(b).x(); });
        for (const QWidget* w : row) names.push_back(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    return names;
}

// The controls Tab visits, from the first in reading order, once round.
std::vector<QString> TabOrder(QWidget* window, const std::vector<QString>& reading)
{
    QWidget* first = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (w->isVisible() && name == reading.front()) first = w;
    }
    // An empty result differs from the reading order, so the test fails instead of using a null
    // pointer.
    if (first == nullptr) return {};
    first->setFocus(Qt::TabFocusReason);
    std::vector<QString> names;
    // Allows more than two rounds, 8 steps for 3 controls, so a Tab order that never returns to
    // its first control still ends and shows up in the message.
    for (std::size_t i = 0; i < reading.size() * 2 + 2; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) break;
        const QString name =
            focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className()) : focus->objectName();
        // The round ends at the first name and not after reading.size() steps, so a control
        // visited in addition is listed too.
        if (!names.empty() && name == names.front()) break;
        names.push_back(name);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return names;
}

// Joins the names into one text, so that a failed comparison prints both orders in full.
std::string Joined(const std::vector<QString>& names)
{
    std::string out;
    for (const QString& n : names) out += (out.empty() ? "" : ", ") + n.toStdString();
    return out;
}

struct TabCase {
    const char* name;
    const char* menuItem;  // the View menu's item that opens it; none: the main window
    // Used only when `menuItem` is not empty; the main window is taken from the fixture.
    const char* window;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class TabOrderTest : public KeysAloneTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOrderTest, TabFollowsTheReadingOrder)
{
    const TabCase& c = GetParam();
    QWidget* target = window.get();
    if (*c.menuItem != '\0') {
        Trigger(c.menuItem);
        target = TopLevel(c.window);
        ASSERT_NE(target, nullptr);
        QApplication::setActiveWindow(target);
    }
    const std::vector<QString> reading = ReadingOrder(target);
    // With fewer than three controls the comparison would say little about the order, so that
    // counts as a failure.
    ASSERT_GE(reading.size(), 3U) << Joined(reading);
    EXPECT_EQ(Joined(TabOrder(target, reading)), Joined(reading));
}

const TabCase kTabCases[] = {
    {"MainWindow", "", "FrmMain"},
    {"SetupTable", "MnuSetupTable", "FrmSetupTable"},
    {"History", "MnuHistory", "FrmHistory"},
    {"ConnectionReport", "ConnectionReport", "FrmConnectionReport"},
};

INSTANTIATE_TEST_SUITE_P(Windows, TabOrderTest, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MenuKeyCase {
    const char* language;
    Qt::Key key;  // with Alt: the menu bar's About
};

void PrintTo(const MenuKeyCase& c, std::ostream* os) { *os << (*c.language ? c.language : "en"); }

// Both tests of this fixture run in every language of kAboutCases: Alt on its own followed by the
// key, and Alt held with the key.
class AboutByKeysTest : public KeysAloneTest, public ::testing::WithParamInterface<MenuKeyCase> {};

// Alt pressed alone puts the menu bar under the keyboard; the access key
// then picks its item, and Enter runs it.
TEST_P(AboutByKeysTest, AltThenTheAccessKeyThenEnterOpensTheAboutBox)
{
    Speak(GetParam().language);
    // Gives the focus a known place, so that the end of the test can tell whether the menu bar
    // handed it back.
    Find<QLabel>("LblCalValue")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.get(), Qt::Key_Alt);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, GetParam().key);
    QAction* highlighted = window->menuBar()->activeAction();
    ASSERT_NE(highlighted, nullptr) << "the access key picked nothing";
    // The item is only highlighted at this point; Enter, sent below, is what runs it.
    EXPECT_EQ(highlighted->objectName(), QStringLiteral("About"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(dialogs.Texts("About").size(), 1U) << "Enter opened nothing";
    // The bar has let go of the keyboard: it is back where it was.
    EXPECT_EQ(window->menuBar()->activeAction(), nullptr);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("LblCalValue"));
}

// Styles differ in whether Enter on the bar runs an item: this one does
// not let the bar do it, and the item runs all the same, reached with the
// arrows from the menu before it.
class NoBarKeysStyle final : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the Fusion style made here. Only one hint is overridden, and
    // all else is drawn and answered by Fusion.
    NoBarKeysStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

TEST_F(KeysAloneTest, EnterRunsTheBareItemReachedWithTheArrowsInAnyStyle)
{
    NoBarKeysStyle style;
    window->menuBar()->setStyle(&style);
    QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
    QWidget* view = QApplication::activePopupWidget();
    ASSERT_NE(view, nullptr);
    // Right, pressed in the open View menu, moves on to the next title of the bar, which is About
    // and has no menu to open.
    QTest::keyClick(view, Qt::Key_Right);
    ASSERT_NE(window->menuBar()->activeAction(), nullptr);
    ASSERT_EQ(window->menuBar()->activeAction()->objectName(), QStringLiteral("About"));
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window->menuBar(),
                    Qt::Key_Return);
    // `style` lives on the stack, so the bar must give it up before the test returns.
    window->menuBar()->setStyle(nullptr);
    EXPECT_EQ(dialogs.Texts("About").size(), 1U) << "Enter opened nothing";
}

// Alt with the access key runs it at once.
TEST_P(AboutByKeysTest, AltWithTheAccessKeyOpensTheAboutBox)
{
    Speak(GetParam().language);
    QTest::keyClick(window.get(), GetParam().key, Qt::AltModifier);
    EXPECT_EQ(dialogs.Texts("About").size(), 1U);
}

const MenuKeyCase kAboutCases[] = {{"", Qt::Key_A}, {"de", Qt::Key_I}, {"fr", Qt::Key_P}, {"es", Qt::Key_D}};

// GoogleTest does not accept an empty name, so the empty language code is written as "en".
INSTANTIATE_TEST_SUITE_P(Languages, AboutByKeysTest, ::testing::ValuesIn(kAboutCases),
                         [](const auto& info) { return std::string(*info.param.language ? info.param.language : "en"); });

// Every menu of the bar opens with its access key, and Enter runs the item
// under the cursor.
TEST_F(KeysAloneTest, EveryMenuOpensWithItsAccessKeyAndEnterRunsItsItem)
{
    for (QAction* title : window->menuBar()->actions()) {
        if (title->menu() == nullptr) continue;
        // For a title such as "&File" this is Alt+F, and it is empty when the title marks no
        // letter. key() below gives the letter alone, since Alt is passed as the modifier.
        const QKeySequence mnemonic = QKeySequence::mnemonic(title->text());
        ASSERT_FALSE(mnemonic.isEmpty()) << title->text().toStdString();
        QTest::keyClick(window.get(), static_cast<Qt::Key>(mnemonic[0].key()), Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), title->menu()) << title->text().toStdString();
        // The first Esc closes the menu, and the one after it takes the highlight off the bar, so
        // the next Alt+key starts from the same state.
        if (QApplication::activePopupWidget() != nullptr) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(window->menuBar(), Qt::Key_Escape);
    }
    // File > Read setup from file into memory, the first item, by Enter.
    QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shown("ListBox1"));
}

}  // namespace
}  // namespace diag::test
