#pragma once
// Where a window opens from its stored position, given the screens present.

#include <vector>

namespace diag {

struct ScreenArea {
    long long left = 0;
    long long top = 0;
    long long width = 0;
    long long height = 0;
};

struct WindowPosition {
    int left = 0;
    int top = 0;
    friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

// The stored position when a window of the given size placed there shares
// at least one pixel with one of the screens (on any screen, negative
// coordinates included); otherwise the top-left corner of the primary
// screen, screens[0]. With no screens known the stored position (clamped
// to int) is kept, there being nothing to check it against. Computed in 64
// bits, so extreme stored values cannot wrap round onto a screen.
WindowPosition PlaceWindow(long long left, long long top, int width, int height,
                           const std::vector<ScreenArea>& screens);

}  // namespace diag
