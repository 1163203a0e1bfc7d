#include "setup_store.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <system_error>

#include "core_test_support.h"
#include "setup_file.h"

namespace diag {
namespace {

using testing_support::Bytes;
using testing_support::BytesReadByThisProcess;
using testing_support::FileSizeLimit;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// A record whose every register tells which entry it belongs to.
SetupRecord Marked(int mark)
{
    SetupRecord s{};
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = mark * 1000 + static_cast<int>(i);
    return s;
}

std::string RecordBytes(const SetupRecord& s)
{
    const auto bytes = EncodeRecord(s);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class SetupStoreTest : public ::testing::Test {
protected:
    SetupStoreTest() : store(folder.path()) { store.CreateIfAbsent(FactoryDefaults()); }

    std::string Names() const { return ReadBytes(folder / "setup.txt"); }
    std::string Records() const { return ReadBytes(folder / "setup.rnd"); }

    TempFolder folder;
    SetupStore store;
};

TEST(RecordCodecTest, ThirtyTwoLittleEndianInt32)
{
    SetupRecord s{};
    s[0] = 3;
    s[1] = 232;
    s[2] = -2;
    s[30] = 0x01020304;
    s[31] = INT32_MIN;
    const auto bytes = EncodeRecord(s);
    const std::string raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ASSERT_EQ(raw.size(), 128U);
    EXPECT_EQ(raw.substr(0, 12), Bytes({3, 0, 0, 0, 232, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(raw.substr(120, 8), Bytes({4, 3, 2, 1, 0, 0, 0, 0x80}));
    EXPECT_EQ(DecodeRecord(bytes.data()), s);
}

TEST_F(SetupStoreTest, FirstStartCreatesBothFiles)
{
    EXPECT_EQ(Records(), RecordBytes(FactoryDefaults()));
    EXPECT_EQ(Records().substr(0, 8), Bytes({3, 0, 0, 0, 232, 0, 0, 0}));
    EXPECT_EQ(Names(), "Default values\r\n");
    EXPECT_EQ(store.ReadNames(), std::vector<std::string>{"Default values"});
    EXPECT_EQ(store.ReadRecord(0), FactoryDefaults());
    EXPECT_EQ(store.RecordCount(), 1);
}

TEST_F(SetupStoreTest, ExistingRecordsFileIsLeftAlone)
{
    WriteBytes(folder / "setup.rnd", RecordBytes(Marked(7)));
    std::filesystem::remove(folder / "setup.txt");
    store.CreateIfAbsent(FactoryDefaults());
    EXPECT_EQ(Records(), RecordBytes(Marked(7)));
    EXPECT_FALSE(std::filesystem::exists(folder / "setup.txt"));
    EXPECT_THROW(store.ReadNames(), StoreError);
}

TEST_F(SetupStoreTest, SaveReadDeleteCycle)
{
    store.Save("one", Marked(1));
    store.Save("two", Marked(2));
    store.Save("three", Marked(3));
    EXPECT_EQ(Names(), "Default values\r\none\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(Records(), RecordBytes(FactoryDefaults()) + RecordBytes(Marked(1)) +
                             RecordBytes(Marked(2)) + RecordBytes(Marked(3)));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(store.ReadRecord(k), Marked(k));

    store.Delete(2);
    EXPECT_EQ(store.ReadNames(), (std::vector<std::string>{"Default values", "one", "three"}));
    EXPECT_EQ(Names(), "Default values\r\none\r\nthree\r\n");
    EXPECT_EQ(Records(),
              RecordBytes(FactoryDefaults()) + RecordBytes(Marked(1)) + RecordBytes(Marked(3)));
    EXPECT_FALSE(std::filesystem::exists(folder / "setup2.rnd"));
    EXPECT_FALSE(std::filesystem::exists(folder / "setup2.txt"));
}

TEST_F(SetupStoreTest, SameNameTwiceGivesTwoEntries)
{
    store.Save("", Marked(1));
    store.Save("", Marked(2));
    EXPECT_EQ(store.ReadNames(), (std::vector<std::string>{"Default values", "", ""}));
    store.Delete(1);
    EXPECT_EQ(store.ReadRecord(1), Marked(2));
}

TEST_F(SetupStoreTest, NamesAreSingleBytes)
{
    const std::string latin1 = "caf\xE9 \xB0";  // as the window hands it over
    store.Save(latin1, Marked(1));
    EXPECT_EQ(Names(), "Default values\r\n" + latin1 + "\r\n");
    EXPECT_EQ(store.ReadNames().back(), latin1);
}

// setup.rnd with more records than setup.txt has lines: 5 records, 3 names.
class OutOfStepStoreTest : public SetupStoreTest {
protected:
    OutOfStepStoreTest()
    {
        WriteBytes(folder / "setup.rnd", RecordBytes(FactoryDefaults()) + RecordBytes(Marked(1)) +
                                             RecordBytes(Marked(2)) + RecordBytes(Marked(3)) +
                                             RecordBytes(Marked(4)));
        WriteBytes(folder / "setup.txt", "Default values\r\none\r\ntwo\r\n");
    }

    // What a save that meets a file size limit of `bytes` reports.
    std::string SaveFailureWithFileLimit(std::uint64_t bytes, const std::string& name = "new")
    {
        const FileSizeLimit limit(bytes);
        try {
            store.Save(name, Marked(9));
        } catch (const StoreError& e) {
            return e.what();
        }
        return "the save did not fail";
    }
};

TEST_F(OutOfStepStoreTest, DeleteCopiesOnlyAsManyRecordsAsNames)
{
    store.Delete(1);
    EXPECT_EQ(Names(), "Default values\r\ntwo\r\n");
    EXPECT_EQ(Records(), RecordBytes(FactoryDefaults()) + RecordBytes(Marked(2)));
}

TEST_F(OutOfStepStoreTest, SaveWritesAtTheLineCountWithoutTruncating)
{
    store.Save("new", Marked(9));
    EXPECT_EQ(store.RecordCount(), 5);
    EXPECT_EQ(store.ReadRecord(3), Marked(9));
    EXPECT_EQ(store.ReadRecord(4), Marked(4));
    EXPECT_EQ(store.ReadNames().size(), 4U);
}

TEST_F(OutOfStepStoreTest, ImportPlacesTheRecordAtTheIndexOfItsName)
{
    WriteBytes(folder / "new.s_u", [] {
        const std::vector<std::uint8_t> bytes = EncodeSetupFile("new", Marked(9));
        return std::string(bytes.begin(), bytes.end());
    }());
    ImportFile(store, folder / "new.s_u");
    EXPECT_EQ(store.ReadNames(),
              (std::vector<std::string>{"Default values", "one", "two", "new"}));
    EXPECT_EQ(store.ReadRecord(3), Marked(9));  // the entry's name and record pair up
    EXPECT_EQ(store.RecordCount(), 5);
    EXPECT_EQ(store.ReadRecord(4), Marked(4));
}

// Two folders of 64 MiB records without names: a save or a delete must not
// read them. Holes cost no disk space; the bytes read are counted by the
// kernel.
TEST_F(OutOfStepStoreTest, SaveAndDeleteReadNoRecordsBeyondTheNames)
{
    if (BytesReadByThisProcess() == 0) GTEST_SKIP() << "no /proc/self/io to count reads";
    constexpr std::uintmax_t kHuge = 64U << 20;
    std::filesystem::resize_file(folder / "setup.rnd", kHuge);
    std::uint64_t before = BytesReadByThisProcess();
    store.Save("new", Marked(9));
    EXPECT_LT(BytesReadByThisProcess() - before, 1U << 20);
    EXPECT_EQ(store.ReadRecord(3), Marked(9));
    EXPECT_EQ(std::filesystem::file_size(folder / "setup.rnd"), kHuge);

    before = BytesReadByThisProcess();
    store.Delete(1);
    EXPECT_LT(BytesReadByThisProcess() - before, 1U << 20);
    EXPECT_EQ(Names(), "Default values\r\ntwo\r\nnew\r\n");
    EXPECT_EQ(Records(),
              RecordBytes(FactoryDefaults()) + RecordBytes(Marked(2)) + RecordBytes(Marked(9)));
}

// The save overwrites record 3, which has no name; when the name cannot be
// added, record 3 gets its old bytes back.
TEST_F(OutOfStepStoreTest, FailedSavePutsBackTheRecordItOverwrote)
{
    // 520 bytes of names, so that appending fails under a limit that still
    // lets the record (bytes 384 to 511) be written.
    WriteBytes(folder / "setup.txt", "Default values\r\n" + std::string(250, 'a') + "\r\n" +
                                         std::string(250, 'b') + "\r\n");
    const std::string names = Names();
    const std::string records = Records();
    const std::string message = SaveFailureWithFileLimit(516);
    EXPECT_NE(message.find("setup.txt"), std::string::npos) << message;
    EXPECT_EQ(message.find("failed as well"), std::string::npos) << message;
    EXPECT_NE(message.find("nothing was saved"), std::string::npos) << message;
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Records(), records);
    EXPECT_EQ(store.ReadRecord(3), Marked(3));
}

// The name runs into the limit part of the way: setup.txt is cut back to its
// old end and the record the save overwrote gets its old bytes back.
TEST_F(OutOfStepStoreTest, FailedSaveCutsBackAPartlyAppendedName)
{
    WriteBytes(folder / "setup.txt", "Default values\r\n" + std::string(245, 'a') + "\r\n" +
                                         std::string(245, 'b') + "\r\n");
    const std::string names = Names();
    const std::string records = Records();
    ASSERT_EQ(names.size(), 510U);
    // The record goes to 384..511, below the limit; the name would end at 612.
    const std::string message = SaveFailureWithFileLimit(520, std::string(100, 'n'));
    EXPECT_NE(message.find("setup.txt"), std::string::npos) << message;
    EXPECT_NE(message.find("nothing was saved"), std::string::npos) << message;
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Records(), records);
}

// A write that fails before a byte reached the file changed nothing; the
// message must not claim that putting things back failed.
TEST_F(OutOfStepStoreTest, FailedSaveThatChangedNothingSaysOnlyWhatFailed)
{
    const std::string names = Names();
    const std::string records = Records();
    const std::string message = SaveFailureWithFileLimit(300);  // below the record's place (384)
    EXPECT_NE(message.find("setup.rnd"), std::string::npos) << message;
    EXPECT_EQ(message.find("failed as well"), std::string::npos) << message;
    EXPECT_NE(message.find("nothing was saved"), std::string::npos) << message;
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Records(), records);
}

TEST_F(SetupStoreTest, FewerRecordsThanNamesIsReportedNotWorsened)
{
    WriteBytes(folder / "setup.txt", "Default values\r\none\r\ntwo\r\n");
    const std::string names = Names();
    const std::string records = Records();
    EXPECT_THROW(store.ReadRecord(1), StoreError);
    EXPECT_THROW(store.Save("x", Marked(1)), StoreError);
    EXPECT_THROW(store.Delete(1), StoreError);
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Records(), records);
}

// Three names, one record (and part of a second): save, import and delete
// are refused alike, with one message, and no file changes. Deleting would
// otherwise pair the names left with the records of other entries.
TEST_F(SetupStoreTest, OutOfStepStoreRefusesSaveImportAndDeleteAlike)
{
    WriteBytes(folder / "setup.txt", "Default values\r\none\r\ntwo\r\n");
    WriteBytes(folder / "setup.rnd", RecordBytes(FactoryDefaults()) + RecordBytes(Marked(1)).substr(0, 100));
    WriteBytes(folder / "new.s_u", [] {
        const std::vector<std::uint8_t> bytes = EncodeSetupFile("new", Marked(9));
        return std::string(bytes.begin(), bytes.end());
    }());
    const std::string names = Names();
    const std::string records = Records();
    const std::string expected = (folder / "setup.rnd").string() + " holds 1 records but " +
                                 (folder / "setup.txt").string() + " has 3 names; nothing was saved";
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"save", [&] { store.Save("x", Marked(1)); }},
        {"import", [&] { ImportFile(store, folder / "new.s_u"); }},
        {"delete 1", [&] { store.Delete(1); }},
        {"delete 2", [&] { store.Delete(2); }},
    };
    for (const auto& [what, command] : commands) {
        try {
            command();
            ADD_FAILURE() << what << " went ahead";
        } catch (const StoreError& e) {
            EXPECT_EQ(std::string(e.what()), expected) << what;
        }
        EXPECT_EQ(Names(), names) << what;
        EXPECT_EQ(Records(), records) << what;
        EXPECT_FALSE(std::filesystem::exists(folder / "setup2.rnd")) << what;
        EXPECT_FALSE(std::filesystem::exists(folder / "setup2.txt")) << what;
    }
}

