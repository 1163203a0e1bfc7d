#!/usr/bin/env bash
# Runs clang-tidy's default checks, and a limit of 60 lines per function, over
# the sources of the component, the program, the simulator, the tools and the web
# (tests are left out). Needs a configured and built build folder, for its
# compile_commands.json and the generated headers.
#   scripts/tidy.sh [build-dir]
# Exits non-zero when any warning points into the project's own files.
# Warnings located in system headers are printed but not counted: the static
# analyzer follows calls such as QTimer::singleShot into Qt's templates and
# reports the slot object that Qt itself owns and frees as a leak.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
tidy_runner="${RUN_CLANG_TIDY:-run-clang-tidy}"

if [ ! -f "$build/compile_commands.json" ]; then
  echo "scripts/tidy.sh: $build/compile_commands.json is missing; run scripts/setup.sh first" >&2
  exit 2
fi

cd "$root"
mapfile -t files < <(git ls-files -- 'trip/*.cpp' 'diagnosis/*.cpp' 'sim/*.cpp' 'tools/*.cpp' 'web/*.cpp')
if [ "${#files[@]}" -eq 0 ]; then
  echo "scripts/tidy.sh: no tracked sources found" >&2
  exit 1
fi

config='{Checks: "clang-diagnostic-*,clang-analyzer-*,readability-function-size",
         CheckOptions: [{key: readability-function-size.LineThreshold, value: 60}]}'
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
echo "clang-tidy over ${#files[@]} files (a few minutes)..."
status=0
# Colour codes off, so that the findings can be picked out by their paths.
"$tidy_runner" -p "$build" -j2 -quiet -config="$config" "${files[@]}" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' >"$log" || status=$?
found="$(grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" | sort -u || true)"
own="$(grep -E "^$root/" <<<"$found" || true)"
other="$(grep -v -E "^$root/" <<<"$found" || true)"
if [ -n "$other" ]; then
  echo "In system headers (not counted):"
  echo "$other"
fi
if [ -n "$own" ]; then
  echo "clang-tidy found problems in the project's sources:"
  echo "$own"
  grep -E "^$root/" "$log" | grep -v -E ': (warning|error):' | head -40
  exit 1
fi
# clang-tidy exits non-zero when it could not check a file (a compile error,
# a missing tool): such a run must not pass as clean.
if [ "$status" -ne 0 ]; then
  echo "scripts/tidy.sh: clang-tidy failed (status $status):" >&2
  tail -40 "$log" >&2
  exit 1
fi
echo "clang-tidy: no findings in the project's sources"
