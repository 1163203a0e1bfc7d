// The "Setup table" window of the View menu: its rows as the program's
// setups change, copy, CSV export and the window's place.

#include "window_fixture.h"

#include "core/config_file.h"
#include "core/setup_table.h"
#include "frm_setup_table.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>

#include <fstream>
#include <iterator>
#include <set>

namespace diag::test {
namespace {

std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SetupTableTest : public WindowTest {
protected:
    // Opens the table window from the View menu.
    TFrmSetupTable* OpenTable()
    {
        Trigger("MnuSetupTable");
        auto* table = window->findChild<TFrmSetupTable*>(QStringLiteral("FrmSetupTable"));
        EXPECT_NE(table, nullptr);
        return table;
    }
    QTableWidget* Grid(TFrmSetupTable* table) const
    {
        return table->findChild<QTableWidget*>(QStringLiteral("GridSetup"));
    }
    QString Summary(TFrmSetupTable* table) const
    {
        return table->findChild<QLabel*>(QStringLiteral("LblSummary"))->text();
    }
    // By the column's designed title; the window may add to the title it
    // shows (the instrument column says when it was read).
    QString Cell(TFrmSetupTable* table, int row, const char* column) const
    {
        QTableWidget* grid = Grid(table);
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (SetupTableHeader().at(static_cast<std::size_t>(c)) == column) {
                const QTableWidgetItem* item = grid->item(row, c);
                return item != nullptr ? item->text() : QString();
            }
        }
        ADD_FAILURE() << "no column " << column;
        return {};
    }
    // The rows the grid marks as differing: marker and colour agree.
    std::set<int> MarkedRows(TFrmSetupTable* table) const
    {
        std::set<int> rows;
        QTableWidget* grid = Grid(table);
        for (int r = 0; r < grid->rowCount(); ++r) {
            const bool marker = Cell(table, r, "Differs") == QLatin1String(kDiffersMarker);
            const bool coloured = grid->item(r, 0)->background().style() != Qt::NoBrush;
            EXPECT_EQ(marker, coloured) << "row " << r;
            if (marker) rows.insert(r);
        }
        return rows;
    }
    // The grid holds exactly the rows the table model makes of the window's
    // three setups.
    void ExpectGridShowsTheSetups(TFrmSetupTable* table)
    {
        const SetupTable expected = MakeSetupTable(
            window->MemorySetup(),
            window->TripSetupRead() ? std::optional(window->TripSetup()) : std::nullopt,
            window->DefaultSetup());
        QTableWidget* grid = Grid(table);
        ASSERT_EQ(grid->rowCount(), 32);
        for (int r = 0; r < 32; ++r) {
            const std::vector<std::string> cells = SetupTableCells(expected.rows[static_cast<std::size_t>(r)]);
            // The designed columns; the comparison's column follows them.
            for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
                EXPECT_EQ(grid->item(r, c)->text().toStdString(), cells[static_cast<std::size_t>(c)])
                    << "row " << r << " column " << c;
            }
        }
        EXPECT_EQ(Summary(table).toStdString(), SetupTableSummary(expected));
    }
};

TEST_F(SetupTableTest, OpensFromTheViewMenuWithoutCallingTheComponent)
{
    StartInstrument();
    CreateWindow();
    TFrmSetupTable* table = OpenTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->windowTitle(), "Setup table");
    EXPECT_TRUE(observed->calls.empty());
    EXPECT_TRUE(sim->receivedFrames().empty());
    // Before the first reading: memory holds zeros, the instrument column is
    // empty and nothing is counted as different.
    EXPECT_EQ(Summary(table), "The instrument has not been read yet");
    EXPECT_EQ(Cell(table, 0, "Memory"), "0");
    EXPECT_EQ(Cell(table, 0, "Instrument"), "");
    EXPECT_EQ(Cell(table, 0, "Default"), "3");
    EXPECT_EQ(Cell(table, 0, "Default value"), "10000");
    EXPECT_EQ(Cell(table, 10, "Failed checks"), "Serial port not default");
    EXPECT_EQ(MarkedRows(table), std::set<int>{});
    ExpectGridShowsTheSetups(table);
    // Opening it again shows the same window.
    EXPECT_EQ(OpenTable(), table);
    EXPECT_EQ(window->findChildren<TFrmSetupTable*>().size(), 1);
}

