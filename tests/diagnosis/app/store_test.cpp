// The setup store commands through the list, export and import of one set
// of data, the window placement, the About box and the program's exit.

#include "application_setup.h"
#include "window_fixture.h"

#include <ostream>

#include "../core/core_test_support.h"
#include "core/config_file.h"
#include "core/file_lock.h"
#include "core/setup_file.h"
#include "core/setup_store.h"
#include "translations.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QListWidget>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace diag::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes: binary mode and stream buffer iterators keep the carriage
// returns and blanks that a formatted read would drop. A file that cannot be opened gives an empty
// vector and no error, so a test that compares before and after relies on the file having been
// there the first time.
std::vector<char> Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Marks a record so that it can be told from its neighbours: Distinct(1) has 1 and 3 in fields 12
// and 16, Distinct(2) has 2 and 6. A test that finds the wrong record at an index therefore sees
// which entry it came from.
SetupRecord Distinct(int seed)
{
    SetupRecord r = FactoryDefaults();
    r[12] = seed;
    r[16] = seed * 3;
    return r;
}

// The window is not made by the fixture. Each test first lays out the store, the configuration
// file and the scripted answers, then calls CreateWindow, because the start itself reads those
// files. The helpers look at both sides, the list in the window and the files on disk, since most
// tests check that the two agree.
class StoreTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        StartInstrument();
    }
    // A store holding "Default values" and the named entries, each with a
    // record of its own (Distinct(1), Distinct(2), ...).
    void MakeStore(const std::vector<std::string>& names)
    {
        // Entry 0 is "Default values", so names[i] becomes entry i + 1 and gets Distinct(i + 1):
        // an entry's index and its seed are the same number. The tests use this when they expect
        // ReadRecord(1) to equal Distinct(1).
        SetupStore store(storeFolder);
        store.CreateIfAbsent(FactoryDefaults());
        for (std::size_t i = 0; i < names.size(); ++i) store.Save(names[i], Distinct(static_cast<int>(i) + 1));
    }
    QListWidget* List() const { return Find<QListWidget>("ListBox1"); }
    // Takes the texts from the widget and not from the store, so a list that was not reloaded
    // after a change shows up against StoreNames().
    std::vector<QString> Items() const
    {
        std::vector<QString> out;
        for (int i = 0; i < List()->count(); ++i) out.push_back(List()->item(i)->text());
        return out;
    }
    // Clicks item k of the shown list.
    void Pick(int k)
    {
        // Rows count from 0. While a prompt such as "Click setup to delete" is shown, it stands in
        // place of "Default values", so row k is still entry k of the store. The assertion leaves
        // only this helper; the calling test goes on.
        QListWidget* list = List();
        ASSERT_FALSE(list->isHidden());
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport
        // and not to the list itself.
        const QRect rect = list->visualItemRect(list->item(k));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    // Opens the store afresh on each call, so the answer is what is on disk now and not what the
    // window holds.
    std::vector<std::string> StoreNames() const { return SetupStore(storeFolder).ReadNames(); }
    std::string Config(const char* section, const char* key) const
    {
        // The fallback text tells an absent key from one stored with an empty value.
        return ConfigFile(configFile).ReadString(section, key, "<missing>");
    }
    fs::path Folder() const { return fs::path(tempDir.path().toStdString()); }
};

TEST_F(StoreTest, FirstStartInAnEmptyFolderCreatesTheStore)
{
    CreateWindow();
    EXPECT_TRUE(dialogs.shown.empty());
    // The record file has no header: one entry is exactly one encoded record, and the names file
    // holds one line per entry ended by CR and LF. Both files are compared byte for byte, so a
    // change of either layout fails here first.
    const auto record = EncodeRecord(FactoryDefaults());
    EXPECT_EQ(Bytes(storeFolder / "setup.rnd"), std::vector<char>(record.begin(), record.end()));
    const std::string names = "Default values\r\n";
    EXPECT_EQ(Bytes(storeFolder / "setup.txt"), std::vector<char>(names.begin(), names.end()));
    EXPECT_EQ(Items(), std::vector<QString>{"Default values"});
    EXPECT_FALSE(Shown("ListBox1"));
    EXPECT_FALSE(Shown("LblWait"));
    EXPECT_TRUE(Shown("ImgHexor"));
    EXPECT_EQ(Caption("LblPath"), QString::fromStdString(storeFolder.string()) + "/");
    // These three actions are disabled right after the start, before the start timer's reading has
    // run. The other tests call the window's click methods directly and so do not depend on an
    // action being enabled.
    for (const char* name : {"ReadSetupFromFile", "SaveSetupOnFile", "DeleteSetupFromFile"}) {
        EXPECT_FALSE(ActionEnabled(name)) << name;
    }
    for (const char* name : {"ExportOneSetOfData", "ImportOneSetOfData", "Exit", "ReadSetupFromHexor",
                             "MnuSetallDefaultFactorySettings", "MnuCompleteSetup", "MnuSendCalDist", "SetTime",
                             "About"}) {
        EXPECT_TRUE(ActionEnabled(name)) << name;
    }
    EXPECT_EQ(window->DefaultSetup(), FactoryDefaults());
}

TEST_F(StoreTest, PathLabelHoldsTheStoreFolderWhenItIsNotTheProgramsFolder)
{
    // The two folders must differ here, or the label and the files could come from either one and
    // the test would prove nothing.
    programFolder = Folder() / "read-only-program";
    fs::create_directories(programFolder);
    CreateWindow();
    EXPECT_EQ(Caption("LblPath"), QString::fromStdString(storeFolder.string()) + "/");
    EXPECT_TRUE(fs::exists(storeFolder / "setup.rnd"));
    EXPECT_FALSE(fs::exists(programFolder / "setup.rnd"));
}

