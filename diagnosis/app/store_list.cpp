#include "store_list.h"

#include <QKeyEvent>

namespace diag {

StoreList::StoreList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click on an item picks it; the double click's second press finds
    // the list already gone.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item != nullptr && isEnabled()) emit picked(row(item), false);
    });
}

void StoreList::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        // The item view's own activation on Enter is not wanted: the pick
        // is made here alone.
        QListWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || !isEnabled()) return;
    const int current = currentRow();
    if (current >= 0) emit picked(current, true);
}

}  // namespace diag
