#pragma once
// The program's texts in the language chosen: its own translations, built
// in as resources, and Qt's own from Qt's translations folder, installed in
// the application for as long as an InstalledLanguage lives.
//
//   const diag::InstalledLanguage language(diag::LanguageToShow(configFile));

#include <QDateTime>
#include <QLocale>
#include <QTranslator>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "certificate_language.h"
#include "history.h"

namespace diag {

// The codes of the languages shipped besides English ("de", "es", "fr").
std::vector<std::string> ShippedLanguages();

// The language to show: the one kept by View > Language in the
// configuration file, or the locale's (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG); "" for English.
std::string LanguageToShow(const std::filesystem::path& configFile);

// The locale of a language: the system's where it speaks that language
// (de_AT for German in Austria), the language's own otherwise; C for English.
QLocale LocaleOfLanguage(const std::string& code);

class InstalledLanguage {
public:
    // "" or a language not shipped: English, nothing installed.
    explicit InstalledLanguage(const std::string& code);
    ~InstalledLanguage();
    InstalledLanguage(const InstalledLanguage&) = delete;
    InstalledLanguage& operator=(const InstalledLanguage&) = delete;

    // The language whose texts are shown; "" for English.
    const std::string& code() const { return code_; }
    // The certificate in this language: its texts, numbers and dates.
    CertificateLanguage ForCertificate() const;

private:
    std::string code_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
};

// The language of the program's translations installed in the
// application (each translation names its own); "" for English.
std::string CurrentLanguage();
// The certificate in the language of the window.
CertificateLanguage CurrentCertificateLanguage();

// A moment as the window's language writes it: "2026-12-14 18:31:11" in
// English, "14.12.2026 18:31:11" in German.
// Without seconds: "2026-12-14 18:31", "14.12.2026 18:31".
QString DateTimeInLanguage(const QDateTime& moment, bool seconds = true);
// The locale of the window's language (C for English) and a number with
// `decimals` decimals in it: "43.8" in English, "43,8" in German.
QLocale WindowLocale();
QString NumberInLanguage(double value, int decimals);
// A text of the instrument's ("43.8 L") with its decimal points in the
// window's language ("43,8 L").
QString NumbersInLanguage(const QString& text);
// An entry's outcome ("failed: E07") in the window's language.
QString OutcomeInLanguage(const HistoryEntry& entry);

// The certificate's language with the application's translations in `locale`;
// English (the program's own form) for the C locale.
CertificateLanguage CertificateLanguageOf(const QLocale& locale);

}  // namespace diag
