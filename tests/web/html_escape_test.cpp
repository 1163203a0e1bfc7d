/*
 * Checks web::HtmlText by comparing its result with the expected HTML for a table of inputs. One
 * test covers the characters that have a meaning in markup, the other covers malformed UTF-8 and
 * unwanted characters, which come out as U+FFFD (EF BF BD).
 */
#include <gtest/gtest.h>

#include "html_escape.h"

namespace {

struct Case {
    const char* text;
    const char* html;
};

TEST(HtmlText, EscapesWhatCouldOpenATagOrEndAnAttribute)
{
    // The row with "&amp;" expects "&amp;amp;": text that already looks escaped is escaped again,
    // so the browser shows what was stored.
    const Case cases[] = {
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"\"><script>alert(2)</script>", "&quot;&gt;&lt;script&gt;alert(2)&lt;/script&gt;"},
        {"' onmouseover='alert(3)", "&#39; onmouseover=&#39;alert(3)"},
        {"VAN &amp; 7", "VAN &amp;amp; 7"},
        {"Fahrzeug Gr\xC3\xBC"
         "n",
         "Fahrzeug Gr\xC3\xBC"
         "n"},
        {"tab\tand\nline", "tab\tand\nline"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(web::HtmlText(c.text), c.html) << c.text;
}

TEST(HtmlText, ReplacesBytesThatAreNotUtf8AndControlCharacters)
{
    // Malformed input yields one U+FFFD per byte here (C0 BC gives two), while a well-formed but
    // refused character such as E2 80 AE gives one.
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                                     // not a lead byte
        {"\xC3", "\xEF\xBF\xBD"},                                  // cut short
        {"\xC0\xBC", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong '<'
        {"\xE0\x80\xBC", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong in three bytes
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\x1B[31mred", "\xEF\xBF\xBD[31mred"},                    // ESC
        {"carriage\rreturn", "carriage\xEF\xBF\xBDreturn"},
        {"\xC2\x85", "\xEF\xBF\xBD"},  // C1 control
        {"VAN\xE2\x80\xAE"
         "7",
         "VAN\xEF\xBF\xBD"
         "7"},                               // right-to-left override
        {"\xE2\x81\xA6x", "\xEF\xBF\xBDx"},  // left-to-right isolate
    };
    for (const Case& c : cases) EXPECT_EQ(web::HtmlText(c.text), c.html) << c.text;
    // The explicit length 3 keeps the NUL inside the text; a Case holds C strings, which would end
    // at "a".
    EXPECT_EQ(web::HtmlText(std::string_view("a\0b", 3)), "a\xEF\xBF\xBD"
                                                          "b");
}

}  // namespace
