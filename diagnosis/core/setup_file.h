#pragma once
// Set-up files (.s_u): one named setup as int32 little-endian cells:
// N, N name characters (low byte), then the 32 registers.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core_error.h"
#include "setup_record.h"

namespace diag {

class ConfigFile;
class SetupStore;

class SetupFileError : public CoreError {
public:
    using CoreError::CoreError;
};

struct SetupFileContent {
    std::string name;  // Windows-1252 bytes
    SetupRecord registers{};
};

// The longest file the decoder needs: a name of 255 characters and the
// registers. Whatever follows is never read.
inline constexpr std::size_t kLargestSetupFileBytes = 4 * (255 + 1 + 32);

// Why DecodeSetupFile would refuse a file holding this name, or empty.
std::string SetupFileNameProblem(const std::string& name);

std::vector<std::uint8_t> EncodeSetupFile(const std::string& name, const SetupRecord& s);
// Rejects data too short for its name and registers, a name count above
// 255 and a name holding CR or LF; a count of 0 or below gives an empty name.
// `source` names the file in the error text.
SetupFileContent DecodeSetupFile(const std::vector<std::uint8_t>& data,
                                 const std::string& source = "set-up file");

// What a confirmed file dialog leads to: the file used and the two
// configuration values remembered for the next dialog.
struct SetupFileChoice {
    std::filesystem::path file;  // chosen path with its extension replaced by ".s_u"
    std::string initialDir;      // folder of file, with a trailing separator
    std::string fileName;        // file name without folder and extension
};
SetupFileChoice DeriveSetupFile(const std::filesystem::path& chosen);
std::filesystem::path SetupFilePathFor(const std::filesystem::path& chosen);

inline constexpr const char* kSetupFileFilter = "Set up files (*.s_u)|*.s_u|All files (*.*)|*.*";
inline constexpr const char* kSetupFileDialogTitle = QT_TRANSLATE_NOOP("TFrmMain", "Create a new file");
inline constexpr const char* kSetupFileExtension = "s_u";

// Section "Default", keys InitialDir and Filename.
void RememberSetupFile(ConfigFile& config, const SetupFileChoice& choice);
SetupFileChoice RememberedSetupFile(const ConfigFile& config);  // file left empty

// Reads a set-up file as the import does: only a regular file and no more
// of it than kLargestSetupFileBytes, refused as DecodeSetupFile refuses.
// Throws SetupFileError.
SetupFileContent ReadSetupFile(const std::filesystem::path& file);
// Writes a set-up file as the export does: refuses a name that the import
// would refuse, and replaces the file through a temporary file only when
// complete. Throws SetupFileError.
void WriteSetupFile(const std::filesystem::path& file, const std::string& name, const SetupRecord& s);

// Reads entry k (under one lock) first and then writes the file through a temporary file that
// replaces it only when complete. An entry whose name the import would
// refuse is not exported. Throws StoreError / SetupFileError.
void ExportEntry(const SetupStore& store, int k, const std::filesystem::path& file);
// Where an import put its entry, and the entry's name.
struct ImportedEntry {
    int index = 0;
    std::string name;  // Windows-1252 bytes
};

// Adds the file's setup as a new entry of the store, its record at the index
// of its name as a save does. Reads only a regular file and no more of it
// than kLargestSetupFileBytes. The store is untouched when the file is
// rejected.
ImportedEntry ImportFile(SetupStore& store, const std::filesystem::path& file);

}  // namespace diag
