// The Setup table's comparison: a fourth column from a set-up file, a store
// entry or an entry of the workshop's record, ticked rows copied into
// memory.

#include "window_fixture.h"

#include "core/history.h"
#include "core/setup_file.h"
#include "core/setup_store.h"
#include "frm_setup_table.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include <fstream>

namespace diag::test {
namespace {

// Checks the Setup table's comparison column through the real window. The fixture starts the
// instrument and program and opens the table; each test then feeds a reference setup from a file,
// the store or the history and reads it back through Cell. Ticks pick the registers that the copy
// button puts into memory, so the tests follow one register from its source to the grid and, in
// the first test, on into memory.
class CompareTest : public WindowTest {
protected:
    // The window must be up before the menu can open the table. A fatal failure here skips the
    // test body, so tests use table and grid without null checks.
    void SetUp() override
    {
        WindowTest::SetUp();
        StartInstrument();
        StartUp();
        ASSERT_TRUE(dialogs.shown.empty());
        Trigger("MnuSetupTable");
        table = window->findChild<TFrmSetupTable*>(QStringLiteral("FrmSetupTable"));
        ASSERT_NE(table, nullptr);
        grid = table->findChild<QTableWidget*>(QStringLiteral("GridSetup"));
        ASSERT_NE(grid, nullptr);
    }
    // Logical index just past the designed columns: with 11 titles, 0 to 10, the comparison is
    // column 11.
    static int CompareColumn() { return static_cast<int>(SetupTableHeader().size()); }
    QString Cell(int n) const { return grid->item(n, CompareColumn())->text(); }
    std::filesystem::path WriteFile(const char* name, const SetupRecord& s) const
    {
        const std::filesystem::path file = storeFolder / name;
        const std::vector<std::uint8_t> bytes = EncodeSetupFile("Reference", s);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is handed on.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    // Both pointers are borrowed: the objects belong to the window's Qt object tree.
    TFrmSetupTable* table = nullptr;
    QTableWidget* grid = nullptr;
};

TEST_F(CompareTest, AFileIsShownBesideTheSetupsAndTickedRowsGoIntoMemory)
{
    EXPECT_TRUE(grid->isColumnHidden(CompareColumn()));
    SetupRecord reference = FactoryDefaults();
    reference[12] = 1;
    reference[24] = 70;
    table->CompareWithFile(WriteFile("reference.s_u", reference));
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_FALSE(grid->isColumnHidden(CompareColumn()));
    EXPECT_EQ(grid->horizontalHeaderItem(CompareColumn())->text(), "reference.s_u");
    // Shown right after the factory defaults.
    const QHeaderView* header = grid->horizontalHeader();
    // Columns can be shown in another order than they are numbered, so visual positions are
    // compared; logical column 5 is "Default".
    EXPECT_EQ(header->visualIndex(CompareColumn()), header->visualIndex(5) + 1);
    EXPECT_EQ(Cell(12), "1");
    EXPECT_EQ(Cell(24), "70");
    EXPECT_EQ(Cell(0), "3");

    auto* copy = table->findChild<QPushButton*>(QStringLiteral("BtnCopyTicked"));
    EXPECT_FALSE(copy->isEnabled());
    table->SetTicked(12, true);
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_EQ(table->Ticked(), std::set<int>{12});
    copy->click();
    EXPECT_EQ(window->MemorySetup()[12], 1);
    // Register 24 is 70 in the file too, so a copy that ignored the ticks would show here.
    EXPECT_EQ(window->MemorySetup()[24], FactoryDefaults()[24]);  // not ticked
    EXPECT_EQ(Caption("LblMemChanged"), "Changed");
    EXPECT_TRUE(Writes().empty());
    // The table follows memory; the comparison and its tick stay.
    EXPECT_EQ(Cell(12), "1");
    EXPECT_EQ(table->Ticked(), std::set<int>{12});
}

TEST_F(CompareTest, AFileWithRegistersOutsideAByteSaysSo)
{
    SetupRecord odd = FactoryDefaults();
    odd[3] = 300;
    odd[30] = -1;
    table->CompareWithFile(WriteFile("odd.s_u", odd));
    ASSERT_EQ(dialogs.Texts("Error").size(), 1U);
    const QString text = dialogs.Texts("Error")[0];
    EXPECT_TRUE(text.contains("outside 0 to 255")) << text.toStdString();
    EXPECT_TRUE(text.contains("E03 = 300")) << text.toStdString();
    EXPECT_TRUE(text.contains("E30 = -1")) << text.toStdString();
    // The error does not stop the comparison: the value appears as 300, neither clipped nor
    // wrapped to a byte.
    EXPECT_EQ(Cell(3), "300");

    // A file that is no set-up file changes nothing.
    dialogs.shown.clear();
    std::ofstream(storeFolder / "broken.s_u") << "x";
    table->CompareWithFile(storeFolder / "broken.s_u");
    EXPECT_EQ(dialogs.shown.size(), 1U);
    EXPECT_EQ(Cell(3), "300");
}

TEST_F(CompareTest, AStoreEntryAndAHistoryEntry)
{
    SetupStore store(storeFolder);
    SetupRecord saved = FactoryDefaults();
    saved[11] = 5;
    store.Save("Bus 3", saved);
    table->CompareWithStoreEntry(1);
    EXPECT_EQ(grid->horizontalHeaderItem(CompareColumn())->text(), "Store #1 Bus 3");
    EXPECT_EQ(Cell(11), "5");

    window->LblDistUnitClick();
    Trigger("MnuUnits");
    // front() needs a non-empty list; the units send just above supplies the entry.
    const std::int64_t id = History::Open(storeFolder, History::Mode::kRead).List({}).front().id;
    // Register 12 went from 0 to 1 in that send: true shows the 1, false the earlier 0.
    table->CompareWithHistoryEntry(id, true);
    EXPECT_EQ(Cell(12), "1");
    table->CompareWithHistoryEntry(id, false);
    EXPECT_EQ(Cell(12), "0");
    EXPECT_TRUE(table->Ticked().empty());
    dialogs.shown.clear();
    // An id that the record does not hold gives one error.
    table->CompareWithHistoryEntry(id + 10, false);
    EXPECT_EQ(dialogs.Texts("Error").size(), 1U);
}

// From the keyboard alone: the arrow keys reach a row's tick box, and Space
// ticks and unticks it.
TEST_F(CompareTest, SpaceTicksTheRowWithTheFocus)
{
    SetupRecord reference = FactoryDefaults();
    reference[12] = 1;
    table->CompareWithFile(WriteFile("reference.s_u", reference));
    grid->setFocus();
    // Space acts on the current cell, so the row is chosen first.
    grid->setCurrentCell(12, CompareColumn());
    const auto space = [this] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
        QCoreApplication::sendEvent(grid, &press);
    };
    space();
    EXPECT_EQ(table->Ticked(), std::set<int>{12});
    space();
    EXPECT_TRUE(table->Ticked().empty());
}

}  // namespace
}  // namespace diag::test
