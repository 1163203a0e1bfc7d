/*
 * Checks the way of a stored set-up into a file of its own and back into a store, together with
 * the file names offered and remembered for it. The fixture gives a test a fresh folder and a
 * store whose entry 0 is "Default values", so saved and imported entries count from 1. Expected
 * files are built byte by byte with Cells and RegisterCells, independently of the encoder under
 * test. Refused exports and imports must leave the target file or the store as it was. The later
 * tests need no store: they cover the codec in memory, the file name derived from the user's
 * choice and its place in the ini file.
 */
#include "setup_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>

#include "config_file.h"
#include "core_test_support.h"
#include "setup_store.h"

namespace diag {
namespace {

using testing_support::Bytes;
using testing_support::BytesReadByThisProcess;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Differs from the factory defaults in registers 12 and 31, so a record mixed up with the defaults
// is noticed. The -5 also shows whether a negative value survives its four bytes.
SetupRecord Sample()
{
    SetupRecord s = FactoryDefaults();
    s[12] = 21;
    s[31] = -5;
    return s;
}

// Writes each value as four bytes, lowest byte first: 0x161 becomes 61 01 00 00 and -7 becomes F9
// FF FF FF. The cast to unsigned keeps the shifts free of the sign.
std::string Cells(std::initializer_list<std::int32_t> cells)
{
    std::string out;
    for (std::int32_t c : cells) {
        const auto bits = static_cast<std::uint32_t>(c);
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>(bits >> (8 * b)));
    }
    return out;
}

// The 32 registers in order give 128 bytes, the fixed tail of a set-up file behind the count and
// the name.
std::string RegisterCells(const SetupRecord& s)
{
    std::string out;
    for (std::int32_t v : s) out += Cells({v});
    return out;
}

class SetupFileTest : public ::testing::Test {
protected:
    SetupFileTest() : store(here.path()) { store.CreateIfAbsent(FactoryDefaults()); }

    // Must stay declared before the store: members are constructed in this order, and the store
    // needs the path. On destruction the store goes first, while its folder still exists.
    TempFolder here;
    SetupStore store;
};

TEST_F(SetupFileTest, ExportOfAbcGivesTheCellLayout)
{
    // Takes index 1, so that "abc" lands at 2 and the export must find both name and record by the
    // index it was given.
    store.Save("x", FactoryDefaults());
    store.Save("abc", Sample());
    const auto file = here / "abc.s_u";
    ExportEntry(store, 2, file);
    const std::string bytes = ReadBytes(file);
    // 4 bytes of count, 3 x 4 bytes of name and 32 x 4 bytes of registers make 144.
    ASSERT_EQ(bytes.size(), 144U);
    EXPECT_EQ(bytes.substr(0, 16), Bytes({3, 0, 0, 0, 0x61, 0, 0, 0, 0x62, 0, 0, 0, 0x63, 0, 0, 0}));
    EXPECT_EQ(bytes.substr(16), RegisterCells(Sample()));
}

// An empty name leaves just the count 0 before the registers. The byte E9 is negative where char
// is signed; its cell must still be E9 00 00 00 and not be filled up with FF.
TEST_F(SetupFileTest, ExportOfEmptyNameAndOfLatin1Name)
{
    store.Save("", Sample());
    store.Save("\xE9", Sample());
    ExportEntry(store, 1, here / "empty.s_u");
    EXPECT_EQ(ReadBytes(here / "empty.s_u"), Cells({0}) + RegisterCells(Sample()));
    ExportEntry(store, 2, here / "e.s_u");
    EXPECT_EQ(ReadBytes(here / "e.s_u"), Cells({1, 0xE9}) + RegisterCells(Sample()));
}

TEST_F(SetupFileTest, ExportThatCannotReadKeepsTheOldFile)
{
    const auto file = here / "keep.s_u";
    WriteBytes(file, "precious");
    // The store holds nothing but entry 0, so reading entry 5 fails. That must happen before the
    // target is touched, or the user would lose the old file.
    EXPECT_THROW(ExportEntry(store, 5, file), StoreError);
    EXPECT_EQ(ReadBytes(file), "precious");
}

TEST_F(SetupFileTest, ExportReplacesAnExistingFileWhole)
{
    const auto file = here / "old.s_u";
    // Longer than the new content of 4 + 14 x 4 + 128 = 188 bytes, so a file overwritten without
    // being cut would show leftover z's.
    WriteBytes(file, std::string(400, 'z'));
    ExportEntry(store, 0, file);
    EXPECT_EQ(ReadBytes(file), Cells({14}) + Cells({'D', 'e', 'f', 'a', 'u', 'l', 't', ' ', 'v', 'a', 'l', 'u', 'e', 's'}) +
                                   RegisterCells(FactoryDefaults()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(here.path()),
                            std::filesystem::directory_iterator()),
              4);  // setup.rnd, setup.txt, setup.lock and the file: no temporary file left beside it
}

TEST_F(SetupFileTest, ExportThenImportIntoAnotherStore)
{
    store.Save("abc", Sample());
    const auto file = here / "abc.s_u";
    ExportEntry(store, 1, file);

    TempFolder there;
    SetupStore other(there.path());
    other.CreateIfAbsent(FactoryDefaults());
    other.Save("local", FactoryDefaults());
    ImportFile(other, file);
    // The second import of the same file is intended: an equal name is appended as a further entry
    // and replaces nothing.
    ImportFile(other, file);
    EXPECT_EQ(other.ReadNames(),
              (std::vector<std::string>{"Default values", "local", "abc", "abc"}));
    EXPECT_EQ(other.ReadRecord(2), Sample());
    EXPECT_EQ(other.ReadRecord(3), Sample());
}

// A file's bytes and what becomes of them. `name` counts just for accepted files; refused ones
// leave it empty.
struct ImportCase {
    const char* what;
    std::string bytes;
    bool accepted;
    std::string name;
};

// GoogleTest finds this by the argument's type and prints the short label in place of the raw
// bytes of the case.
void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.what; }

