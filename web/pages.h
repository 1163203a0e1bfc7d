#pragma once
// The web's pages as plain HTML made on the server (no script): every text
// that comes from the record, a request or a translation goes through
// HtmlText.

#include <cstdint>
#include <string>
#include <vector>

#include "certificate_language.h"
#include "record_queries.h"

namespace web {

inline constexpr const char* kPageContext = "RecordWeb";

struct PageContext {
    std::string languageCode;  // "" for English
    diag::CertificateLanguage language;
    std::string user;       // empty before sign-in
    std::string formToken;  // the session's token for its forms
    std::string workshop;   // the workshop's name, shown in the header
    std::int64_t nowMs = 0;

    std::string Text(const char* english) const { return language.Text(kPageContext, english); }
};

std::string LoginPage(const PageContext& page, const std::string& loginToken, const std::string& message);
std::string VansPage(const PageContext& page, const std::vector<WebEntry>& vans, const std::string& search);
std::string VehiclePage(const PageContext& page, const std::string& vehicle, int pageNumber, const EntryPage& entries);
// `verifyAddress`: the address that checks the entry's certificate.
std::string EntryPageHtml(const PageContext& page, const WebEntry& entry, const std::string& verifyAddress);
// A page that only says `message` under `title` (not found, too many tries).
std::string MessagePage(const PageContext& page, const char* title, const std::string& message);

// What /verify/CODE found.
struct VerifyAnswer {
    enum class Kind { kMatches,
                      kChanged,
                      kNoSuchCertificate,
                      kNotOffered };
    Kind kind = Kind::kNoSuchCertificate;
    WebEntry entry;           // with kMatches
    std::string changedTime;  // with kChanged: when the record changed ("2027-01-04T22:10:00Z")
    std::string workshop;     // the workshop's name
};
std::string VerifyPage(const PageContext& page, const VerifyAnswer& answer);

// Each byte outside A-Z a-z 0-9 - . _ ~ as %XX, for a path segment.
std::string UrlPart(const std::string& text);

// Whole days from `timeMs` to `nowMs` (0 for a time in the future).
std::int64_t DaysSince(std::int64_t timeMs, std::int64_t nowMs);

}  // namespace web
