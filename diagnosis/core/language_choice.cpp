/*
 * Picks the language code for the program's texts from the user's choice, the locale variables and
 * the list of shipped languages. EffectiveLanguage settles an explicit choice first and otherwise
 * asks LanguageFromLocale, which reduces each candidate to a code with LanguageOfLocale. An empty
 * result means English.
 */
#include "language_choice.h"

#include <algorithm>
#include <cctype>

namespace diag {

namespace {

bool Shipped(const std::vector<std::string>& shipped, const std::string& code)
{
    return std::find(shipped.begin(), shipped.end(), code) != shipped.end();
}

std::string FirstSet(const EnvironmentReader& environment, std::initializer_list<const char*> names)
{
    // A variable set to nothing counts as unset, and the next name is tried.
    for (const char* name : names) {
        const char* value = environment(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        // Empty items are skipped, so "de::fr" gives "de" and "fr". At the last item end is the
        // list's size, and start then passes it and ends the loop.
        if (end > start) items.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

bool IsCLocale(const std::string& locale)
{
    return locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
}

}  // namespace

std::string LanguageOfLocale(const std::string& locale)
{
    // Tested before the cut below, which would turn "C.UTF-8" into "c".
    if (IsCLocale(locale)) return "en";
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

std::string LanguageFromLocale(const EnvironmentReader& environment, const std::vector<std::string>& shipped)
{
    const std::string locale = FirstSet(environment, {"LC_ALL", "LC_MESSAGES", "LANG"});
    // No locale, or the C locale: English, and LANGUAGE is not looked at,
    // so that scripts run under LC_ALL=C read the texts they expect.
    if (locale.empty() || IsCLocale(locale)) return {};
    std::vector<std::string> candidates = SplitList(FirstSet(environment, {"LANGUAGE"}));
    candidates.push_back(locale);
    for (const std::string& candidate : candidates) {
        const std::string code = LanguageOfLocale(candidate);
        // Stops the search even if a later candidate is shipped: "en:de" gives English.
        if (code == "en") return {};
        if (Shipped(shipped, code)) return code;
    }
    return {};
}

std::string EffectiveLanguage(const std::string& chosen, const EnvironmentReader& environment,
                              const std::vector<std::string>& shipped)
{
    // Answered before the shipped list is consulted. A choice that is not shipped falls through to
    // the locale.
    if (chosen == "en") return {};
    if (!chosen.empty() && Shipped(shipped, chosen)) return chosen;
    return LanguageFromLocale(environment, shipped);
}

}  // namespace diag
