// The test programs' main where they need nothing else: GoogleTest with
// the watchdog.
#include "watchdog.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    hexor::testing_support::InstallWatchdog();
    return RUN_ALL_TESTS();
}