// An installed program (here one whose folder is the installed folder it
// was given) keeps its store in the user's data folder and writes nothing
// beside itself, though its folder can be written: not at the start, not on
// a save or a delete, not at the exit.
TEST_F(StoreTest, InstalledProgramWritesNothingBesideItself)
{
    // The variable belongs to the whole process, so it is changed only around StoreFolderFor and
    // put back at once. A null value means it was not set at all, which is restored by unsetting
    // it; setting it to an empty string would be a different state.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((Folder() / "data").string()));
    programFolder = Folder() / "usr" / "bin";
    fs::create_directories(programFolder);
    storeFolder = StoreFolderFor(programFolder, dialogs, programFolder);
    if (dataHome.isNull()) {
        qunsetenv("XDG_DATA_HOME");
    } else {
        qputenv("XDG_DATA_HOME", dataHome);
    }
    EXPECT_EQ(storeFolder, Folder() / "data" / "Diagnosis");

    CreateWindow();
    EXPECT_EQ(Caption("LblPath"), QString::fromStdString(storeFolder.string()) + "/");
    // The answers are used up in order, one per save: the first save stores "kept" as entry 1, the
    // second "gone" as entry 2. The click on row 2 in delete mode then removes "gone".
    dialogs.inputs = {QStringLiteral("kept"), QStringLiteral("gone")};
    window->SaveSetupOnFileClick();
    window->SaveSetupOnFileClick();
    window->DeleteSetupFromFileClick();
    Pick(2);
    window->ExitClick();

    // The streamed text is evaluated only when the expectation fails, and then there is at least
    // one failure to index. The same form is used with index 0 or 1 further down.
    EXPECT_TRUE(dialogs.Texts("Failure").empty()) << dialogs.Texts("Failure")[0].toStdString();
    EXPECT_TRUE(fs::is_empty(programFolder));
    EXPECT_EQ(SetupStore(storeFolder).ReadNames(), (std::vector<std::string>{"Default values", "kept"}));
}

// A configuration file larger than any the program writes: one message at
// the start, the windows at their default places, and the file as it was
// after the exit, which reports nothing more.
TEST_F(StoreTest, OversizedConfigurationIsReportedOnceAndLeftAsItIs)
{
    fs::create_directories(configFile.parent_path());
    // The head of the file is a valid placement, so a program that read the file in spite of its
    // size would open at (300, 200). The padding alone is as long as the limit, so the head takes
    // the file over it.
    std::string text = "[Configuration]\nFrmMainLeft=300\nFrmMainTop=200\n";
    text.append(kMaxConfigBytes, ';');
    std::ofstream(configFile, std::ios::binary) << text;
    const std::vector<char> before = Bytes(configFile);

    ReportOversizedConfig(configFile, dialogs);
    ASSERT_EQ(dialogs.Log().size(), 1U);
    EXPECT_EQ(dialogs.Texts("Message").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Message")[0].contains(QString::fromStdString(configFile.string())));
    CreateWindow();
    EXPECT_NE(window->pos(), QPoint(300, 200));
    // Gives the exit a new position to store. Without the move, an unchanged file could also mean
    // that there was nothing new to write.
    window->move(77, 66);
    window->ExitClick();
    EXPECT_EQ(dialogs.Log().size(), 1U);
    EXPECT_EQ(quitCount, 1);
    EXPECT_EQ(Bytes(configFile), before);

    // A file the program wrote itself is read as usual, without a word.
    dialogs.shown.clear();
    // The large file has to go first; the write below then makes a small file of its own.
    fs::remove(configFile);
    ConfigFile(configFile).WriteInteger(kConfigSection, "FrmMainLeft", 5);
    ReportOversizedConfig(configFile, dialogs);
    EXPECT_TRUE(dialogs.Log().empty());
}

// Hostile files at the start: a configuration file and a setup.txt that
// are FIFOs. The program starts at once, says which file and why, and
// replaces neither at its exit.
TEST_F(StoreTest, FifosInPlaceOfItsFilesAreReportedAndTheProgramStarts)
{
    // Opening a FIFO for reading normally blocks until a writer appears, and there is none here,
    // so a plain open at the start would hang this test instead of failing it.
    MakeStore({"one"});
    // mkfifo does not replace an existing file, so the names file made by MakeStore is removed
    // before the FIFO takes its path.
    fs::remove(storeFolder / "setup.txt");
    ASSERT_EQ(::mkfifo((storeFolder / "setup.txt").c_str(), 0600), 0);
    fs::create_directories(configFile.parent_path());
    ASSERT_EQ(::mkfifo(configFile.c_str(), 0600), 0);

    ReportOversizedConfig(configFile, dialogs);
    ASSERT_EQ(dialogs.Texts("Message").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Message")[0].contains(QString::fromStdString(configFile.string()) +
                                                     QStringLiteral(" is not a regular file")));
    CreateWindow();
    // The two files are reported by different routes: the configuration as a "Message" from
    // ReportOversizedConfig, the names file as a "Failure" while the window is created.
    ASSERT_EQ(dialogs.Texts("Failure").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Failure")[0].contains(QString::fromStdString((storeFolder / "setup.txt").string()) +
                                                     QStringLiteral(": it is not a regular file")))
        << dialogs.Texts("Failure")[0].toStdString();
    window->ExitClick();
    EXPECT_EQ(quitCount, 1);
    // Writing a new file and renaming it over the old path would turn the FIFO into a regular
    // file; the type check after the exit catches that.
    EXPECT_TRUE(fs::is_fifo(configFile));
    EXPECT_TRUE(fs::is_fifo(storeFolder / "setup.txt"));
}

