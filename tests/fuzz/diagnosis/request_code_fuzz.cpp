// The request mapping on arbitrary texts: no crash, no undefined
// behaviour; a text that maps to a code is worded back, in English, as the
// very same text, and a text without a code is shown as it is; the
// arguments' column gives back the arguments it was made of.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "history.h"
#include "request_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const diag::RequestWords words = diag::RequestOf(text);
    if (diag::RequestText(words, text, {}) != text) std::abort();
    diag::HistoryEntry entry;
    entry.request = text;
    if (diag::RequestInLanguage(entry, {}) != text) std::abort();
    // A column read back from the record: split, joined and split again.
    const std::vector<std::string> args = diag::SplitRequestArgs(text);
    if (diag::JoinRequestArgs(args) != text) std::abort();
    // A code read from the record with arguments from anywhere: worded
    // without a crash, as a text of some kind.
    entry.requestCode = words.code.empty() ? std::string("send-selective") : words.code;
    entry.requestArgs = args;
    static_cast<void>(diag::RequestInLanguage(entry, {}));
    return 0;
}