TEST_F(SetupTableTest, FactoryDefaultsReadFromTheInstrument)
{
    StartInstrument();
    CreateWindow();
    TFrmSetupTable* table = OpenTable();
    window->TmrStartTimer();
    ASSERT_TRUE(window->TripSetupRead());
    EXPECT_EQ(Summary(table), "0 registers differ from the instrument");
    EXPECT_EQ(MarkedRows(table), std::set<int>{});
    for (int r = 0; r < 32; ++r) {
        EXPECT_EQ(Cell(table, r, "Memory"), Cell(table, r, "Instrument")) << r;
        EXPECT_EQ(Cell(table, r, "Memory"), Cell(table, r, "Default")) << r;
        EXPECT_EQ(Cell(table, r, "Failed checks"), "") << r;
    }
    EXPECT_EQ(Cell(table, 0, "Instrument value"), "10000");
    EXPECT_EQ(Cell(table, 12, "Memory value"), "Meter, km/h");
    EXPECT_EQ(Cell(table, 30, "Memory value"), "Point 5: volume 255 at reading 255");
    EXPECT_EQ(Cell(table, 31, "Memory value"), "");
    ExpectGridShowsTheSetups(table);
}

TEST_F(SetupTableTest, WhileTheFirstReadingAsksTheTableShowsWhatWasRead)
{
    StartInstrument(WithRegisters(hexorsim::FactorySetup(), {{10, 71}}));
    CreateWindow();
    TFrmSetupTable* table = OpenTable();
    ASSERT_EQ(Cell(table, 10, "Instrument"), "");
    std::vector<std::string> seen;
    dialogs.onShow = [&](const ShownDialog& d) {
        seen.push_back(d.kind + ": " + Cell(table, 10, "Instrument").toStdString() + " / " +
                       Summary(table).toStdString());
    };
    dialogs.confirms = {false};
    window->TmrStartTimer();
    EXPECT_EQ(seen, std::vector<std::string>{"Confirm: 71 / 0 registers differ from the instrument"});
}

TEST_F(SetupTableTest, AnEditMarksTheRowsThatDifferFromTheInstrument)
{
    StartUp();
    TFrmSetupTable* table = OpenTable();
    observed->calls.clear();
    window->LblSpeedUnitClick();  // km/h -> MPH
    EXPECT_EQ(Cell(table, 12, "Memory"), "16");
    EXPECT_EQ(Cell(table, 12, "Instrument"), "0");
    EXPECT_EQ(Cell(table, 12, "Memory value"), "Meter, MPH");
    EXPECT_EQ(Cell(table, 12, "Failed checks"), "Units not default");
    EXPECT_EQ(MarkedRows(table), std::set<int>{12});
    EXPECT_EQ(Summary(table), "1 register differs from the instrument");

    // A fuel query changes no setup: the rows are left as they are, so that
    // selection and scrolling stay.
    const QTableWidgetItem* before = Grid(table)->item(12, 3);
    window->TimerFuelTimer();
    EXPECT_EQ(Grid(table)->item(12, 3), before);

    dialogs.inputs.push_back(QStringLiteral("12345"));
    window->LblCalValueClick();
    EXPECT_EQ(MarkedRows(table), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 12}));
    EXPECT_EQ(Summary(table), "8 registers differ from the instrument");
    EXPECT_EQ(Cell(table, 0, "Memory value"), "12345");
    EXPECT_EQ(Cell(table, 0, "Instrument value"), "10000");
    ExpectGridShowsTheSetups(table);
    // The table only looked; the edits made no component call of their own
    // beyond the fuel level the main window asks for.
    for (const TripCall& call : observed->calls) EXPECT_EQ(call.reg, "..FUEL.");
}