// Adds the parameter through WithParamInterface, since TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class ImportTest : public SetupFileTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportTest, TakesOrRejectsTheFile)
{
    const ImportCase& c = GetParam();
    const auto file = here / "in.s_u";
    WriteBytes(file, c.bytes);
    // Both store files are read before the import, because a refused one must leave names and
    // records byte for byte the same; a name without its record would shift the entries against
    // each other.
    const std::string names = ReadBytes(here / "setup.txt");
    const std::string records = ReadBytes(here / "setup.rnd");
    if (c.accepted) {
        ImportFile(store, file);
        ASSERT_EQ(store.ReadNames().size(), 2U);
        EXPECT_EQ(store.ReadNames()[1], c.name);
        EXPECT_EQ(store.ReadRecord(1), Sample());
    } else {
        EXPECT_THROW(ImportFile(store, file), SetupFileError);
        EXPECT_EQ(ReadBytes(here / "setup.txt"), names);
        EXPECT_EQ(ReadBytes(here / "setup.rnd"), records);
    }
}

// Counts of 0 and below mean an empty name. Of a name cell just the low byte counts: 0x161 gives
// 0x61, 'a', and 0x30A gives a line feed, so the check for line ends has to look at the byte after
// the cut. Count256 carries all its 256 cells and registers, so it is refused for the count and
// not for missing bytes. TruncatedRegisters is one byte short of the 144 it needs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportTest,
    ::testing::Values(
        ImportCase{"Count0", Cells({0}) + RegisterCells(Sample()), true, ""},
        ImportCase{"CountNegative", Cells({-7}) + RegisterCells(Sample()), true, ""},
        ImportCase{"UpperBytesIgnored", Cells({2, 0x161, 0x7A}) + RegisterCells(Sample()), true,
                   "az"},
        ImportCase{"TrailingBytesIgnored", Cells({1, 'q'}) + RegisterCells(Sample()) + "xx", true,
                   "q"},
        ImportCase{"Count256", Cells({256}) + std::string(256 * 4, 'a') + RegisterCells(Sample()),
                   false, ""},
        ImportCase{"CountHuge", Cells({0x7FFFFFFF}) + RegisterCells(Sample()), false, ""},
        ImportCase{"TruncatedRegisters", (Cells({3, 'a', 'b', 'c'}) + RegisterCells(Sample())).substr(0, 143),
                   false, ""},
        ImportCase{"TruncatedName", Cells({3, 'a'}), false, ""},
        ImportCase{"Empty", "", false, ""},
        ImportCase{"ThreeBytes", "abc", false, ""},
        ImportCase{"CarriageReturnInName", Cells({3, 'a', '\r', 'b'}) + RegisterCells(Sample()),
                   false, ""},
        ImportCase{"LineFeedInName", Cells({2, '\n', 'b'}) + RegisterCells(Sample()), false, ""},
        ImportCase{"LineFeedInLowByte", Cells({1, 0x30A}) + RegisterCells(Sample()), false, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// 255 is the largest count accepted, the neighbour of the refused Count256. The changing letters
// would reveal cells that are lost or swapped.
TEST_F(SetupFileTest, ImportOfLongestName)
{
    std::string cells = Cells({255});
    for (int i = 0; i < 255; ++i) cells += Cells({'a' + i % 26});
    WriteBytes(here / "long.s_u", cells + RegisterCells(Sample()));
    ImportFile(store, here / "long.s_u");
    EXPECT_EQ(store.ReadNames()[1].size(), 255U);
    EXPECT_EQ(store.ReadRecord(1), Sample());
}

TEST_F(SetupFileTest, ImportOfMissingFile)
{
    EXPECT_THROW(ImportFile(store, here / "nothing.s_u"), SetupFileError);
    EXPECT_EQ(store.ReadNames().size(), 1U);
}

TEST_F(SetupFileTest, ImportReadsNoMoreThanTheLargestSetUpFile)
{
    if (BytesReadByThisProcess() == 0) GTEST_SKIP() << "no /proc/self/io to count reads";
    const auto file = here / "big.s_u";
    WriteBytes(file, Cells({1, 'q'}) + RegisterCells(Sample()));
    std::filesystem::resize_file(file, 64U << 20);  // a hole of 64 MiB behind it
    // The largest set-up file has 4 + 255 x 4 + 128 = 1152 bytes. The limit of 1 MiB leaves room
    // for what the store itself reads, yet lies far below the 64 MiB that reading the whole file
    // would take.
    const std::uint64_t before = BytesReadByThisProcess();
    ImportFile(store, file);
    EXPECT_LT(BytesReadByThisProcess() - before, 1U << 20);
    EXPECT_EQ(store.ReadNames().back(), "q");
    EXPECT_EQ(store.ReadRecord(1), Sample());
}

// A FIFO would block the open (and the window) until someone writes to it.
TEST_F(SetupFileTest, ImportOfAFifoIsRefusedWithoutWaiting)
{
    const auto fifo = here / "pipe.s_u";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Runs on a thread of its own so that the test can stop waiting. The message comes back as the
    // result; an exception of another type would be thrown again by get().
    auto import = std::async(std::launch::async, [&]() -> std::string {
        try {
            ImportFile(store, fifo);
            return "imported";
        } catch (const SetupFileError& e) {
            return e.what();
        }
    });
    if (import.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Let the blocked open through so that the test can end.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << "the import waits on the FIFO";
    }
    const std::string message = import.get();
    EXPECT_NE(message.find("not a regular file"), std::string::npos) << message;
    EXPECT_EQ(store.ReadNames().size(), 1U);
}

TEST_F(SetupFileTest, ImportOfADeviceOrFolderIsRefused)
{
    // /dev/zero never reaches an end of file, so it must be turned away by its kind. The link
    // shows that the kind of the target decides, not that of the link.
    std::filesystem::create_symlink("/dev/zero", here / "zero.s_u");
    std::filesystem::create_directory(here / "folder.s_u");
    for (const char* name : {"zero.s_u", "folder.s_u"}) {
        SCOPED_TRACE(name);
        try {
            ImportFile(store, here / name);
            ADD_FAILURE() << "imported";
        } catch (const SetupFileError& e) {
            EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(store.ReadNames().size(), 1U);
}

// The counterpart to the link to a device: a link as such is no reason to refuse.
TEST_F(SetupFileTest, ImportFollowsALinkToARegularFile)
{
    WriteBytes(here / "real.s_u", Cells({1, 'r'}) + RegisterCells(Sample()));
    std::filesystem::create_symlink(here / "real.s_u", here / "link.s_u");
    ImportFile(store, here / "link.s_u");
    EXPECT_EQ(store.ReadNames().back(), "r");
}

// setup.txt may hold what a set-up file cannot carry: a lone CR inside a
// line, or a line longer than 255 characters written by hand.
TEST_F(SetupFileTest, ExportRefusesANameItsImportWouldRefuse)
{
    // Three saves give setup.rnd four records with the defaults. The names are then replaced by
    // hand, line for line, so entries 2 and 3 still have records and the export can fail on the
    // name alone.
    store.Save("ok", Sample());
    store.Save("", Sample());
    store.Save("", Sample());
    WriteBytes(here / "setup.txt", "Default values\r\nok\r\na\rb\r\n" + std::string(256, 'n') + "\r\n");
    for (int k : {2, 3}) {
        SCOPED_TRACE(k);
        const auto file = here / ("out" + std::to_string(k) + ".s_u");
        try {
            ExportEntry(store, k, file);
            ADD_FAILURE() << "exported";
        } catch (const SetupFileError& e) {
            EXPECT_NE(std::string(e.what()).find("cannot be exported"), std::string::npos) << e.what();
        }
        // The refusal must not leave an empty or half-written file under the chosen name.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // A name of 255 characters still goes both ways.
    WriteBytes(here / "setup.txt", "Default values\r\nok\r\n" + std::string(255, 'n') + "\r\nx\r\n");
    ExportEntry(store, 2, here / "long.s_u");
    ImportFile(store, here / "long.s_u");
    // The list ended with "x" before the import, so the long name in last place can come from
    // nowhere but the imported file.
    EXPECT_EQ(store.ReadNames().back(), std::string(255, 'n'));
}

// Codec without store or disk. With an empty name 4 + 128 = 132 bytes remain, the smallest
// complete file.
TEST(SetupFileCodecTest, EncodeDecodeRoundTrip)
{
    const std::vector<std::uint8_t> data = EncodeSetupFile("abc", Sample());
    EXPECT_EQ(data.size(), 144U);
    const SetupFileContent content = DecodeSetupFile(data);
    EXPECT_EQ(content.name, "abc");
    EXPECT_EQ(content.registers, Sample());
    EXPECT_EQ(EncodeSetupFile("", Sample()).size(), 132U);
}

TEST(DeriveSetupFileTest, ReplacesTheExtensionOfTheFileName)
{
    struct Case {
        const char* chosen;
        const char* file;
        const char* dir;
        const char* name;
    };
    // Just the last extension of the file name is replaced: "a.b.c" keeps "a.b", and the dot in
    // "my.dir" belongs to the folder and stays. The folder keeps its closing slash, and the name
    // for the dialog carries no extension.
    const Case cases[] = {
        {"/home/u/set1.txt", "/home/u/set1.s_u", "/home/u/", "set1"},
        {"/home/u/set1", "/home/u/set1.s_u", "/home/u/", "set1"},
        {"/home/u/set1.s_u", "/home/u/set1.s_u", "/home/u/", "set1"},
        {"/home/my.dir/set1", "/home/my.dir/set1.s_u", "/home/my.dir/", "set1"},
        {"/home/u/a.b.c", "/home/u/a.b.s_u", "/home/u/", "a.b"},
        {"/set", "/set.s_u", "/", "set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const SetupFileChoice choice = DeriveSetupFile(c.chosen);
        EXPECT_EQ(choice.file, std::filesystem::path(c.file));
        EXPECT_EQ(SetupFilePathFor(c.chosen), std::filesystem::path(c.file));
        EXPECT_EQ(choice.initialDir, c.dir);
        EXPECT_EQ(choice.fileName, c.name);
    }
}

TEST(DeriveSetupFileTest, RememberedForTheNextDialog)
{
    TempFolder folder;
    ConfigFile config(folder / "DiagIniFile.ini");
    // Nothing has been remembered yet, and the missing entries read as empty texts instead of
    // failing.
    EXPECT_EQ(RememberedSetupFile(config).initialDir, "");
    EXPECT_EQ(RememberedSetupFile(config).fileName, "");
    RememberSetupFile(config, DeriveSetupFile("/data/my.dir/set1.txt"));
    const SetupFileChoice back = RememberedSetupFile(config);
    EXPECT_EQ(back.initialDir, "/data/my.dir/");
    EXPECT_EQ(back.fileName, "set1");
    // Read while `config` is still alive, so the values must be on disk as soon as
    // RememberSetupFile returns.
    EXPECT_EQ(ReadBytes(folder / "DiagIniFile.ini"),
              "[Default]\nInitialDir=/data/my.dir/\nFilename=set1\n");
}

}  // namespace
}  // namespace diag
