#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan/UBSan) and runs each for a
# bounded time on a copy of its seed corpus; a crash fails the script.
#   scripts/fuzz.sh [seconds-per-target] [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
build="${2:-$root/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEXOR_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzzers -j2
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
while read -r name binary corpus; do
  work="$build/corpus/$name"
  mkdir -p "$work"
  cp -r "$corpus"/. "$work"/
  echo "Fuzzing $name for ${seconds} s"
  "$binary" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -print_final_stats=1 "$work" 2>"$build/$name.log" || {
    tail -n 60 "$build/$name.log"
    echo "fuzz target $name failed; its log: $build/$name.log" >&2
    exit 1
  }
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/$name.log" || true
done < "$build/fuzzers.txt"
