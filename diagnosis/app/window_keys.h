#pragma once

// Keys that every window of the program answers alike.

class QMenuBar;
class QWidget;

namespace diag {

// Esc closes `window`, wherever its focus is (a table, a button).
void CloseOnEscape(QWidget* window);

// Enter, Return or Space on an item of the menu bar that opens no menu
// (About) runs it, as they open a menu on the items that have one; the
// access key only highlights such an item.
void TriggerBareItemsByKey(QMenuBar* bar);

}  // namespace diag
