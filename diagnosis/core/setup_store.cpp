#include "setup_store.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>
#include <algorithm>
#include <system_error>

#include "file_io.h"

namespace diag {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLineEnd = "\r\n";

void PutInt32(std::uint8_t* out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int b = 0; b < 4; ++b) out[b] = static_cast<std::uint8_t>(bits >> (8 * b));
}

std::int32_t GetInt32(const std::uint8_t* in)
{
    std::uint32_t bits = 0;
    for (int b = 0; b < 4; ++b) bits |= static_cast<std::uint32_t>(in[b]) << (8 * b);
    return static_cast<std::int32_t>(bits);
}

std::string_view AsBytes(const std::array<std::uint8_t, kRecordBytes>& record)
{
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

// Lines end with CR LF; a bare LF is accepted as well, and a last line
// without a line end still counts.
std::vector<std::string> SplitLines(const std::string& content)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

void CheckName(const std::string& name)
{
    if (name.size() > kMaxNameLength) {
        throw StoreError(ErrorCode::kStoreNameTooLong, {std::to_string(name.size()), std::to_string(kMaxNameLength)});
    }
    if (name.find_first_of("\r\n") != std::string::npos) {
        throw StoreError(ErrorCode::kStoreNameLineBreak, {});
    }
}

// Runs a file step, turning its I/O failure into a StoreError.
template <typename Step>
auto Checked(Step&& step) -> decltype(step())
{
    try {
        return step();
    } catch (const fileio::IoError& e) {
        throw StoreError(PiecesOf(e));
    }
}

void RemoveQuietly(const fs::path& file)
{
    std::error_code ignored;
    fs::remove(file, ignored);
}

}  // namespace

std::array<std::uint8_t, kRecordBytes> EncodeRecord(const SetupRecord& s)
{
    std::array<std::uint8_t, kRecordBytes> bytes{};
    for (std::size_t i = 0; i < s.size(); ++i) PutInt32(bytes.data() + 4 * i, s[i]);
    return bytes;
}

SetupRecord DecodeRecord(const std::uint8_t* bytes)
{
    SetupRecord s{};
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = GetInt32(bytes + 4 * i);
    return s;
}

SetupStore::SetupStore(fs::path folder) : folder_(std::move(folder)) {}

fs::path SetupStore::RecordsPath() const { return folder_ / "setup.rnd"; }
fs::path SetupStore::NamesPath() const { return folder_ / "setup.txt"; }

fs::path SetupStore::LockPath() const { return folder_ / "setup.lock"; }

fileio::FileLock SetupStore::LockForChange(ErrorCode unchanged) const
{
    try {
        return fileio::FileLock(LockPath(), fileio::FileLock::Kind::kExclusive, lockWait_);
    } catch (const fileio::LockBusy& e) {
        throw StoreError({ErrorPiece{ErrorCode::kStoreCannotChangeNow, {}, PiecesOf(e)}, ErrorPiece{unchanged, {}, {}}});
    } catch (const fileio::IoError& e) {
        std::vector<ErrorPiece> pieces = PiecesOf(e);
        pieces.push_back(ErrorPiece{unchanged, {}, {}});
        throw StoreError(std::move(pieces));
    }
}

namespace {

[[noreturn]] void CannotReadNow(const fileio::LockBusy& e)
{
    throw StoreError({ErrorPiece{ErrorCode::kStoreCannotReadNow, {}, PiecesOf(e)}});
}

}  // namespace

fileio::FileLock SetupStore::LockForReading() const
{
    try {
        return fileio::FileLock(LockPath(), fileio::FileLock::Kind::kShared, lockWait_);
    } catch (const fileio::LockBusy& e) {
        CannotReadNow(e);
    } catch (const fileio::IoError& e) {
        throw StoreError(PiecesOf(e));
    }
}

SetupStore::ReadingHold::ReadingHold(const fs::path& lockFile, std::chrono::milliseconds wait)
try : lock_(lockFile, fileio::FileLock::Kind::kShared, wait) {
} catch (const fileio::LockBusy& e) {
    CannotReadNow(e);
} catch (const fileio::IoError& e) {
    throw StoreError(PiecesOf(e));
}

SetupStore::ReadingHold SetupStore::HoldForReading() const { return ReadingHold(LockPath(), lockWait_); }

