#include "config_file.h"

// Byte strings only: no wide-character converter is needed. The library is
// used from its header alone, this file being its only user.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <QStandardPaths>
#include <QString>
#include <chrono>
#include <climits>
#include <optional>
#include <system_error>
#include <vector>

#include "file_io.h"
#include "file_lock.h"
#include "text_helpers.h"

namespace diag {

namespace fs = std::filesystem;

namespace {

// CSimpleIniA matches sections and keys without regard to case.
void Prepare(CSimpleIniA& ini)
{
    ini.SetUnicode(false);  // values are kept byte for byte
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    ini.SetSpaces(false);  // "key=value", as the file has always been written
}

bool IsTooLarge(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return false;
    const std::uintmax_t size = fs::file_size(file, error);
    return !error && size > kMaxConfigBytes;
}

// Something other than a regular file in the file's place: a FIFO would
// block the reader, a device feed it without end.
bool IsNotARegularFile(const fs::path& file)
{
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    return fs::exists(status) && !fs::is_regular_file(status);
}

// The file is read here rather than by the library, which would take a
// folder of that name for a file of absurd size. Only a regular file is
// read, and one larger than any the program writes is not read at all:
// parsing megabytes of it takes seconds and memory many times its size, for
// settings that are a few lines.
bool Load(CSimpleIniA& ini, const fs::path& file)
{
    Prepare(ini);
    try {
        const std::string text = fileio::ReadBoundedFile(file, kMaxConfigBytes, ErrorCode::kFileTooLargeForConfig);
        return ini.LoadData(text) == SI_OK;
    } catch (const fileio::IoError&) {
        return false;
    }
}

bool IsCommentOrBlank(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == ';' || line[first] == '#';
}

// Comments after the last setting belong to nothing the library keeps, so
// it drops them on saving; they are carried over by hand. A lone CR ends a
// line for the library too: a setting behind one is the library's, never
// part of a comment.
std::string TrailingComments(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::size_t tail = lines.size();
    while (tail > 0 && IsCommentOrBlank(lines[tail - 1])) --tail;
    std::string comments;
    bool anyComment = false;
    for (std::size_t i = tail; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        anyComment = true;
        comments += line + "\n";
    }
    return anyComment ? comments : std::string();
}

}  // namespace

ConfigFile::ConfigFile(fs::path file) : file_(std::move(file)) {}

bool ConfigFile::TooLarge() const { return IsTooLarge(file_); }

bool ConfigFile::NotARegularFile() const { return IsNotARegularFile(file_); }

fs::path ConfigFile::DefaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return fs::path(folder.toStdString()) / "DiagIniFile.ini";
}

std::string ConfigFile::ReadString(const std::string& section, const std::string& key,
                                   const std::string& def) const
{
    CSimpleIniA ini;
    if (!Load(ini, file_)) return def;
    const char* value = ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return value != nullptr ? std::string(value) : def;
}

int ConfigFile::ReadInteger(const std::string& section, const std::string& key, int def) const
{
    CSimpleIniA ini;
    if (!Load(ini, file_)) return def;
    const char* value = ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (value == nullptr) return def;
    const std::optional<long long> number = ReadWholeNumber(value);
    if (!number || *number < INT_MIN || *number > INT_MAX) return def;
    return static_cast<int>(*number);
}

void ConfigFile::WriteInteger(const std::string& section, const std::string& key, int value)
{
    WriteString(section, key, std::to_string(value));
}

fs::path ConfigFile::LockPath() const { return fs::path(file_.string() + ".lock"); }

// The file's text with the one value set; comments and other settings kept.
std::string ConfigFile::WithValue(const std::string& section, const std::string& key, const std::string& value) const
{
    CSimpleIniA ini;
    Prepare(ini);
    std::error_code error;
    const bool present = fs::exists(file_, error);
    if (error) throw ConfigError(ErrorCode::kConfigWriteFailed, {file_.string(), error.message()});
    // A file that exists but cannot be read must not be replaced by one that
    // holds only the new value.
    std::string original;
    if (present) {
        try {
            original = fileio::ReadBoundedFile(file_, kMaxConfigBytes, ErrorCode::kFileTooLargeForConfig);
        } catch (const fileio::IoError&) {
            throw ConfigError(ErrorCode::kConfigUnreadable, {file_.string()});
        }
        if (ini.LoadData(original) != SI_OK) throw ConfigError(ErrorCode::kConfigUnreadable, {file_.string()});
    }
    if (ini.SetValue(section.c_str(), key.c_str(), value.c_str()) < 0) {
        throw ConfigError(ErrorCode::kConfigValueNotSet, {file_.string()});
    }
    std::string text;
    if (ini.Save(text) != SI_OK) throw ConfigError(ErrorCode::kConfigNotFormed, {file_.string()});
    const std::string trailing = TrailingComments(original);
    if (!trailing.empty() && !text.ends_with(trailing)) text += trailing;
    // A file that grew past the limit would not be read again, and the value
    // just written would read as its default from then on.
    if (text.size() > kMaxConfigBytes) {
        throw ConfigError(ErrorCode::kConfigWouldGrow,
                          {file_.string(), std::to_string(text.size()), std::to_string(kMaxConfigBytes), key});
    }
    return text;
}

// Loads the whole file, changes the one value and writes the file back at
// once through a temporary file, so a failed write leaves the old file.
void ConfigFile::WriteString(const std::string& section, const std::string& key,
                             const std::string& value)
{
    // A line break would end the setting early and let the rest of the value
    // stand in the file as settings of their own.
    for (const std::string* text : {&section, &key, &value}) {
        if (text->find_first_of("\r\n") != std::string::npos) {
            throw ConfigError(ErrorCode::kConfigLineBreak, {file_.string(), key});
        }
    }
    // Left as the user made it; the program said so when it started.
    if (TooLarge()) return;
    // Replacing it would make a pipe or a device a plain file.
    if (NotARegularFile()) {
        throw ConfigError(ErrorCode::kConfigNotRegular, {file_.string()});
    }
    std::error_code error;
    if (file_.has_parent_path()) {
        fs::create_directories(file_.parent_path(), error);
        if (error) throw ConfigError(ErrorCode::kConfigWriteFailed, {file_.string(), error.message()});
    }
    // Two programs writing at once would each write back the file as they
    // read it, and the setting of one would be lost.
    std::optional<fileio::FileLock> lock;
    try {
        lock.emplace(LockPath(), fileio::FileLock::Kind::kExclusive, std::chrono::seconds(5));
    } catch (const fileio::IoError& e) {
        throw ConfigError({ErrorPiece{ErrorCode::kConfigWriteFailed, {file_.string()}, PiecesOf(e)}});
    }
    const std::string text = WithValue(section, key, value);
    try {
        fileio::ReplaceAtomically(file_, text);
    } catch (const fileio::IoError& e) {
        throw ConfigError({ErrorPiece{ErrorCode::kConfigWriteFailed, {file_.string()}, PiecesOf(e)}});
    }
}

}  // namespace diag
