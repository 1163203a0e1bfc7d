#include "clickable_label.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace diag {

namespace {

double Luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A frame needs a contrast of 3 to its background to be seen at a glance;
// some styles' highlight colour is paler than that on a light window.
constexpr double kLeastFrameContrast = 3.0;

}  // namespace

QColor ClickableLabel::FocusFrameColour(const QPalette& palette)
{
    const QColor background = palette.color(QPalette::Active, QPalette::Window);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    if (Contrast(highlight, background) >= kLeastFrameContrast) return highlight;
    return palette.color(QPalette::Active, QPalette::WindowText);
}

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click && isEnabled()) emit clicked();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool activates = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (!activates || event->modifiers() & ~Qt::KeypadModifier) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    if (isEnabled() && !event->isAutoRepeat()) emit clicked();
}

void ClickableLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    // Drawn whenever the label has the focus, the same in every style: some
    // styles draw their focus frame only after a key moved the focus, or
    // faintly, and a click on the window must not hide where Enter goes.
    // Two solid pixels, of the highlight colour where it stands out.
    QPainter painter(this);
    const QColor frame = FocusFrameColour(palette());
    const int w = kFocusFrameWidth;
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), frame);
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), frame);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), frame);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), frame);
}

}  // namespace diag