namespace {

bool RecordsPresent(const fs::path& records)
{
    std::error_code error;
    const bool present = fs::exists(records, error);
    if (error) throw StoreError(ErrorCode::kFileCannotLookFor, {records.string(), error.message()});
    return present;
}

}  // namespace

// A store that is there is left alone without taking the lock, so that a
// store on a read-only medium can be used. One that is not is looked for
// again under the lock: another process may have made it meanwhile.
void SetupStore::CreateIfAbsent(const SetupRecord& defaults)
{
    if (RecordsPresent(RecordsPath())) return;
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) throw StoreError(ErrorCode::kFileCannotCreateFolder, {folder_.string(), error.message()});
    const fileio::FileLock lock = LockForChange(ErrorCode::kStoreNoStoreCreated);
    if (!RecordsPresent(RecordsPath())) CreateStore(std::string(AsBytes(EncodeRecord(defaults))));
}

// Both files are written whole and synced before either is renamed into
// place. setup.rnd goes first: it tells that there is a store. Should
// setup.txt then fail to take its place, setup.rnd goes again (there was
// none before), so that no half-made store is left.
void SetupStore::CreateStore(const std::string& record0) const
{
    Checked([&] {
        fileio::Replacement records(RecordsPath(), record0);
        fileio::Replacement names(NamesPath(), std::string(kDefaultEntryName) + kLineEnd);
        records.Commit();
        try {
            names.Commit();
        } catch (const fileio::IoError&) {
            RemoveQuietly(RecordsPath());
            throw;
        }
    });
}

namespace {

// 65,536 names of the longest length.
constexpr std::uint64_t kNamesBytesWithoutRecords = std::uint64_t{65536} * (kMaxNameLength + 2);

// A store that holds no more than its making writes was most likely cut
// short while it was made (by an older version of the programs).
std::vector<ErrorPiece> CutShortAdvice(std::uint64_t records)
{
    if (records > 1) return {};
    return {ErrorPiece{ErrorCode::kStoreCutShortAdvice, {}, {}}};
}

std::vector<ErrorPiece> Then(ErrorPiece first, std::vector<ErrorPiece> more)
{
    more.insert(more.begin(), std::move(first));
    return more;
}

}  // namespace

std::string SetupStore::ReadNamesText() const
{
    std::uint64_t recordBytes = 0;
    try {
        recordBytes = fileio::RegularFileSize(RecordsPath());
    } catch (const fileio::IoError&) {
        // Without a setup.rnd to count them by, the names are still listed
        // (reading a record then fails on its own), within a bound of their
        // own.
        return Checked([&] {
            return fileio::ReadBoundedFile(NamesPath(), kNamesBytesWithoutRecords, ErrorCode::kFileTooLargeForStoreNames);
        });
    }
    const std::uint64_t records = (recordBytes + kRecordBytes - 1) / kRecordBytes;
    const std::vector<std::string> incomplete{folder_.string(), RecordsPath().string(), std::to_string(records),
                                              NamesPath().string()};
    std::error_code error;
    if (!fs::exists(NamesPath(), error) && !error) {
        throw StoreError(Then(ErrorPiece{ErrorCode::kStoreNoNames, incomplete, {}}, CutShortAdvice(records)));
    }
    // setup.txt holds at most one more name than there are records: the
    // last save's name, should its record have been lost.
    const std::uint64_t limit = (records + 1) * (kMaxNameLength + 2);
    std::string text = Checked([&] {
        return fileio::ReadBoundedFile(NamesPath(), limit, ErrorCode::kFileTooLargeForRecordNames,
                                       {std::to_string(records)});
    });
    if (text.empty()) {
        std::vector<std::string> args = incomplete;
        args.emplace_back(kDefaultEntryName);
        throw StoreError(Then(ErrorPiece{ErrorCode::kStoreEmptyNames, args, {}}, CutShortAdvice(records)));
    }
    return text;
}

std::vector<std::string> SetupStore::ReadNames() const
{
    const fileio::FileLock lock = LockForReading();
    return SplitLines(ReadNamesText());
}

int SetupStore::RecordCount() const
{
    const fileio::FileLock lock = LockForReading();
    const std::uint64_t size = Checked([&] { return fileio::RegularFileSize(RecordsPath()); });
    return static_cast<int>(size / kRecordBytes);
}

