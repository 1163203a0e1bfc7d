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

std::string ReadAll(const std::filesystem::path& file);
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