// A save on a full disk (a real 64 KiB tmpfs): a message box names the
// file and the reason, and the store and the list stay as they were.
TEST_F(StoreTest, SaveOnAFullDiskSaysSoAndChangesNothing)
{
    // The test needs a mounted file system of its own and is skipped, with the reason, where the
    // mount is not possible.
    const testing_support::SmallTmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    storeFolder = disk / "store";
    // 32 records fill setup.rnd's first page: the next save needs a new one.
    MakeStore(std::vector<std::string>(31, "entry"));
    CreateWindow();
    const std::vector<QString> items = Items();
    const std::vector<char> records = Bytes(storeFolder / "setup.rnd");
    // The disk is filled only after the window is up and the contents to compare with are taken,
    // so the save is the first write that meets the lack of space.
    ASSERT_TRUE(disk.Fill());
    dialogs.inputs = {QStringLiteral("one too many")};
    window->SaveSetupOnFileClick();
    ASSERT_EQ(dialogs.Texts("Failure").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Failure")[0].contains(QString::fromStdString((storeFolder / "setup.rnd").string()) +
                                                     QStringLiteral(": No space left on device")))
        << dialogs.Texts("Failure")[0].toStdString();
    EXPECT_EQ(Items(), items);
    EXPECT_EQ(Bytes(storeFolder / "setup.rnd"), records);
    // 31 entries and "Default values". A 33rd name would mean that the names file had grown
    // without its record, and the two files are matched by position only.
    EXPECT_EQ(SetupStore(storeFolder).ReadNames().size(), 32U);
}

// In German the store's refusals are German from end to end: only the file
// names, the holder and the system's reason are as they are.
namespace {

// Looks for pieces of the English messages, with case respected, so the German "Prozess" does not
// count as "process". A new English refusal text needs its piece added here to be noticed.
void ExpectNoEnglish(const QString& text)
{
    for (const char* english : {"Cannot", "is held by", "process", "cannot be changed", "nothing was saved"}) {
        EXPECT_FALSE(text.contains(QLatin1String(english))) << text.toStdString();
    }
}

}  // namespace

TEST_F(StoreTest, InGermanAHeldStoreIsReportedInGerman)
{
    // The language stays installed until this object goes out of scope at the end of the test, so
    // it has to be made before the window and the messages.
    const InstalledLanguage german("de");
    MakeStore({"Van"});
    CreateWindow();
    {
        // The lock is taken by this very process, through a second lock object, so the message
        // must name this program and its process number. The zero wait means that the lock is had
        // at once or not at all. The block ends before the store is read again, which releases it.
        const fileio::FileLock held(SetupStore(storeFolder).LockPath(), fileio::FileLock::Kind::kExclusive,
                                    std::chrono::milliseconds(0));
        dialogs.inputs = {QStringLiteral("Truck")};
        window->SaveSetupOnFileClick();
    }
    ASSERT_EQ(dialogs.Texts("Failure").size(), 1U);
    const QString text = dialogs.Texts("Failure")[0];
    // All three values are put in by one call of arg, so a percent sign followed by a digit inside
    // the path is not taken for a place marker.
    EXPECT_EQ(text, QStringLiteral("Die Ablage kann jetzt nicht geändert werden: %1 ist von %2 belegt (Prozess %3); es "
                                   "wurde nichts gespeichert")
                        .arg(QString::fromStdString((storeFolder / "setup.lock").string()),
                             QString::fromLocal8Bit(program_invocation_short_name), QString::number(::getpid())));
    ExpectNoEnglish(text);
    EXPECT_EQ(StoreNames().size(), 2U);
}

TEST_F(StoreTest, InGermanASaveOnAFullDiskIsReportedInGerman)
{
    const testing_support::SmallTmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const InstalledLanguage german("de");
    storeFolder = disk / "store";
    MakeStore(std::vector<std::string>(31, "entry"));
    CreateWindow();
    // As in the English test, 32 records of 128 bytes fill 4096 bytes exactly, so the next record
    // needs a page that the full disk cannot give.
    ASSERT_TRUE(disk.Fill());
    dialogs.inputs = {QStringLiteral("one too many")};
    window->SaveSetupOnFileClick();
    ASSERT_EQ(dialogs.Texts("Failure").size(), 1U);
    const QString text = dialogs.Texts("Failure")[0];
    // The system's reason is the C library's, in its own language.
    EXPECT_EQ(text, QStringLiteral("%1 kann nicht geschrieben werden: %2; es wurde nichts gespeichert")
                        .arg(QString::fromStdString((storeFolder / "setup.rnd").string()),
                             QString::fromLocal8Bit(std::strerror(ENOSPC))));
    ExpectNoEnglish(text);
    EXPECT_EQ(SetupStore(storeFolder).ReadNames().size(), 32U);
}