TEST_F(SetupTableTest, AReadingFromTheSimulatorReplacesMemoryAndInstrument)
{
    StartUp();
    TFrmSetupTable* table = OpenTable();
    window->LblDistUnitClick();
    ASSERT_EQ(MarkedRows(table), std::set<int>{12});

    // Behind the program's back the instrument gets another serial-port
    // byte and fuel curve; the user keeps them when asked.
    sim->setParameter(10, 71);
    sim->setParameter(27, 64);
    dialogs.confirms = {false, false};
    Trigger("ReadSetupFromHexor");
    EXPECT_EQ(dialogs.Texts("Confirm"),
              (std::vector<QString>{QStringLiteral("Fuel calibration invalid. Set to default?"),
                                    QStringLiteral("Serial port configuration not default. Set to default?")}));
    EXPECT_EQ(Summary(table), "0 registers differ from the instrument");
    EXPECT_EQ(MarkedRows(table), std::set<int>{});
    EXPECT_EQ(Cell(table, 10, "Instrument"), "71");
    EXPECT_EQ(Cell(table, 10, "Memory"), "71");
    EXPECT_EQ(Cell(table, 10, "Default"), "70");
    EXPECT_EQ(Cell(table, 10, "Failed checks"), "Serial port not default");
    EXPECT_EQ(Cell(table, 12, "Memory"), "0");
    for (int r : {23, 25, 27, 29, 31}) EXPECT_EQ(Cell(table, r, "Failed checks"), "Fuel calibration not valid") << r;
    EXPECT_EQ(Cell(table, 26, "Instrument value"), "Point 3: volume 128 at reading 64");
    ExpectGridShowsTheSetups(table);
}

TEST_F(SetupTableTest, AFailedSendLeavesItsRowsDifferent)
{
    StartUp();
    TFrmSetupTable* table = OpenTable();
    // 700000: a high byte of 273, which no register takes; and Miles.
    dialogs.inputs.push_back(QStringLiteral("700000"));
    window->LblCalValueClick();
    window->LblDistUnitClick();
    const std::set<int> edited{0, 1, 2, 3, 4, 5, 12};
    ASSERT_EQ(MarkedRows(table), edited);
    EXPECT_EQ(Cell(table, 0, "Failed checks"), "Installation invalid over 34 km/h");
    dialogs.shown.clear();
    // The report of the send comes with the table already showing its result.
    std::set<int> markedDuringReport{-1};
    dialogs.onShow = [&](const ShownDialog&) { markedDuringReport = MarkedRows(table); };

    Trigger("MnuSendCalDist");
    EXPECT_EQ(markedDuringReport, edited);
    dialogs.onShow = nullptr;
    ASSERT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Failed to set calibration constant"});
    // The range was refused before any write: the instrument keeps its
    // calibration and every edited row still differs from it.
    EXPECT_EQ(sim->parameter(0), 3);
    EXPECT_EQ(Cell(table, 0, "Instrument"), "3");
    EXPECT_EQ(MarkedRows(table), edited);
    EXPECT_EQ(Summary(table), "7 registers differ from the instrument");
    ExpectGridShowsTheSetups(table);

    // The instrument stops answering: the units send fails too, and the
    // units row keeps showing the difference.
    sim->setFault(hexorsim::Fault::Silent);
    Trigger("MnuUnits");
    EXPECT_EQ(sim->parameter(12), 0);
    EXPECT_EQ(Cell(table, 12, "Instrument"), "0");
    EXPECT_EQ(MarkedRows(table), edited);
    EXPECT_EQ(Summary(table), "7 registers differ from the instrument");
}