TEST_F(SetupStoreTest, LastLineWithoutLineEndKeepsItsOwnLine)
{
    WriteBytes(folder / "setup.txt", "Default values");
    store.Save("one", Marked(1));
    EXPECT_EQ(Names(), "Default values\r\none\r\n");
    EXPECT_EQ(store.ReadRecord(1), Marked(1));
}

TEST_F(SetupStoreTest, RejectsWhatWouldBreakTheStore)
{
    store.Save(std::string(255, 'n'), Marked(1));
    const std::string names = Names();
    const std::string records = Records();
    for (const std::string& bad : {std::string(256, 'n'), std::string("a\r\nb"),
                                   std::string("a\nb"), std::string("a\rb")}) {
        EXPECT_THROW(store.Save(bad, Marked(2)), StoreError);
    }
    EXPECT_THROW(store.Delete(0), StoreError);
    EXPECT_THROW(store.ReadRecord(2), StoreError);
    EXPECT_THROW(store.ReadRecord(-1), StoreError);
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Records(), records);
}

// Writes that fail half-way must leave both files as they were.
struct FailingWriteCase {
    const char* what;
    bool imported;
    bool namesFail;  // else the records file fails first
};

void PrintTo(const FailingWriteCase& c, std::ostream* os) { *os << c.what; }

