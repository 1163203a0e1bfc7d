#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. Xvfb picks a free display
# number itself (-displayfd), so that parallel runs cannot collide.
#   run_under_xvfb.sh COMMAND [ARGS...]
set -euo pipefail
work="$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXX")"
xvfb_pid=""
cleanup() {
  if [[ -n "$xvfb_pid" ]]; then
    kill -TERM "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
# The display number arrives once the server accepts connections.
if ! read -r -t 20 number <"$work/display"; then
  echo "run_under_xvfb: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
status=0
"$@" || status=$?
exit "$status"