TEST_F(SetupTableTest, AStoredSetupReadIntoMemoryShowsAgainstTheInstrument)
{
    StartUp();
    window->LblSpeedUnitClick();
    dialogs.inputs.push_back(QStringLiteral("Van in MPH"));
    window->SaveSetupOnFileClick();
    TFrmSetupTable* table = OpenTable();
    Trigger("ReadSetupFromHexor");  // memory back to the instrument's
    ASSERT_EQ(MarkedRows(table), std::set<int>{});
    window->ListBox1Click(1);
    EXPECT_EQ(MarkedRows(table), std::set<int>{12});
    EXPECT_EQ(Cell(table, 12, "Memory value"), "Meter, MPH");
}

TEST_F(SetupTableTest, CopyPutsTheTableOnTheClipboardAsTabSeparatedText)
{
    StartUp();
    TFrmSetupTable* table = OpenTable();
    window->LblDistUnitClick();
    QGuiApplication::clipboard()->clear();
    table->findChild<QPushButton*>(QStringLiteral("BtnCopy"))->click();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text.toStdString(), SetupTableTabSeparated(table->Table()));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Register\tGroup\tMeaning\tMemory\tInstrument\tDefault\t")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n12\tUnits for distance and speed\t")));
    EXPECT_TRUE(text.contains(QStringLiteral("\t1\t0\t0\t*\tMiles, km/h\tMeter, km/h\tMeter, km/h\t")));
}

TEST_F(SetupTableTest, ExportCsvWritesTheTableAndRemembersTheFolder)
{
    StartUp();
    TFrmSetupTable* table = OpenTable();
    window->LblDistUnitClick();
    const std::filesystem::path folder = tempDir.path().toStdString() + "/tables";
    std::filesystem::create_directories(folder);
    QPushButton* exportButton = table->findChild<QPushButton*>(QStringLiteral("BtnExportCsv"));
    ASSERT_NE(exportButton, nullptr);
    EXPECT_EQ(exportButton->text(), "&Export CSV...");

    dialogs.files.push_back(QString::fromStdString((folder / "van").string()));
    exportButton->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1U);
    EXPECT_EQ(dialogs.fileRequests[0].initialDir, "");
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "Setup table.csv");
    EXPECT_EQ(dialogs.fileRequests[0].defaultSuffix, "csv");
    EXPECT_TRUE(dialogs.fileRequests[0].confirmOverwrite);
    const std::string csv = FileBytes(folder / "van.csv");
    EXPECT_EQ(csv, SetupTableCsv(table->Table()));
    EXPECT_TRUE(csv.ends_with("\r\n1 register differs from the instrument\r\n"));
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Register,Group,Meaning,Memory,Instrument,Default,Differs,Memory value,Instrument value,"
              "Default value,Failed checks");
    EXPECT_NE(csv.find("\r\n12,Units for distance and speed,Low half: distance unit; div 16: speed unit,1,0,0,*,"
                       "\"Miles, km/h\",\"Meter, km/h\",\"Meter, km/h\",Units not default\r\n"),
              std::string::npos);
    EXPECT_EQ(ConfigFile(configFile).ReadString("SetupTable", "CsvFolder", "?"), folder.string() + "/");

    // The next dialog opens in that folder; cancelling writes nothing.
    dialogs.files.push_back(std::nullopt);
    exportButton->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 2U);
    EXPECT_EQ(dialogs.fileRequests[1].initialDir.toStdString(), folder.string() + "/");
    EXPECT_EQ(dialogs.Texts("Failure"), std::vector<QString>{});
    EXPECT_EQ(ConfigFile(configFile).ReadString("SetupTable", "CsvFolder", "?"), folder.string() + "/");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    // A file that cannot be written is reported and names the file.
    const std::filesystem::path missing = folder / "gone" / "t.csv";
    dialogs.files.push_back(QString::fromStdString(missing.string()));
    exportButton->click();
    const std::vector<QString> failures = dialogs.Texts("Failure");
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("t.csv"))) << failures[0].toStdString();
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The designed keys of the set-up file dialogs are not used.
    EXPECT_EQ(ConfigFile(configFile).ReadString("Default", "InitialDir", "none"), "none");
}