class FailingWriteTest : public SetupStoreTest,
                         public ::testing::WithParamInterface<FailingWriteCase> {};

TEST_P(FailingWriteTest, LeavesBothFilesUnchanged)
{
    // Long names make setup.txt (772 bytes) larger than setup.rnd (512).
    for (int i = 1; i <= 3; ++i) store.Save(std::string(250, static_cast<char>('a' + i)), Marked(i));
    const std::string names = Names();
    const std::string records = Records();
    ASSERT_EQ(names.size(), 772U);
    ASSERT_EQ(records.size(), 512U);
    const std::vector<std::uint8_t> setUpFile = EncodeSetupFile("new", Marked(9));
    WriteBytes(folder / "new.s_u", std::string(setUpFile.begin(), setUpFile.end()));
    {
        // 700 lets setup.rnd grow to 640 but not setup.txt; 600 stops setup.rnd
        // in the middle of its record.
        FileSizeLimit limit(GetParam().namesFail ? 700 : 600);
        if (GetParam().imported) {
            EXPECT_THROW(ImportFile(store, folder / "new.s_u"), StoreError);
        } else {
            EXPECT_THROW(store.Save("new", Marked(9)), StoreError);
        }
    }
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Records(), records);
    store.Save("after", Marked(9));  // the store still works
    EXPECT_EQ(store.ReadRecord(4), Marked(9));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingWriteTest,
                         ::testing::Values(FailingWriteCase{"SaveNames", false, true},
                                           FailingWriteCase{"SaveRecords", false, false},
                                           FailingWriteCase{"ImportNames", true, true},
                                           FailingWriteCase{"ImportRecords", true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SetupStoreTest, DeleteThatCannotWriteItsCopiesChangesNothing)
{
    store.Save("one", Marked(1));
    store.Save("two", Marked(2));
    const std::string names = Names();
    const std::string records = Records();
    // Something that is not a file stands where the copy of the names goes.
    std::filesystem::create_directory(folder / "setup2.txt");
    EXPECT_THROW(store.Delete(1), StoreError);
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Records(), records);
    EXPECT_FALSE(std::filesystem::exists(folder / "setup2.rnd"));
}

