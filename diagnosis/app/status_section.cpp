#include "status_section.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace diag {

StatusSection::StatusSection(QWidget* parent) : StatusSection(QString(), parent) {}

StatusSection::StatusSection(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

bool StatusSection::Elided() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }

QString StatusSection::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void StatusSection::paintEvent(QPaintEvent* /*event*/)
{
    // The text is set by its owners at any time; the tooltip follows it
    // here, where the width it is drawn at is known.
    UpdateToolTip();
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), ShownText(), foregroundRole());
}

void StatusSection::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    UpdateToolTip();
}

bool StatusSection::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) UpdateToolTip();
    return QLabel::event(event);
}

void StatusSection::UpdateToolTip()
{
    // A tooltip set by the owner is the section's own.
    if (toolTip() != tipSet_) ownTip_ = toolTip();
    QString tip = ownTip_;
    if (Elided()) tip = ownTip_.isEmpty() ? text() : text() + QLatin1Char('\n') + ownTip_;
    tipSet_ = tip;
    if (toolTip() != tip) setToolTip(tip);
}

}  // namespace diag
