// Widget tests need an application object; they draw off screen.
#include <QApplication>

#include <gtest/gtest.h>

#include "watchdog.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    hexor::testing_support::InstallWatchdog();
    return RUN_ALL_TESTS();
}