TEST_F(StoreTest, NoFolderForTheStoreIsReportedAndTheWindowOpensWithoutAList)
{
    // Neither the program's folder nor the user's data folder can be made.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // /dev/null is not a directory, so no folder can be made below it. This holds for root too,
    // whom a folder without write permission would not stop. The plain file used as a parent
    // folder works the same way.
    qputenv("XDG_DATA_HOME", "/dev/null/data");
    std::ofstream(Folder() / "plain-file") << "x";
    programFolder = Folder() / "plain-file" / "program";
    storeFolder = StoreFolderFor(programFolder, dialogs);
    if (dataHome.isNull()) {
        qunsetenv("XDG_DATA_HOME");
    } else {
        qputenv("XDG_DATA_HOME", dataHome);
    }
    // With both places impossible the program's folder is still returned, after one failure
    // message. The window then tries to make its store there, which gives the second failure and
    // an empty list.
    EXPECT_EQ(storeFolder, programFolder);
    ASSERT_EQ(dialogs.Texts("Failure").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Failure")[0].contains("plain-file")) << dialogs.Texts("Failure")[0].toStdString();

    CreateWindow();
    EXPECT_TRUE(Items().empty());
    ASSERT_EQ(dialogs.Texts("Failure").size(), 2U);
    EXPECT_TRUE(dialogs.Texts("Failure")[1].contains("plain-file")) << dialogs.Texts("Failure")[1].toStdString();
    EXPECT_EQ(Caption("LblPath"), QString::fromStdString(programFolder.string()) + "/");
}

TEST_F(StoreTest, MissingNamesFileIsReportedAndTheWindowStillOpens)
{
    // Only the record file is written. A store with half of its files present is not taken for an
    // absent one: it is reported, and no names file is made up for the records that are there.
    const auto record = EncodeRecord(FactoryDefaults());
    std::ofstream(storeFolder / "setup.rnd", std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    CreateWindow();
    ASSERT_EQ(dialogs.Texts("Failure").size(), 1U) << dialogs.Log().size();
    EXPECT_TRUE(dialogs.Texts("Failure")[0].contains("setup.txt")) << dialogs.Texts("Failure")[0].toStdString();
    EXPECT_TRUE(Items().empty());
    EXPECT_FALSE(fs::exists(storeFolder / "setup.txt"));
    // The creation stopped before hiding the banner.
    EXPECT_TRUE(Shown("LblWait"));
    EXPECT_EQ(Caption("LblWait"), " No contact with Hexor  ");
    // The start-up reading still runs.
    window->TmrStartTimer();
    EXPECT_FALSE(Shown("LblWait"));
    EXPECT_EQ(Caption("LblCalValue"), "Calibration value:   10000");
    // With no items there is no mode to set.
    window->DeleteSetupFromFileClick();
    // The delete command meets the missing names file again, which adds a second failure to the
    // one from the start, and the list stays hidden.
    EXPECT_EQ(dialogs.Texts("Failure").size(), 2U);
    EXPECT_FALSE(Shown("ListBox1"));
}

TEST_F(StoreTest, SaveWithTheInputBoxCancelledStoresAnEmptyName)
{
    CreateWindow();
    // std::nullopt stands for Cancel. The program treats it as an empty name and saves all the
    // same, so the list gets a second, blank row.
    dialogs.inputs = {std::nullopt};
    window->SaveSetupOnFileClick();
    ASSERT_EQ(dialogs.inputRequests.size(), 1U);
    EXPECT_EQ(dialogs.inputRequests[0].caption, "Input Box");
    EXPECT_EQ(dialogs.inputRequests[0].prompt, "Set a name to this setup");
    EXPECT_EQ(dialogs.inputRequests[0].initial, "");
    EXPECT_EQ(dialogs.inputRequests[0].maxLength, 255);
    EXPECT_EQ(Items(), (std::vector<QString>{"Default values", ""}));
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Default values", ""}));
    // Two records of 128 bytes each. The new one is entry 1 and must equal the setup in memory,
    // which is also what the one drawing shows.
    EXPECT_EQ(Bytes(storeFolder / "setup.rnd").size(), 256U);
    EXPECT_EQ(SetupStore(storeFolder).ReadRecord(1), window->MemorySetup());
    EXPECT_EQ(Caption("LblMemChanged"), "Stored");
    EXPECT_EQ(plotter.drawings, std::vector<SetupRecord>{window->MemorySetup()});
}

TEST_F(StoreTest, SavedNamesAreKeptAsSingleBytes)
{
    CreateWindow();
    // The same name is saved twice on purpose: names need not be unique, and the second save adds
    // an entry instead of replacing the first.
    dialogs.inputs = {QStringLiteral("Bjørn 1"), QStringLiteral("Bjørn 1")};
    window->SaveSetupOnFileClick();
    window->SaveSetupOnFileClick();
    EXPECT_EQ(Items(), (std::vector<QString>{"Default values", "Bjørn 1", "Bjørn 1"}));
    // The letter must be the single byte 0xF8; as UTF-8 it would be the two bytes 0xC3 0xB8. The
    // escape ends before the "r", which is not a hexadecimal digit.
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Default values", "Bj\xf8rn 1", "Bj\xf8rn 1"}));
}

// The store's bytes 0x80 to 0x9F are Windows-1252: the euro sign, curly
// quotes and so on, both ways.
TEST_F(StoreTest, NamesAreWindows1252BothWays)
{
    MakeStore({"\x80 5 \x93ok\x94"});
    CreateWindow();
    // From the store to the list, 0x80 becomes U+20AC, 0x93 becomes U+201C and 0x94 becomes
    // U+201D. Read as Latin-1, these bytes would be control characters.
    EXPECT_EQ(Items(), (std::vector<QString>{"Default values", QStringLiteral("\u20AC 5 \u201Cok\u201D")}));
    dialogs.inputs = {QStringLiteral("\u2013 \u0160koda \u2122")};
    window->SaveSetupOnFileClick();
    EXPECT_TRUE(dialogs.Texts("Failure").empty());
    // The other way, U+2013 becomes 0x96, U+0160 becomes 0x8A and U+2122 becomes 0x99.
    EXPECT_EQ(StoreNames().back(), "\x96 \x8Akoda \x99");
    EXPECT_EQ(Items().back(), QStringLiteral("\u2013 \u0160koda \u2122"));
}

TEST_F(StoreTest, ANameTheStoreCannotHoldIsRefusedNotChanged)
{
    MakeStore({"one"});
    CreateWindow();
    const auto rnd = Bytes(storeFolder / "setup.rnd");
    const auto txt = Bytes(storeFolder / "setup.txt");
    // The last two characters have no byte in Windows-1252. The whole name is refused, and the
    // message shows the characters at fault; storing question marks in their place would change
    // the name unseen.
    dialogs.inputs = {QStringLiteral("Tank \u65E5\u672C")};
    window->SaveSetupOnFileClick();
    ASSERT_EQ(dialogs.Texts("Failure").size(), 1U);
    const QString text = dialogs.Texts("Failure")[0];
    EXPECT_TRUE(text.contains(QStringLiteral("\u65E5\u672C")) && text.contains("Windows-1252")) << text.toStdString();
    EXPECT_EQ(Bytes(storeFolder / "setup.rnd"), rnd);
    EXPECT_EQ(Bytes(storeFolder / "setup.txt"), txt);
    EXPECT_EQ(Items(), (std::vector<QString>{"Default values", "one"}));
    EXPECT_NE(Caption("LblMemChanged"), "Stored");
}

// A folder named with a line break would write settings of its own into
// the configuration file (here: move the window far away).
TEST_F(StoreTest, AFolderWithALineBreakIsNotRememberedAndTheUserIsTold)
{
    MakeStore({"abc"});
    CreateWindow();
    // Written as it is after "InitialDir=", this name would end that line and start a section with
    // a window position in it.
    const fs::path folder = Folder() / "x\n[Configuration]\nFrmMainLeft=-99999\nFrmMainTop=-99999\n";
    fs::create_directories(folder);
    dialogs.files = {QString::fromStdString((folder / "abc").string())};
    window->ExportOneSetOfDataClick();
    Pick(1);
    ASSERT_EQ(dialogs.Texts("Failure").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("Failure")[0].contains("line break")) << dialogs.Texts("Failure")[0].toStdString();
    // Checked in the file and not only by the window's place, because a position of -99999 opens
    // at (0, 0) as well, as the FarAway case below shows.
    EXPECT_EQ(Config("Configuration", "FrmMainLeft"), "<missing>");
    EXPECT_EQ(Config("Default", "InitialDir"), "<missing>");
    // A refused configuration write stops the export before the file.
    EXPECT_FALSE(fs::exists(folder / "abc.s_u"));
    window.reset();
    CreateWindow();
    EXPECT_EQ(window->pos(), QPoint(0, 0));
}

TEST_F(StoreTest, ReadingDefaultValuesLoadsTheFactoryDefaults)
{
    CreateWindow();
    window->ReadSetupFromFileClick();
    EXPECT_TRUE(Shown("ListBox1"));
    // No prompt is shown in read mode, so row 0 is the real "Default values" entry. Memory is all
    // zeros after the start, so the comparison below shows that the click did load something.
    Pick(0);
    EXPECT_FALSE(Shown("ListBox1"));
    EXPECT_EQ(window->MemorySetup(), FactoryDefaults());
    EXPECT_EQ(Caption("LblMemChanged"), "Changed");
    EXPECT_EQ(Caption("LblDistUnit"), "Unit for distance:  Meter");
    // Drawn by the read and again by the list.
    EXPECT_EQ(plotter.drawings, (std::vector<SetupRecord>{FactoryDefaults(), FactoryDefaults()}));
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Log().size();
}

TEST_F(StoreTest, DeletingEntry2Of4KeepsTheOthersInStep)
{
    MakeStore({"one", "two", "three"});
    CreateWindow();
    // Names and records lie in separate files joined only by position, so a delete has to close
    // the gap in both. Row 2 is "two"; afterwards entry 2 must be "three" with Distinct(3), that
    // is 3 and 9 in the marked fields.
    window->DeleteSetupFromFileClick();
    EXPECT_EQ(Items().front(), "Click setup to delete");
    Pick(2);
    EXPECT_EQ(Items(), (std::vector<QString>{"Default values", "one", "three"}));
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Default values", "one", "three"}));
    SetupStore store(storeFolder);
    EXPECT_EQ(store.RecordCount(), 3);
    EXPECT_EQ(store.ReadRecord(1), Distinct(1));
    EXPECT_EQ(store.ReadRecord(2), Distinct(3));
    EXPECT_EQ(window->MemorySetup(), SetupRecord{});
    // The label still has the text it was created with: a delete does not touch the setup in
    // memory, so nothing has set the label.
    EXPECT_EQ(Caption("LblMemChanged"), "LblMemChanged");
    EXPECT_FALSE(Shown("ListBox1"));
}

// One command whose write is made to fail by putting a directory where it needs a file. The flag
// chooses between the save and the delete.
struct FailingStoreCase {
    const char* name;
    const char* blocker;  // made a directory, so that writing the store fails
    bool save;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failing case would be shown as raw bytes. The other case types below have one for the same
// reason.
void PrintTo(const FailingStoreCase& c, std::ostream* os) { *os << c.name; }

// The save is stopped at setup.rnd itself, the delete at setup2.rnd, a second file that it writes
// while setup.rnd is still in place.
const FailingStoreCase kFailingStoreCases[] = {
    {"Save", "setup.rnd", true},
    {"Delete", "setup2.rnd", false},
};

class FailingStoreTest : public StoreTest, public ::testing::WithParamInterface<FailingStoreCase> {};

TEST_P(FailingStoreTest, TheListKeepsInStepWithTheStore)
{
    const FailingStoreCase& c = GetParam();
    MakeStore({"one", "two"});
    CreateWindow();
    // Done after the window is created, so that the start finds a whole store. Removing a file
    // that does not exist, as setup2.rnd here, is no error.
    fs::remove(storeFolder / c.blocker);
    fs::create_directory(storeFolder / c.blocker);
    if (c.save) {
        dialogs.inputs = {QStringLiteral("three")};
        window->SaveSetupOnFileClick();
    } else {
        window->DeleteSetupFromFileClick();
        Pick(1);
    }
    EXPECT_EQ(dialogs.Texts("Failure").size(), 1U);
    EXPECT_EQ(Items(), (std::vector<QString>{"Default values", "one", "two"}));
    // The names must be neither longer nor shorter after the failed write: "three" must not appear
    // without its record, and "one" must not vanish while its record stays.
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Default values", "one", "two"}));
    EXPECT_NE(Caption("LblMemChanged"), "Stored");
}

// The case's name becomes the end of the test's name, as in
// "Cases/FailingStoreTest.TheListKeepsInStepWithTheStore/Save". GoogleTest therefore needs names
// that are unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, FailingStoreTest, ::testing::ValuesIn(kFailingStoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A command that puts the list into a mode of its own and shows that by a prompt in row 0. The
// member pointer lets one test body run each such command.
struct PromptCase {
    const char* name;
    void (TFrmMain::*command)();
    const char* prompt;
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

const PromptCase kPromptCases[] = {
    {"Delete", &TFrmMain::DeleteSetupFromFileClick, "Click setup to delete"},
    {"Export", &TFrmMain::ExportOneSetOfDataClick, "Click set of data to export"},
};

class PromptTest : public StoreTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptTest, PickingThePromptOnlyLeavesTheMode)
{
    const PromptCase& c = GetParam();
    MakeStore({"one"});
    CreateWindow();
    const auto rnd = Bytes(storeFolder / "setup.rnd");
    const auto txt = Bytes(storeFolder / "setup.txt");
    (window.get()->*c.command)();
    EXPECT_EQ(Items().front(), c.prompt);
    // The prompt covers "Default values", so a click on row 0 must neither delete nor export that
    // entry. It ends the mode, hides the list and brings the entry's name back.
    Pick(0);
    EXPECT_EQ(Items(), (std::vector<QString>{"Default values", "one"}));
    EXPECT_EQ(Bytes(storeFolder / "setup.rnd"), rnd);
    EXPECT_EQ(Bytes(storeFolder / "setup.txt"), txt);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(window->MemorySetup(), SetupRecord{});
    EXPECT_FALSE(Shown("ListBox1"));
    // For the export this also shows that no file dialog was confirmed: a confirmed one would have
    // written its folder and file name here.
    EXPECT_FALSE(fs::exists(configFile));
}

TEST_P(PromptTest, ReadingFromFileKeepsTheModeInForce)
{
    const PromptCase& c = GetParam();
    MakeStore({"one"});
    CreateWindow();
    (window.get()->*c.command)();
    // Shows the list again but does not end the delete or export mode, so the click on row 1 still
    // deletes or exports "one" and loads nothing into memory.
    window->ReadSetupFromFileClick();
    EXPECT_TRUE(Shown("ListBox1"));
    EXPECT_EQ(Items().front(), c.prompt);
    dialogs.files = {std::nullopt};  // the export's dialog, if any
    Pick(1);
    EXPECT_EQ(window->MemorySetup(), SetupRecord{}) << "nothing read into memory";
    EXPECT_EQ(Items().front(), "Default values");
}

INSTANTIATE_TEST_SUITE_P(Cases, PromptTest, ::testing::ValuesIn(kPromptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ExportOfAbcWritesTheFileAndRemembersItsPlace)
{
    MakeStore({"abc"});
    CreateWindow();
    // The dot in the folder's name is there to show that the suffix is decided by the last part of
    // the path: "out.d/abc" has none and becomes "out.d/abc.s_u".
    fs::create_directories(Folder() / "out.d");
    dialogs.files = {QString::fromStdString((Folder() / "out.d" / "abc").string())};
    window->ExportOneSetOfDataClick();
    Pick(1);

    ASSERT_EQ(dialogs.fileRequests.size(), 1U);
    const FileDialogRequest& r = dialogs.fileRequests[0];
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"SaveFile: Create a new file"});
    EXPECT_EQ(r.filter, "Set up files (*.s_u)|*.s_u|All files (*.*)|*.*");
    EXPECT_EQ(r.defaultSuffix, "s_u");
    EXPECT_EQ(r.initialDir, "");
    EXPECT_EQ(r.fileName, "");
    const auto bytes = Bytes(Folder() / "out.d" / "abc.s_u");
    // 16 bytes of name and 128 bytes of record. The name is its length, 3, followed by one
    // character per 4 bytes, low byte first: 0x61, 0x62, 0x63 for "abc".
    ASSERT_EQ(bytes.size(), 144U);
    const std::vector<char> head{3, 0, 0, 0, 0x61, 0, 0, 0, 0x62, 0, 0, 0, 0x63, 0, 0, 0};
    EXPECT_EQ(std::vector<char>(bytes.begin(), bytes.begin() + 16), head);
    // The folder is kept with a slash at its end and the file name without its suffix; the next
    // dialog gets both back in just this form.
    EXPECT_EQ(Config("Default", "InitialDir"), (Folder() / "out.d").string() + "/");
    EXPECT_EQ(Config("Default", "Filename"), "abc");
    EXPECT_EQ(Items().front(), "Default values");
    EXPECT_EQ(window->MemorySetup(), SetupRecord{});
    EXPECT_EQ(plotter.drawings.size(), 1U);

    // Both dialogs open there next time.
    dialogs.files = {std::nullopt};
    window->ImportOneSetOfDataClick();
    ASSERT_EQ(dialogs.fileRequests.size(), 2U);
    EXPECT_EQ(dialogs.fileRequests[1].initialDir.toStdString(), (Folder() / "out.d").string() + "/");
    EXPECT_EQ(dialogs.fileRequests[1].fileName, "abc");
}

TEST_F(StoreTest, AChosenTextFileWorksOnTheSetUpFileOfTheSameName)
{
    MakeStore({"abc"});
    CreateWindow();
    const QString chosen = QString::fromStdString((Folder() / "set1.txt").string());
    // One answer for the export and one for the import. Both get the .txt name and both must turn
    // it into set1.s_u, or the import would look for a file that the export did not write.
    dialogs.files = {chosen, chosen};
    window->ExportOneSetOfDataClick();
    Pick(1);
    EXPECT_TRUE(fs::exists(Folder() / "set1.s_u"));
    EXPECT_FALSE(fs::exists(Folder() / "set1.txt"));
    EXPECT_EQ(Config("Default", "Filename"), "set1");
    window->ImportOneSetOfDataClick();
    // The imported entry is called "abc", the name held inside the file, and not "set1" after the
    // file itself.
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Default values", "abc", "abc"}));
    EXPECT_TRUE(dialogs.Texts("Failure").empty());
}

struct CancelCase {
    const char* name;
    bool exporting;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

const CancelCase kCancelCases[] = {{"Export", true}, {"Import", false}};

class CancelTest : public StoreTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, CancellingTheDialogWritesNothing)
{
    MakeStore({"abc"});
    CreateWindow();
    const auto rnd = Bytes(storeFolder / "setup.rnd");
    dialogs.files = {std::nullopt};
    if (GetParam().exporting) {
        window->ExportOneSetOfDataClick();
        // The export asks for a file only after an entry has been clicked, while the import asks
        // at once. That is why only this branch needs a click to reach its dialog.
        Pick(1);
    } else {
        window->ImportOneSetOfDataClick();
    }
    EXPECT_EQ(dialogs.fileRequests.size(), 1U);
    EXPECT_FALSE(fs::exists(configFile));
    EXPECT_EQ(Bytes(storeFolder / "setup.rnd"), rnd);
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Default values", "abc"}));
    EXPECT_TRUE(dialogs.Texts("Failure").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelTest, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ImportTwiceAddsTwoEntriesAndReloadsTheList)
{
    MakeStore({"abc"});
    const fs::path file = Folder() / "abc.s_u";
    // Writes the file without the window, so no folder or file name is remembered and the window
    // starts with the store as MakeStore left it.
    ExportEntry(SetupStore(storeFolder), 1, file);
    CreateWindow();
    window->ReadSetupFromFileClick();  // the list stays shown through imports
    dialogs.files = {QString::fromStdString(file.string()), QString::fromStdString(file.string())};
    window->ImportOneSetOfDataClick();
    window->ImportOneSetOfDataClick();
    EXPECT_EQ(Items(), (std::vector<QString>{"Default values", "abc", "abc", "abc"}));
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"Default values", "abc", "abc", "abc"}));
    SetupStore store(storeFolder);
    // Both imports carry the record of entry 1. Each is added at the end, as entries 2 and 3, and
    // none replaces the entry of the same name.
    EXPECT_EQ(store.ReadRecord(2), Distinct(1));
    EXPECT_EQ(store.ReadRecord(3), Distinct(1));
    EXPECT_TRUE(Shown("ListBox1"));
    EXPECT_EQ(plotter.drawings.size(), 2U);
    EXPECT_EQ(window->MemorySetup(), SetupRecord{});
}

