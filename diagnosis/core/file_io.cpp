/*
 * Reads, writes in place and atomically replaces regular files. Functions that read content, and
 * the two that change an existing file in place, get a type-checked descriptor from OpenRegular,
 * while WriteNew and Replacement open for creation themselves. A writer wraps its descriptor in a
 * stream with AsStream and hands it to WriteAndClose, which takes it through write, flush, sync
 * and close in that order. Descriptor and FilePtr own what is open, so it is closed when an
 * IoError leaves a function. A replacement has two phases: construction fills a temporary file,
 * then Commit renames it into place.
 */
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <utility>

namespace diag::fileio {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const
    {
        // The result is dropped here, which suits streams that were read or given up after a
        // failed step. WriteAndClose takes the stream out of its FilePtr to check the close
        // itself.
        if (f != nullptr) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(ErrorCode what, const fs::path& file, int error)
{
    // An error of 0 would be worded as success, so a step that failed without setting errno is
    // reported as EIO. Callers clear errno before such steps to keep an older reason from showing
    // up.
    throw IoError(what, {Describe(file), std::strerror(error != 0 ? error : EIO)});
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Leaves -1 behind, so the destructor closes nothing and the caller owns the descriptor.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// `what` is the failed step's code; the refusal is worded for that step.
[[noreturn]] void NotARegularFile(ErrorCode what, const fs::path& file)
{
    // Codes without a wording of their own below, such as kFileCannotRead, keep this one.
    ErrorCode code = ErrorCode::kFileReadNotRegular;
    if (what == ErrorCode::kFileCannotWrite) code = ErrorCode::kFileWriteNotRegular;
    if (what == ErrorCode::kFileCannotReplace) code = ErrorCode::kFileReplaceNotRegular;
    if (what == ErrorCode::kFileCannotCreate) code = ErrorCode::kFileCreateNotRegular;
    throw IoError(code, {Describe(file)});
}

// What is at `target` (the file, or the target of its link) may be
// replaced: nothing, or a regular file.
void CheckReplaceable(const fs::path& file, const fs::path& target)
{
    struct stat info {};
    // lstat, not stat: `target` has already been resolved, so a link found here is itself refused
    // as not regular.
    if (::lstat(target.c_str(), &info) != 0) {
        // A free name is fine, since the rename will create it.
        if (errno == ENOENT) return;
        Fail(ErrorCode::kFileCannotReplace, file, errno);
    }
    if (!S_ISREG(info.st_mode)) NotARegularFile(ErrorCode::kFileCannotReplace, file);
}

// Looked at before opening, since opening some devices has effects of its
// own; opened without blocking, so that a FIFO put there since cannot hold
// up the open; and the descriptor's own type is checked again.
int OpenRegular(const fs::path& file, int flags, ErrorCode what, const WriteSteps* steps)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) Fail(ErrorCode::kFileCannotOpen, file, errno);
    if (!S_ISREG(info.st_mode)) NotARegularFile(what, file);
    const int all = flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    errno = 0;
    // Reads pass null steps and call open directly; writes go through `steps`, so that a test can
    // fail the open too. The mode counts only with O_CREAT, which no caller here passes.
    Descriptor fd(steps != nullptr ? steps->Open(file, all, 0666) : ::open(file.c_str(), all, 0666));
    if (fd.get() < 0) Fail(ErrorCode::kFileCannotOpen, file, errno);
    if (::fstat(fd.get(), &info) != 0) Fail(ErrorCode::kFileCannotOpen, file, errno);
    if (!S_ISREG(info.st_mode)) NotARegularFile(what, file);
    // Reads and writes of a regular file wait for the disk as they should.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    // Ownership passes to the caller, which must put the descriptor into a Descriptor at once.
    return fd.release();
}

FilePtr AsStream(Descriptor& fd, const char* mode, const fs::path& file)
{
    FilePtr f(::fdopen(fd.get(), mode));
    if (!f) Fail(ErrorCode::kFileCannotOpen, file, errno);
    // Given up only after fdopen has succeeded. From here the stream closes the descriptor; if
    // fdopen fails, the caller's Descriptor still does, so it is closed exactly once either way.
    fd.release();
    return f;
}

FilePtr OpenForReading(const fs::path& file)
{
    Descriptor fd(OpenRegular(file, O_RDONLY, ErrorCode::kFileCannotRead, nullptr));
    return AsStream(fd, "rb", file);
}

// Every step is checked: a write may only fill the stream's buffer, and a
// full disk shows first in the flush, the sync or even the close.
void WriteAndClose(FilePtr f, const fs::path& file, std::string_view bytes, const WriteSteps& steps)
{
    errno = 0;
    // Empty input skips the write but still goes through flush, sync and close, so an empty file
    // is made durable as well.
    if (!bytes.empty() && steps.Write(f.get(), bytes) != bytes.size()) Fail(ErrorCode::kFileCannotWrite, file, errno);
    errno = 0;
    if (steps.Flush(f.get()) != 0) Fail(ErrorCode::kFileCannotWrite, file, errno);
    errno = 0;
    // Must follow the flush: fsync sees only what has left the stream's buffer for the kernel.
    if (steps.Sync(f.get()) != 0) Fail(ErrorCode::kFileCannotWrite, file, errno);
    errno = 0;
    // Released before the close because fclose ends the stream even when it fails; a FilePtr still
    // holding it would close it a second time.
    if (steps.Close(f.release()) != 0) Fail(ErrorCode::kFileCannotWrite, file, errno);
}

bool Seek(std::FILE* f, std::uint64_t offset)
{
    return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0;
}

// A symbolic link stays a link: its target is what is replaced. Only a
// regular file is replaced, or a name that holds nothing yet: a FIFO, a
// device, a folder or a socket, named directly or through a link, is
// refused, and so is a link that leads nowhere.
fs::path ReplacedFile(const fs::path& file)
{
    std::error_code error;
    fs::path target = file;
    if (fs::is_symlink(file, error)) {
        // exists() follows the link, so false here means that the link's target is missing.
        if (!fs::exists(file, error)) {
            throw IoError(ErrorCode::kFileLinkToNothing, {Describe(file), Describe(fs::read_symlink(file, error))});
        }
        // The resolved path matters beyond the rename: its parent is where Replacement puts the
        // temporary file. For a link /a/x to /b/y that is /b, not /a.
        target = fs::weakly_canonical(file, error);
        if (error) Fail(ErrorCode::kFileCannotReplace, file, error.value());
    }
    CheckReplaceable(file, target);
    return target;
}

std::string RandomSuffix()
{
    std::random_device random;
    // Both ends are included, matching the 36 characters indexed below. Eight of them give 36^8,
    // about 2.8 million million names, so a clash is rare; O_EXCL in Replacement catches one.
    std::uniform_int_distribution<unsigned> digit(0, 35);
    std::string suffix;
    for (int i = 0; i < 8; ++i) suffix.push_back("0123456789abcdefghijklmnopqrstuvwxyz"[digit(random)]);
    return suffix;
}

}  // namespace

