#pragma once
// The setup store: setup.rnd (128-byte records of 32 little-endian int32) and
// setup.txt (one Windows-1252 name per record, lines ended by CR LF) in one folder.
// Line k and record k are one entry; every operation keeps the two in step
// and leaves both files as they were when it fails.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "setup_record.h"

namespace diag {

// The message says which file and what failed.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kDefaultEntryName = "Default values";
inline constexpr std::size_t kRecordBytes = 128;
inline constexpr std::size_t kMaxNameLength = 255;

std::array<std::uint8_t, kRecordBytes> EncodeRecord(const SetupRecord& s);
SetupRecord DecodeRecord(const std::uint8_t* bytes);  // kRecordBytes bytes

class SetupStore {
public:
    explicit SetupStore(std::filesystem::path folder);

    // Creates setup.rnd holding `defaults` and setup.txt holding
    // "Default values" when setup.rnd is absent; otherwise touches nothing.
    void CreateIfAbsent(const SetupRecord& defaults);

    // The lines of setup.txt (Windows-1252 bytes).
    std::vector<std::string> ReadNames() const;
    // Number of whole records in setup.rnd.
    int RecordCount() const;
    SetupRecord ReadRecord(int k) const;

    // Appends `name` to setup.txt and writes the record at index = number of
    // lines setup.txt had (a record already there is overwritten), so that
    // name and record pair up. Saves and imports both add entries this way.
    // Reads setup.txt and, of setup.rnd, only the record it replaces.
    void Save(const std::string& name, const SetupRecord& s);
    // Deletes entry k (k >= 1; entry 0 holds the defaults). Copies as many
    // records as setup.txt has lines through setup2.rnd / setup2.txt, then
    // renames them over the store's files. Reads no record beyond those.
    // Refused, changing nothing, when setup.rnd has fewer records than
    // setup.txt has names.
    void Delete(int k);

    // How Delete renames a finished copy over a store file; tests replace it
    // to make one rename fail.
    using RenameStep =
        std::function<void(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::error_code& error)>;
    void SetRenameStep(RenameStep step) { rename_ = std::move(step); }

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path RecordsPath() const;  // setup.rnd
    std::filesystem::path NamesPath() const;    // setup.txt

private:
    // The refusal of a save, an import or a delete on a store whose setup.rnd
    // has fewer records than setup.txt has names.
    StoreError OutOfStep(std::uint64_t records, std::uint64_t names) const;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::error_code& error) const;
    // Renames setup2.txt and setup2.rnd over the store's files; puts
    // setup.txt back (`oldNames`) when the second rename fails.
    void ReplaceWithCopies(const std::string& oldNames, int k) const;

    std::filesystem::path folder_;
    RenameStep rename_;
};

// The user's folder for the store: <XDG data home>/Diagnosis (by default
// ~/.local/share/Diagnosis), whichever program asks.
std::filesystem::path UserStoreFolder();

// The folder the programs are installed to: the install prefix's bin folder,
// fixed when they are built (/usr/bin for the Debian package).
std::filesystem::path InstalledProgramFolder();

// True when `programFolder` is `installedFolder` (symbolic links resolved).
bool IsInstalledProgramFolder(const std::filesystem::path& programFolder,
                              const std::filesystem::path& installedFolder = InstalledProgramFolder());

// The folder of the store. A program that runs from `installedFolder` keeps
// it in UserStoreFolder() (created when missing), whoever runs it: that
// folder belongs to the package system. Any other copy (a build tree, a
// user's own folder): of the program's folder and the user's data folder,
// the one that holds a store (setup.rnd); when neither or both do, the
// program's folder when it can be written there, else the user's data
// folder (created when needed).
std::filesystem::path ChooseStoreFolder(const std::filesystem::path& programFolder,
                                        const std::filesystem::path& installedFolder = InstalledProgramFolder());

}  // namespace diag
