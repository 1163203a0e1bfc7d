#pragma once
// The language of the pages: the first of the browser's Accept-Language
// (by its weights, then its order) that the web speaks.

#include <string>
#include <string_view>
#include <vector>

namespace web {

// The code of the language to use ("de"), or "" for English. `spoken`
// holds the codes besides English ("de", "es", "fr"). "de-AT" asks for
// "de"; "en" (any region) and "*" end the search with English; a weight
// of 0 refuses a language; a header that cannot be read gives English.
std::string LanguageOfRequest(std::string_view acceptLanguage, const std::vector<std::string>& spoken);

}  // namespace web
