// The window from the keyboard alone: the store list moved through with the
// arrows and picked with Enter, checked against the store's files.

#include "window_fixture.h"

#include "core/setup_store.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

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

const std::vector<int> kEveryMove = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up,       Qt::Key_End,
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

}  // namespace
}  // namespace diag::test
