// The setup store's decoding on arbitrary bytes: records decode and encode
// back to the same bytes, and setup.txt's lines are counted alike by the
// reading of the names (which a delete uses) and by the count a save uses,
// so that a saved record always lands at the index of its name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "file_io.h"
#include "run_folder.h"
#include "setup_store.h"

namespace {

// Records for as many names as the longest input can hold (-max_len=8192),
// so that setup.txt stays within the bound its records give.
constexpr std::size_t kRecords = 8192 / 2 + 1;

const std::filesystem::path& Folder()
{
    static const RunFolder folder("store-fuzz");
    static const bool withRecords = [] {
        std::ofstream out(folder.path() / "setup.rnd", std::ios::binary | std::ios::trunc);
        const std::string records(kRecords * diag::kRecordBytes, '\0');
        out.write(records.data(), static_cast<std::streamsize>(records.size()));
        return true;
    }();
    (void)withRecords;
    return folder.path();
}

void CheckRecords(const std::uint8_t* data, std::size_t size)
{
    for (std::size_t at = 0; at + diag::kRecordBytes <= size; at += diag::kRecordBytes) {
        const diag::SetupRecord record = diag::DecodeRecord(data + at);
        const auto bytes = diag::EncodeRecord(record);
        if (std::memcmp(bytes.data(), data + at, diag::kRecordBytes) != 0) std::abort();
    }
}

void CheckNames(const std::uint8_t* data, std::size_t size)
{
    const diag::SetupStore store(Folder());
    {
        std::ofstream out(store.NamesPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (size == 0) {
        // An empty setup.txt beside records is an incomplete store.
        try {
            store.ReadNames();
        } catch (const diag::StoreError&) {
            return;
        }
        std::abort();
    }
    if (size > kRecords * (diag::kMaxNameLength + 2)) return;
    const std::vector<std::string> names = store.ReadNames();
    const diag::fileio::TextShape shape = diag::fileio::ScanText(store.NamesPath());
    if (shape.lines != names.size() || shape.bytes != size) std::abort();
    for (const std::string& name : names) {
        if (name.find('\n') != std::string::npos) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckRecords(data, size);
    CheckNames(data, size);
    return 0;
}
