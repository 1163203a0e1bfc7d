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
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t child = fork();
            if (child == 0) {
                close(start[1]);
                char go = 0;
                if (read(start[0], &go, 1) != 0) _exit(3);  // all start when the pipe closes
                try {
                    History::Open(folder, History::Mode::kWrite, {std::chrono::seconds(30)}).Begin({});
                } catch (const HistoryError& e) {
                    std::fprintf(stderr, "%s\n", e.what());
                    _exit(2);
                }
                _exit(0);
            }
            children.push_back(child);
        }
        close(start[0]);
        close(start[1]);
        for (const pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++refused;
        }
        EXPECT_EQ(History::Open(folder, History::Mode::kRead).List({}).size(), static_cast<std::size_t>(kProcesses));
    }
    EXPECT_EQ(refused, 0);
}

}  // namespace
}  // namespace diag
