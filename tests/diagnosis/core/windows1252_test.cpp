/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions. Decoding gives
 * one character per byte; encoding returns those bytes again, or an empty optional when a
 * character has no byte. CharactersOutsideWindows1252 then tells which characters were in the way.
 */
#include "windows1252.h"

#include <gtest/gtest.h>

namespace diag {
namespace {

TEST(Windows1252Test, HighBytesAreTheCodePagesCharacters)
{
    const std::pair<unsigned char, char16_t> cases[] = {
        {0x41, u'A'},
        {0x80, u'\u20AC'},
        {0x85, u'\u2026'},
        {0x8A, u'\u0160'},
        {0x91, u'\u2018'},
        {0x93, u'\u201C'},
        {0x94, u'\u201D'},
        {0x96, u'\u2013'},
        {0x99, u'\u2122'},
        {0x9F, u'\u0178'},
        {0xA0, u'\u00A0'},
        {0xE9, u'\u00E9'},
        {0xF8, u'\u00F8'},
        {0xFF, u'\u00FF'},
        {0x00, u'\0'},
    };
    for (const auto& [byte, character] : cases) {
        const std::string bytes(1, static_cast<char>(byte));
        const QString text = FromWindows1252(bytes);
        ASSERT_EQ(text.size(), 1) << int(byte);
        EXPECT_EQ(text[0].unicode(), character) << int(byte);
        EXPECT_EQ(ToWindows1252(text), bytes) << int(byte);
    }
}

TEST(Windows1252Test, EveryByteComesBackUnchanged)
{
    // The code page leaves a few bytes, such as 0x81, unassigned; they too must decode to
    // something distinct or the round trip would fail.
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString text = FromWindows1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(ToWindows1252(text), all);
    EXPECT_TRUE(CharactersOutsideWindows1252(text).isEmpty());
}

TEST(Windows1252Test, CharactersWithoutAByteAreRefusedAndNamed)
{
    // The refused characters are listed once each, in order of first appearance: the second U+65E5
    // is not repeated, and U+1F600 stays whole although QString stores it as two units.
    const QString text = QStringLiteral("caf\u00E9 \u65E5\u672C \u0080 \u65E5 \U0001F600 \u20AC");
    EXPECT_EQ(ToWindows1252(text), std::nullopt);
    // The control character 0x80 has no byte: the byte 0x80 is the euro sign.
    EXPECT_EQ(CharactersOutsideWindows1252(text), QStringLiteral("\u65E5\u672C\u0080\U0001F600"));
    EXPECT_EQ(ToWindows1252(QStringLiteral("\u20AC 5 \u201Cok\u201D")),
              std::string("\x80 5 \x93ok\x94"));
}

}  // namespace
}  // namespace diag
