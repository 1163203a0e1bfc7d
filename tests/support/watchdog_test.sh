#!/usr/bin/env bash
# The watchdog: a test that hangs ends the program within the limit with a
# message naming it; tests that each end in time are not stopped, however
# long they take together.
#   watchdog_test.sh WATCHDOG_PROBE
set -uo pipefail
probe="$1"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
err=$(mktemp)
trap 'rm -f "$err"' EXIT

HEXOR_TEST_WATCHDOG_SECONDS=1 timeout -k 5 30 "$probe" --gtest_filter='InTime.*' > /dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || fail "tests that each end in time: exited $status"

start=$(date +%s)
HEXOR_TEST_WATCHDOG_SECONDS=1 timeout -k 5 30 "$probe" --gtest_filter='Hangs.*' > /dev/null 2> "$err"
status=$?
took=$(($(date +%s) - start))
[ "$status" -eq 1 ] || fail "a hanging test: exited $status, expected 1"
[ "$took" -le 5 ] || fail "a hanging test with a limit of 1 s ended after $took s"
grep -qxF "WATCHDOG: Hangs.WaitingForAnAnswerThatNeverComes hangs: no end within 1 s (a server or an instrument that never answers?); HEXOR_TEST_WATCHDOG_SECONDS sets the limit" "$err" ||
  fail "the message does not name the test: $(cat "$err")"
[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
