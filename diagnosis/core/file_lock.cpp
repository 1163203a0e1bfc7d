#include "file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sstream>
#include <thread>

namespace diag::fileio {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLongestHolderText = 256;

std::string Reason(int error) { return std::strerror(error != 0 ? error : EIO); }

// O_NOFOLLOW: a link planted in the lock file's place is not followed. A
// lock file that cannot be written (another user's, in a store the users
// share) is locked all the same, only without the holder's name.
int OpenLockFile(const fs::path& file)
{
    const int flags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        const int refused = errno;
        fd = ::open(file.c_str(), O_RDONLY | flags);
        if (fd < 0) errno = refused;  // the reason it could not be made
    }
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// True once locked; false when it stays taken for the whole wait.
bool LockWithin(int fd, FileLock::Kind kind, std::chrono::milliseconds wait)
{
    const int operation = (kind == FileLock::Kind::kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // A change holds the lock for milliseconds: short pauses at first, then
    // longer ones, so that waiting costs next to nothing.
    std::chrono::milliseconds pause(2);
    while (true) {
        if (::flock(fd, operation) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

void WriteHolder(int fd)
{
    std::ostringstream holder;
    holder << program_invocation_short_name << ' ' << ::getpid() << '\n';
    const std::string text = holder.str();
    // Only a help for a waiting process's message: a failure here is not
    // one of the change.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
    }
}

}  // namespace

FileLock::FileLock(fs::path file, Kind kind, std::chrono::milliseconds wait)
    : file_(std::move(file)), kind_(kind)
{
    const int fd = OpenLockFile(file_);
    if (fd < 0) {
        if (kind == Kind::kShared) return;
        throw IoError(ErrorCode::kFileCannotLock, {Describe(file_), Reason(errno)});
    }
    if (!LockWithin(fd, kind, wait)) {
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) throw IoError(ErrorCode::kFileCannotLock, {Describe(file_), Reason(error)});
        throw LockBusy(std::vector<ErrorPiece>{Holding(file_)});
    }
    fd_ = fd;
    if (kind_ == Kind::kExclusive) WriteHolder(fd_);
}

FileLock::~FileLock()
{
    if (fd_ < 0) return;
    if (kind_ == Kind::kExclusive) {
        [[maybe_unused]] const int emptied = ::ftruncate(fd_, 0);
    }
    ::close(fd_);  // releases the lock
}

ErrorPiece FileLock::Holding(const fs::path& file)
{
    const ErrorPiece another{ErrorCode::kLockHeldByAnother, {Describe(file)}, {}};
    std::string text;
    try {
        text = ReadStartOfRegularFile(file, kLongestHolderText);
    } catch (const IoError&) {
        return another;
    }
    std::istringstream in(text);
    std::string program;
    long pid = 0;
    // A process that is gone holds nothing; one of another user may still.
    if (!(in >> program >> pid) || pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
        return another;
    }
    return {ErrorCode::kLockHeld, {Describe(file), program, std::to_string(pid)}, {}};
}

}  // namespace diag::fileio
