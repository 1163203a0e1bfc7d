#pragma once

#include <QObject>

#include <vector>

class QWidget;

namespace diag {

// Keeps the banner ("Wait..", "No contact with Hexor") clear of the yellow
// warnings on the picture: at its designed height while that covers none of
// the warnings shown, else just below the lowest of them. It follows the
// warnings as they are shown and hidden and the banner as it is moved,
// resized and shown. Owned by the banner.
class BannerPlacement final : public QObject {
public:
    BannerPlacement(QWidget* banner, std::vector<QWidget*> warnings);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();

    QWidget* banner_;
    std::vector<QWidget*> warnings_;
    int designedTop_;
    bool placing_ = false;
};

}  // namespace diag
