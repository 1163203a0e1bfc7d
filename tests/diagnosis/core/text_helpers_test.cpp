/*
 * Checks the functions that turn numbers and times into fixed-width text, and text replies back
 * into numbers. The expected values record exact behaviour at the edges, including cut-off lengths
 * and empty input. The parsers differ on text without a number: some give 0 or an empty optional,
 * while StrToInt throws.
 */
#include "text_helpers.h"

#include <gtest/gtest.h>

namespace diag {
namespace {

TEST(ZeroPadTest, PadsButNeverShortens)
{
    // Padding works on the finished text, so a sign counts towards the width and the zeros go
    // before it: -5 at width 3 becomes 0-5.
    const std::tuple<long long, int, const char*> cases[] = {
        {129, 3, "129"},
        {0, 3, "000"},
        {21, 3, "021"},
        {7, 2, "07"},
        {1234, 3, "1234"},
        {5, 0, "5"},
        {-5, 3, "0-5"},
    };
    for (const auto& [number, width, text] : cases) EXPECT_EQ(ZeroPad(number, width), text);
}

TEST(PcTimeTextTest, SixDigitsFromTheClock)
{
    const std::pair<TimeOfDay, const char*> cases[] = {
        {{9, 5, 7}, "090507"},
        {{0, 0, 0}, "000000"},
        {{23, 59, 59}, "235959"},
        {{12, 30, 0}, "123000"},
    };
    for (const auto& [time, text] : cases) {
        // The clock is passed in as a callable, which makes the result repeatable. The
        // init-capture is needed because C++17 lambdas cannot capture a structured binding by
        // name.
        EXPECT_EQ(PcTimeText([t = time] { return t; }), text);
    }
    EXPECT_EQ(PcTimeText().size(), 6U);
}

TEST(CleanFuelTextTest, KeepsFromTheFirstDigit)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  45", "45"},
        {"A 12.5", "12.5"},
        {"n.a.", ""},
        {"", ""},
        {"67 l", "67 l"},
        // Each removal keeps at most 20 following characters, so a long
        // prefix loses the digits too.
        {"xxxxxxxxxxxxxxxxxxxxxxxxx12", ""},
        {"x12345678901234567890123", "12345678901234567890"},
        // A non-digit at position p caps the text at p + 19 characters.
        {"1.2345678901234567890123456", "1.2345678901234567890"},
        {"123456789012345678901234", "123456789012345678901234"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CleanFuelText(in), out) << in;
}

TEST(RemoveDotsTest, KeepsTenCharactersAfterEachDot)
{
    // A dot cuts what follows it to ten characters: 1.234567890123 keeps the leading 1 and
    // 2345678901, and the final 23 is lost.
    const std::pair<const char*, const char*> cases[] = {
        {"12.34.56", "123456"},
        {"123456", "123456"},
        {"n.a.", "na"},
        {"..", ""},
        {"1.234567890123", "12345678901"},
        {".12.34", "1234"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(RemoveDots(in), out) << in;
}

TEST(ReadRegisterFieldTest, DigitsAfterBlanks)
{
    // After leading blanks, reading stops at the first character that is not a digit, so 12a gives
    // 12, while ab1 and -12 give 0.
    const std::pair<const char*, int> cases[] = {
        {"129", 129},
        {"  7", 7},
        {" 12", 12},
        {"007", 7},
        {"", 0},
        {"   ", 0},
        {"ab1", 0},
        {"12a", 12},
        {"-12", 0},
    };
    for (const auto& [field, value] : cases) EXPECT_EQ(ReadRegisterField(field), value) << field;
}

TEST(ApplyRegisterBlockTest, FourFieldsOfThreeCharacters)
{
    SetupRecord s{};
    // Register 12 lies just past the block 8 to 11; the marker 99 shows that no fifth register is
    // written.
    s[12] = 99;
    ApplyRegisterBlock(s, 8, "129 70  0 21");
    EXPECT_EQ(s[8], 129);
    EXPECT_EQ(s[9], 70);
    EXPECT_EQ(s[10], 0);
    EXPECT_EQ(s[11], 21);
    EXPECT_EQ(s[12], 99);
    ApplyRegisterBlock(s, 28, "064192");  // a short reply: missing fields read as 0
    EXPECT_EQ(s[28], 64);
    EXPECT_EQ(s[29], 192);
    EXPECT_EQ(s[30], 0);
    EXPECT_EQ(s[31], 0);
}

TEST(RequestsTest, RegisterCommandTexts)
{
    // The value is padded to three digits while the register number is not, so M1SE12000 holds
    // register 12 and value 000.
    EXPECT_EQ(WriteRegisterRequest(7, 129), "M1SE7129");
    EXPECT_EQ(WriteRegisterRequest(12, 0), "M1SE12000");
    EXPECT_EQ(WriteRegisterRequest(12, 21), "M1SE12021");
    EXPECT_EQ(WriteRegisterRequest(0, 3), "M1SE0003");
    EXPECT_EQ(ReadBlockRequest(0), "M4?E0");
    EXPECT_EQ(ReadBlockRequest(28), "M4?E28");
}

TEST(StrToIntTest, AcceptsWholeNumbers)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0", 0},
        {"12345", 12345},
        {"-127", -127},
        {"+128", 128},
        {"  42", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"007", 7},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(StrToInt(text), value) << text;
}

TEST(StrToIntTest, RejectsEverythingElseWithTheToolkitText)
{
    // Blanks may lead but not trail, and a tab is refused even in front. The two ten-digit numbers
    // lie one step outside the 32-bit range.
    for (const char* text : {"", " ", "-", "+", "12 ", "1.5", "abc", "1e3", "- 1", "2147483648",
                             "-2147483649", "0x10", "\t5"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
            EXPECT_EQ(e.text(), text);
        }
    }
}

TEST(ReadWholeNumberTest, WiderRangeSameRule)
{
    EXPECT_EQ(ReadWholeNumber("123456"), 123456);
    EXPECT_EQ(ReadWholeNumber(" -3"), -3);
    // This needs more than 32 bits and is still read. The longer row of nines exceeds 64 bits and
    // gives an empty optional, not an exception.
    EXPECT_EQ(ReadWholeNumber("99999999999"), 99999999999LL);
    EXPECT_EQ(ReadWholeNumber("na"), std::nullopt);
    EXPECT_EQ(ReadWholeNumber("99999999999999999999"), std::nullopt);
}

TEST(ClockIsOutTest, ComparedAsSixDigitNumbers)
{
    struct Case {
        const char* reply;
        const char* pc;
        bool out;
    };
    // The dots are dropped and the two numbers compared as plain integers. A difference of 1
    // either way is accepted; 12.00.02 against 120000 differs by 2 and counts as out.
    const Case cases[] = {
        {"12.00.59", "120100", true},  // 41 apart although one second
        {"12.00.00", "120001", false},
        {"12.00.01", "120000", false},
        {"12.00.02", "120000", true},
        {"120000", "120002", true},
        {"n.a.", "120000", false},  // not a number: no check
        {"", "120000", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ClockIsOut(c.reply, c.pc), c.out) << c.reply;
}

}  // namespace
}  // namespace diag