TEST_F(SetupStoreTest, DeleteThatRunsOutOfSpaceChangesNothing)
{
    store.Save("one", Marked(1));
    store.Save("two", Marked(2));
    const std::string names = Names();
    const std::string records = Records();
    {
        FileSizeLimit limit(200);  // the copy of setup.rnd needs 256 bytes
        EXPECT_THROW(store.Delete(1), StoreError);
    }
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Records(), records);
    EXPECT_FALSE(std::filesystem::exists(folder / "setup2.rnd"));
    EXPECT_FALSE(std::filesystem::exists(folder / "setup2.txt"));
}

// Delete renames setup2.txt over setup.txt, then setup2.rnd over setup.rnd.
// The listed calls of the rename fail.
struct FailingRenameCase {
    const char* what;
    std::vector<int> failingCalls;
    bool namesLoseTheEntry;  // else both files stay as they were
    const char* said;
};

void PrintTo(const FailingRenameCase& c, std::ostream* os) { *os << c.what; }

class FailingRenameTest : public SetupStoreTest,
                          public ::testing::WithParamInterface<FailingRenameCase> {};

TEST_P(FailingRenameTest, DeleteRecoversOrSaysWhatIsLeft)
{
    const FailingRenameCase& c = GetParam();
    store.Save("one", Marked(1));
    store.Save("two", Marked(2));
    const std::string names = Names();
    const std::string records = Records();
    int calls = 0;
    store.SetRenameStep([&](const std::filesystem::path& from, const std::filesystem::path& to,
                            std::error_code& error) {
        ++calls;
        if (std::find(c.failingCalls.begin(), c.failingCalls.end(), calls) != c.failingCalls.end()) {
            error = std::make_error_code(std::errc::io_error);
            return;
        }
        std::filesystem::rename(from, to, error);
    });
    std::string message;
    try {
        store.Delete(1);
    } catch (const StoreError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_EQ(Records(), records);
    EXPECT_EQ(Names(), c.namesLoseTheEntry ? "Default values\r\ntwo\r\n" : names);
    EXPECT_FALSE(std::filesystem::exists(folder / "setup2.rnd"));
    EXPECT_FALSE(std::filesystem::exists(folder / "setup2.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingRenameTest,
    ::testing::Values(
        FailingRenameCase{"FirstRename", {1}, false, "nothing was deleted"},
        FailingRenameCase{"SecondRename", {2}, false, "setup.txt was put back, so nothing was deleted"},
        FailingRenameCase{"SecondRenameAndItsRepair", {2, 3}, true, "out of step"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SetupStoreTest, ReadOnlyFolderRefusesDelete)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders; "
                        "DeleteThatCannotWriteItsCopiesChangesNothing covers the failure";
    }
    store.Save("one", Marked(1));
    const std::string names = Names();
    const std::string records = Records();
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    EXPECT_THROW(store.Delete(1), StoreError);
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Records(), records);
}

// Points the user's data folder somewhere else while alive.
class DataHome {
public:
    explicit DataHome(const std::filesystem::path& folder) : old_(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder.string()));
    }
    ~DataHome()
    {
        if (old_.isNull()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", old_);
        }
    }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

private:
    QByteArray old_;
};

