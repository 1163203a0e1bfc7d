// The check code on arbitrary bytes: a code typed or read from an address
// parses only when it is a whole code, and then prints back as itself in
// lower case; an entry whose texts are any bytes has a canonical form that
// reads back field by field to the texts as the server keeps them, so no
// text can pass for another field; an address accepted as public prints a
// checking address without spaces or control characters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "check_code.h"

namespace {

// The fields of a canonical form, read back by their lengths; aborts when
// the form is not made of whole fields.
std::vector<std::string> ReadFields(std::string_view form)
{
    const std::string_view head = "hexor-certificate 1\n";
    if (form.substr(0, head.size()) != head) std::abort();
    form.remove_prefix(head.size());
    std::vector<std::string> values;
    while (!form.empty()) {
        const std::size_t colon = form.find(':');
        if (colon == std::string_view::npos) std::abort();
        form.remove_prefix(colon + 1);
        if (form.substr(0, 2) == "-\n") {
            values.emplace_back("(null)");
            form.remove_prefix(2);
            continue;
        }
        const std::size_t end = form.find(':');
        if (end == std::string_view::npos || end == 0) std::abort();
        const std::size_t length = std::stoul(std::string(form.substr(0, end)));
        form.remove_prefix(end + 1);
        if (form.size() < length + 1 || form[length] != '\n') std::abort();
        values.emplace_back(form.substr(0, length));
        form.remove_prefix(length + 1);
    }
    return values;
}

void CheckParsing(const std::string& text)
{
    const std::optional<diag::CheckCodeParts> parts = diag::ParseCheckCode(text);
    if (!parts) return;
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (parts->uuid + "-" + parts->digest != lower) std::abort();
}

void CheckAddress(const std::string& text)
{
    if (!diag::WebAddressProblem(text).empty()) return;
    for (const char c : diag::VerifyAddress(text, "code")) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckParsing(text);
    CheckAddress(text);

    // The input split at '|' gives the entry's vehicle, fleet and request.
    diag::HistoryEntry entry;
    entry.uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
    const std::size_t first = text.find('|');
    const std::size_t second = first == std::string::npos ? first : text.find('|', first + 1);
    entry.vehicle = text.substr(0, first);
    if (first != std::string::npos) entry.fleet = text.substr(first + 1, second - first - 1);
    if (second != std::string::npos) entry.request = text.substr(second + 1);
    const std::vector<std::string> fields = ReadFields(diag::CertificateCanonicalForm(entry));
    // uuid, entry, time_ms, utc_offset, tool, tool_version, user, host,
    // port, device, identification, vehicle, fleet, request, ...
    if (fields.size() != 20) std::abort();
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 0x7F; });
    const std::vector<std::string> texts = {entry.vehicle, entry.fleet, entry.request};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string& value = fields[11 + k];
        if (value.find('\0') != std::string::npos) std::abort();
        if (ascii && value != texts[k]) std::abort();  // ASCII text is kept byte for byte
    }
    const std::string code = diag::CheckCode(entry);
    if (!diag::CheckCodeMatches(entry, code) || code.size() != diag::kCheckCodeLength) std::abort();
    return 0;
}
