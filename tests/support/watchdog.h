#pragma once
// A deadline for every step of a test program: a test that waits for a
// server or an instrument that never answers ends the program with a
// message naming the test, instead of hanging until the test runner's
// timeout kills it without a word.
//
//   ::testing::InitGoogleTest(&argc, argv);
//   hexor::testing_support::InstallWatchdog();
//   return RUN_ALL_TESTS();

#include <chrono>

namespace hexor::testing_support {

// How long one test may run, and one suite's set-up or tear-down, unless
// the environment's HEXOR_TEST_WATCHDOG_SECONDS says otherwise. Well below
// the test runner's timeouts (60 s for a test against the simulator), well
// above the slowest test (about 15 s).
inline constexpr std::chrono::seconds kWatchdogDefaultLimit{45};

// HEXOR_TEST_WATCHDOG_SECONDS when it holds a whole number of seconds
// above 0, `fallback` otherwise.
std::chrono::seconds WatchdogLimit(std::chrono::seconds fallback = kWatchdogDefaultLimit);

// Adds the watchdog to the test program's listeners. A step that outlives
// `limit` ends the program with status 1, after printing on standard error
// "WATCHDOG: <step> hangs: no end within <n> s".
void InstallWatchdog(std::chrono::seconds limit = WatchdogLimit());

}  // namespace hexor::testing_support
