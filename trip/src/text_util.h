// Text helpers of the component: 8-bit text, ASCII case, blanks only.
#pragma once

#include <string>
#include <string_view>

namespace trip {

inline std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Removes leading and trailing blanks (spaces only).
inline std::string Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// ASCII digits only, whatever the locale.
inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace trip
