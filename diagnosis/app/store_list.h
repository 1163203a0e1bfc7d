#pragma once

#include <QListWidget>

namespace diag {

// The list of stored setups. Moving through it with the keyboard (arrows,
// Page Up/Down, Home, End, Space) only selects; an entry is picked by a
// click on it, or by Enter on the current item. A pick by the keyboard says
// so, so that a deletion from the keyboard can be asked about first.
class StoreList : public QListWidget {
    Q_OBJECT
public:
    explicit StoreList(QWidget* parent = nullptr);

signals:
    void picked(int row, bool byKeyboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace diag
