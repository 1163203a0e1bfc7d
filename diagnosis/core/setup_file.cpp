/*
 * Converts a named setup to and from the bytes of a set-up file, and moves such files between disk
 * and the store. Writing checks the name, encodes it with the registers and replaces the file;
 * reading takes a bounded piece of the file and decodes it. Export and import put the store at one
 * end of these two paths. File failures are rethrown as set-up file errors, while the store's own
 * errors pass through unchanged.
 */
#include "setup_file.h"

#include "config_file.h"
#include "file_io.h"
#include "setup_store.h"

namespace diag {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCellBytes = 4;

// Shifting the unsigned bits gives the same byte order on every machine and works for negative
// values: 300 becomes the bytes 44, 1, 0, 0.
void PutCell(std::vector<std::uint8_t>& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(bits >> (8 * b)));
}

// Does no bounds check: the caller must have made sure that the data holds cell `index` in full.
std::int32_t Cell(const std::vector<std::uint8_t>& data, std::size_t index)
{
    std::uint32_t bits = 0;
    for (std::size_t b = 0; b < 4; ++b) {
        bits |= static_cast<std::uint32_t>(data[index * kCellBytes + b]) << (8 * b);
    }
    return static_cast<std::int32_t>(bits);
}

}  // namespace

namespace {

// The store keeps one name per line, so a line break inside a name would shift the names after it
// onto the wrong records.
bool HoldsLineBreak(const std::string& name) { return name.find_first_of("\r\n") != std::string::npos; }

}  // namespace

std::string SetupFileNameProblem(const std::string& name)
{
    if (name.size() > kMaxNameLength) {
        return "a name of " + std::to_string(name.size()) + " characters; at most " +
               std::to_string(kMaxNameLength) + " are allowed";
    }
    if (name.find_first_of("\r\n") != std::string::npos) return "a name holding a line break";
    return {};
}

std::vector<std::uint8_t> EncodeSetupFile(const std::string& name, const SetupRecord& s)
{
    std::vector<std::uint8_t> out;
    out.reserve(kCellBytes * (name.size() + 1 + s.size()));
    PutCell(out, static_cast<std::int32_t>(name.size()));
    // Without the cast a byte above 127 could be sign-extended where char is signed, and 233 would
    // be stored as -23.
    for (char c : name) PutCell(out, static_cast<unsigned char>(c));
    for (std::int32_t value : s) PutCell(out, value);
    return out;
}

SetupFileContent DecodeSetupFile(const std::vector<std::uint8_t>& data, const std::string& source)
{
    if (data.size() < kCellBytes) {
        throw SetupFileError(ErrorCode::kSetupFileTooShort, {source, std::to_string(data.size())});
    }
    const std::int32_t count = Cell(data, 0);
    // The comparison is signed, so a negative count passes here and is turned into length 0 below,
    // before it could become a huge unsigned size.
    if (count > static_cast<std::int32_t>(kMaxNameLength)) {
        throw SetupFileError(ErrorCode::kSetupFileNameTooLong,
                             {source, std::to_string(count), std::to_string(kMaxNameLength)});
    }
    const std::size_t length = count > 0 ? static_cast<std::size_t>(count) : 0;
    // One cell for the count, then the name and the registers: a name of 5 needs 4 * (5 + 1 + 32)
    // = 152 bytes. The loops below rely on this check, and longer data is accepted.
    const std::size_t needed = kCellBytes * (length + 1 + kRegisterCount);
    if (data.size() < needed) {
        throw SetupFileError(ErrorCode::kSetupFileTruncated,
                             {source, std::to_string(data.size()), std::to_string(needed)});
    }
    SetupFileContent content;
    content.name.reserve(length);
    for (std::size_t i = 1; i <= length; ++i) {
        const auto c = static_cast<char>(Cell(data, i) & 0xFF);
        if (c == '\r' || c == '\n') {
            throw SetupFileError(ErrorCode::kSetupFileNameLineBreak, {source});
        }
        content.name.push_back(c);
    }
    for (std::size_t r = 0; r < content.registers.size(); ++r) {
        // The registers follow the name directly: with a name of 5, register 0 is cell 6, at byte
        // 24.
        content.registers[r] = Cell(data, length + 1 + r);
    }
    return content;
}

