/*
 * Checks the simulator's wire format against bytes worked out by hand, from the checksum up to the
 * splitting of a byte stream. The checksum cases are the base: Frame() is compared with a literal
 * line, and the parser tests then use Frame() to build their input. The collector is fed raw
 * literals and keeps an unfinished frame between calls, so the order of its feeds matters.
 */
#include "sim_frame.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace hexorsim {
namespace {

struct ChecksumCase {
    std::string text;
    char expected;
};

// GoogleTest finds this function by its name and argument type. PrintToString() escapes control
// characters, so STX and LF stay readable in a failure message.
void PrintTo(const ChecksumCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.text) << " -> " << c.expected;
}

class ChecksumTest : public ::testing::TestWithParam<ChecksumCase> {};

TEST_P(ChecksumTest, MatchesTheWorkedValue)
{
    EXPECT_EQ(Checksum(GetParam().text), GetParam().expected);
}

// For "abc" the sum starts at 2 and becomes 99, 197 and 296, less 255 makes 41; 41 plus 63 is 104,
// 'h'. The literals are split after \x02 because a, b and c are hex digits and would be read as
// part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Examples, ChecksumTest,
    ::testing::Values(ChecksumCase{"abc", 'h'},    // sums 99, 197, 41
                      ChecksumCase{"@bRM?", 'D'},  // identification request
                      ChecksumCase{"", 'A'},       // only the STX counts
                      ChecksumCase{"\x02"
                                   "abc"
                                   "h\n",
                                   'h'},  // whole line: STX, checksum, LF left out
                      ChecksumCase{"\x02"
                                   "abc",
                                   'h'},                // no LF: summed to the end
                      ChecksumCase{"abc\n", 'G'},       // LF takes the character before it out too
                      ChecksumCase{"\xff\xff", 'A'}));  // 2+255 wraps to 2, +255 wraps to 2 again

TEST(ChecksumRange, StaysWithinQuestionMarkAndTilde)
{
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; b += 7) {
            // The braces make a string of exactly these two characters, NUL included.
            const std::string text{static_cast<char>(a), static_cast<char>(b)};
            const char c = Checksum(text);
            ASSERT_GE(c, '?') << a << "," << b;
            ASSERT_LE(c, '~') << a << "," << b;
        }
    }
}

TEST(FrameTest, FramesAndChecksAnswerLines)
{
    const std::string frame = Frame("@bRM?");
    // The sum runs 2, 66, 164, 246, 68, 131. 131 / 64 is 2, 133 % 64 is 5, and 5 + 63 is 68, 'D'.
    EXPECT_EQ(frame, std::string("\x02@bRM?D\n"));
    EXPECT_TRUE(FrameIsSound(frame));

    std::string corrupt = frame;
    corrupt[3] = 'X';
    EXPECT_FALSE(FrameIsSound(corrupt));
    EXPECT_FALSE(FrameIsSound("\n"));
    EXPECT_FALSE(FrameIsSound("@bRM?D\n"));  // no STX
}

TEST(FrameTest, ParsesRequestsAndRefusesOtherLines)
{
    const auto request = ParseRequest(Frame("AbRVSH123456"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->address, 'A');
    EXPECT_EQ(request->command, "RVS");
    EXPECT_EQ(request->operands, "H123456");

    // The command is the three characters after the "b"; with nothing behind them the operands are
    // empty, not an error.
    const auto bare = ParseRequest(Frame("AbKUC"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->command, "KUC");
    EXPECT_EQ(bare->operands, "");

    EXPECT_FALSE(ParseRequest(Frame("0ARMA1")));  // an answer line
    EXPECT_FALSE(ParseRequest(Frame("Ab")));      // too short for a command
}

TEST(FrameCollectorTest, SplitsTheStreamIntoFrames)
{
    FrameCollector collector;
    std::vector<std::string> frames;
    auto sink = [&frames](std::string_view f) { frames.emplace_back(f); };

    collector.feed("junk\n\x02"
                   "Ab",
                   sink);  // a line without STX is dropped
    collector.feed("RM?x\n\x02"
                   "Ab",
                   sink);
    collector.feed("xx\x02"
                   "AbVE?A\n",
                   sink);  // a broken frame restarts at the new STX
    // The collector splits and does not verify: the first frame ends in 'x' where the matching
    // checksum would be 'E', and it is delivered all the same.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], "\x02"
                         "AbRM?x\n");
    EXPECT_EQ(frames[1], "\x02"
                         "AbVE?A\n");
}

}  // namespace
}  // namespace hexorsim
