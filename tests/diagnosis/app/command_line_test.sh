#!/usr/bin/env bash
# Diagnosis --help and --version answer on standard output and end before a
# window exists: they run with an X11 platform and no display, where opening
# a window would abort the program.
#   command_line_test.sh DIAGNOSIS VERSION
set -u
diagnosis="$1"
version="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/diag-cli.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

no_display() {
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \
    XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    timeout 60 "$diagnosis" "$@"
}

# The environment itself must stop the windows, or the checks below prove
# nothing.
if no_display >"$work/plain.out" 2>&1; then
  fail "Diagnosis without options started without a display"
fi

no_display --help >"$work/help.out" 2>"$work/help.err"
status=$?
[[ $status -eq 0 ]] || { fail "--help exited $status"; cat "$work/help.err"; }
program_folder="$(cd "$(dirname "$diagnosis")" && pwd)"
for expected in "Usage: Diagnosis" "  --help" "  --version" "  TRIP_PORTS" "  TRIP_SEARCH" \
  "sequential" "$work/config/DiagIniFile.ini" "$work/data/Diagnosis" "  $program_folder" \
  "setup.rnd"; do
  grep -qF -- "$expected" "$work/help.out" || fail "--help does not show '$expected'"
done
# Naming the folders creates none of them.
[[ ! -e "$work/config" && ! -e "$work/data" ]] || fail "--help created a folder"

no_display --version >"$work/version.out" 2>"$work/version.err"
status=$?
[[ $status -eq 0 ]] || { fail "--version exited $status"; cat "$work/version.err"; }
[[ "$(cat "$work/version.out")" == "Diagnosis $version" ]] ||
  fail "--version printed '$(cat "$work/version.out")', expected 'Diagnosis $version'"

if ((failures)); then
  echo "--- --help printed:"; cat "$work/help.out"
  exit 1
fi
echo "--help and --version ok"
