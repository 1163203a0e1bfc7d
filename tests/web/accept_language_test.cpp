#include <gtest/gtest.h>

#include "accept_language.h"

namespace {

TEST(LanguageOfRequest, TakesTheBrowsersFirstSpokenLanguageByWeight)
{
    const std::vector<std::string> spoken = {"de", "es", "fr"};
    const struct {
        const char* header;
        const char* language;
    } cases[] = {
        {"de-DE,de;q=0.9,en;q=0.8", "de"},
        {"fr-CH, fr;q=0.9, en;q=0.8", "fr"},
        {"it, es;q=0.5", "es"},           // Italian is not spoken
        {"en-US,en;q=0.9,de;q=0.8", ""},  // English comes first
        {"fr;q=0.5, es;q=0.8", "es"},     // by weight, not by order
        {"de;q=0.7, fr;q=0.7", "de"},     // equal weights: in order
        {"de;q=0, fr", "fr"},             // a weight of 0 refuses
        {"it, de;q=0", ""},
        {"*", ""},
        {"ES", "es"},
        {"", ""},
        {"de;q=2", ""},  // not a weight: the item is left out
        {"de;q=abc, fr", "fr"},
        {";;;,,,", ""},
        {"pt-BR", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(web::LanguageOfRequest(c.header, spoken), c.language) << c.header;
}

TEST(LanguageOfRequest, ReadsNoHeaderBeyondItsBound)
{
    const std::string longHeader = std::string(2000, ' ') + "de";
    EXPECT_EQ(web::LanguageOfRequest(longHeader, {"de"}), "");
}

}  // namespace
