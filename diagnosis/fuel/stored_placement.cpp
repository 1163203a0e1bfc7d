/*
 * Reads a window's stored corner, collects the geometry of the screens present and lets
 * PlaceWindow choose the position from both.
 */
#include "stored_placement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <vector>

#include "config_file.h"
#include "window_placement.h"

namespace diag {

QPoint StoredWindowPosition(const ConfigFile& config, const std::string& leftKey,
                            const std::string& topKey, QSize windowSize)
{
    const int left = config.ReadInteger(kConfigSection, leftKey, 0);
    const int top = config.ReadInteger(kConfigSection, topKey, 0);
    std::vector<ScreenArea> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    // The primary screen goes in first, so its place in the list does not depend on the order Qt
    // gives the screens; with no screen at all the list stays empty.
    if (primary != nullptr) {
        const QRect g = primary->geometry();
        screens.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen == primary) continue;
        const QRect g = screen->geometry();
        screens.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    const WindowPosition p = PlaceWindow(left, top, windowSize.width(), windowSize.height(), screens);
    return {p.left, p.top};
}

}  // namespace diag
