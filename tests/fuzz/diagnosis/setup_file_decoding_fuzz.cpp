// The set-up file decoder on arbitrary bytes: no crash, no undefined
// behaviour; what it accepts it accepts from at most the bytes the import
// reads, its name is one the store can keep, and encoding the result gives
// a file that decodes to the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "setup_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    diag::SetupFileContent content;
    try {
        content = diag::DecodeSetupFile(bytes, "input");
    } catch (const diag::SetupFileError&) {
        return 0;
    }
    if (!diag::SetupFileNameProblem(content.name).empty()) std::abort();
    // The import reads no more than the largest file; what follows it must
    // not matter.
    if (size > diag::kLargestSetupFileBytes) {
        const std::vector<std::uint8_t> head(data, data + diag::kLargestSetupFileBytes);
        const diag::SetupFileContent fromHead = diag::DecodeSetupFile(head, "input");
        if (fromHead.name != content.name || fromHead.registers != content.registers) std::abort();
    }
    const std::vector<std::uint8_t> again = diag::EncodeSetupFile(content.name, content.registers);
    if (again.size() > diag::kLargestSetupFileBytes) std::abort();
    const diag::SetupFileContent back = diag::DecodeSetupFile(again, "encoded");
    if (back.name != content.name || back.registers != content.registers) std::abort();
    return 0;
}