TEST_F(SetupTableTest, ThePlaceIsKeptInItsOwnSectionOfTheConfigurationFile)
{
    std::filesystem::create_directories(configFile.parent_path());
    {
        std::ofstream config(configFile, std::ios::binary);
        config << "[Configuration]\nFrmMainLeft=11\nFrmMainTop=12\nFrmFuelLeft=13\nFrmFuelTop=14\n";
    }
    StartUp();
    TFrmSetupTable* table = OpenTable();
    table->move(60, 70);
    table->resize(700, 500);
    table->close();
    ConfigFile config(configFile);
    EXPECT_EQ(config.ReadInteger("SetupTable", "Left", -1), 60);
    EXPECT_EQ(config.ReadInteger("SetupTable", "Top", -1), 70);
    EXPECT_EQ(config.ReadInteger("SetupTable", "Width", -1), 700);
    EXPECT_EQ(config.ReadInteger("SetupTable", "Height", -1), 500);
    EXPECT_EQ(FileBytes(configFile).substr(0, 74),
              "[Configuration]\nFrmMainLeft=11\nFrmMainTop=12\nFrmFuelLeft=13\nFrmFuelTop=14\n");

    // Opened again in a new run, the window takes its place back.
    window.reset();
    CreateWindow();
    table = OpenTable();
    EXPECT_EQ(table->pos(), QPoint(60, 70));
    EXPECT_EQ(table->size(), QSize(700, 500));

    // Ending the program with the window open keeps where it is then.
    table->move(80, 90);
    window->ExitClick();
    EXPECT_EQ(quitCount, 1);
    EXPECT_EQ(ConfigFile(configFile).ReadInteger("SetupTable", "Left", -1), 80);
    EXPECT_EQ(ConfigFile(configFile).ReadInteger("SetupTable", "Top", -1), 90);
    EXPECT_EQ(ConfigFile(configFile).ReadInteger("Configuration", "FrmFuelLeft", -1), 0);
}

TEST_F(SetupTableTest, APlaceOffEveryScreenIsNotTaken)
{
    std::filesystem::create_directories(configFile.parent_path());
    {
        std::ofstream config(configFile, std::ios::binary);
        config << "[SetupTable]\nLeft=-40000\nTop=-40000\nWidth=20\nHeight=oops\n";
    }
    StartInstrument();
    CreateWindow();
    TFrmSetupTable* table = OpenTable();
    EXPECT_NE(table->pos(), QPoint(-40000, -40000));
    // Sizes too small to use, or not numbers, give way to usable ones.
    EXPECT_GE(table->width(), 300);
    EXPECT_GE(table->height(), 200);
}

