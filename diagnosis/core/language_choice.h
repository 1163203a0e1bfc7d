#pragma once
// The language of the program's texts: the one the user chose in Diagnosis,
// or the one the locale asks for, among the languages shipped. English, the
// language the texts are written in, is the empty code.
//
//   const std::string code = diag::LanguageFromLocale(std::getenv, {"de", "es", "fr"});

#include <functional>
#include <string>
#include <vector>

namespace diag {

// DiagIniFile.ini keeps the language chosen with View > Language here: a
// code ("de"), "en" for English, nothing to follow the locale.
inline constexpr const char* kLanguageSection = "Language";
inline constexpr const char* kLanguageKey = "Language";

using EnvironmentReader = std::function<const char*(const char*)>;

// The language of a locale name or language code: "de_DE.UTF-8" and "de"
// give "de", "pt_BR" gives "pt"; "C" and "POSIX" give "en".
std::string LanguageOfLocale(const std::string& locale);

// As gettext chooses: the locale is the first set of LC_ALL, LC_MESSAGES
// and LANG; under no locale, "C" or "POSIX" the texts are English.
// Otherwise LANGUAGE's list of languages (separated by ':') is tried first,
// then the locale's own. The first that is shipped is taken, and English
// ends the search; none shipped gives English (""). `shipped` holds codes.
std::string LanguageFromLocale(const EnvironmentReader& environment, const std::vector<std::string>& shipped);

// The language to show: `chosen` when it is shipped ("en" gives ""), the
// locale's otherwise.
std::string EffectiveLanguage(const std::string& chosen, const EnvironmentReader& environment,
                              const std::vector<std::string>& shipped);

}  // namespace diag
