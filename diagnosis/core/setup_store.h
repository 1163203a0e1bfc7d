#pragma once
// The setup store: setup.rnd (128-byte records of 32 little-endian int32) and
// setup.txt (one Windows-1252 name per record, lines ended by CR LF) in one folder.
// Line k and record k are one entry; every operation keeps the two in step
// and leaves both files as they were when it fails.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core_error.h"
#include "file_lock.h"
#include "setup_record.h"

namespace diag {

// The message says which file and what failed.
class StoreError : public CoreError {
public:
    using CoreError::CoreError;
};

inline constexpr const char* kDefaultEntryName = "Default values";
inline constexpr std::size_t kRecordBytes = 128;
inline constexpr std::size_t kMaxNameLength = 255;

std::array<std::uint8_t, kRecordBytes> EncodeRecord(const SetupRecord& s);
SetupRecord DecodeRecord(const std::uint8_t* bytes);  // kRecordBytes bytes

// One entry as it is read for an export: its record and its name.
struct StoredEntry {
    std::string name;  // Windows-1252 bytes
    SetupRecord record{};
};

// Every change (create, save, import, delete) holds an exclusive lock on
// setup.lock in the store's folder, across processes; every read holds a
// shared one, so that a reader sees the store before or after a change,
// never in between. A change that cannot have the lock within the wait
// says who holds it and changes nothing.
class SetupStore {
public:
    explicit SetupStore(std::filesystem::path folder);

    // Creates the store when setup.rnd is absent: setup.rnd holding
    // `defaults` as record 0 and setup.txt holding "Default values", both
    // written whole to temporary files and then renamed into place, so that
    // the store appears complete or not at all. A store whose creation was
    // cut short (setup.rnd with at most one record beside a missing or empty
    // setup.txt) is finished, keeping a record 0 that is there. Otherwise
    // touches nothing.
    void CreateIfAbsent(const SetupRecord& defaults);

    // The lines of setup.txt (Windows-1252 bytes). A setup.txt that is
    // missing or empty beside records is refused as an incomplete store, and
    // so is one larger than the names of the records can be.
    std::vector<std::string> ReadNames() const;
    // Number of whole records in setup.rnd.
    int RecordCount() const;
    SetupRecord ReadRecord(int k) const;
    // Record k and line k of setup.txt (its last line when it ends before),
    // read under one lock.
    StoredEntry ReadEntry(int k) const;

    // Appends `name` to setup.txt and writes the record at index = number of
    // lines setup.txt had (a record already there is overwritten), so that
    // name and record pair up. Saves and imports both add entries this way.
    // Reads setup.txt and, of setup.rnd, only the record it replaces.
    // Returns the index. Refused when setup.txt holds no names, which would
    // put the entry in the place of record 0.
    int Save(const std::string& name, const SetupRecord& s);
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
    // How long a change or a read waits for the lock (5 s unless set).
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    // Held while reading several things that must belong together (the
    // names, then an entry found among them). The store's own reads within
    // it take shared locks of their own, which do not conflict.
    class ReadingHold;
    ReadingHold HoldForReading() const;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path RecordsPath() const;  // setup.rnd
    std::filesystem::path NamesPath() const;    // setup.txt
    std::filesystem::path LockPath() const;     // setup.lock

private:
    // The refusal of a save, an import or a delete on a store whose setup.rnd
    // has fewer records than setup.txt has names.
    StoreError OutOfStep(std::uint64_t records, std::uint64_t names) const;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::error_code& error) const;
    // Renames setup2.txt and setup2.rnd over the store's files; puts
    // setup.txt back (`oldNames`) when the second rename fails.
    void ReplaceWithCopies(const std::string& oldNames, int k) const;
    // Takes the store's lock; a change that cannot have it says so, ending
    // with `unchanged` ("nothing was saved").
    fileio::FileLock LockForChange(ErrorCode unchanged) const;
    fileio::FileLock LockForReading() const;
    // setup.txt, read whole within the bound its records give, refused
    // when missing or empty beside records.
    std::string ReadNamesText() const;
    void CreateStore(const std::string& record0) const;

    std::filesystem::path folder_;
    RenameStep rename_;
    std::chrono::milliseconds lockWait_{5000};
};

class SetupStore::ReadingHold {
public:
    ReadingHold(const std::filesystem::path& lockFile, std::chrono::milliseconds wait);

private:
    fileio::FileLock lock_;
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
