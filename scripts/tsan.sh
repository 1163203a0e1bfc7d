#!/usr/bin/env bash
# Builds the component's threaded tests (searches with probe threads,
# calls from other threads, several host threads) with ThreadSanitizer and runs them.
# A report in our code fails; .ci/tsan.supp names the few reports inside
# Qt's and the C library's own locking, which the sanitizer cannot see.
#   scripts/tsan.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-tsan}"
cmake -S "$root" -B "$build" -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=Debug -DHEXOR_TSAN=ON \
  -DHEXOR_BENCHMARKS=OFF
cmake --build "$build" --target trip_sim_tests trip_c_api_tests -j2
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/.ci/tsan.supp"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" -j2 --no-tests=error --output-on-failure \
  -R '^trip\.(sim\.(Layouts/SearchModesTest|CallOffTest|ReentryTest|HostThreadsTest|SearchFaultTest|TwoNamesTest|CancelTest|ConnectionTest)\.|c_api\.)'
