// The window tests need a QApplication; they run on the offscreen platform.

#include "assets/assets.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Diagnosis"));
    QApplication::setApplicationDisplayName(QStringLiteral("Diagnostics for Hexor"));
    diag::InitAssets();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
