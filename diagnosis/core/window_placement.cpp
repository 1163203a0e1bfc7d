/*
 * Keeps a stored window position if the window would overlap a screen there, otherwise falls back
 * to the first screen's corner, and narrows to int only at the end.
 */
#include "window_placement.h"

#include <algorithm>
#include <climits>

namespace diag {

namespace {

// Ranges are half-open, so touching edges share no pixel: a window at -100 of width 100 misses a
// screen starting at 0, since 0 < 0 fails.
bool Overlaps(long long aStart, long long aLength, long long bStart, long long bLength)
{
    return aStart < bStart + bLength && bStart < aStart + aLength;
}

int ToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

WindowPosition PlaceWindow(long long left, long long top, int width, int height,
                           const std::vector<ScreenArea>& screens)
{
    // A window of no size still occupies its corner pixel.
    const long long w = std::max(width, 1);
    const long long h = std::max(height, 1);
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [&](const ScreenArea& s) {
        return Overlaps(left, w, s.left, s.width) && Overlaps(top, h, s.top, s.height);
    });
    if (onScreen || screens.empty()) return {ToInt(left), ToInt(top)};
    return {ToInt(screens.front().left), ToInt(screens.front().top)};
}

}  // namespace diag