// The entries must not seem to vanish when the program's folder becomes
// writable or read-only: the folder that holds the store is used.
TEST(ChooseStoreFolderTest, TheFolderThatHoldsTheStoreIsUsed)
{
    TempFolder program;
    TempFolder data;
    const DataHome home(data.path());
    const std::filesystem::path none = ChooseStoreFolder(program / "missing");
    ASSERT_EQ(none.string().rfind(data.path().string(), 0), 0U) << none;
    SetupStore(none).CreateIfAbsent(FactoryDefaults());

    // The program's folder is writable now, but holds no store.
    EXPECT_EQ(ChooseStoreFolder(program.path()), none);
    // The reverse: the store is in the program's folder, which can no longer
    // be written; the data folder holds none.
    std::filesystem::remove(none / "setup.rnd");
    SetupStore(program.path()).CreateIfAbsent(FactoryDefaults());
    std::filesystem::create_directory(program / "read-only");
    std::filesystem::rename(program / "setup.rnd", program / "read-only" / "setup.rnd");
    // (The superuser can still write there; the choice must not depend on it.)
    std::filesystem::permissions(program / "read-only", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_exec);
    EXPECT_EQ(ChooseStoreFolder(program / "read-only"), program / "read-only");
    std::filesystem::permissions(program / "read-only", std::filesystem::perms::owner_all);
    EXPECT_FALSE(std::filesystem::exists(none / "setup.rnd"));
    // Both hold one: the program's folder when it can be written.
    SetupStore(none).CreateIfAbsent(FactoryDefaults());
    EXPECT_EQ(ChooseStoreFolder(program / "read-only"), program / "read-only");
}

