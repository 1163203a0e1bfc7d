#include "check_code.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <stdexcept>

namespace diag {

namespace {

constexpr std::string_view kFormatLine = "hexor-certificate 1\n";

// The length of the well-formed UTF-8 character at `pos`; 0 for a byte
// that starts none (overlong forms, surrogates and code points past
// U+10FFFF are not well formed).
std::size_t CharacterLength(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        code = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07U;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0U) != 0x80U) return 0;
        code = (code << 6U) | (next & 0x3FU);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

// The text as the record server keeps it.
std::string WellFormed(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharacterLength(text, pos);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++pos;
            continue;
        }
        if (text[pos] != '\0') out.append(text.substr(pos, length));
        pos += length;
    }
    return out;
}

void AddField(std::string& form, std::string_view name, const std::optional<std::string>& value)
{
    form.append(name);
    if (!value) {
        form += ":-\n";
        return;
    }
    form += ':' + std::to_string(value->size()) + ':';
    form += *value;
    form += '\n';
}

void AddText(std::string& form, std::string_view name, const std::string& text)
{
    AddField(form, name, WellFormed(text));
}

std::optional<std::string> Registers(const std::optional<SetupRecord>& s)
{
    if (!s) return std::nullopt;
    return EncodeRegisters(*s);
}

std::optional<std::string> OptionalText(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    return WellFormed(*text);
}

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsUuidText(std::string_view text)
{
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : std::isxdigit(static_cast<unsigned char>(text[i])) == 0) return false;
    }
    return true;
}

bool IsHexDigits(std::string_view text)
{
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

}  // namespace

std::string CertificateCanonicalForm(const HistoryEntry& e)
{
    std::string form(kFormatLine);
    AddField(form, "uuid", LowerCase(e.uuid));
    AddField(form, "entry", std::to_string(e.id));
    AddField(form, "time_ms", std::to_string(e.timeMs));
    AddField(form, "utc_offset", std::to_string(e.utcOffsetSeconds));
    AddText(form, "tool", e.tool);
    AddText(form, "tool_version", e.toolVersion);
    AddText(form, "user", e.user);
    AddText(form, "host", e.host);
    AddText(form, "port", e.port);
    AddText(form, "device", e.device);
    AddText(form, "identification", e.identification);
    AddText(form, "vehicle", e.vehicle);
    AddText(form, "fleet", e.fleet);
    AddText(form, "request", e.request);
    AddField(form, "before", Registers(e.before));
    AddField(form, "after", Registers(e.after));
    AddField(form, "outcome", std::string(OutcomeName(e.outcome)));
    AddField(form, "failed_registers", FailedList(e.failedRegisters));
    AddField(form, "instrument_time", OptionalText(e.instrumentTime));
    AddField(form, "time_set", OptionalText(e.timeSet));
    return form;
}

std::string CheckDigest(const HistoryEntry& entry)
{
    const std::string form = CertificateCanonicalForm(entry);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(form.data(), form.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length * 2 < kCheckDigestDigits) {
        throw std::runtime_error("the certificate's check code cannot be computed: SHA-256 is not available");
    }
    static constexpr std::string_view kHex = "0123456789abcdef";
    std::string hex;
    for (std::size_t k = 0; k < kCheckDigestDigits / 2; ++k) {
        hex += kHex[digest.at(k) >> 4U];
        hex += kHex[digest.at(k) & 0x0FU];
    }
    return hex;
}

std::string CheckCode(const HistoryEntry& entry) { return LowerCase(entry.uuid) + "-" + CheckDigest(entry); }

std::optional<CheckCodeParts> ParseCheckCode(std::string_view code)
{
    if (code.size() != kCheckCodeLength || code[36] != '-') return std::nullopt;
    const std::string_view uuid = code.substr(0, 36);
    const std::string_view digest = code.substr(37);
    if (!IsUuidText(uuid) || !IsHexDigits(digest)) return std::nullopt;
    return CheckCodeParts{LowerCase(uuid), LowerCase(digest)};
}

bool CheckCodeMatches(const HistoryEntry& entry, std::string_view code)
{
    const std::optional<CheckCodeParts> parts = ParseCheckCode(code);
    return parts && parts->uuid == LowerCase(entry.uuid) && parts->digest == CheckDigest(entry);
}

std::string WebAddressProblem(std::string_view address)
{
    const bool http = address.rfind("http://", 0) == 0;
    const bool https = address.rfind("https://", 0) == 0;
    if (!http && !https) return "it must begin with http:// or https://";
    const std::string_view rest = address.substr(https ? 8 : 7);
    if (rest.empty() || rest.front() == '/') return "it names no host";
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return "it holds a space or a control character";
        if (c == '?' || c == '#') return "it holds a query or a fragment (? or #)";
        if (c == '"' || c == '<' || c == '>' || c == '\\') return "it holds a character an address cannot hold";
    }
    return {};
}

std::string VerifyAddress(std::string_view address, std::string_view code)
{
    while (!address.empty() && address.back() == '/') address.remove_suffix(1);
    std::string url(address);
    url += "/verify/";
    url.append(code);
    return url;
}

}  // namespace diag
