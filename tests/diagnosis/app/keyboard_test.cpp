// The window from the keyboard alone: the store list moved through with the
// arrows and picked with Enter, checked against the store's files.

#include "window_fixture.h"

#include "core/history.h"
#include "core/setup_store.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

#include <fstream>
#include <iterator>

namespace diag::test {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoreListKeysTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        SetupStore store(storeFolder);
        store.CreateIfAbsent(FactoryDefaults());
        SetupRecord fleet = FactoryDefaults();
        fleet[12] = 7;
        store.Save("Van 7", FactoryDefaults());
        store.Save("Flotte 2026", fleet);
        store.Save("Taxi 3", FactoryDefaults());
        StartInstrument();
        StartUp();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        namesBefore = FileText(storeFolder / "setup.txt");
        recordsBefore = FileText(storeFolder / "setup.rnd");
    }
    QListWidget* List() const { return Find<QListWidget>("ListBox1"); }
    // Runs the menu item and lets the list take the focus.
    void Open(const char* command)
    {
        Trigger(command);
        QCoreApplication::processEvents();
        ASSERT_TRUE(Shown("ListBox1")) << command;
        ASSERT_EQ(QApplication::focusWidget(), List()) << command << ": the list has not the focus";
    }
    void Press(int key) { QTest::keyClick(List(), static_cast<Qt::Key>(key)); }
    void ExpectStoreUntouched() const
    {
        EXPECT_EQ(FileText(storeFolder / "setup.txt"), namesBefore);
        EXPECT_EQ(FileText(storeFolder / "setup.rnd"), recordsBefore);
    }

    std::string namesBefore;
    std::string recordsBefore;
};

struct MoveCase {
    const char* name;
    const char* command;
    std::vector<int> keys;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class StoreListMoveTest : public StoreListKeysTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(StoreListMoveTest, MovingThroughTheListOnlySelects)
{
    const MoveCase& c = GetParam();
    Open(c.command);
    const QString prompt = List()->item(0)->text();
    const std::size_t drawings = plotter.drawings.size();
    for (const int key : c.keys) Press(key);
    EXPECT_TRUE(Shown("ListBox1")) << "a key closed the list";
    EXPECT_NE(List()->currentRow(), -1) << "the keys did not move through the list";
    EXPECT_EQ(List()->item(0)->text(), prompt) << "the list left its mode";
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Log().front();
    EXPECT_NE(Caption("LblMemChanged"), "Changed") << "an entry was read into memory";
    EXPECT_EQ(plotter.drawings.size(), drawings);
    EXPECT_EQ(List()->count(), 4);
    ExpectStoreUntouched();
}

const std::vector<int> kEveryMove = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End,
                                     Qt::Key_Home, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageUp,
                                     Qt::Key_Down, Qt::Key_Space};

const MoveCase kMoveCases[] = {
    {"DeleteOneDown", "DeleteSetupFromFile", {Qt::Key_Down}},
    {"DeleteEveryMove", "DeleteSetupFromFile", kEveryMove},
    {"ExportOneDown", "ExportOneSetOfData", {Qt::Key_Down}},
    {"ExportEveryMove", "ExportOneSetOfData", kEveryMove},
    {"ReadEveryMove", "ReadSetupFromFile", kEveryMove},
};

INSTANTIATE_TEST_SUITE_P(Keys, StoreListMoveTest, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
    EXPECT_EQ(SetupStore(storeFolder).ReadNames(), (std::vector<std::string>{"Default values", "Van 7", "Taxi 3"}));
    EXPECT_EQ(FileText(storeFolder / "setup.txt"), "Default values\r\nVan 7\r\nTaxi 3\r\n");
    EXPECT_FALSE(Shown("ListBox1"));
    EXPECT_EQ(List()->item(0)->text(), "Default values");
    EXPECT_EQ(List()->count(), 3);
}