// An installed program writes nothing beside itself, even where it could,
// and even where an old store lies: the user's data folder, created when
// missing, holds its store. Another folder keeps the rule above.
TEST(ChooseStoreFolderTest, InstalledProgramUsesTheUserDataFolder)
{
    TempFolder prefix;
    TempFolder data;
    const DataHome home(data / "share");
    const std::filesystem::path bin = prefix / "bin";
    std::filesystem::create_directory(bin);
    const std::filesystem::path expected = data / "share" / "Diagnosis";
    EXPECT_EQ(UserStoreFolder(), expected);

    EXPECT_EQ(ChooseStoreFolder(bin, bin), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    SetupStore(ChooseStoreFolder(bin, bin)).CreateIfAbsent(FactoryDefaults());
    EXPECT_TRUE(std::filesystem::is_empty(bin));

    // The same folder reached through a link or with a trailing separator.
    std::filesystem::create_directory_symlink(bin, prefix / "linked-bin");
    EXPECT_EQ(ChooseStoreFolder(prefix / "linked-bin", bin), expected);
    EXPECT_EQ(ChooseStoreFolder(bin / "", bin), expected);
    SetupStore(bin).CreateIfAbsent(FactoryDefaults());
    EXPECT_EQ(ChooseStoreFolder(bin, bin), expected);

    // A copy elsewhere (a build tree, the user's own folder) keeps the rule.
    TempFolder own;
    EXPECT_FALSE(IsInstalledProgramFolder(own.path(), bin));
    EXPECT_FALSE(IsInstalledProgramFolder(own.path(), ""));
    std::filesystem::remove(expected / "setup.rnd");
    EXPECT_EQ(ChooseStoreFolder(own.path(), bin), own.path());
}

TEST(ChooseStoreFolderTest, ProgramFolderWhenWritableElseUserData)
{
    // The user's data folder is one of the test's own: a store that another
    // program or test keeps in the real one would be chosen first.
    TempFolder data;
    const DataHome home(data.path());
    TempFolder program;
    EXPECT_EQ(ChooseStoreFolder(program.path()), program.path());
    EXPECT_TRUE(std::filesystem::is_empty(program.path()));  // the trial leaves nothing

    const std::filesystem::path chosen = ChooseStoreFolder(program / "missing");
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    EXPECT_EQ(chosen.string().rfind(data.path().string(), 0), 0U) << chosen;
}

}  // namespace
}  // namespace diag
