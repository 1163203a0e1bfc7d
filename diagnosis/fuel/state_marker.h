#pragma once

// Hidden labels whose captions are the program's state ("Changed",
// "NoBusy", the store's folder): the program reads them, nobody else. A
// screen reader would otherwise hear them by their captions or names, as
// it hears every label; marked, they have no name, description or role on
// the accessibility bus, and count as invisible there.

class QWidget;

namespace diag {

void MarkAsStateMarker(QWidget* marker);

// True for a widget so marked.
bool IsStateMarker(const QWidget* widget);

}  // namespace diag
