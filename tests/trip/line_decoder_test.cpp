// The receive decoder on its own: lines, what they say, and what is dropped.
#include "line_decoder.h"
#include "protocol.h"

#include <gtest/gtest.h>

#include <string>

namespace trip {
namespace {

// Builds a complete line as the instrument sends it: a blank, the address letter and the payload,
// with MakeFrame adding the start character, the checksum and the line feed around them.
std::string Answer(const std::string& payload, char address = 'A')
{
    return MakeFrame(std::string(" ") + address + payload);
}

TEST(LineDecoder, LinesComeOutWhenTheirLineFeedArrives)
{
    LineDecoder decoder;
    const std::string whole = Answer("RVAH12.34.56");
    // The first five characters are the start character, the blank, the address and "RV", so the
    // decoder has to hold them back until the second feed.
    EXPECT_TRUE(decoder.feed(whole.substr(0, 5), 'A', "FGH").empty());
    EXPECT_EQ(decoder.partial(), whole.substr(0, 5));
    const auto lines = decoder.feed(whole.substr(5) + Answer("RVAF 1"), 'A', "FGH");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].text, whole);
    ASSERT_TRUE(lines[0].registerUpdate);
    // The index is the one-based place of the letter in the list handed to feed: H is third in
    // "FGH". The tests of the link use the same number as the index into the register cache.
    EXPECT_EQ(lines[0].registerUpdate->index, 3U);
    EXPECT_EQ(lines[0].registerUpdate->value, "12.34.56");
    EXPECT_EQ(lines[1].registerUpdate->value, " 1");
    EXPECT_TRUE(decoder.partial().empty());
}

TEST(LineDecoder, WhatEachLineSays)
{
    std::string corrupt = Answer("RVAF 45");
    // Flips the lowest bit of the character before the line feed, which is the checksum. Length
    // and payload stay as they were, so the line differs from a good one in nothing else.
    corrupt[corrupt.size() - 2] = static_cast<char>(corrupt[corrupt.size() - 2] ^ 1);
    struct Case {
        const char* what;
        std::string line;
        LineDrop drop;
        bool request, powerUp, powerDown;
        char mode;  // 0: none
        bool update;
    };
    // A register line with a bad checksum or an unlisted letter still carries its registerUpdate,
    // so a caller must look at drop before using the value. A line from another address is the
    // reverse: nothing is dropped, but there is no update either.
    const Case cases[] = {
        {"register value", Answer("RVAF 45"), LineDrop::None, false, false, false, 0, true},
        {"noise before the frame", "#x" + Answer("RVAF 45"), LineDrop::None, false, false, false, 0, true},
        {"bad checksum", corrupt, LineDrop::BadChecksum, false, false, false, 0, true},
        {"letter not listed", Answer("RVAZ 1"), LineDrop::UnknownRegister, false, false, false, 0, true},
        {"other address", Answer("RVAF 1", 'B'), LineDrop::None, false, false, false, 0, false},
        {"no start", "RVAF 1\n", LineDrop::NoStart, false, false, false, 0, false},
        {"power up", Answer("PU"), LineDrop::None, false, true, false, 0, false},
        {"power down", Answer("PD"), LineDrop::None, false, false, true, 0, false},
        {"display mode", Answer("RMA3"), LineDrop::None, false, false, false, '3', false},
        {"our request back", MakeFrame("AbRV?F"), LineDrop::None, true, false, false, 0, false},
    };
    for (const Case& c : cases) {
        LineDecoder decoder;
        const auto lines = decoder.feed(c.line, 'A', "FGH");
        ASSERT_EQ(lines.size(), 1U) << c.what;
        const ReceivedLine& line = lines[0];
        EXPECT_EQ(line.drop, c.drop) << c.what;
        EXPECT_EQ(line.request, c.request) << c.what;
        EXPECT_EQ(line.powerUp, c.powerUp) << c.what;
        EXPECT_EQ(line.powerDown, c.powerDown) << c.what;
        EXPECT_EQ(line.displayMode.value_or(0), c.mode) << c.what;
        EXPECT_EQ(line.registerUpdate.has_value(), c.update) << c.what;
    }
}

