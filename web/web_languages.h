#pragma once
// The pages' languages: the program's translations (Diagnosis's, with the
// web's own texts), each loaded once and read by every request in its own
// language at the same time, without installing a translator in the
// application.

#include <QTranslator>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "certificate_language.h"

namespace web {

class WebLanguages {
public:
    // Loads the shipped translations; needs the application object.
    WebLanguages();
    // "de", "es", "fr": the languages besides English.
    const std::vector<std::string>& Spoken() const { return spoken_; }
    // The certificate's (and the pages') language for `code`; English for
    // "" and for a code that is not spoken.
    diag::CertificateLanguage LanguageOf(const std::string& code) const;

private:
    std::vector<std::string> spoken_;
    std::map<std::string, std::shared_ptr<QTranslator>> translators_;
};

}  // namespace web
