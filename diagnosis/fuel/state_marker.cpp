#include "state_marker.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace diag {

namespace {

constexpr const char* kMarkerProperty = "diagStateMarker";

class SilentMarker final : public QAccessibleWidget {
public:
    explicit SilentMarker(QWidget* marker) : QAccessibleWidget(marker, QAccessible::NoRole) {}
    QString text(QAccessible::Text /*kind*/) const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.focusable = false;
        return s;
    }
};

QAccessibleInterface* MarkerInterface(const QString& /*className*/, QObject* object)
{
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    return IsStateMarker(widget) ? new SilentMarker(widget) : nullptr;  // owned by the accessibility cache
}

}  // namespace

void MarkAsStateMarker(QWidget* marker)
{
    // Installing the same factory again adds nothing.
    QAccessible::installFactory(&MarkerInterface);
    marker->setProperty(kMarkerProperty, true);
    marker->setFocusPolicy(Qt::NoFocus);
    // An interface made before (setting the caption may make one) is
    // dropped, so that the next question gets the silent one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(marker)) {
        if (dynamic_cast<SilentMarker*>(made) == nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

bool IsStateMarker(const QWidget* widget) { return widget->property(kMarkerProperty).toBool(); }

}  // namespace diag
