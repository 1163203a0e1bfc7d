/*
 * Checks where a stored window position ends up for different sets of screens. PlaceWindow keeps
 * the position when the window would overlap a screen and otherwise uses the top-left corner of
 * the first screen in the list. With no screens it keeps the position, limited to the int range.
 */
#include "window_placement.h"

#include <gtest/gtest.h>

#include <climits>

namespace diag {
namespace {

// A primary screen of 1920 x 1080 with a second one to its left and a third
// above it.
const std::vector<ScreenArea> kScreens = {
    {0, 0, 1920, 1080}, {-1280, 100, 1280, 1024}, {0, -900, 1600, 900}};

TEST(PlaceWindowTest, KeepsPositionsOnAnyScreenAndMovesTheRestToThePrimary)
{
    struct Case {
        const char* what;
        long long left;
        long long top;
        WindowPosition expected;
    };
    // The window is 436 by 253. Touching an edge is not overlap: at left -1716 its right edge is
    // -1280, where the left screen begins, so it moves; at -1500 it reaches -1064 and stays.
    const Case cases[] = {
        {"Primary", 100, 50, {100, 50}},
        {"LeftScreenNegative", -1000, 300, {-1000, 300}},
        {"UpperScreenNegative", 200, -800, {200, -800}},
        {"PartlyOffTheLeftEdge", -1500, 500, {-1500, 500}},  // its right part is on the left screen
        {"EntirelyLeftOfTheLeftScreen", -1280 - 436, 500, {0, 0}},
        {"OverTheRightEdgeByOnePixel", 1919, 0, {1919, 0}},
        {"JustRightOfAllScreens", 1920, 0, {0, 0}},
        {"JustAboveTheUpperScreen", 0, -900 - 253, {0, 0}},
        {"InTheGapLeftOfTheUpperScreen", -1000, -600, {0, 0}},  // left screen starts at top 100
        {"FarAway", -99999, -99999, {0, 0}},
        {"IntMax", INT_MAX, INT_MAX, {0, 0}},
        {"IntMin", INT_MIN, INT_MIN, {0, 0}},
        {"IntMaxLeftOnScreenTop", INT_MAX, 10, {0, 0}},
        {"BeyondInt", 1LL << 40, 10, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceWindow(c.left, c.top, 436, 253, kScreens), c.expected) << c.what;
    }
}

TEST(PlaceWindowTest, PrimaryScreenNeedNotStartAtTheOrigin)
{
    // The first entry counts as primary, so the fallback is -1280, 0 and not the origin.
    const std::vector<ScreenArea> screens = {{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}};
    EXPECT_EQ(PlaceWindow(5000, 5000, 541, 287, screens), (WindowPosition{-1280, 0}));
    EXPECT_EQ(PlaceWindow(50, 247, 541, 287, screens), (WindowPosition{50, 247}));
}

TEST(PlaceWindowTest, WithoutScreensTheStoredPositionIsKept)
{
    EXPECT_EQ(PlaceWindow(-5, 7, 436, 253, {}), (WindowPosition{-5, 7}));
    // 2 to the power 40 exceeds int, so the result stops at INT_MAX.
    EXPECT_EQ(PlaceWindow(1LL << 40, 0, 436, 253, {}), (WindowPosition{INT_MAX, 0}));
}

}  // namespace
}  // namespace diag
