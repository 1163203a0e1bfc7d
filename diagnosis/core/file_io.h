#pragma once
// Checked whole-file and positioned I/O for the program's own small files.
// Every failure throws IoError naming the file and the system's reason.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace diag::fileio {

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a text file holds, counted without keeping it in memory.
struct TextShape {
    std::uint64_t bytes = 0;
    // Lines ended by LF, and a last line without one.
    std::uint64_t lines = 0;
    bool endsWithLineFeed = false;
};

std::string ReadAll(const std::filesystem::path& file);
// Reads at most `limit` bytes from the start of a regular file. Anything
// else (a folder, a FIFO, a device) is refused without being opened for
// reading, so that it can neither block nor feed endless data.
std::string ReadStartOfRegularFile(const std::filesystem::path& file, std::size_t limit);
TextShape ScanText(const std::filesystem::path& file);
// Reads exactly `length` bytes at `offset`; fails when the file is shorter.
std::string ReadAt(const std::filesystem::path& file, std::uint64_t offset, std::size_t length);
// Creates or replaces the file with `bytes`.
void WriteNew(const std::filesystem::path& file, std::string_view bytes);
// Writes `bytes` at `offset` of an existing file without truncating it.
void WriteAt(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes);
void AppendTo(const std::filesystem::path& file, std::string_view bytes);
// Replaces the file through a temporary file in the same folder, renamed
// into place only when completely written.
void ReplaceAtomically(const std::filesystem::path& file, std::string_view bytes);

std::string Describe(const std::filesystem::path& file);

}  // namespace diag::fileio