TEST_F(StoreListKeysTest, NoToTheQuestionKeepsTheEntryAndTheListForAnotherPick)
{
    Open("DeleteSetupFromFile");
    Press(Qt::Key_End);
    dialogs.confirms = {false};
    Press(Qt::Key_Enter);
    ASSERT_EQ(dialogs.Texts("Warning").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Warning")[0].contains(QStringLiteral("\"Taxi 3\"")));
    ExpectStoreUntouched();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shown("ListBox1"));
    EXPECT_EQ(List()->item(0)->text(), "Click setup to delete");
    EXPECT_EQ(QApplication::focusWidget(), List());
    // The next Enter asks again, and Yes deletes the entry under the cursor.
    Press(Qt::Key_Up);
    dialogs.confirms = {true};
    Press(Qt::Key_Return);
    EXPECT_EQ(SetupStore(storeFolder).ReadNames(), (std::vector<std::string>{"Default values", "Van 7", "Taxi 3"}));
}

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

TEST_F(StoreListKeysTest, AClickStillDeletesAtOnceAsDesigned)
{
    Open("DeleteSetupFromFile");
    const QRect rect = List()->visualItemRect(List()->item(1));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(SetupStore(storeFolder).ReadNames(),
              (std::vector<std::string>{"Default values", "Flotte 2026", "Taxi 3"}));
}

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
    auto* timer = new QTimer(qApp);  // owned by the application until done
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, leftOpen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<T*>(w);
            if (found == nullptr || !found->isVisible()) continue;
            timer->stop();
            timer->deleteLater();
            QApplication::setActiveWindow(found);
            act(found);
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
    for (int i = 0; i < 100 && w != nullptr; ++i) {
        names.push_back(w->objectName());
        w = w->nextInFocusChain();
        while (w != nullptr && w != start && ((w->focusPolicy() & Qt::TabFocus) == 0 || !w->isVisible())) {
            w = w->nextInFocusChain();
        }
        if (w == start) break;
    }
    return names;
}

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
    WhenShown<QPrintPreviewDialog>(
        [&](QPrintPreviewDialog* preview) {
            auto* save = preview->findChild<QPushButton*>(QStringLiteral("BtnSaveCertificatePdf"));
            chain = TabChain(save != nullptr ? static_cast<QWidget*>(save) : preview);
            QTest::keyClick(preview, Qt::Key_S, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : preview,
                            Qt::Key_Escape);
        },
        &leftOpen);
    Trigger("SetupCertificate");
    EXPECT_FALSE(leftOpen) << "Esc did not close the preview";
    ASSERT_EQ(dialogs.fileRequests.size(), 1U) << "Ctrl+S asked for no file";
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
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

struct FocusCase {
    const char* name;
    const char* label;
    Qt::Key key;
    bool opensInputBox;
    const char* next;  // where Tab goes from it
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class FocusAfterCommandTest : public ValueFocusTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusAfterCommandTest, TheFocusIsBackOnTheValueAndTabGoesOnFromIt)
{
    const FocusCase& c = GetParam();
    auto* label = Find<QLabel>(c.label);
    label->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(label->hasFocus());
    if (c.opensInputBox) dialogs.inputs.push_back(QStringLiteral("12"));
    QTest::keyClick(label, c.key);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.inputRequests.size(), c.opensInputBox ? 1U : 0U);
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "the focus is gone";
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.label);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.next);
}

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
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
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
        std::unique_ptr<QStyle> style(QStyleFactory::create(pale ? styles.front() : key));
        ASSERT_NE(style, nullptr) << key.toStdString();
        label->setStyle(style.get());
        QPalette p = designed;
        if (pale) p.setColor(QPalette::Highlight, QColor(0xdd, 0xee, 0xff));
        label->setPalette(p);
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
                const bool band = x < 2 || y < 2 || x >= with.width() - 2 || y >= with.height() - 2;
                if (!band || Contrast(with.pixelColor(x, y), background) >= 3.0) continue;
                if (faint++ == 0) first = QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(with.pixelColor(x, y).name());
            }
        }
        EXPECT_EQ(faint, 0) << key.toStdString() << ": first at " << first.toStdString() << " on "
                            << background.name().toStdString();
        EXPECT_NE(with, without) << key.toStdString();
    }
}

}  // namespace
}  // namespace diag::test