TEST_F(StoreTest, ImportOfABadFileIsRefusedWithTheStoreUntouched)
{
    MakeStore({"abc"});
    const fs::path bad = Folder() / "bad.s_u";
    // Five bytes cannot hold even one 128-byte record, so the file has to be refused before
    // anything is added to either store file.
    std::ofstream(bad, std::ios::binary) << "short";
    CreateWindow();
    const auto rnd = Bytes(storeFolder / "setup.rnd");
    const auto txt = Bytes(storeFolder / "setup.txt");
    dialogs.files = {QString::fromStdString(bad.string())};
    window->ImportOneSetOfDataClick();
    EXPECT_EQ(dialogs.Texts("Failure").size(), 1U);
    EXPECT_EQ(Bytes(storeFolder / "setup.rnd"), rnd);
    EXPECT_EQ(Bytes(storeFolder / "setup.txt"), txt);
    EXPECT_EQ(Items(), (std::vector<QString>{"Default values", "abc"}));
    // The dialog was confirmed, so its place is remembered all the same.
    EXPECT_EQ(Config("Default", "Filename"), "bad");
}

// The flags choose which steps run before the exit, and the messages are what the exit must then
// show, in this order.
struct ExitCase {
    const char* name;
    bool memoryChanged;
    bool memoryStored;
    bool tripChanged;
    std::vector<std::string> messages;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

// A save after the change silences the memory message, so the second case expects none. When both
// apply, the memory message comes before the one about the instrument.
const ExitCase kExitCases[] = {
    {"NothingChanged", false, false, false, {}},
    {"MemoryStored", true, true, false, {}},
    {"MemoryChanged", true, false, false, {"Message: Memory has been changed but not stored"}},
    {"InstrumentChanged", false, false, true, {"Message: Press BREAK on your Hexor to restart"}},
    {"Both", true, false, true, {"Message: Memory has been changed but not stored", "Message: Press BREAK on your Hexor to restart"}},
};

class ExitTest : public StoreTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, ReportsChangesWritesThePlacementAndEnds)
{
    const ExitCase& c = GetParam();
    CreateWindow();
    if (c.memoryChanged) {
        // Loading even the factory defaults counts as a change of memory, and the save below is
        // what clears it again.
        window->ReadSetupFromFileClick();
        Pick(0);
    }
    if (c.memoryStored) {
        dialogs.inputs = {QStringLiteral("kept")};
        window->SaveSetupOnFileClick();
    }
    if (c.tripChanged) {
        // A register write is enough to mark the instrument as changed. If it fails, the test
        // stops here, as the expected message would then have no cause.
        ASSERT_TRUE(window->WriteRegister(12, 0));
    }
    // Drops what the steps above have shown, so that the log compared below holds the exit's
    // messages alone.
    dialogs.shown.clear();
    dialogs.inputRequests.clear();
    window->move(77, 66);
    plotter.position = {33, 44};

