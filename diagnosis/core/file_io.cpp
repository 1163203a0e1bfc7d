#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace diag::fileio {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const
    {
        if (f != nullptr) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file, int error)
{
    throw IoError(what + " " + Describe(file) + ": " + std::strerror(error));
}

FilePtr Open(const std::filesystem::path& file, const char* mode, const char* what)
{
    errno = 0;
    FilePtr f(std::fopen(file.c_str(), mode));
    if (!f) Fail(what, file, errno);
    return f;
}

void WriteAndClose(FilePtr f, const std::filesystem::path& file, std::string_view bytes)
{
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        Fail("Cannot write", file, errno != 0 ? errno : EIO);
    }
    if (std::fflush(f.get()) != 0) Fail("Cannot write", file, errno != 0 ? errno : EIO);
    const int closed = std::fclose(f.release());
    if (closed != 0) Fail("Cannot close", file, errno != 0 ? errno : EIO);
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

private:
    int fd_;
};

[[noreturn]] void NotARegularFile(const std::filesystem::path& file)
{
    throw IoError("Cannot read " + Describe(file) +
                  ": it is not a regular file (a folder, a pipe or a device)");
}

bool Seek(std::FILE* f, std::uint64_t offset)
{
    return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0;
}

}  // namespace

std::string Describe(const std::filesystem::path& file) { return file.string(); }

std::string ReadAll(const std::filesystem::path& file)
{
    FilePtr f = Open(file, "rb", "Cannot open");
    std::string content;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) content.append(buffer, got);
    if (std::ferror(f.get()) != 0) Fail("Cannot read", file, errno != 0 ? errno : EIO);
    return content;
}

std::string ReadStartOfRegularFile(const std::filesystem::path& file, std::size_t limit)
{
    // Looked at before opening: opening some devices has effects of its own.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) Fail("Cannot open", file, errno);
    if (!S_ISREG(info.st_mode)) NotARegularFile(file);
    // Non-blocking, so that a FIFO put there since cannot hold up the open;
    // the descriptor's own type is checked again.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) Fail("Cannot open", file, errno);
    if (::fstat(fd.get(), &info) != 0) Fail("Cannot read", file, errno);
    if (!S_ISREG(info.st_mode)) NotARegularFile(file);
    std::string content(limit, '\0');
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd.get(), content.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("Cannot read", file, errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    content.resize(got);
    return content;
}

TextShape ScanText(const std::filesystem::path& file)
{
    FilePtr f = Open(file, "rb", "Cannot open");
    TextShape shape;
    char buffer[65536];
    std::size_t got = 0;
    char last = '\n';
    while ((got = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
        shape.bytes += got;
        shape.lines += static_cast<std::uint64_t>(std::count(buffer, buffer + got, '\n'));
        last = buffer[got - 1];
    }
    if (std::ferror(f.get()) != 0) Fail("Cannot read", file, errno != 0 ? errno : EIO);
    shape.endsWithLineFeed = shape.bytes > 0 && last == '\n';
    if (shape.bytes > 0 && !shape.endsWithLineFeed) ++shape.lines;
    return shape;
}

std::string ReadAt(const std::filesystem::path& file, std::uint64_t offset, std::size_t length)
{
    FilePtr f = Open(file, "rb", "Cannot open");
    if (!Seek(f.get(), offset)) Fail("Cannot seek in", file, errno != 0 ? errno : EIO);
    std::string content(length, '\0');
    const std::size_t got = std::fread(content.data(), 1, length, f.get());
    if (got != length) {
        if (std::ferror(f.get()) != 0) Fail("Cannot read", file, errno != 0 ? errno : EIO);
        throw IoError("Cannot read " + Describe(file) + ": the file ends before byte " +
                      std::to_string(offset + length));
    }
    return content;
}

void WriteNew(const std::filesystem::path& file, std::string_view bytes)
{
    WriteAndClose(Open(file, "wb", "Cannot create"), file, bytes);
}

void WriteAt(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes)
{
    FilePtr f = Open(file, "r+b", "Cannot open");
    if (!Seek(f.get(), offset)) Fail("Cannot seek in", file, errno != 0 ? errno : EIO);
    WriteAndClose(std::move(f), file, bytes);
}

void AppendTo(const std::filesystem::path& file, std::string_view bytes)
{
    WriteAndClose(Open(file, "ab", "Cannot open"), file, bytes);
}

void ReplaceAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    QSaveFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly)) {
        throw IoError("Cannot create " + Describe(file) + ": " + out.errorString().toStdString());
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(bytes.data(), size) != size) {
        const std::string reason = out.errorString().toStdString();
        out.cancelWriting();
        throw IoError("Cannot write " + Describe(file) + ": " + reason);
    }
    if (!out.commit()) {
        throw IoError("Cannot write " + Describe(file) + ": " + out.errorString().toStdString());
    }
}

}  // namespace diag::fileio
