#pragma once
// Small fixtures for the core tests: a temporary folder, whole-file bytes,
// a limit on file sizes that makes writes fail even for the superuser, the
// count of bytes read, and set-up records that differ from the factory
// defaults in a few registers.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "setup_record.h"

namespace diag::testing_support {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "diagcore-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// While alive, no file of this process can grow beyond `bytes`: writes past
// the limit fail with EFBIG (the signal that would come with it is ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// Bytes this process has read so far, as the kernel counts them (0 where
// /proc/self/io is missing), to show that a step leaves large files unread.
inline std::uint64_t BytesReadByThisProcess()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return 0;
}

// A real, small file system (a 64 KiB tmpfs) that can be filled to the last
// byte, mounted on a fresh folder while alive. Mounting needs the right to
// mount (root, or a user namespace that allows it); where it is missing,
// Mounted() is false and Why() says so, for the test to skip.
class SmallTmpfs {
public:
    SmallTmpfs()
    {
        if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0) {
            mounted_ = true;
        } else {
            why_ = std::string("mounting a 64 KiB tmpfs is not permitted here (") + std::strerror(errno) +
                   "); the full-disk test needs the right to mount, as root has";
        }
    }
    ~SmallTmpfs()
    {
        if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return folder_.path() / name; }

    // Fills every free byte with the file "filler"; true when the file
    // system then reports itself full.
    bool Fill() const
    {
        const int fd = ::open((folder_.path() / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const std::string block(512, 'f');
        int error = 0;
        while (error == 0) {
            if (::write(fd, block.data(), block.size()) < 0) error = errno;
        }
        // The last partial block too.
        while (::write(fd, "f", 1) == 1) {
        }
        ::close(fd);
        return error == ENOSPC;
    }
    void Free() const { std::filesystem::remove(folder_.path() / "filler"); }

private:
    TempFolder folder_;
    bool mounted_ = false;
    std::string why_;
};

// Runs `body(p)` in `processes` child processes that all start at once
// (when a pipe they wait on closes); returns how many did not exit with 0.
inline int FailedInProcessesAtOnce(int processes, const std::function<int(int)>& body)
{
    int start[2];
    if (::pipe(start) != 0) return processes;
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            if (::read(start[0], &go, 1) != 0) ::_exit(3);
            ::_exit(body(p));
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    int failed = 0;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    return failed;
}

// The factory defaults with some registers changed: {register, value}.
inline SetupRecord With(std::initializer_list<std::pair<int, std::int32_t>> changes)
{
    SetupRecord s = FactoryDefaults();
    for (const auto& [r, v] : changes) s[static_cast<std::size_t>(r)] = v;
    return s;
}

}  // namespace diag::testing_support
