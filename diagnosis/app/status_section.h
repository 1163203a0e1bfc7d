#pragma once

#include <QLabel>

namespace diag {

// A section of the status bar: one line of text that gives way when the
// bar is short of room. It is drawn cut with an ellipsis then, and its
// tooltip holds the whole text (before the tooltip of its own, if any); a
// screen reader hears the whole text always. text() is the whole text.
class StatusSection : public QLabel {
    Q_OBJECT
public:
    explicit StatusSection(QWidget* parent = nullptr);
    StatusSection(const QString& text, QWidget* parent);

    // True when the section is too narrow for its text.
    bool Elided() const;
    // The text as drawn at the present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The tooltip: the whole text when cut, and the section's own.
    void UpdateToolTip();

    QString ownTip_;
    QString tipSet_;  // the tooltip this section set last
};

}  // namespace diag