    window->ExitClick();

    EXPECT_EQ(dialogs.Log(), c.messages);
    EXPECT_EQ(quitCount, 1);
    // Both labels are set back once the changes have been reported, in the cases without a change
    // too.
    EXPECT_EQ(Caption("LblMemChanged"), "Not Changed");
    EXPECT_EQ(Caption("LblTripChanged"), "Not Changed");
    const ConfigFile config(configFile);
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainLeft", -1), window->x());
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmMainTop", -1), window->y());
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmFuelLeft", -1), 33);
    EXPECT_EQ(config.ReadInteger("Configuration", "FrmFuelTop", -1), 44);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExitTest, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ClosingTheWindowRunsTheExit)
{
    CreateWindow();
    window->ReadSetupFromFileClick();
    Pick(0);
    dialogs.shown.clear();
    // The window's close must take the same way as the Exit command: the message about memory, the
    // placement written, and a single call of quit.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.Log(), std::vector<std::string>{"Message: Memory has been changed but not stored"});
    EXPECT_EQ(quitCount, 1);
    EXPECT_TRUE(fs::exists(configFile));
}

// The coordinates are text and not numbers, so that a case can store something that is not a
// number.
struct PlacementCase {
    const char* name;
    const char* left;
    const char* top;
    QPoint expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// Each coordinate falls back by itself: "abc" gives 0 for the left while the top stays 80. A
// window off every screen loses both, so a top of 10 becomes 0 with a left of 5000. The largest
// int is there because adding the window's width to it would overflow.
const PlacementCase kPlacementCases[] = {
    {"Stored", "120", "80", {120, 80}},
    {"LeftNotANumber", "abc", "80", {0, 80}},
    // The offscreen test screen lies at (0, 0) and is less than 5000 pixels
    // wide and high: a window that would meet no screen opens at its
    // top-left corner, one that meets it stays.
    {"PartlyLeftOfTheScreen", "-300", "-10", {-300, -10}},
    {"FarAway", "-99999", "-99999", {0, 0}},
    {"RightOfTheScreen", "5000", "10", {0, 0}},
    {"Extreme", "2147483647", "2147483647", {0, 0}},
};

class PlacementTest : public StoreTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, TheMainWindowIsPlacedFromTheConfiguration)
{
    const PlacementCase& c = GetParam();
    ConfigFile config(configFile);
    config.WriteString("Configuration", "FrmMainLeft", c.left);
    config.WriteString("Configuration", "FrmMainTop", c.top);
    CreateWindow();
    EXPECT_EQ(window->pos(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, PlacementWrittenAtExitIsRestoredOnTheNextStart)
{
    CreateWindow();
    window->move(150, 90);
    window->ExitClick();
    // The first window is gone before the second is made, so the position can only come from the
    // configuration file.
    window.reset();
    CreateWindow();
    EXPECT_EQ(window->pos(), QPoint(150, 90));
}

TEST_F(StoreTest, AboutShowsTheReleaseLine)
{
    CreateWindow();
    window->AboutClick();
    ASSERT_EQ(dialogs.Texts("About").size(), 1U);
    EXPECT_TRUE(dialogs.Texts("About")[0].startsWith("Rel 2.7, Jan 15th 2007. "));
    // The expected beginning is 24 characters long, so this asks for some text after it.
    EXPECT_GT(dialogs.Texts("About")[0].size(), 24);
}

}  // namespace
}  // namespace diag::test