int WriteSteps::Open(const fs::path& file, int flags, mode_t mode) const
{
    return ::open(file.c_str(), flags, mode);
}

std::size_t WriteSteps::Write(std::FILE* f, std::string_view bytes) const
{
    return std::fwrite(bytes.data(), 1, bytes.size(), f);
}

int WriteSteps::Flush(std::FILE* f) const { return std::fflush(f); }

int WriteSteps::Sync(std::FILE* f) const { return ::fsync(::fileno(f)); }

int WriteSteps::Close(std::FILE* f) const { return std::fclose(f); }

int WriteSteps::Rename(const fs::path& from, const fs::path& to) const
{
    return std::rename(from.c_str(), to.c_str());
}

const WriteSteps& SystemSteps()
{
    // Built on first use and kept until the program ends, so a Replacement may hold a reference to
    // it.
    static const WriteSteps steps;
    return steps;
}

std::string Describe(const fs::path& file) { return file.string(); }

std::uint64_t RegularFileSize(const fs::path& file)
{
    struct stat info {};
    // stat follows links, so a link to a regular file yields the size of its target.
    if (::stat(file.c_str(), &info) != 0) Fail(ErrorCode::kFileCannotRead, file, errno);
    if (!S_ISREG(info.st_mode)) NotARegularFile(ErrorCode::kFileCannotRead, file);
    return static_cast<std::uint64_t>(info.st_size);
}

