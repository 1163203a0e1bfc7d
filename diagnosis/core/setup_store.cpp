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
        throw StoreError("A name of " + std::to_string(name.size()) +
                         " characters cannot be stored; at most " +
                         std::to_string(kMaxNameLength) + " are allowed");
    }
    if (name.find_first_of("\r\n") != std::string::npos) {
        throw StoreError("A name holding a line break cannot be stored");
    }
}

// Runs a file step, turning its I/O failure into a StoreError.
template <typename Step>
auto Checked(Step&& step) -> decltype(step())
{
    try {
        return step();
    } catch (const fileio::IoError& e) {
        throw StoreError(e.what());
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

void SetupStore::CreateIfAbsent(const SetupRecord& defaults)
{
    std::error_code error;
    const bool present = fs::exists(RecordsPath(), error);
    if (error) {
        throw StoreError("Cannot look for " + RecordsPath().string() + ": " + error.message());
    }
    if (present) return;
    fs::create_directories(folder_, error);
    if (error) throw StoreError("Cannot create folder " + folder_.string() + ": " + error.message());
    Checked([&] { fileio::WriteNew(RecordsPath(), AsBytes(EncodeRecord(defaults))); });
    try {
        fileio::WriteNew(NamesPath(), std::string(kDefaultEntryName) + kLineEnd);
    } catch (const fileio::IoError& e) {
        // Without its names file the new store would be unusable at the next
        // start, which would find setup.rnd and create nothing.
        RemoveQuietly(RecordsPath());
        throw StoreError(e.what());
    }
}

std::vector<std::string> SetupStore::ReadNames() const
{
    return SplitLines(Checked([&] { return fileio::ReadAll(NamesPath()); }));
}

int SetupStore::RecordCount() const
{
    std::error_code error;
    const auto size = fs::file_size(RecordsPath(), error);
    if (error) throw StoreError("Cannot read " + RecordsPath().string() + ": " + error.message());
    return static_cast<int>(size / kRecordBytes);
}

SetupRecord SetupStore::ReadRecord(int k) const
{
    if (k < 0) throw StoreError("There is no entry " + std::to_string(k));
    const std::string bytes = Checked([&] {
        return fileio::ReadAt(RecordsPath(), static_cast<std::uint64_t>(k) * kRecordBytes,
                              kRecordBytes);
    });
    return DecodeRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

namespace {

std::uint64_t FileSize(const fs::path& file)
{
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) throw StoreError("Cannot read " + file.string() + ": " + error.message());
    return size;
}

}  // namespace

// The record is written first and the name second. Should either write
// fail, both files are cut back to their old sizes and a record that was
// overwritten gets its old bytes back, so the store stays as it was. Only
// what may have changed is put back, and the message says what was done.
void SetupStore::Save(const std::string& name, const SetupRecord& s)
{
    CheckName(name);
    const fileio::TextShape names = Checked([&] { return fileio::ScanText(NamesPath()); });
    const std::uint64_t recordsSize = FileSize(RecordsPath());
    const std::uint64_t recordCount = recordsSize / kRecordBytes;
    const std::uint64_t index = names.lines;
    if (index > recordCount) {
        throw StoreError(RecordsPath().string() + " holds " + std::to_string(recordCount) +
                         " records but " + NamesPath().string() + " has " +
                         std::to_string(names.lines) + " names; nothing was saved");
    }
    const std::uint64_t offset = index * kRecordBytes;
    // The bytes the new record covers: all that is needed to put it back.
    const std::string overwritten =
        offset < recordsSize
            ? Checked([&] {
                  return fileio::ReadAt(RecordsPath(), offset,
                                        static_cast<std::size_t>(
                                            std::min<std::uint64_t>(kRecordBytes, recordsSize - offset)));
              })
            : std::string();

    // Whether setup.rnd is as it was: a failed write may have changed
    // nothing, and then there is nothing to put back.
    auto recordsUnchanged = [&] {
        try {
            return FileSize(RecordsPath()) == recordsSize &&
                   (overwritten.empty() ||
                    fileio::ReadAt(RecordsPath(), offset, overwritten.size()) == overwritten);
        } catch (const std::exception&) {
            return false;
        }
    };
    // Empty when setup.rnd is as it was again, else what went wrong.
    auto restoreRecords = [&]() -> std::string {
        if (recordsUnchanged()) return {};
        try {
            std::error_code error;
            fs::resize_file(RecordsPath(), recordsSize, error);
            if (error) throw fileio::IoError("Cannot cut back " + RecordsPath().string() + ": " +
                                             error.message());
            if (!overwritten.empty()) fileio::WriteAt(RecordsPath(), offset, overwritten);
            return {};
        } catch (const fileio::IoError& e) {
            return std::string("; putting back the old contents of ") + RecordsPath().string() +
                   " failed as well (" + e.what() + "), so it may hold part of the new record";
        }
    };

    try {
        fileio::WriteAt(RecordsPath(), offset, AsBytes(EncodeRecord(s)));
    } catch (const fileio::IoError& e) {
        const std::string restoreFailure = restoreRecords();
        throw StoreError(e.what() + (restoreFailure.empty() ? "; nothing was saved" : restoreFailure));
    }

    std::string line;
    // A last line left without its line end must not run into the new name.
    if (names.bytes > 0 && !names.endsWithLineFeed) line += kLineEnd;
    line += name;
    line += kLineEnd;
    try {
        fileio::AppendTo(NamesPath(), line);
    } catch (const fileio::IoError& e) {
        std::string message = e.what();
        bool namesAsBefore = true;
        std::error_code error;
        const auto namesSize = fs::file_size(NamesPath(), error);
        if (error || namesSize != names.bytes) {
            fs::resize_file(NamesPath(), names.bytes, error);
            if (error) {
                namesAsBefore = false;
                message += "; cutting " + NamesPath().string() + " back failed as well (" +
                           error.message() + "), so it may end in part of the new name";
            }
        }
        const std::string restoreFailure = restoreRecords();
        message += restoreFailure;
        if (namesAsBefore && restoreFailure.empty()) message += "; nothing was saved";
        throw StoreError(message);
    }
}

// The copies are written in full to setup2.rnd and setup2.txt and then each
// renamed over its original, so that a store file is always either the old
// or the new one. setup.txt goes first: its old contents are at hand, so
// that it can be put back should the rename of setup.rnd fail.
void SetupStore::Delete(int k)
{
    if (k < 1) throw StoreError("Entry " + std::to_string(k) + " cannot be deleted");
    const std::string oldNames = Checked([&] { return fileio::ReadAll(NamesPath()); });
    const std::vector<std::string> lines = SplitLines(oldNames);
    const std::uint64_t needed = static_cast<std::uint64_t>(lines.size()) * kRecordBytes;
    if (FileSize(RecordsPath()) < needed) {
        throw StoreError(RecordsPath().string() + " holds fewer records than " +
                         NamesPath().string() + " has names; nothing was deleted");
    }
    // Records beyond the last name are not copied, so they are not read.
    const std::string oldRecords = Checked(
        [&] { return fileio::ReadAt(RecordsPath(), 0, static_cast<std::size_t>(needed)); });

    std::string newRecords;
    std::string newNames;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == static_cast<std::size_t>(k)) continue;
        newRecords.append(oldRecords, i * kRecordBytes, kRecordBytes);
        newNames += lines[i];
        newNames += kLineEnd;
    }

    const fs::path records2 = folder_ / "setup2.rnd";
    const fs::path names2 = folder_ / "setup2.txt";
    auto removeCopies = [&] {
        RemoveQuietly(records2);
        RemoveQuietly(names2);
    };
    try {
        fileio::WriteNew(records2, newRecords);
        fileio::WriteNew(names2, newNames);
    } catch (const fileio::IoError& e) {
        // A failed create may have left a directory or another file of that
        // name that is not ours; remove only regular files.
        std::error_code ignored;
        if (fs::is_regular_file(records2, ignored)) RemoveQuietly(records2);
        if (fs::is_regular_file(names2, ignored)) RemoveQuietly(names2);
        throw StoreError(e.what());
    }

    auto rename = [&](const fs::path& from, const fs::path& to, std::error_code& error) {
        if (rename_) {
            rename_(from, to, error);
        } else {
            fs::rename(from, to, error);
        }
    };
    std::error_code error;
    rename(names2, NamesPath(), error);
    if (error) {
        removeCopies();
        throw StoreError("Cannot replace " + NamesPath().string() + ": " + error.message() +
                         "; nothing was deleted");
    }
    rename(records2, RecordsPath(), error);
    if (error) {
        std::string message = "Cannot replace " + RecordsPath().string() + ": " + error.message();
        std::error_code restoreError;
        try {
            fileio::WriteNew(names2, oldNames);
            rename(names2, NamesPath(), restoreError);
            if (restoreError) throw fileio::IoError(restoreError.message());
            message += "; " + NamesPath().string() + " was put back, so nothing was deleted";
        } catch (const fileio::IoError& e) {
            message += std::string("; putting back ") + NamesPath().string() + " failed as well (" +
                       e.what() + "): it has lost entry " + std::to_string(k) + " while " +
                       RecordsPath().string() + " still holds it, so the two are out of step";
        }
        removeCopies();
        throw StoreError(message);
    }
}

namespace {

bool HoldsStore(const fs::path& folder)
{
    std::error_code ignored;
    return !folder.empty() && fs::exists(folder / "setup.rnd", ignored);
}

}  // namespace

fs::path ChooseStoreFolder(const fs::path& programFolder)
{
    const QString dataLocation = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const fs::path dataFolder(dataLocation.toStdString());
    // Where the store already is, its entries are: a folder that has become
    // writable or read-only since must not hide them behind an empty store.
    const bool inProgram = HoldsStore(programFolder);
    const bool inData = HoldsStore(dataFolder);
    if (inProgram != inData) return inProgram ? programFolder : dataFolder;

    // A trial file is the only reliable test: permission bits do not tell
    // about read-only mounts, and they do not bind the superuser.
    QTemporaryFile probe(QString::fromStdString((programFolder / "write-test-XXXXXX").string()));
    if (probe.open()) return programFolder;
    if (dataLocation.isEmpty() || !QDir().mkpath(dataLocation)) {
        throw StoreError("Neither " + programFolder.string() +
                         " nor the user's data folder can hold the setup store");
    }
    return dataFolder;
}

}  // namespace diag
