#include "config_file.h"

// Byte strings only: no wide-character converter is needed. The library is
// used from its header alone, this file being its only user.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <QStandardPaths>
#include <QString>
#include <climits>
#include <system_error>

#include "file_io.h"
#include "text_helpers.h"

namespace diag {

namespace fs = std::filesystem;

namespace {

// CSimpleIniA matches sections and keys without regard to case.
void Prepare(CSimpleIniA& ini) {
  ini.SetUnicode(false);    // values are kept byte for byte
  ini.SetMultiKey(false);
  ini.SetMultiLine(false);
  ini.SetSpaces(false);     // "key=value", as the file has always been written
}

// The file is read here rather than by the library, which would take a
// folder of that name for a file of absurd size.
bool Load(CSimpleIniA& ini, const fs::path& file) {
  Prepare(ini);
  try {
    const std::string text = fileio::ReadAll(file);
    return ini.LoadData(text) == SI_OK;
  } catch (const fileio::IoError&) {
    return false;
  }
}

}  // namespace

ConfigFile::ConfigFile(fs::path file) : file_(std::move(file)) {}

fs::path ConfigFile::DefaultPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return fs::path(folder.toStdString()) / "DiagIniFile.ini";
}

std::string ConfigFile::ReadString(const std::string& section, const std::string& key,
                                   const std::string& def) const {
  CSimpleIniA ini;
  if (!Load(ini, file_)) return def;
  const char* value = ini.GetValue(section.c_str(), key.c_str(), nullptr);
  return value != nullptr ? std::string(value) : def;
}

int ConfigFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  CSimpleIniA ini;
  if (!Load(ini, file_)) return def;
  const char* value = ini.GetValue(section.c_str(), key.c_str(), nullptr);
  if (value == nullptr) return def;
  const std::optional<long long> number = ReadWholeNumber(value);
  if (!number || *number < INT_MIN || *number > INT_MAX) return def;
  return static_cast<int>(*number);
}

void ConfigFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

// Loads the whole file, changes the one value and writes the file back at
// once through a temporary file, so a failed write leaves the old file.
void ConfigFile::WriteString(const std::string& section, const std::string& key,
                             const std::string& value) {
  const std::string where = "Cannot write the configuration file " + file_.string();
  CSimpleIniA ini;
  Prepare(ini);
  std::error_code error;
  const bool present = fs::exists(file_, error);
  if (error) throw ConfigError(where + ": " + error.message());
  // A file that exists but cannot be read must not be replaced by one that
  // holds only the new value.
  if (present && !Load(ini, file_)) {
    throw ConfigError(where + ": it cannot be read");
  }
  if (ini.SetValue(section.c_str(), key.c_str(), value.c_str()) < 0) {
    throw ConfigError(where + ": the value cannot be set");
  }
  std::string text;
  if (ini.Save(text) != SI_OK) throw ConfigError(where + ": the contents cannot be formed");
  if (file_.has_parent_path()) {
    fs::create_directories(file_.parent_path(), error);
    if (error) throw ConfigError(where + ": " + error.message());
  }
  try {
    fileio::ReplaceAtomically(file_, text);
  } catch (const fileio::IoError& e) {
    throw ConfigError(where + ": " + e.what());
  }
}

}  // namespace diag
