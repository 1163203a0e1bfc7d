// The window tests need a QApplication; they run on the offscreen platform.

#include "application_setup.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "watchdog.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does, so that the tests see its titles.
    diag::SetUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    hexor::testing_support::InstallWatchdog();
    return RUN_ALL_TESTS();
}