namespace {

SetupRecord RecordAt(const fs::path& file, int k)
{
    if (k < 0) throw StoreError(ErrorCode::kStoreNoEntry, {std::to_string(k)});
    const std::string bytes =
        Checked([&] { return fileio::ReadAt(file, static_cast<std::uint64_t>(k) * kRecordBytes, kRecordBytes); });
    return DecodeRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

}  // namespace

SetupRecord SetupStore::ReadRecord(int k) const
{
    const fileio::FileLock lock = LockForReading();
    return RecordAt(RecordsPath(), k);
}

StoredEntry SetupStore::ReadEntry(int k) const
{
    const fileio::FileLock lock = LockForReading();
    StoredEntry entry;
    entry.record = RecordAt(RecordsPath(), k);
    const std::vector<std::string> names = SplitLines(ReadNamesText());
    // The name is line k, or the last line when setup.txt ends before it.
    if (static_cast<std::size_t>(k) < names.size()) {
        entry.name = names[static_cast<std::size_t>(k)];
    } else if (!names.empty()) {
        entry.name = names.back();
    }
    return entry;
}

namespace {

std::uint64_t FileSize(const fs::path& file)
{
    return Checked([&] { return fileio::RegularFileSize(file); });
}

// What a save may change in setup.rnd: its size, and the bytes at the place
// of the new record. Only these are read, and only these are put back.
class RecordsBackup {
public:
    RecordsBackup(fs::path file, std::uint64_t offset)
        : file_(std::move(file)), size_(FileSize(file_)), offset_(offset)
    {
        if (offset_ < size_) {
            const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(kRecordBytes, size_ - offset_));
            overwritten_ = Checked([&] { return fileio::ReadAt(file_, offset_, length); });
        }
    }

    std::uint64_t Records() const { return size_ / kRecordBytes; }

    // Empty when the file is as it was again, else what went wrong.
    std::vector<ErrorPiece> Restore() const
    {
        if (Unchanged()) return {};
        try {
            std::error_code error;
            fs::resize_file(file_, size_, error);
            if (error) throw fileio::IoError(ErrorCode::kFileCannotCutBack, {file_.string(), error.message()});
            if (!overwritten_.empty()) fileio::WriteAt(file_, offset_, overwritten_);
            return {};
        } catch (const fileio::IoError& e) {
            return {ErrorPiece{ErrorCode::kStoreRecordsPutBackFailed, {file_.string()}, PiecesOf(e)}};
        }
    }

private:
    // A failed write may have changed nothing, and then nothing is put back.
    bool Unchanged() const
    {
        try {
            return FileSize(file_) == size_ &&
                   (overwritten_.empty() || fileio::ReadAt(file_, offset_, overwritten_.size()) == overwritten_);
        } catch (const std::exception&) {
            return false;
        }
    }

    fs::path file_;
    std::uint64_t size_;
    std::uint64_t offset_;
    std::string overwritten_;
};

// Cuts a text file that an append may have lengthened back to `size`.
// Empty when it is as it was, else what went wrong.
std::vector<ErrorPiece> CutBackNames(const fs::path& file, std::uint64_t size)
{
    std::error_code error;
    const auto now = fs::file_size(file, error);
    if (!error && now == size) return {};
    fs::resize_file(file, size, error);
    if (!error) return {};
    return {ErrorPiece{ErrorCode::kStoreNamesCutBackFailed, {file.string(), error.message()}, {}}};
}

// The line that adds `name`; a last line left without its line end must not
// run into it.
fileio::TextShape ShapeOf(const std::string& text)
{
    fileio::TextShape shape;
    shape.bytes = text.size();
    shape.lines = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
    shape.endsWithLineFeed = !text.empty() && text.back() == '\n';
    if (!text.empty() && !shape.endsWithLineFeed) ++shape.lines;
    return shape;
}

std::string NameLine(const fileio::TextShape& names, const std::string& name)
{
    std::string line;
    if (names.bytes > 0 && !names.endsWithLineFeed) line += kLineEnd;
    return line + name + kLineEnd;
}

}  // namespace

