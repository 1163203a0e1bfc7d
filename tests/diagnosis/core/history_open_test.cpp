// Opening the workshop's record: only a regular file is taken, without
// blocking on a FIFO or reading a device; a damaged file is refused before
// anything is written; several processes opening a new history at once all
// succeed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "history.h"

namespace diag {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using Reason = HistoryError::Reason;

// The child's exit status, or 100 when it did not end within 10 seconds
// (it blocked) or ended otherwise.
int InChildWithin10Seconds(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// 0 when opening the history in `folder` is refused as not a regular file.
int RefusedAsNotRegular(const fs::path& folder, History::Mode mode)
{
    return InChildWithin10Seconds([&] {
        try {
            History history = History::Open(folder, mode);
            return static_cast<int>(history.List({}).size()) + 1;
        } catch (const HistoryError& e) {
            const std::string what = e.what();
            const bool named = what.find("not a regular file") != std::string::npos ||
                               what.find("does not exist") != std::string::npos;
            return named ? 0 : 50;
        }
    });
}

struct Strange {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

class StrangeHistoryFileTest : public ::testing::TestWithParam<Strange> {};

TEST_P(StrangeHistoryFileTest, IsRefusedWithoutBlockingAndLeftAsItIs)
{
    TempFolder folder;
    const fs::path file = folder / kHistoryFileName;
    GetParam().make(file);
    const fs::file_status before = fs::symlink_status(file);
    for (const History::Mode mode : {History::Mode::kRead, History::Mode::kWrite}) {
        EXPECT_EQ(RefusedAsNotRegular(folder.path(), mode), 0) << (mode == History::Mode::kRead ? "read" : "write");
    }
    EXPECT_EQ(fs::symlink_status(file).type(), before.type());
    EXPECT_FALSE(fs::exists(folder / (std::string(kHistoryFileName) + "-wal")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrangeHistoryFileTest,
    ::testing::Values(Strange{"Fifo", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0666), 0); }},
                      Strange{"LinkToFifo",
                              [](const fs::path& file) {
                                  const fs::path fifo = file.parent_path() / "fifo";
                                  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
                                  fs::create_symlink(fifo, file);
                              }},
                      Strange{"LinkToDevZero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
                      Strange{"LinkToDevNull", [](const fs::path& file) { fs::create_symlink("/dev/null", file); }},
                      Strange{"Folder", [](const fs::path& file) { fs::create_directory(file); }},
                      Strange{"DanglingLink",
                              [](const fs::path& file) { fs::create_symlink(file.parent_path() / "gone", file); }}),
    [](const ::testing::TestParamInfo<Strange>& info) { return info.param.name; });

// A page in the middle of a long history overwritten: opening for writing
// checks the whole file and refuses it at once, before an entry could be
// added where the damage does not show, and leaves it byte for byte.
TEST(HistoryOpenTest, DamageAnywhereIsFoundBeforeWriting)
{
    TempFolder folder;
    const fs::path file = folder / kHistoryFileName;
    {
        History history = History::Open(folder.path());
        for (int k = 0; k < 300; ++k) history.Begin({});
    }
    std::string bytes = ReadBytes(file);
    const std::size_t page = 4096;
    bytes.replace(bytes.size() / page / 2 * page, page, std::string(page, '\0'));
    testing_support::WriteBytes(file, bytes);
    for (const History::Mode mode : {History::Mode::kWrite, History::Mode::kRead}) {
        try {
            History::Open(folder.path(), mode);
            ADD_FAILURE() << "a damaged history opened";
        } catch (const HistoryError& e) {
            EXPECT_EQ(e.reason(), Reason::kCorrupt) << e.what();
            EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadBytes(file), bytes);
    }
}

// A link to a history is followed.
TEST(HistoryOpenTest, LinkToARegularHistoryIsUsed)
{
    TempFolder folder;
    fs::create_directory(folder / "real");
    History::Open(folder / "real").Begin({});
    fs::create_directory(folder / "linked");
    fs::create_symlink(folder / "real" / kHistoryFileName, folder / "linked" / kHistoryFileName);
    EXPECT_EQ(History::Open(folder / "linked", History::Mode::kRead).List({}).size(), 1u);
    History::Open(folder / "linked").Begin({});
    EXPECT_EQ(History::Open(folder / "real", History::Mode::kRead).List({}).size(), 2u);
}

// Three processes open one new history at the same moment, round after
// round: none may take it for a file that is not a history.
TEST(HistoryOpenTest, ThreeProcessesOpeningANewHistoryAtOnceNeverRefuse)
{
    constexpr int kRounds = 100;
    constexpr int kProcesses = 3;
    TempFolder top;
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path folder = top / ("r" + std::to_string(round));
        fs::create_directory(folder);
        refused += testing_support::FailedInProcessesAtOnce(kProcesses, [&](int) {
            try {
                History::Open(folder, History::Mode::kWrite, {std::chrono::seconds(30)}).Begin({});
            } catch (const HistoryError& e) {
                std::fprintf(stderr, "%s\n", e.what());
                return 2;
            }
            return 0;
        });
        EXPECT_EQ(History::Open(folder, History::Mode::kRead).List({}).size(), static_cast<std::size_t>(kProcesses));
    }
    EXPECT_EQ(refused, 0);
}

// A read that fails on a full disk (SQLite needs room beside a WAL file for
// its index) says that the history could not be read, not written.
TEST(HistoryOpenTest, ReadOnAFullDiskSaysItCannotBeRead)
{
    const testing_support::SmallTmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const TempFolder made;
    History::Open(made.path()).Begin({});  // closed: whole in its one file
    fs::copy_file(made / kHistoryFileName, disk / kHistoryFileName);
    ASSERT_TRUE(disk.Fill());
    try {
        History::Open(disk.path(), History::Mode::kRead).List({});
        ADD_FAILURE() << "read without room for the index";
    } catch (const HistoryError& e) {
        EXPECT_EQ(e.reason(), Reason::kFull) << e.what();
        EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("written"), std::string::npos) << e.what();
    }
}

// A read-only folder whose history's journal holds changes but has no
// index beside it: the index cannot be made, which is said.
TEST(HistoryOpenTest, JournalWithoutItsIndexInAReadOnlyFolderIsExplained)
{
    TempFolder top;
    const fs::path folder = top / "kept";
    fs::create_directory(folder);
    {
        History history = History::Open(folder);
        history.Begin({});
        // Copied while the journal holds the entry: the history as a crash
        // would leave it.
        fs::copy_file(folder / kHistoryFileName, top / "h");
        fs::copy_file(folder / (std::string(kHistoryFileName) + "-wal"), top / "w");
    }
    fs::remove_all(folder);
    fs::create_directory(folder);
    fs::copy_file(top / "h", folder / kHistoryFileName);
    fs::copy_file(top / "w", folder / (std::string(kHistoryFileName) + "-wal"));
    ASSERT_GT(fs::file_size(folder / (std::string(kHistoryFileName) + "-wal")), 0U);
    fs::permissions(top.path(), fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const int status = InChildWithin10Seconds([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 90;
        try {
            History::Open(folder, History::Mode::kRead).List({});
        } catch (const HistoryError& e) {
            const std::string what = e.what();
            std::fprintf(stderr, "%s\n", what.c_str());
            return what.find("index") != std::string::npos && what.find("read-only folder") != std::string::npos ? 0 : 2;
        }
        return 1;
    });
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace diag
