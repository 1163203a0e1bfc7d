/*
 * Turns texts, numbers and times into the certificate's language through the caller's functions;
 * each one left empty falls back to its plain English form by itself, so a partly filled language
 * works.
 */
#include "certificate_language.h"

#include <array>
#include <cstdio>

namespace diag {

std::string CertificateLanguage::Text(const char* context, const char* english) const
{
    return translate ? translate(context, english) : std::string(english);
}

std::string CertificateLanguage::Decimal(double value, int decimals) const
{
    if (decimal) return decimal(value, decimals);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return text.data();
}

std::string CertificateLanguage::DateTime(int year, int month, int day, int hour, int minute, int second) const
{
    if (dateTime) return dateTime(year, month, day, hour, minute, second);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text.data();
}

std::string FillIn(const std::string& pattern, const std::vector<std::string>& args)
{
    std::string text;
    // One pass only: inserted text is not scanned again, so an argument holding "%1" stays as it
    // is. A number without an argument is copied through: with two args "%3" remains, and "%12" is
    // the first argument followed by "2".
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const char next = k + 1 < pattern.size() ? pattern[k + 1] : '\0';
        const auto number = static_cast<std::size_t>(next - '1');
        if (pattern[k] == '%' && next >= '1' && next <= '9' && number < args.size()) {
            text += args[number];
            ++k;
        } else {
            text += pattern[k];
        }
    }
    return text;
}

}  // namespace diag
