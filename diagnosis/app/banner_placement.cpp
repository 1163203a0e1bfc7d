/*
 * Moves the banner up or down as warnings appear, vanish or change place. It filters events on the
 * banner and the warnings, and Place then works out the height afresh from the geometry of those
 * not hidden, starting from the height the banner had at construction.
 */
#include "banner_placement.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace diag {

namespace {

// Room between the lowest warning and the banner.
constexpr int kGap = 2;

}  // namespace

BannerPlacement::BannerPlacement(QWidget* banner, std::vector<QWidget*> warnings)
    : QObject(banner), banner_(banner), warnings_(std::move(warnings)), designedTop_(banner->y())
{
    banner_->installEventFilter(this);
    for (QWidget* w : warnings_) w->installEventFilter(this);
}

bool BannerPlacement::eventFilter(QObject* /*watched*/, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        Place();
        break;
    default:
        break;
    }
    return false;
}

void BannerPlacement::Place()
{
    // The move below sends a Move event back through eventFilter; placing_ stops it from starting
    // a second round.
    if (placing_ || banner_->isHidden()) return;
    QRect at = banner_->geometry();
    at.moveTop(designedTop_);
    int lowest = -1;
    bool covers = false;
    for (const QWidget* w : warnings_) {
        if (w->isHidden()) continue;
        lowest = std::max(lowest, w->geometry().bottom());
        covers = covers || at.intersects(w->geometry());
    }
    if (covers) {
        // QRect::bottom() is the last row inside, so a lowest warning ending at 49 puts the banner
        // at 49 + 1 + 2 = 52.
        at.moveTop(lowest + 1 + kGap);
        // Where there is no room below them, the designed place stays.
        if (banner_->parentWidget() != nullptr && at.bottom() >= banner_->parentWidget()->height()) {
            at.moveTop(designedTop_);
        }
    }
    if (at.top() == banner_->y()) return;
    placing_ = true;
    banner_->move(banner_->x(), at.top());
    placing_ = false;
}

}  // namespace diag