TEST_F(SetupTableTest, ValuesAndFailedChecksComeFirstAndTheRegisterStaysInView)
{
    StartUp();
    TFrmSetupTable* table = OpenTable();
    QTableWidget* grid = Grid(table);
    QHeaderView* header = grid->horizontalHeader();
    std::vector<std::string> shown;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!grid->isColumnHidden(logical)) shown.push_back(SetupTableHeader().at(static_cast<std::size_t>(logical)));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Memory", "Instrument", "Default", "Differs", "Failed checks",
                                               "Memory value", "Instrument value", "Default value", "Group",
                                               "Meaning"}));
    // The register number is the row header, which does not scroll sideways.
    EXPECT_TRUE(grid->verticalHeader()->isVisible());
    for (int r : {0, 12, 31}) EXPECT_EQ(grid->verticalHeaderItem(r)->text(), QString::number(r));
    // "Failed checks" ends well inside 1280 pixels.
    const int failed = 10;
    ASSERT_EQ(SetupTableHeader()[failed], "Failed checks");
    // With a check text of its own on a row.
    dialogs.inputs.push_back(QStringLiteral("700000"));
    window->LblCalValueClick();
    window->LblSpeedUnitClick();
    ASSERT_EQ(Cell(table, 0, "Failed checks"), "Installation invalid over 21 MPH");
    EXPECT_LT(grid->verticalHeader()->sizeHint().width() + header->sectionPosition(failed) +
                  header->sectionSize(failed),
              1200);
    // Every cell of a row tells the register's meaning in full, a cell of
    // a long text its whole text before.
    for (int c = 0; c < static_cast<int>(SetupTableHeader().size()); ++c) {
        const QString tip = grid->item(12, c)->toolTip();
        const QString rowTip =
            QStringLiteral("Register 12, Units for distance and speed: Low half: distance unit; div 16: speed unit");
        EXPECT_TRUE(tip == rowTip || tip == grid->item(12, c)->text() + QStringLiteral("\n\n") + rowTip)
            << c << " " << tip.toStdString();
    }
    // The legend says what bold, colour and the marker mean.
    const QString legend = table->findChild<QLabel*>(QStringLiteral("LblLegend"))->text();
    for (const char* word : {"Bold", "Colour", "*"}) EXPECT_TRUE(legend.contains(QLatin1String(word))) << word;
}

TEST_F(SetupTableTest, WithoutAKeptSizeTheWindowShowsEveryColumnUpToTheScreen)
{
    StartUp();
    TFrmSetupTable* table = OpenTable();
    QTableWidget* grid = Grid(table);
    int columns = grid->verticalHeader()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (!grid->isColumnHidden(c)) columns += grid->horizontalHeader()->sectionSizeHint(c);
    }
    const int screen = table->screen()->availableGeometry().width();
    EXPECT_GE(table->width(), std::min({columns, screen, 1000}));
    EXPECT_LE(table->width(), std::min(screen, 1000));
}

TEST_F(SetupTableTest, ItFitsA1024By768ScreenWithoutScrollingSideways)
{
    StartUp();
    // Long texts in the failed checks too.
    dialogs.inputs.push_back(QStringLiteral("700000"));
    window->LblCalValueClick();
    TFrmSetupTable* table = OpenTable();
    QTableWidget* grid = Grid(table);
    table->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
    EXPECT_LE(table->width(), 1000);
    for (const int width : {1000, 800}) {
        table->resize(width, 700);
        QCoreApplication::processEvents();
        int columns = 0;
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (!grid->isColumnHidden(c)) columns += grid->horizontalHeader()->sectionSize(c);
        }
        EXPECT_LE(columns, grid->viewport()->width()) << width;
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << width;
        // The scroll bar follows once the view has laid itself out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !grid->horizontalScrollBar()->isVisible(); }, 5000)) << width;
    }
    // A narrowed text is cut, whole in its tooltip; the rows stay one line.
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* item = grid->item(0, c);
        if (grid->isColumnHidden(c) || grid->columnWidth(c) >= grid->fontMetrics().horizontalAdvance(item->text()))
            continue;
        EXPECT_TRUE(item->toolTip().startsWith(item->text())) << c;
    }
    EXPECT_LT(grid->rowHeight(0), 2 * grid->fontMetrics().height());
}

TEST_F(SetupTableTest, CtrlCCopiesTheSelectedRowsWithTheHeader)
{
    StartUp();
    TFrmSetupTable* table = OpenTable();
    window->LblDistUnitClick();
    QTableWidget* grid = Grid(table);
    grid->setFocus();
    grid->selectRow(12);
    grid->selectionModel()->select(grid->model()->index(10, 1),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text.toStdString(), SetupTableTabSeparatedRows(table->Table(), {10, 12}));
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Register\tGroup\tMeaning\t")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("10\t")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("12\t")));

    // The Copy button still copies every row, and the summary.
    table->findChild<QPushButton*>(QStringLiteral("BtnCopy"))->click();
    const QStringList all = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(all.size(), 34);
    EXPECT_EQ(all.back(), "1 register differs from the instrument");
}

