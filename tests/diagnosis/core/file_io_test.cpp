/*
 * Checks that files are replaced and written so that a failure at any tried step is reported and a
 * failed replacement leaves the old contents alone. FailingSteps stands in for the real system
 * calls and lets one chosen step fail, which the replacement test runs through case by case and
 * the in-place test in a loop. A small file system filled to the brim then shows the same with
 * real calls. The remaining tests cover links and permissions, refusal of anything but regular
 * files, and the size bound on reading.
 */
#include "file_io.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <ostream>

#include "core_test_support.h"

namespace diag::fileio {
namespace {

using testing_support::ReadBytes;
using testing_support::SmallTmpfs;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// The steps of a write in the order they run; a replacement goes through all of them, ending with
// the rename.
enum class Step { kOpen,
                  kWrite,
                  kFlush,
                  kSync,
                  kClose,
                  kRename };

// The real calls, except that one step fails with `error`, as it does on a
// full disk or a failing device: a write takes only part of the bytes, a
// close still closes.
class FailingSteps : public WriteSteps {
public:
    // Both values are fixed for the object's life, so the const overrides can decide by them
    // without keeping any state.
    FailingSteps(Step step, int error) : step_(step), error_(error) {}

    int Open(const std::filesystem::path& file, int flags, mode_t mode) const override
    {
        if (step_ == Step::kOpen) return Fail(-1);
        return WriteSteps::Open(file, flags, mode);
    }
    std::size_t Write(std::FILE* f, std::string_view bytes) const override
    {
        if (step_ != Step::kWrite) return WriteSteps::Write(f, bytes);
        // Half of the bytes really reach the stream, so the caller has a partly written file to
        // deal with: of 10000 bytes 5000 are written and 5000 is returned. The short count is the
        // sign of failure here, not a negative number.
        WriteSteps::Write(f, bytes.substr(0, bytes.size() / 2));
        return Fail(bytes.size() / 2);
    }
    int Flush(std::FILE* f) const override { return step_ == Step::kFlush ? Fail(EOF) : WriteSteps::Flush(f); }
    int Sync(std::FILE* f) const override { return step_ == Step::kSync ? Fail(-1) : WriteSteps::Sync(f); }
    int Close(std::FILE* f) const override
    {
        // The stream is closed for real before the failure is reported; otherwise each such case
        // would leak the stream and its descriptor.
        const int closed = WriteSteps::Close(f);
        return step_ == Step::kClose ? Fail(EOF) : closed;
    }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) const override
    {
        // Nothing is renamed on failure, so the finished temporary file is still there and the
        // caller has to remove it.
        return step_ == Step::kRename ? Fail(-1) : WriteSteps::Rename(from, to);
    }

private:
    template <typename T>
    T Fail(T result) const
    {
        // Set last, after any real call, since that call may change errno itself; the caller
        // builds its message from this value.
        errno = error_;
        return result;
    }

