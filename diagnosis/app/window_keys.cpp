#include "window_keys.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace diag {

namespace {

class BareItemTrigger final : public QObject {
public:
    explicit BareItemTrigger(QMenuBar* bar) : QObject(bar), bar_(bar) { bar->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != bar_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool activates =
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        QAction* item = bar_->activeAction();
        if (!activates || item == nullptr || item->menu() != nullptr || !item->isEnabled()) return false;
        // The bar leaves its keyboard mode first, so that the focus is back
        // in the window when the item's command opens its dialog.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(bar_, &escape);
        const QPointer<QAction> run(item);
        if (run) run->trigger();
        return true;
    }

private:
    QMenuBar* bar_;
};

}  // namespace

void CloseOnEscape(QWidget* window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);  // owned by the window
    escape->setObjectName(QStringLiteral("CloseOnEscape"));
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

void TriggerBareItemsByKey(QMenuBar* bar) { new BareItemTrigger(bar); }  // owned by the bar

}  // namespace diag
