#pragma once
// The check code of a setup certificate: whoever holds a certificate of an
// entry that is on the record server can ask the record's web whether the
// record still says what the certificate states.
//
// A check code is the entry's UUID (36 characters, lower case), "-", and
// the first 16 hexadecimal digits (lower case) of the SHA-256 of the
// entry's canonical form, 53 characters in all:
//   "0f8fad5b-d9cb-469f-a165-70867728950e-3a7bd3e2360a3d29"
// The certificate prints it, and with the web's public address the address
// that checks it, "https://records.example/verify/" + code, also as a QR
// code.
//
//   const std::string code = diag::CheckCode(entry);
//   if (diag::CheckCodeMatches(serverEntry, code)) ...  // "This certificate matches the record"
//   const std::optional<diag::CheckCodeParts> parts = diag::ParseCheckCode(text);  // uuid to look up
//   const std::string address = diag::VerifyAddress("https://records.example", code);
//
// The canonical form holds what the certificate states of the entry, in
// no language and no layout: every field of the record that it prints
// (its UUID and number, time and offset, program and version, user and PC,
// port, device and identification, vehicle and fleet, request, registers
// before and after, outcome with the failed registers, the clock setting's
// times). The workshop's name and address are not part of it: they are the
// PC's setting at the time the certificate is made, not part of the record.
// Texts are taken as the record server keeps them (well-formed UTF-8: a
// byte that starts no character is U+FFFD, NUL is left out), so that an
// entry and its copy on the server have one code.
//
// Its layout, in this order, one line per field ending in LF:
//   "hexor-certificate 1"
//   NAME ":" LENGTH ":" VALUE      the value's length in bytes, decimal
//   NAME ":-"                      a value that is not known (null)
// with the names uuid, entry, time_ms, utc_offset, tool, tool_version,
// user, host, port, device, identification, vehicle, fleet, request,
// before, after (the 32 registers as "12 0 255 ...", "damaged" for a text
// in the file that is no setup), outcome (its name,
// e.g. "contact lost"), failed_registers ("7 12"), instrument_time,
// time_set.

#include <optional>
#include <string>
#include <string_view>

#include "history.h"

namespace diag {

inline constexpr std::size_t kCheckDigestDigits = 16;
inline constexpr std::size_t kCheckCodeLength = 36 + 1 + kCheckDigestDigits;

std::string CertificateCanonicalForm(const HistoryEntry& entry);

// The first 16 hexadecimal digits of the SHA-256 of the canonical form.
// Throws std::runtime_error when the digest cannot be computed.
std::string CheckDigest(const HistoryEntry& entry);

// uuid + "-" + CheckDigest(entry); the UUID in lower case.
std::string CheckCode(const HistoryEntry& entry);

struct CheckCodeParts {
    std::string uuid;    // lower case
    std::string digest;  // 16 lower-case hexadecimal digits
};

// A check code as typed or read back from an address: any case, nothing
// before or after it. nullopt for anything else.
std::optional<CheckCodeParts> ParseCheckCode(std::string_view code);

// True when `code` is the code of `entry` as it stands.
bool CheckCodeMatches(const HistoryEntry& entry, std::string_view code);

// The longest public address taken: the checking address stays a QR code
// that a telephone reads from paper.
inline constexpr std::size_t kWebAddressMaxLength = 200;

// "" when `address` may be printed as the public address of the record's
// web; otherwise why not: it must be an http:// or https:// address with
// a host, without spaces, control characters, a query or a fragment, and
// at most kWebAddressMaxLength bytes.
std::string WebAddressProblem(std::string_view address);

// address + "/verify/" + code; a trailing "/" of the address is dropped.
std::string VerifyAddress(std::string_view address, std::string_view code);

}  // namespace diag
