/*
 * Computes the code that ties a certificate to its entry, and checks such codes. The entry is
 * written out as one exact text, hashed with SHA-256, and the leading hex digits are joined to the
 * entry's uuid. CheckCodeMatches takes a code apart and computes the digest afresh from the entry
 * at hand, so both sides must produce the same text byte for byte. The last two functions vet the
 * web address and build the link that carries the code.
 */
#include "check_code.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <stdexcept>

namespace diag {

namespace {

// Part of the hashed text: changing it, or any field's name, order or form below, changes every
// digest and invalidates codes already printed.
constexpr std::string_view kFormatLine = "hexor-certificate 1\n";

// The text as the record server keeps it (ValidUtf8).
std::string WellFormed(std::string_view text) { return ValidUtf8(std::string(text)); }

void AddField(std::string& form, std::string_view name, const std::optional<std::string>& value)
{
    // Writes name, length in bytes and value: a user "Ann" gives "user:3:Ann". The length keeps a
    // value that holds colons or line ends from passing for further fields. A missing value gives
    // "user:-" and an empty one "user:0:", so the two hash differently.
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

// As the server keeps them: a text that was no setup as "damaged".
std::optional<std::string> Registers(const std::optional<SetupRecord>& s, bool damaged)
{
    // Tested first, so a damaged setup is not taken for one that was never recorded.
    if (damaged) return std::string("damaged");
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
    // The cast is needed because std::tolower is undefined for negative values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsUuidText(std::string_view text)
{
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The dashes split 32 hex digits into groups of 8, 4, 4, 4 and 12.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : std::isxdigit(static_cast<unsigned char>(text[i])) == 0) return false;
    }
    return true;
}

bool IsHexDigits(std::string_view text)
{
    // An empty text passes; the length is for the caller to check.
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return false;
    }
    return true;
}

}  // namespace

std::string CertificateCanonicalForm(const HistoryEntry& e)
{
    std::string form(kFormatLine);
    // Lower case here and in CheckCode, so a uuid stored in capitals gives the same code.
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
    AddField(form, "before", Registers(e.before, e.beforeDamaged));
    AddField(form, "after", Registers(e.after, e.afterDamaged));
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
    // The second test keeps the loop below within the bytes actually written: 32 bytes of SHA-256
    // give at most 64 digits.
    if (EVP_Digest(form.data(), form.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length * 2 < kCheckDigestDigits) {
        throw std::runtime_error("the certificate's check code cannot be computed: SHA-256 is not available");
    }
    static constexpr std::string_view kHex = "0123456789abcdef";
    std::string hex;
    for (std::size_t k = 0; k < kCheckDigestDigits / 2; ++k) {
        // Each byte gives two digits, high half first, so 0x0A becomes "0a" and the length stays
        // fixed.
        hex += kHex[digest.at(k) >> 4U];
        hex += kHex[digest.at(k) & 0x0FU];
    }
    return hex;
}

std::string CheckCode(const HistoryEntry& entry) { return LowerCase(entry.uuid) + "-" + CheckDigest(entry); }

std::optional<CheckCodeParts> ParseCheckCode(std::string_view code)
{
    // The length is tested before position 36 is read.
    if (code.size() != kCheckCodeLength || code[36] != '-') return std::nullopt;
    const std::string_view uuid = code.substr(0, 36);
    const std::string_view digest = code.substr(37);
    if (!IsUuidText(uuid) || !IsHexDigits(digest)) return std::nullopt;
    return CheckCodeParts{LowerCase(uuid), LowerCase(digest)};
}

bool CheckCodeMatches(const HistoryEntry& entry, std::string_view code)
{
    const std::optional<CheckCodeParts> parts = ParseCheckCode(code);
    // The digest is computed only once the uuid agrees. That step can throw, as CheckDigest does.
    return parts && parts->uuid == LowerCase(entry.uuid) && parts->digest == CheckDigest(entry);
}

std::string WebAddressProblem(std::string_view address)
{
    const bool http = address.rfind("http://", 0) == 0;
    const bool https = address.rfind("https://", 0) == 0;
    if (!http && !https) return "it must begin with http:// or https://";
    if (address.size() > kWebAddressMaxLength) {
        return "it is longer than " + std::to_string(kWebAddressMaxLength) + " characters";
    }
    const std::string_view rest = address.substr(https ? 8 : 7);
    // Catches a bare scheme and one followed directly by a path.
    if (rest.empty() || rest.front() == '/') return "it names no host";
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return "it holds a space or a control character";
        // VerifyAddress appends a path, which would end up inside a query or fragment.
        if (c == '?' || c == '#') return "it holds a query or a fragment (? or #)";
        if (c == '"' || c == '<' || c == '>' || c == '\\') return "it holds a character an address cannot hold";
    }
    return {};
}

std::string VerifyAddress(std::string_view address, std::string_view code)
{
    while (!address.empty() && address.back() == '/') address.remove_suffix(1);
    // Slashes at the end are gone by now, so the path joins with exactly one.
    std::string url(address);
    url += "/verify/";
    url.append(code);
    return url;
}

}  // namespace diag
