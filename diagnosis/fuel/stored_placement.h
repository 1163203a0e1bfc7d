#pragma once
// The position a window opens at: its left and top from the section
// "Configuration" of the configuration file (0 when missing), kept when the
// window placed there meets one of the screens present, else the top-left
// corner of the primary screen. Shared by both of the program's windows.

#include <QPoint>
#include <QSize>

#include <string>

namespace diag {

class ConfigFile;

QPoint StoredWindowPosition(const ConfigFile& config, const std::string& leftKey,
                            const std::string& topKey, QSize windowSize);

}  // namespace diag