TEST_F(SetupTableTest, ShowOnlyDifferencesHidesEqualRowsAndIsKept)
{
    StartInstrument();
    CreateWindow();
    TFrmSetupTable* table = OpenTable();
    auto* only = table->findChild<QCheckBox*>(QStringLiteral("ChkOnlyDifferences"));
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->text(), "Show only &differences");
    EXPECT_FALSE(only->isChecked());
    only->click();
    // Unread, no row is known to equal the instrument: all stay.
    for (int r = 0; r < 32; ++r) EXPECT_FALSE(Grid(table)->isRowHidden(r)) << r;
    EXPECT_EQ(ConfigFile(configFile).ReadInteger("SetupTable", "ShowOnlyDifferences", -1), 1);

    window->TmrStartTimer();
    window->LblSpeedUnitClick();
    for (int r = 0; r < 32; ++r) EXPECT_EQ(Grid(table)->isRowHidden(r), r != 12) << r;
    // Unticked, every row shows at once; ticked again, only the difference.
    only->click();
    for (int r = 0; r < 32; ++r) EXPECT_FALSE(Grid(table)->isRowHidden(r)) << r;
    only->click();
    for (int r = 0; r < 32; ++r) EXPECT_EQ(Grid(table)->isRowHidden(r), r != 12) << r;
    // Hidden rows are not copied even when selected.
    Grid(table)->selectAll();
    QTest::keyClick(Grid(table), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), SetupTableTabSeparatedRows(table->Table(), {12}));

    // A new run opens with the filter on.
    window.reset();
    CreateWindow();
    table = OpenTable();
    EXPECT_TRUE(table->findChild<QCheckBox*>(QStringLiteral("ChkOnlyDifferences"))->isChecked());
    table->findChild<QCheckBox*>(QStringLiteral("ChkOnlyDifferences"))->click();
    EXPECT_EQ(ConfigFile(configFile).ReadInteger("SetupTable", "ShowOnlyDifferences", -1), 0);
}

TEST_F(SetupTableTest, TheInstrumentColumnSaysWhenItWasReadAndIsEmptyUntilThen)
{
    StartInstrument();
    CreateWindow();
    TFrmSetupTable* table = OpenTable();
    QTableWidget* grid = Grid(table);
    const int instrument = 4;
    ASSERT_EQ(SetupTableHeader()[instrument], "Instrument");
    EXPECT_EQ(grid->horizontalHeaderItem(instrument)->text(), "Instrument\n(not read)");
    EXPECT_FALSE(window->TripSetupReadAt().has_value());
    for (int r = 0; r < 32; ++r) EXPECT_EQ(Cell(table, r, "Instrument"), "") << r;

    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    window->TmrStartTimer();
    ASSERT_TRUE(window->TripSetupReadAt().has_value());
    EXPECT_GE(*window->TripSetupReadAt(), before);
    EXPECT_LE(*window->TripSetupReadAt(), QDateTime::currentDateTime());
    EXPECT_EQ(grid->horizontalHeaderItem(instrument)->text(),
              "Instrument\n(read " + window->TripSetupReadAt()->toString(QStringLiteral("HH:mm:ss")) + ")");
    EXPECT_EQ(Cell(table, 0, "Instrument"), "3");
    // The copies keep the designed title.
    EXPECT_TRUE(QString::fromStdString(SetupTableTabSeparated(table->Table())).contains("\tInstrument\t"));
}

