#include "application_setup.h"

#include "assets/assets.h"

#include <QApplication>
#include <QIcon>

namespace diag {

void SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Diagnosis"));
    InitAssets();
    QApplication::setWindowIcon(QIcon(ProgramIconPath()));
}

}  // namespace diag