SetupFileChoice DeriveSetupFile(const fs::path& chosen)
{
    // The extension is the part of the file name from its last "."; dots in
    // folder names do not count.
    std::string fileName = chosen.filename().string();
    // Only the last extension goes: "a.b.txt" becomes "a.b", and a name without a dot is kept
    // whole.
    if (const std::size_t dot = fileName.rfind('.'); dot != std::string::npos) {
        fileName.erase(dot);
    }
    SetupFileChoice choice;
    choice.file = chosen.parent_path() / (fileName + ".s_u");
    choice.fileName = fileName;
    const fs::path folder = chosen.parent_path();
    if (!folder.empty()) {
        choice.initialDir = folder.string();
        // A root folder already ends in the separator and must not get a second one.
        if (choice.initialDir.back() != '/') choice.initialDir += '/';
    }
    return choice;
}

fs::path SetupFilePathFor(const fs::path& chosen) { return DeriveSetupFile(chosen).file; }

void RememberSetupFile(ConfigFile& config, const SetupFileChoice& choice)
{
    config.WriteString(kDefaultSection, "InitialDir", choice.initialDir);
    config.WriteString(kDefaultSection, "Filename", choice.fileName);
}

SetupFileChoice RememberedSetupFile(const ConfigFile& config)
{
    SetupFileChoice choice;
    choice.initialDir = config.ReadString(kDefaultSection, "InitialDir", "");
    choice.fileName = config.ReadString(kDefaultSection, "Filename", "");
    return choice;
}

SetupFileContent ReadSetupFile(const fs::path& file)
{
    std::string raw;
    try {
        // The limit is 4 * 288 = 1152 bytes, so a huge file chosen by mistake is not loaded whole.
        raw = fileio::ReadStartOfRegularFile(file, kLargestSetupFileBytes);
    } catch (const fileio::IoError& e) {
        throw SetupFileError(PiecesOf(e));
    }
    const std::vector<std::uint8_t> data(raw.begin(), raw.end());
    return DecodeSetupFile(data, file.string());
}

void WriteSetupFile(const fs::path& file, const std::string& name, const SetupRecord& s)
{
    // Both name checks come before the file is touched, so a refused name leaves an existing file
    // as it was.
    if (name.size() > kMaxNameLength) {
        throw SetupFileError(ErrorCode::kSetupFileCannotCarryLongName,
                             {std::to_string(name.size()), std::to_string(kMaxNameLength)});
    }
    if (HoldsLineBreak(name)) throw SetupFileError(ErrorCode::kSetupFileCannotCarryLineBreak, {});
    const std::vector<std::uint8_t> bytes = EncodeSetupFile(name, s);
    try {
        fileio::ReplaceAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const fileio::IoError& e) {
        throw SetupFileError(PiecesOf(e));
    }
}

// Repeats the name checks of WriteSetupFile so that the error can tell which entry k is at fault.
// The store's lock is held only while the entry is read, not during the file write.
void ExportEntry(const SetupStore& store, int k, const fs::path& file)
{
    const StoredEntry entry = store.ReadEntry(k);
    // Its own import would refuse the file.
    if (entry.name.size() > kMaxNameLength) {
        throw SetupFileError(ErrorCode::kSetupFileExportLongName,
                             {std::to_string(k), std::to_string(entry.name.size()), std::to_string(kMaxNameLength)});
    }
    if (HoldsLineBreak(entry.name)) throw SetupFileError(ErrorCode::kSetupFileExportLineBreak, {std::to_string(k)});
    WriteSetupFile(file, entry.name, entry.record);
}

ImportedEntry ImportFile(SetupStore& store, const fs::path& file)
{
    // Reading and decoding must finish before the save begins: a rejected file throws here, with
    // the store not yet changed.
    const SetupFileContent content = ReadSetupFile(file);
    return {store.Save(content.name, content.registers), content.name};
}

}  // namespace diag
