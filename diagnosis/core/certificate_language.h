#pragma once
// The language a setup certificate is written in: its texts, its numbers
// with decimals, and its date and time. The default is English as the
// program writes it everywhere else; the Qt edge passes translations and the
// language's locale.
//
//   diag::CertificateLanguage german;
//   german.translate = [](const char* text) { return ...; };
//   const diag::Certificate c = diag::MakeCertificate(entry, workshop, german);

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "translatable.h"

namespace diag {

// The context of the certificate's texts in the translations.
inline constexpr const char* kCertificateContext = "Certificate";

struct CertificateLanguage {
    // The text in the language, looked up under its context ("Certificate",
    // "Units", "Checks", "Registers", "Outcome"); empty function: English.
    std::function<std::string(const char* context, const char* english)> translate;
    // A number with `decimals` decimals ("3.20" in English).
    std::function<std::string(double value, int decimals)> decimal;
    // A local date and time ("2026-12-14 18:31:11" in English), given as
    // the fields of std::tm.
    std::function<std::string(int year, int month, int day, int hour, int minute, int second)> dateTime;

    std::string Text(const char* english) const { return Text(kCertificateContext, english); }
    std::string Text(const char* context, const char* english) const;
    std::string Decimal(double value, int decimals) const;
    std::string DateTime(int year, int month, int day, int hour, int minute, int second) const;
};

// `pattern` with %1, %2, ... replaced by `args` in order of their number.
std::string FillIn(const std::string& pattern, const std::vector<std::string>& args);

}  // namespace diag