std::string ReadAll(const fs::path& file)
{
    FilePtr f = OpenForReading(file);
    std::string content;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) content.append(buffer, got);
    // fread returns 0 both at the end and on an error; only ferror tells a complete file from a
    // broken read.
    if (std::ferror(f.get()) != 0) Fail(ErrorCode::kFileCannotRead, file, errno);
    return content;
}

std::string ReadStartOfRegularFile(const fs::path& file, std::size_t limit)
{
    const Descriptor fd(OpenRegular(file, O_RDONLY, ErrorCode::kFileCannotRead, nullptr));
    std::string content(limit, '\0');
    std::size_t got = 0;
    // One read may return less than asked for, so it repeats until `limit` bytes or the end. With
    // a limit of 256 and a 10-byte file, the first read gives 10, the second 0, and the string is
    // cut to 10.
    while (got < limit) {
        const ssize_t n = ::read(fd.get(), content.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(ErrorCode::kFileCannotRead, file, errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    content.resize(got);
    return content;
}

std::string ReadBoundedFile(const fs::path& file, std::uint64_t limit, ErrorCode tooLarge,
                            const std::vector<std::string>& more)
{
    const std::uint64_t size = RegularFileSize(file);
    // The size may change between the look and the read: one byte more than
    // the limit is read to tell.
    if (size <= limit) {
        std::string content = ReadStartOfRegularFile(file, static_cast<std::size_t>(limit) + 1);
        // With a limit of 100, up to 101 bytes are asked for. A file that grew to 150 after the
        // size check yields 101 and is refused instead of being returned cut short.
        if (content.size() <= limit) return content;
    }
    std::vector<std::string> args{Describe(file), std::to_string(size), std::to_string(limit)};
    args.insert(args.end(), more.begin(), more.end());
    throw IoError(tooLarge, std::move(args));
}

TextShape ScanText(const fs::path& file)
{
    FilePtr f = OpenForReading(file);
    TextShape shape;
    char buffer[65536];
    std::size_t got = 0;
    char last = '\n';
    while ((got = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
        shape.bytes += got;
        shape.lines += static_cast<std::uint64_t>(std::count(buffer, buffer + got, '\n'));
        last = buffer[got - 1];
    }
    if (std::ferror(f.get()) != 0) Fail(ErrorCode::kFileCannotRead, file, errno);
    shape.endsWithLineFeed = shape.bytes > 0 && last == '\n';
    // Counts the unfinished last line: "a\nb" has one LF but two lines. An empty file has no lines
    // and does not end with a line feed.
    if (shape.bytes > 0 && !shape.endsWithLineFeed) ++shape.lines;
    return shape;
}

std::string ReadAt(const fs::path& file, std::uint64_t offset, std::size_t length)
{
    FilePtr f = OpenForReading(file);
    if (!Seek(f.get(), offset)) Fail(ErrorCode::kFileCannotSeek, file, errno);
    std::string content(length, '\0');
    const std::size_t got = std::fread(content.data(), 1, length, f.get());
    // Seeking past the end succeeds, so a short file shows only here. Reading 4 bytes at offset 10
    // of a 12-byte file gets 2, and the error names 14 as the length needed.
    if (got != length) {
        if (std::ferror(f.get()) != 0) Fail(ErrorCode::kFileCannotRead, file, errno);
        throw IoError(ErrorCode::kFileEndsEarly, {Describe(file), std::to_string(offset + length)});
    }
    return content;
}

void WriteNew(const fs::path& file, std::string_view bytes, const WriteSteps& steps)
{
    std::error_code error;
    // symlink_status looks at the name itself and is_regular_file at what it leads to. A free name
    // passes, while a link to nothing exists but is not regular, and is refused.
    if (fs::exists(fs::symlink_status(file, error)) && !fs::is_regular_file(file, error)) {
        NotARegularFile(ErrorCode::kFileCannotCreate, file);
    }
    errno = 0;
    // O_TRUNC empties an existing file at the open, so a later failure does not bring the old
    // bytes back. Replacement is the way to keep them.
    Descriptor fd(steps.Open(file, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (fd.get() < 0) Fail(ErrorCode::kFileCannotCreate, file, errno);
    WriteAndClose(AsStream(fd, "wb", file), file, bytes, steps);
}

void WriteAt(const fs::path& file, std::uint64_t offset, std::string_view bytes, const WriteSteps& steps)
{
    // O_RDWR fits the "r+b" stream mode, and without O_CREAT or O_TRUNC the file must exist and
    // keeps the bytes outside the written range.
    Descriptor fd(OpenRegular(file, O_RDWR, ErrorCode::kFileCannotWrite, &steps));
    FilePtr f = AsStream(fd, "r+b", file);
    if (!Seek(f.get(), offset)) Fail(ErrorCode::kFileCannotSeek, file, errno);
    WriteAndClose(std::move(f), file, bytes, steps);
}

void AppendTo(const fs::path& file, std::string_view bytes, const WriteSteps& steps)
{
    // O_APPEND makes the kernel put each write at the current end, so no seek is needed.
    Descriptor fd(OpenRegular(file, O_WRONLY | O_APPEND, ErrorCode::kFileCannotWrite, &steps));
    WriteAndClose(AsStream(fd, "ab", file), file, bytes, steps);
}

Replacement::Replacement(fs::path file, std::string_view bytes, const WriteSteps& steps)
    : file_(std::move(file)), target_(ReplacedFile(file_)), steps_(steps)
{
    // Hidden, beside the file, so that the rename stays within one file
    // system; a name taken by another writer is not used.
    int opened = -1;
    for (int attempt = 0; attempt < 10 && opened < 0; ++attempt) {
        temporary_ = target_.parent_path() / ("." + target_.filename().string() + ".new-" + RandomSuffix());
        errno = 0;
        opened = steps_.Open(temporary_, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        // Only a taken name is worth another suffix; a missing folder or a refused permission
        // would fail the same way each time.
        if (opened < 0 && errno != EEXIST) break;
    }
    if (opened < 0) {
        const int error = errno;
        temporary_.clear();
        Fail(ErrorCode::kFileCannotCreate, file_, error);
    }
    Descriptor fd(opened);
    struct stat old {};
    // Done before any byte is written, so the content never sits under wider permissions than the
    // old file's. The mask drops the file type: 0100644 becomes 0644. With no old file, the mode
    // from the open stays.
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd.get(), old.st_mode & 07777);
    try {
        WriteAndClose(AsStream(fd, "wb", file_), file_, bytes, steps_);
    } catch (const IoError&) {
        ::unlink(temporary_.c_str());
        // A constructor that throws gets no destructor call, so the temporary file has to be
        // removed here.
        temporary_.clear();
        throw;
    }
}

Replacement::~Replacement()
{
    if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void Replacement::Commit()
{
    CheckReplaceable(file_, target_);  // something else may have been put there since
    errno = 0;
    // On failure committed_ stays false, and the destructor removes the temporary file.
    if (steps_.Rename(temporary_, target_) != 0) Fail(ErrorCode::kFileCannotReplace, file_, errno);
    committed_ = true;
    SyncFolder(target_.parent_path());
}

void ReplaceAtomically(const fs::path& file, std::string_view bytes, const WriteSteps& steps)
{
    Replacement(file, bytes, steps).Commit();
}

void SyncFolder(const fs::path& folder)
{
    // A bare name like "a.txt" has an empty parent path, which stands for the current folder.
    const Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace diag::fileio
