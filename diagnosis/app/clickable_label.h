#pragma once

#include <QLabel>

namespace diag {

// A label that reports a click: a press and release of the left mouse
// button within it, or Enter, Return or Space while it has the focus. It
// takes the focus with Tab and shows it with a focus frame, so that what a
// click edits can be edited from the keyboard alone.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    // The width of the focus frame, in pixels.
    static constexpr int kFocusFrameWidth = 2;
    // The focus frame's colour: the highlight colour, or the text colour
    // where the highlight is too pale on the window's background.
    static QColor FocusFrameColour(const QPalette& palette);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace diag
