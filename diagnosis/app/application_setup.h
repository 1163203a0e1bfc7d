#pragma once

// What the program sets on the application before it opens a window.

#include <QString>

namespace diag {

// The caption of plain message boxes. It is deliberately not made the
// application's display name: on X11 Qt appends the display name to every
// window title, and the windows and dialogs keep their own captions.
inline const QString kApplicationTitle = QStringLiteral("Diagnostics for Hexor");

// Names the application (the name also places its data folder), loads the
// pictures and sets the window icon. Call once, after the QApplication.
void SetUpApplication();

}  // namespace diag
