// Test runner with an application object, so the link's event loops run.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "watchdog.h"

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    hexor::testing_support::InstallWatchdog();
    return RUN_ALL_TESTS();
}
