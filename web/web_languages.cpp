/*
 * Loads one translator per shipped language at construction and afterwards builds language objects
 * that translate through them.
 */
#include "web_languages.h"

#include "translations.h"

namespace web {

WebLanguages::WebLanguages()
{
    for (const std::string& code : diag::ShippedLanguages()) {
        auto translator = std::make_shared<QTranslator>();
        // A language whose file does not load is left out of both spoken_ and translators_, so the
        // two stay in step.
        if (!translator->load(QStringLiteral(":/i18n/diagnosis_") + QString::fromStdString(code) + QStringLiteral(".qm"))) {
            continue;
        }
        spoken_.push_back(code);
        translators_.emplace(code, std::move(translator));
    }
}

diag::CertificateLanguage WebLanguages::LanguageOf(const std::string& code) const
{
    const auto it = translators_.find(code);
    if (it == translators_.end()) return {};
    diag::CertificateLanguage language = diag::CertificateLanguageOf(diag::LocaleOfLanguage(code));
    // QTranslator::translate only reads what load() built: requests in
    // several languages use their translators at once.
    language.translate = [translator = it->second](const char* context, const char* english) {
        const QString text = translator->translate(context, english);
        // A text without a translation comes back empty and is shown in English.
        return text.isEmpty() ? std::string(english) : text.toStdString();
    };
    return language;
}

}  // namespace web
