#pragma once

// What the program sets on the application before it opens a window.

#include "core/setup_store.h"
#include "dialogs.h"

#include <QString>

#include "ui_text.h"

#include <filesystem>

namespace diag {

// The caption of plain message boxes. It is deliberately not made the
// application's display name: on X11 Qt appends the display name to every
// window title, and the windows and dialogs keep their own captions.
inline constexpr UiText kApplicationTitle{"Diagnosis", QT_TRANSLATE_NOOP("Diagnosis", "Diagnostics for Hexor")};

// The application's name; it also names the data folder (the store's
// fallback place).
inline const QString kApplicationName = QStringLiteral("Diagnosis");

// Names the application (the name also places its data folder), loads the
// pictures and sets the window icon. Call once, after the QApplication.
void SetUpApplication();

// The folder for the setup store (ChooseStoreFolder; `installedFolder` is
// the folder of an installed program). When there is none, the failure is
// shown through the error handler and the program's folder is given: the
// program still opens, and each store command reports what it cannot do
// there.
std::filesystem::path StoreFolderFor(const std::filesystem::path& programFolder, Dialogs& dialogs,
                                     const std::filesystem::path& installedFolder = InstalledProgramFolder());

// Says once, in a message box, that the configuration file is too large to
// be read (ConfigFile::TooLarge) or not a regular file
// (ConfigFile::NotARegularFile), before any window reads it.
void ReportOversizedConfig(const std::filesystem::path& configFile, Dialogs& dialogs);

}  // namespace diag