// The record is written first and the name second. Should either write
// fail, both files are cut back to their old sizes and a record that was
// overwritten gets its old bytes back, so the store stays as it was. Only
// what may have changed is put back, and the message says what was done.
int SetupStore::Save(const std::string& name, const SetupRecord& s)
{
    CheckName(name);
    const fileio::FileLock lock = LockForChange(ErrorCode::kStoreNothingSaved);
    const fileio::TextShape names = ShapeOf(ReadNamesText());
    const std::uint64_t index = names.lines;
    // Record 0 is written only when the store is made.
    if (index == 0) {
        throw StoreError(ErrorCode::kStoreEmptyNamesNothingSaved, {folder_.string(), NamesPath().string(), kDefaultEntryName});
    }
    const RecordsBackup backup(RecordsPath(), index * kRecordBytes);
    if (index > backup.Records()) throw OutOfStep(backup.Records(), names.lines);
    try {
        fileio::WriteAt(RecordsPath(), index * kRecordBytes, AsBytes(EncodeRecord(s)));
    } catch (const fileio::IoError& e) {
        std::vector<ErrorPiece> restoreFailure = backup.Restore();
        std::vector<ErrorPiece> pieces = PiecesOf(e);
        if (restoreFailure.empty()) restoreFailure.push_back(ErrorPiece{ErrorCode::kStoreNothingSaved, {}, {}});
        pieces.insert(pieces.end(), restoreFailure.begin(), restoreFailure.end());
        throw StoreError(std::move(pieces));
    }
    try {
        fileio::AppendTo(NamesPath(), NameLine(names, name));
    } catch (const fileio::IoError& e) {
        const std::vector<ErrorPiece> namesFailure = CutBackNames(NamesPath(), names.bytes);
        const std::vector<ErrorPiece> recordsFailure = backup.Restore();
        std::vector<ErrorPiece> pieces = PiecesOf(e);
        if (namesFailure.empty() && recordsFailure.empty()) {
            pieces.push_back(ErrorPiece{ErrorCode::kStoreNothingSaved, {}, {}});
        } else {
            pieces.insert(pieces.end(), namesFailure.begin(), namesFailure.end());
            pieces.insert(pieces.end(), recordsFailure.begin(), recordsFailure.end());
        }
        throw StoreError(std::move(pieces));
    }
    return static_cast<int>(index);
}

namespace {

// The store without one entry, as the bytes of its two files.
struct StoreCopy {
    std::string records;
    std::string names;
};

StoreCopy WithoutEntry(const std::vector<std::string>& lines, const std::string& records, std::size_t k)
{
    StoreCopy copy;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == k) continue;
        copy.records.append(records, i * kRecordBytes, kRecordBytes);
        copy.names += lines[i];
        copy.names += kLineEnd;
    }
    return copy;
}

void WriteCopies(const fs::path& records, const fs::path& names, const StoreCopy& copy)
{
    try {
        fileio::WriteNew(records, copy.records);
        fileio::WriteNew(names, copy.names);
    } catch (const fileio::IoError& e) {
        // A failed create may have left a directory or another file of that
        // name that is not ours; remove only regular files.
        std::error_code ignored;
        if (fs::is_regular_file(records, ignored)) RemoveQuietly(records);
        if (fs::is_regular_file(names, ignored)) RemoveQuietly(names);
        throw StoreError(PiecesOf(e));
    }
}

}  // namespace

// The copies are written in full to setup2.rnd and setup2.txt and then each
// renamed over its original, so that a store file is always either the old
// or the new one. setup.txt goes first: its old contents are at hand, so
// that it can be put back should the rename of setup.rnd fail.
void SetupStore::Delete(int k)
{
    if (k < 1) throw StoreError(ErrorCode::kStoreCannotDelete, {std::to_string(k)});
    const fileio::FileLock lock = LockForChange(ErrorCode::kStoreNothingDeleted);
    const std::string oldNames = ReadNamesText();
    const std::vector<std::string> lines = SplitLines(oldNames);
    const std::uint64_t needed = static_cast<std::uint64_t>(lines.size()) * kRecordBytes;
    // Copying would drop the names without records, or shift names onto
    // records of other entries: refused as the save refuses, before any
    // file is touched.
    const std::uint64_t records = FileSize(RecordsPath()) / kRecordBytes;
    if (records < lines.size()) throw OutOfStep(records, lines.size());
    // Records beyond the last name are not copied, so they are not read.
    const std::string oldRecords =
        Checked([&] { return fileio::ReadAt(RecordsPath(), 0, static_cast<std::size_t>(needed)); });
    WriteCopies(folder_ / "setup2.rnd", folder_ / "setup2.txt",
                WithoutEntry(lines, oldRecords, static_cast<std::size_t>(k)));
    ReplaceWithCopies(oldNames, k);
}

