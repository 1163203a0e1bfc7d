#pragma once
// The configuration file DiagIniFile.ini. Every call opens the file, reads or
// writes, and closes it; nothing is cached. Sections and keys match without
// regard to case; comments and unknown keys are kept; a new key goes at the
// end of its section.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core_error.h"

namespace diag {

// Names the file that could not be written.
class ConfigError : public CoreError {
public:
    using CoreError::CoreError;
};

inline constexpr const char* kConfigSection = "Configuration";
inline constexpr const char* kDefaultSection = "Default";

// The largest configuration file that is read, and so the largest that is
// written.
inline constexpr std::uintmax_t kMaxConfigBytes = 64 * 1024;

class ConfigFile {
public:
    explicit ConfigFile(std::filesystem::path file);
    // Per user: <generic config folder>/DiagIniFile.ini.
    static std::filesystem::path DefaultPath();

    // True when the file is larger than kMaxConfigBytes (TooLarge), or when
    // something other than a regular file (a folder, a FIFO, a device)
    // stands in its place (NotARegularFile). Such a file is neither read nor
    // written: every read gives its default, and every write leaves the file
    // as it is (and throws when it is not a regular file).
    bool TooLarge() const;
    bool NotARegularFile() const;

    // A missing file, section or key, or a value that is not a whole number,
    // gives def.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Do nothing when the file is TooLarge(). Throw ConfigError when the
    // file is NotARegularFile() or cannot be written, when the new file would
    // be larger than kMaxConfigBytes (it would not be read again), and for a
    // section, key or value holding CR or LF, which the file cannot keep;
    // the folder is created when missing.
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    const std::filesystem::path& path() const { return file_; }
    // DiagIniFile.ini.lock beside the file: every write holds a lock on it
    // across processes.
    std::filesystem::path LockPath() const;

private:
    std::string WithValue(const std::string& section, const std::string& key, const std::string& value) const;

    std::filesystem::path file_;
};

}  // namespace diag
