#pragma once

// The pictures the program ships with, built into it as Qt resources:
//   ":/diagnosis/hexor.jpg"               front panel of the instrument, 434 x 110
//   ":/diagnosis/hexor-diagnosis-48.png"  program icon, 48 x 48
//   ":/diagnosis/hexor-diagnosis-128.png" program icon, 128 x 128

#include <QString>

namespace diag {

// Registers the resources; a static library's resource initialiser is
// otherwise dropped by the linker. Call once before the pictures are used.
void InitAssets();

inline QString HexorPicturePath() { return QStringLiteral(":/diagnosis/hexor.jpg"); }
inline QString ProgramIconPath() { return QStringLiteral(":/diagnosis/hexor-diagnosis-128.png"); }

}  // namespace diag