StoreError SetupStore::OutOfStep(std::uint64_t records, std::uint64_t names) const
{
    return StoreError(ErrorCode::kStoreOutOfStep,
                      {RecordsPath().string(), std::to_string(records), NamesPath().string(), std::to_string(names)});
}

void SetupStore::Rename(const fs::path& from, const fs::path& to, std::error_code& error) const
{
    if (rename_) {
        rename_(from, to, error);
    } else {
        fs::rename(from, to, error);
    }
}

void SetupStore::ReplaceWithCopies(const std::string& oldNames, int k) const
{
    const fs::path records2 = folder_ / "setup2.rnd";
    const fs::path names2 = folder_ / "setup2.txt";
    auto removeCopies = [&] {
        RemoveQuietly(records2);
        RemoveQuietly(names2);
    };
    std::error_code error;
    Rename(names2, NamesPath(), error);
    if (error) {
        removeCopies();
        throw StoreError({ErrorPiece{ErrorCode::kFileCannotReplace, {NamesPath().string(), error.message()}, {}},
                          ErrorPiece{ErrorCode::kStoreNothingDeleted, {}, {}}});
    }
    Rename(records2, RecordsPath(), error);
    if (!error) return;
    std::vector<ErrorPiece> message{
        ErrorPiece{ErrorCode::kFileCannotReplace, {RecordsPath().string(), error.message()}, {}}};
    try {
        fileio::WriteNew(names2, oldNames);
        Rename(names2, NamesPath(), error);
        if (error) throw fileio::IoError(error.message());
        message.push_back(ErrorPiece{ErrorCode::kStoreNamesPutBack, {NamesPath().string()}, {}});
    } catch (const fileio::IoError& e) {
        message.push_back(ErrorPiece{ErrorCode::kStoreNamesPutBackFailed,
                                     {NamesPath().string(), std::to_string(k), RecordsPath().string()},
                                     PiecesOf(e)});
    }
    removeCopies();
    throw StoreError(std::move(message));
}

namespace {

bool HoldsStore(const fs::path& folder)
{
    std::error_code ignored;
    return !folder.empty() && fs::exists(folder / "setup.rnd", ignored);
}

fs::path ResolvedOrAsGiven(const fs::path& folder)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(folder, error);
    return error ? folder.lexically_normal() : resolved;
}

fs::path CreatedUserStoreFolder()
{
    const fs::path folder = UserStoreFolder();
    std::error_code error;
    if (folder.empty() || !folder.is_absolute()) {
        throw StoreError(ErrorCode::kStoreNoHome, {});
    }
    fs::create_directories(folder, error);
    if (error) throw StoreError(ErrorCode::kFileCannotCreateFolder, {folder.string(), error.message()});
    return folder;
}

}  // namespace

fs::path UserStoreFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) return {};
    return fs::path(data.toStdString()) / "Diagnosis";
}

fs::path InstalledProgramFolder() { return fs::path(HEXOR_INSTALL_FULL_BINDIR); }

bool IsInstalledProgramFolder(const fs::path& programFolder, const fs::path& installedFolder)
{
    if (programFolder.empty() || installedFolder.empty()) return false;
    return ResolvedOrAsGiven(programFolder) == ResolvedOrAsGiven(installedFolder);
}

fs::path ChooseStoreFolder(const fs::path& programFolder, const fs::path& installedFolder)
{
    // Files written beside an installed program would lie in a folder of the
    // package system, unknown to it, and would outlive the package.
    if (IsInstalledProgramFolder(programFolder, installedFolder)) return CreatedUserStoreFolder();

    const fs::path dataFolder = UserStoreFolder();
    // Where the store already is, its entries are: a folder that has become
    // writable or read-only since must not hide them behind an empty store.
    const bool inProgram = HoldsStore(programFolder);
    const bool inData = HoldsStore(dataFolder);
    if (inProgram != inData) return inProgram ? programFolder : dataFolder;

    // A trial file is the only reliable test: permission bits do not tell
    // about read-only mounts, and they do not bind the superuser.
    QTemporaryFile probe(QString::fromStdString((programFolder / "write-test-XXXXXX").string()));
    if (probe.open()) return programFolder;
    if (dataFolder.empty() || !QDir().mkpath(QString::fromStdString(dataFolder.string()))) {
        throw StoreError(ErrorCode::kStoreNoFolder, {programFolder.string()});
    }
    return dataFolder;
}

}  // namespace diag
