/*
 * Checks the text layer of the protocol: the checksum, the frame built around it, the cutting of
 * data out of an answer, and the two ways of reading numbers. MakeFrame builds most of the answers
 * used as input for ExtractRespData, so a wrong checksum or layout can show up in several tests.
 * Nearly all tests are tables in which each row gives an input and its exact result.
 */
#include "number_reading.h"
#include "protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace trip {
namespace {

const std::string kStx(1, STX);
const std::string kLf(1, LF);

struct ChecksumCase {
    std::string text;
    int expected;
};

TEST(Checksum, WorkedExamples)
{
    // For "@bRM?" the sum starts at 2 for the STX and reaches 323, which wraps to 68. Then 68 / 64
    // + 68 = 69, 69 % 64 = 5, and 5 + 63 = 68, which is 'D'.
    const ChecksumCase cases[] = {
        {"abc", 'h'},                       // sums 99, 197, 41
        {"", 'A'},                          // only the STX counts
        {"@bRM?", 'D'},                     // the identification request
        {kStx + "abc" + "h" + kLf, 'h'},    // a whole line: STX, checksum and LF left out
        {kStx + "abc", 'h'},                // leading STX skipped, no LF: summed to the end
        {"abc" + kLf, MakeChecksum("ab")},  // a trailing LF drops the two last characters
        {kLf, 'A'},                         // too short to hold a checksum
    };
    for (const ChecksumCase& c : cases)
        EXPECT_EQ(MakeChecksum(c.text), c.expected) << "text of length " << c.text.size();
}

TEST(Checksum, EndAroundCarryAndRange)
{
    // 2 + 97 + 98 + 99 = 296 wraps to 41 (296 - 256 + 1).
    EXPECT_EQ(MakeChecksum("abc"), ((41 / 64) + 41) % 64 + 63);
    // The remainder of 64 plus 63 lies between 63 and 126, so a checksum is a printable character
    // and cannot be mistaken for STX or LF. The loop includes bytes above 127, which are negative
    // where char is signed.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; b += 7) {
            const std::string body{static_cast<char>(a), static_cast<char>(b)};
            const int sum = MakeChecksum(body);
            ASSERT_GE(sum, '?');
            ASSERT_LE(sum, '~');
        }
    }
}

TEST(Frame, LayoutAndLineCheck)
{
    const std::string frame = MakeFrame("AbRV?G");
    EXPECT_EQ(frame.front(), STX);
    EXPECT_EQ(frame.back(), LF);
    EXPECT_EQ(frame.substr(1, 6), "AbRV?G");
    EXPECT_EQ(frame.find(STX, 1), std::string::npos);
    EXPECT_EQ(frame.find(LF), frame.size() - 1);
    EXPECT_TRUE(LineIsSound(frame));
    EXPECT_EQ(MakeFrame("abc"), kStx + "abch" + kLf);

    // The checksum is the character before the LF. It moves to a neighbour, and from '~' round to
    // '?', so it stays in the valid range and only its value is wrong.
    std::string corrupt = frame;
    corrupt[frame.size() - 2] = static_cast<char>(corrupt[frame.size() - 2] == '~' ? '?' : corrupt[frame.size() - 2] + 1);
    EXPECT_FALSE(LineIsSound(corrupt));
    EXPECT_FALSE(LineIsSound(kLf));
    EXPECT_FALSE(LineIsSound(""));
}

// `skip` drops characters right after the key, `trail` drops them from the end, before checksum
// and LF. With key FTAH and skip 1, "FTAH5.Hour..1" loses the 5 and gives ".Hour..1".
struct ExtractCase {
    std::string answer;
    std::string expected;
    const char* key;
    int skip;
    int trail;
};

TEST(ExtractRespData, Table)
{
    const std::string rsa = MakeFrame(" ARSAADEFGH*");
    const std::string fta = MakeFrame(" AFTAH5.Hour..1");
    const std::string rvag = MakeFrame(" ARVAG 10000");
    const std::string m4a = MakeFrame(" AM4AE07=129000");
    const ExtractCase cases[] = {
        {rsa, "ADEFGH", "RSA", 0, 1},
        {MakeFrame(" ARSA"), "", "RSA", 0, 1},  // no letters, no final character
        {MakeFrame(" ARSA*"), "", "RSA", 0, 1},
        {fta, ".Hour..1", "FTAH", 1, 0},
        {rvag, " 10000", "RVAG", 0, 0},
        {m4a, "129000", "=", 0, 0},
        {rvag, "", "XYZ", 0, 0},  // key missing
        {"", "", "RVAG", 0, 0},
    };
    for (const ExtractCase& c : cases)
        EXPECT_EQ(ExtractRespData(c.key, c.skip, c.answer, c.trail), c.expected) << c.key;
}

// Blanks are passed over anywhere, one sign may lead, and reading stops at the first other
// character: "12 34" is 1234, "5-3" is 5 and "+-5" is 0. No digits give 0, while a value outside
// 32 bits gives no number.
TEST(CommandNumber, Table)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {"123", 123},
        {"-45", -45},
        {"+7", 7},
        {"12 34", 1234},
        {" 1 2 ", 12},
        {"", 0},
        {"-", 0},
        {"5-3", 5},
        {"+-5", 0},
        {"021", 21},
        {"12a", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadCommandNumber(c.text), c.expected) << '"' << c.text << '"';
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and .5 gives 0. An E without digits
// is ignored, so "12E" is 12. 1E20 can be read but does not fit 32 bits, so rounding gives
// nothing.
TEST(DecimalLiteral, ReadingAndRounding)
{
    struct Case {
        const char* text;
        double value;
        std::optional<std::int32_t> rounded;
    };
    const Case cases[] = {
        {"3", 3, 3},
        {" 1 9", 19, 19},
        {"2.5", 2.5, 2},
        {"3.5", 3.5, 4},
        {"", 0, 0},
        {"X3", 0, 0},
        {"-1", -1, -1},
        {"1E1", 10, 10},
        {"7;..FUEL.", 7, 7},
        {"12E", 12, 12},
        {"129", 129, 129},
        {".5", 0.5, 0},
        {"1E20", 1e20, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ReadDecimalLiteral(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(RoundToInt32(ReadDecimalLiteral(c.text)), c.rounded) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace trip
