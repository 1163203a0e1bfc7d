/*
 * Picks the page language from the header text. The header is cut at its commas, ParseWish turns a
 * piece into a language and a weight or drops it, and LanguageOfRequest sorts what is left by
 * weight and takes the first match. A piece that cannot be read costs only itself, and the others
 * still count.
 */
#include "accept_language.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace web {

namespace {

// A header longer than this is not read at all (English).
constexpr std::size_t kMaxHeader = 1024;

struct Wish {
    std::string language;  // lower case, without its region
    int weight = 1000;     // the q value in thousandths
    std::size_t order = 0;
};

std::string Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.remove_suffix(1);
    return std::string(text);
}

// "q=0.8" as 800; nullopt when it is not a weight between 0 and 1.
std::optional<int> Weight(const std::string& parameter)
{
    if (parameter.size() < 3 || std::tolower(static_cast<unsigned char>(parameter[0])) != 'q' || parameter[1] != '=') {
        return std::nullopt;
    }
    const std::string value = parameter.substr(2);
    // Five characters leave room for three decimals, as in "0.125".
    if (value.empty() || value.size() > 5 || (value[0] != '0' && value[0] != '1')) return std::nullopt;
    if (value.size() > 1 && value[1] != '.') return std::nullopt;
    int thousandths = (value[0] - '0') * 1000;
    // The first decimal counts hundreds of thousandths: "0.85" gives 0 + 8 * 100 + 5 * 10 = 850.
    int scale = 100;
    for (std::size_t i = 2; i < value.size(); ++i, scale /= 10) {
        if (std::isdigit(static_cast<unsigned char>(value[i])) == 0) return std::nullopt;
        thousandths += (value[i] - '0') * scale;
    }
    // "1.5" gets through the checks above and adds up to 1500, so the upper limit is tested on the
    // sum.
    if (thousandths > 1000) return std::nullopt;
    return thousandths;
}

std::optional<Wish> ParseWish(std::string_view item, std::size_t order)
{
    const std::size_t semicolon = item.find(';');
    Wish wish;
    wish.order = order;
    std::string range = Trimmed(item.substr(0, semicolon));
    if (semicolon != std::string_view::npos) {
        // Everything after the first semicolon is read as one weight, so "de;q=0.8;x=1" drops the
        // whole wish.
        const std::optional<int> weight = Weight(Trimmed(item.substr(semicolon + 1)));
        if (!weight) return std::nullopt;
        wish.weight = *weight;
    }
    range = range.substr(0, range.find('-'));
    // Empty pieces, as between the commas of "de,,fr", end here.
    if (range.empty()) return std::nullopt;
    for (char& c : range) {
        if (std::isalpha(static_cast<unsigned char>(c)) == 0 && c != '*') return std::nullopt;
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    wish.language = range;
    return wish;
}

}  // namespace

std::string LanguageOfRequest(std::string_view acceptLanguage, const std::vector<std::string>& spoken)
{
    if (acceptLanguage.size() > kMaxHeader) return {};
    std::vector<Wish> wishes;
    std::size_t start = 0;
    // The comma position is capped at the header's size, so the last piece sets `start` to size +
    // 1 and ends the loop.
    while (start <= acceptLanguage.size()) {
        const std::size_t comma = std::min(acceptLanguage.find(',', start), acceptLanguage.size());
        if (std::optional<Wish> wish = ParseWish(acceptLanguage.substr(start, comma - start), wishes.size())) {
            if (wish->weight > 0) wishes.push_back(*wish);
        }
        start = comma + 1;
    }
    // Stable, so equal weights keep the header's order: "de;q=0.5,fr,es" becomes fr, es, de.
    std::stable_sort(wishes.begin(), wishes.end(), [](const Wish& a, const Wish& b) { return a.weight > b.weight; });
    for (const Wish& wish : wishes) {
        if (wish.language == "en" || wish.language == "*") return {};
        if (std::find(spoken.begin(), spoken.end(), wish.language) != spoken.end()) return wish.language;
    }
    return {};
}

}  // namespace web