// The instrument found anew (re-plugged, or another one) while memory holds
// unsaved changes: memory is kept and the instrument is not read.
class FoundAnewTest : public SetupTableTest {
protected:
    void StartUpAndFindAnew()
    {
        StartInstrument();
        CreateWindow();
        search->state = Instrument(1);
        window->TmrStartTimer();
        ASSERT_TRUE(window->TripSetupRead());
        window->LblDistUnitClick();  // an unsaved change
        table = OpenTable();
        ASSERT_EQ(Cell(table, 0, "Instrument"), "3");
        search->state = Instrument(2);
        window->ConnectionTimerTick();
    }
    static ConnectionState Instrument(std::uint64_t number)
    {
        ConnectionState s;
        s.number = number;
        s.connected = true;
        s.port = 4;
        s.device = "/dev/ttyUSB0";
        s.identification = "Hexor 3.0b";
        return s;
    }
    // The title as one line (the window shows the time on a second).
    QString InstrumentTitle() const
    {
        return Grid(table)->horizontalHeaderItem(4)->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    QWidget* NotReadField() const { return Find<QWidget>("LblInstrumentNotRead"); }
    TFrmSetupTable* table = nullptr;
};

TEST_F(FoundAnewTest, TheOpenTableForgetsTheEarlierInstrumentAndTheStatusBarKeepsSayingItIsNotRead)
{
    StartUpAndFindAnew();
    EXPECT_EQ(window->statusBar()->currentMessage(), "A Hexor is connected on COM4 - memory kept; F7 reads its setup");
    // The open table no longer shows the earlier instrument's values.
    EXPECT_EQ(InstrumentTitle(), "Instrument (not read)");
    EXPECT_EQ(Summary(table), QString::fromLatin1(kNotReadSummary));
    for (int r = 0; r < 32; ++r) EXPECT_EQ(Cell(table, r, "Instrument"), "") << r;
    // Lasting: the field stays when the message has gone.
    window->statusBar()->clearMessage();
    EXPECT_TRUE(NotReadField()->isVisible());
    EXPECT_EQ(Caption("LblInstrumentNotRead"), "Instrument not read");
    // A send of one part leaves the rest unknown.
    dialogs.shown.clear();
    Trigger("MnuUnits");
    EXPECT_EQ(dialogs.Texts("Message"), std::vector<QString>{"Units for distance/speed has been set"});
    EXPECT_TRUE(NotReadField()->isVisible());
    EXPECT_EQ(InstrumentTitle(), "Instrument (not read)");
    // F7 reads it.
    dialogs.confirms = {false};  // the edited units are not at default
    Trigger("ReadSetupFromHexor");
    EXPECT_FALSE(NotReadField()->isVisible());
    EXPECT_TRUE(InstrumentTitle().startsWith(QStringLiteral("Instrument (read ")));
}

TEST_F(FoundAnewTest, AWholeSendMakesTheValuesWrittenTheInstrumentsWithTheTimeOfTheSend)
{
    StartUpAndFindAnew();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Trigger("MnuCompleteSetup");
    EXPECT_EQ(dialogs.Texts("Message"), std::vector<QString>{"Hexor has been set"});
    EXPECT_FALSE(NotReadField()->isVisible());
    EXPECT_FALSE(window->SendingEveryRegister());
    ASSERT_TRUE(window->TripSetupRead());
    EXPECT_TRUE(window->TripSetupSent());
    EXPECT_GE(*window->TripSetupReadAt(), before);
    EXPECT_EQ(InstrumentTitle(),
              "Instrument (sent " + window->TripSetupReadAt()->toString(QStringLiteral("HH:mm:ss")) + ")");
    EXPECT_NE(Summary(table), QString::fromLatin1(kNotReadSummary));
    EXPECT_EQ(window->TripSetup(), window->MemorySetup());
    EXPECT_EQ(window->TripSetup(), InstrumentSetup());
    ExpectGridShowsTheSetups(table);
    // The next send skips what the instrument holds.
    sim->clearReceived();
    Trigger("MnuCompleteSetup");
    EXPECT_TRUE(Writes().empty());
}

TEST_F(SetupTableTest, NoKeysAreWrittenWhenTheWindowWasNeverOpened)
{
    StartUp();
    window->ExitClick();
    EXPECT_EQ(FileBytes(configFile).find("SetupTable"), std::string::npos);
}

}  // namespace
}  // namespace diag::test
