#pragma once
// Checked whole-file and positioned I/O for the program's own small files.
// Every failure throws IoError naming the file and the system's reason.
// Only regular files are opened: a folder, a FIFO or a device in the place
// of a file is refused without being read, so that it can neither block nor
// feed endless data.

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core_error.h"

namespace diag::fileio {

class IoError : public CoreError {
public:
    using CoreError::CoreError;
};

// The system calls every write goes through, one per step. Each returns
// what the C library call does and leaves the reason in errno. Tests put in
// one that fails a chosen step, as a full disk or a failing device would.
class WriteSteps {
public:
    WriteSteps() = default;
    virtual ~WriteSteps() = default;
    WriteSteps(const WriteSteps&) = delete;
    WriteSteps& operator=(const WriteSteps&) = delete;

    // A descriptor, or -1.
    virtual int Open(const std::filesystem::path& file, int flags, mode_t mode) const;
    // The number of bytes taken, as fwrite.
    virtual std::size_t Write(std::FILE* f, std::string_view bytes) const;
    virtual int Flush(std::FILE* f) const;
    // fsync of the file's descriptor.
    virtual int Sync(std::FILE* f) const;
    // Closes `f` in any case, as fclose.
    virtual int Close(std::FILE* f) const;
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
};

// The real calls.
const WriteSteps& SystemSteps();

// What a text file holds, counted without keeping it in memory.
struct TextShape {
    std::uint64_t bytes = 0;
    // Lines ended by LF, and a last line without one.
    std::uint64_t lines = 0;
    bool endsWithLineFeed = false;
};

// The size of a regular file; anything else is refused.
std::uint64_t RegularFileSize(const std::filesystem::path& file);
std::string ReadAll(const std::filesystem::path& file);
// Reads at most `limit` bytes from the start of a regular file.
std::string ReadStartOfRegularFile(const std::filesystem::path& file, std::size_t limit);
// Reads the whole of a regular file that holds at most `limit` bytes; a
// larger one is refused without being read, with `tooLarge` (one of the
// kFileTooLargeFor... codes) and `more` after the file, its size and limit.
std::string ReadBoundedFile(const std::filesystem::path& file, std::uint64_t limit, ErrorCode tooLarge,
                            const std::vector<std::string>& more = {});
TextShape ScanText(const std::filesystem::path& file);
// Reads exactly `length` bytes at `offset`; fails when the file is shorter.
std::string ReadAt(const std::filesystem::path& file, std::uint64_t offset, std::size_t length);
// Creates or replaces the file with `bytes`, written in place.
void WriteNew(const std::filesystem::path& file, std::string_view bytes,
              const WriteSteps& steps = SystemSteps());
// Writes `bytes` at `offset` of an existing file without truncating it.
void WriteAt(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes,
             const WriteSteps& steps = SystemSteps());
void AppendTo(const std::filesystem::path& file, std::string_view bytes, const WriteSteps& steps = SystemSteps());

// A new version of a file, written whole to a temporary file in the same
// folder: every write, the flush, the sync and the close are checked before
// anything is replaced. Commit() renames it over the file (over the target
// of a symbolic link, which stays a link); until then the file keeps its
// bytes, and a Replacement that is not committed removes its temporary file.
// A replaced file keeps its permissions.
class Replacement {
public:
    Replacement(std::filesystem::path file, std::string_view bytes, const WriteSteps& steps = SystemSteps());
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    void Commit();

private:
    std::filesystem::path file_;    // as given, for messages
    std::filesystem::path target_;  // what is replaced
    std::filesystem::path temporary_;
    const WriteSteps& steps_;
    bool committed_ = false;
};

// Replaces the file through a Replacement.
void ReplaceAtomically(const std::filesystem::path& file, std::string_view bytes,
                       const WriteSteps& steps = SystemSteps());

// Makes renames and new files in `folder` last through a power cut. Best
// effort: what it follows has already succeeded.
void SyncFolder(const std::filesystem::path& folder);

std::string Describe(const std::filesystem::path& file);

}  // namespace diag::fileio