    Step step_;
    int error_;
};

struct FailingStepCase {
    const char* name;
    Step step;
    int error;
    const char* what;  // the start of the message
};

// GoogleTest finds this by the argument's namespace and prints the case by name instead of as raw
// bytes.
void PrintTo(const FailingStepCase& c, std::ostream* out) { *out << c.name; }

class ReplaceFailureTest : public ::testing::TestWithParam<FailingStepCase> {};

// Whichever step fails, the old file keeps its bytes, no temporary file is
// left, and the message names the file and the system's reason.
TEST_P(ReplaceFailureTest, OldFileKeepsItsBytes)
{
    const FailingStepCase& c = GetParam();
    const TempFolder folder;
    const auto file = folder / "DiagIniFile.ini";
    const std::string old = "[Configuration]\nFrmMainLeft=12\nFrmMainTop=34\n";
    WriteBytes(file, old);
    const FailingSteps steps(c.step, c.error);
    try {
        // The new contents differ from the old in both length and text, so even a partial
        // replacement would show.
        ReplaceAtomically(file, std::string(10000, 'n'), steps);
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        const std::string message = e.what();
        // The whole message is compared, so it has to name the file the caller asked for and not
        // the temporary one.
        EXPECT_EQ(message, std::string(c.what) + " " + file.string() + ": " + std::strerror(c.error));
    }
    EXPECT_EQ(ReadBytes(file), old);
    // A default-made iterator is the end, so this counts the folder's entries; 1 means that only
    // the target itself is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              1);
}

// Flush, sync and close are reported as failed writes too, since buffered bytes may be refused
// only then. The error numbers vary so that a fixed reason could not pass. The last argument makes
// names such as EachStep/ReplaceFailureTest.OldFileKeepsItsBytes/open.
INSTANTIATE_TEST_SUITE_P(
    EachStep, ReplaceFailureTest,
    ::testing::Values(FailingStepCase{"open", Step::kOpen, EACCES, "Cannot create"},
                      FailingStepCase{"write", Step::kWrite, ENOSPC, "Cannot write"},
                      FailingStepCase{"flush", Step::kFlush, ENOSPC, "Cannot write"},
                      FailingStepCase{"sync", Step::kSync, EIO, "Cannot write"},
                      FailingStepCase{"close", Step::kClose, EDQUOT, "Cannot write"},
                      FailingStepCase{"rename", Step::kRename, EXDEV, "Cannot replace"}),
    [](const ::testing::TestParamInfo<FailingStepCase>& info) { return std::string(info.param.name); });

// Writes in place (the store's saves) check the same steps.
TEST(WriteInPlaceTest, EveryStepIsChecked)
{
    const TempFolder folder;
    const auto file = folder / "setup.txt";
    for (const Step step : {Step::kWrite, Step::kFlush, Step::kSync, Step::kClose}) {
        // Written anew each round, as a failed append or write in place may leave some of its
        // bytes behind.
        WriteBytes(file, "Default values\r\n");
        const FailingSteps steps(step, ENOSPC);
        // The cast is needed for the output, because a scoped enum has no stream operator.
        EXPECT_THROW(AppendTo(file, "name\r\n", steps), IoError) << static_cast<int>(step);
        EXPECT_THROW(WriteAt(file, 0, "X", steps), IoError) << static_cast<int>(step);
        EXPECT_THROW(WriteNew(folder / "setup2.txt", "x", steps), IoError) << static_cast<int>(step);
    }
}

TEST(ReplaceTest, KeepsPermissionsAndWritesThroughALink)
{
    const TempFolder folder;
    const auto file = folder / "real.s_u";
    WriteBytes(file, "old");
    // Mode 0640: the group's read right would be lost if the new file simply kept an owner-only
    // mode.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    std::filesystem::create_symlink(file, folder / "link.s_u");
    // A plain rename onto this path would replace the link itself and leave real.s_u with its old
    // contents.
    ReplaceAtomically(folder / "link.s_u", "new");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.s_u"));
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

// On a real full file system: the old file keeps its bytes and the reason
// is the system's own, whether the replacement or a write in place fails.
TEST(FullDiskTest, NothingIsReplacedAndTheReasonIsSaid)
{
    const SmallTmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    const auto file = disk / "DiagIniFile.ini";
    const std::string old = "[Configuration]\nFrmMainLeft=12\nFrmMainTop=34\n";
    WriteBytes(file, old);
    // Without a file system that is really full the rest would prove nothing, so the test stops
    // here.
    ASSERT_TRUE(disk.Fill());
    try {
        ReplaceAtomically(file, old + "FrmFuelLeft=56\n");
        ADD_FAILURE() << "no error on a full disk";
    } catch (const IoError& e) {
        // The start of the message is left open, as the lack of space may show at one step or
        // another.
        EXPECT_NE(std::string(e.what()).find(file.string() + ": No space left on device"), std::string::npos)
            << e.what();
    }
    // tmpfs gives out whole pages, so a few bytes could still fit into the file's last one; 8192
    // bytes go beyond a 4 KiB page.
    EXPECT_THROW(AppendTo(file, std::string(8192, 'x')), IoError);
    // The filler has to go before the entries are counted and before the last replacement, which
    // needs room for its temporary file.
    disk.Free();
    // The append may have left part of its bytes; the replacement left none.
    EXPECT_EQ(ReadBytes(file).substr(0, old.size()), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.path()), std::filesystem::directory_iterator()), 1);
    ReplaceAtomically(file, "again");
    EXPECT_EQ(ReadBytes(file), "again");
}

// What is not a regular file is refused by every reader and writer at
// once, naming the file: a FIFO would block them, a device feed them
// without end.
TEST(NotARegularFileTest, RefusedWithoutWaitingOrReading)
{
    const TempFolder folder;
    const auto fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto zero = folder / "zero";
    // A link to the device needs no special rights, unlike making a device node, and shows that
    // the check looks at the link's target.
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const auto& file : {fifo, zero, folder.path()}) {
        // Eight calls on three paths make 24 attempts. WriteNew is among them although the paths
        // exist: the kind of file has to be named, not just that something is there.
        for (const auto& attempt : std::initializer_list<std::function<void()>>{
                 [&] { ReadAll(file); },
                 [&] { ScanText(file); },
                 [&] { ReadAt(file, 0, 16); },
                 [&] { ReadBoundedFile(file, 100, diag::ErrorCode::kFileTooLargeForConfig); },
                 [&] { RegularFileSize(file); },
                 [&] { WriteAt(file, 0, "x"); },
                 [&] { AppendTo(file, "x"); },
                 [&] { WriteNew(file, "x"); },
             }) {
            try {
                attempt();
                ADD_FAILURE() << "accepted " << file;
            } catch (const IoError& e) {
                EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
            }
        }
    }
}

TEST(ReadBoundedFileTest, LargerThanTheBoundIsRefusedUnread)
{
    const TempFolder folder;
    const auto file = folder / "setup.txt";
    WriteBytes(file, std::string(100, 'a'));
    // The bound itself is still allowed: 100 bytes pass with a bound of 100.
    EXPECT_EQ(ReadBoundedFile(file, 100, diag::ErrorCode::kFileTooLargeForConfig).size(), 100U);
    // A sparse file of a gigabyte costs nothing to make and nothing to refuse.
    std::filesystem::resize_file(file, std::uint64_t{1} << 30);
    const std::uint64_t before = testing_support::BytesReadByThisProcess();
    try {
        // The extra argument follows the file, the size and the bound, and becomes the "0 records"
        // of the message.
        ReadBoundedFile(file, 514, diag::ErrorCode::kFileTooLargeForRecordNames, {"0"});
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot read " + file.string() +
                                             ": it is larger (1073741824 bytes) than the names of 0 records and one "
                                             "more can be (514 bytes)");
    }
    // A count of 0 means that the kernel's figures are not available, and then there is nothing to
    // compare.
    if (before != 0) {
        // Reading the counter costs some bytes itself, so a little is allowed; reading the
        // gigabyte would go far beyond it.
        EXPECT_LT(testing_support::BytesReadByThisProcess() - before, 4096U);
    }
}

}  // namespace
}  // namespace diag::fileio