TEST(LineDecoder, OverlongPartialLineIsDroppedAsNoise)
{
    LineDecoder decoder;
    const std::string junk(kMaxLineLength, 'x');
    EXPECT_TRUE(decoder.feed(junk, 'A', "F").empty());  // just fits
    auto lines = decoder.feed("yy", 'A', "F");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].drop, LineDrop::Overlong);
    EXPECT_TRUE(decoder.partial().empty());
    // The capacity is compared with that of a new string because clearing a string normally keeps
    // its buffer.
    EXPECT_EQ(decoder.partial().capacity(), std::string().capacity());  // memory given back

    // The rest of that line up to its LF is noise too; the next line counts.
    EXPECT_TRUE(decoder.feed(std::string(100000, 'z'), 'A', "F").empty());
    // The 100000 characters gave no second Overlong line: one overlong line is reported once,
    // however many reads it takes.
    EXPECT_TRUE(decoder.partial().empty());
    lines = decoder.feed("tail\n" + Answer("RVAF 7"), 'A', "F");
    // "tail" and its line feed end the discarded line without a result, so the single line here is
    // the answer behind it.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].registerUpdate->value, " 7");

    // One huge read without a line feed is dropped the same way.
    lines = decoder.feed(std::string(5 * kMaxLineLength, 'q') + "\n" + Answer("RVAF 8"), 'A', "F");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].drop, LineDrop::Overlong);
    EXPECT_EQ(lines[1].registerUpdate->value, " 8");
}

TEST(LineDecoder, ClearDropsThePartialLine)
{
    LineDecoder decoder;
    // The blank after \x02 ends the hex escape. A digit or a letter from A to F in that place
    // would be read as part of it.
    decoder.feed("\x02 ARVAF", 'A', "F");
    decoder.clear();
    EXPECT_TRUE(decoder.partial().empty());
    EXPECT_EQ(decoder.feed(Answer("RVAF 2"), 'A', "F").size(), 1U);
}

TEST(AnswerFitsRequest, Table)
{
    struct Case {
        const char* body;
        std::string answer;
        bool fits;
    };
    // Item numbers are compared by value, so E0 matches E00. In M1SE12021 the item 12 and the new
    // value 021 run together, and the answer E12=021 has to be recognised all the same. The number
    // with twenty nines does not fit into 64 bits and must not come out as a match for E00.
    const Case cases[] = {
        {"AbM4?E28", Answer("M4AE28=001002003004"), true},
        {"AbM4?E28", Answer("M4AE00=001002003004"), false},  // a late answer to E0
        {"AbM4?E0", Answer("M4AE28=001002003004"), false},
        {"AbM4?E0", Answer("M4AE00=001002003004"), true},   // leading zeros do not count
        {"AbM4?X0", Answer("M4AE00=001002003004"), false},  // type letter differs
        {"AbM4?E0", Answer("M4A=001002003004"), true},      // the answer does not say
        {"AbM1SE12021", Answer("M4AE12=021"), true},
        {"AbM1SE12021", Answer("M4AE13=021"), false},
        {"AbM4?E99999999999999999999", Answer("M4AE00=0"), false},
        {"AbRV?G", Answer("RVAG 10000"), true},
        {"AbRV?G", Answer("RVAF 45.0"), false},
        {"AbFT?H", Answer("FTAH5.Hour..1"), true},
        {"AbFT?H", Answer("FTAG5.CAL.DIS"), false},
        {"@bRM?", Answer("RMA1"), true},
        {"AbVE?", Answer("VEAHX-3.0b"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerFitsRequest(c.body, c.answer), c.fits) << c.body << " / " << c.answer;
}

}  // namespace
}  // namespace trip
