// A file is replaced only over a regular file or a free name: a FIFO, a
// device, a folder or a socket, named directly or through a link, is
// refused and left as it is; so is a link that leads nowhere. A link to a
// regular file stays a link.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "core_test_support.h"
#include "file_io.h"

namespace diag::fileio {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

void MakeSocket(const fs::path& file)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(file.string().size(), sizeof address.sun_path);
    std::strncpy(address.sun_path, file.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

struct Target {
    const char* name;
    // Makes what stands at `file` (the name replaced) in `folder`.
    std::function<void(const fs::path& folder, const fs::path& file)> make;
    const char* said;  // in the message
};

class RefusedReplacementTest : public ::testing::TestWithParam<Target> {};

TEST_P(RefusedReplacementTest, IsRefusedAndLeftAsItIs)
{
    const TempFolder folder;
    const fs::path file = folder / "certificate.pdf";
    GetParam().make(folder.path(), file);
    const fs::file_status before = fs::symlink_status(file);
    const fs::path linkTarget = fs::is_symlink(file) ? fs::read_symlink(file) : fs::path();
    try {
        ReplaceAtomically(file, "%PDF-1.4 new");
        ADD_FAILURE() << "replaced";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().said), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs::symlink_status(file).type(), before.type());
    if (!linkTarget.empty()) {
        EXPECT_EQ(fs::read_symlink(file), linkTarget);
    }
    // No temporary file is left behind.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedReplacementTest,
    ::testing::Values(
        Target{"Fifo", [](const fs::path&, const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
               "not a regular file"},
        Target{"LinkToFifo",
               [](const fs::path& folder, const fs::path& file) {
                   ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
                   fs::create_symlink(folder / "fifo", file);
               },
               "not a regular file"},
        // As root a rename over /dev/null would replace the device itself.
        Target{"LinkToCharacterDevice",
               [](const fs::path&, const fs::path& file) { fs::create_symlink("/dev/null", file); },
               "not a regular file"},
        Target{"Folder", [](const fs::path&, const fs::path& file) { fs::create_directory(file); },
               "not a regular file"},
        Target{"Socket", [](const fs::path&, const fs::path& file) { MakeSocket(file); }, "not a regular file"},
        Target{"DanglingLink",
               [](const fs::path& folder, const fs::path& file) { fs::create_symlink(folder / "gone.pdf", file); },
               "does not exist"}),
    [](const ::testing::TestParamInfo<Target>& info) { return info.param.name; });

TEST(ReplacementTest, DeviceNamedDirectlyIsRefused)
{
    try {
        Replacement("/dev/null", "x");
        ADD_FAILURE() << "accepted /dev/null";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// Something put in the file's place after the new bytes were written is
// not replaced either.
TEST(ReplacementTest, FifoPutThereBeforeTheCommitIsRefused)
{
    const TempFolder folder;
    const fs::path file = folder / "export.s_u";
    WriteBytes(file, "old");
    Replacement replacement(file, "new");
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_THROW(replacement.Commit(), IoError);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(file)));
}

TEST(ReplacementTest, LinkToARegularFileStaysALink)
{
    const TempFolder folder;
    WriteBytes(folder / "real.pdf", "old");
    fs::create_symlink(folder / "real.pdf", folder / "link.pdf");
    ReplaceAtomically(folder / "link.pdf", "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link.pdf"));
    EXPECT_EQ(ReadBytes(folder / "real.pdf"), "new");
}

}  // namespace
}  // namespace diag::fileio
