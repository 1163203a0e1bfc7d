#!/usr/bin/env bash
# Shows the program at work against a simulated Hexor: sets up, builds the
# programs only (the tests are built by scripts/test.sh, in the same folder),
# starts the simulator (at the wire speed of 9600 baud) on a pseudo-terminal,
# points the component at it with TRIP_PORTS and starts Diagnosis.
#
# With a display the program runs until you close it. Without one it runs
# under a virtual X server for a few seconds and a screenshot is written.
#
#   scripts/run-demo.sh [screenshot.png]     (default: artifacts/diagnosis.png)
#
# The README's picture is made this way, without a display:
#   env -u DISPLAY -u WAYLAND_DISPLAY scripts/run-demo.sh docs/diagnosis.png
#
# Environment: BUILD_DIR (default build), DEMO_SECONDS (default 8, only
# without a display).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
shot="${1:-$root/artifacts/diagnosis.png}"
seconds="${DEMO_SECONDS:-8}"

"$root/scripts/setup.sh" --programs "$build"

work="$(mktemp -d "${TMPDIR:-/tmp}/hexor-demo.XXXXXX")"
sim_pid=""
cleanup() {
  if [[ -n "$sim_pid" ]] && kill -0 "$sim_pid" 2>/dev/null; then
    kill -TERM "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

link="$work/hexor-tty"
echo "Starting the simulator on a pseudo-terminal, linked as $link..."
"$build/bin/hexor-sim" --pace --link "$link" >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
# The simulator prints its device once the pseudo-terminal is ready.
for _ in $(seq 50); do
  [[ -s "$work/sim.out" && -e "$link" ]] && break
  if ! kill -0 "$sim_pid" 2>/dev/null; then
    echo "run-demo: the simulator did not start:" >&2
    cat "$work/sim.err" >&2
    exit 1
  fi
  sleep 0.1
done
[[ -e "$link" ]] || { echo "run-demo: the simulator published no device" >&2; exit 1; }
echo "The simulated Hexor answers on $(head -n1 "$work/sim.out"); TRIP_PORTS=$link makes it COM1."
export TRIP_PORTS="$link"

diagnosis="$build/bin/Diagnosis"
if [[ ! -x "$diagnosis" ]]; then
  # Without the program the component can still be shown at work.
  tripctl="$build/bin/tripctl"
  [[ -x "$tripctl" ]] || { echo "run-demo: neither Diagnosis nor tripctl was built" >&2; exit 1; }
  echo "Diagnosis is not built; reading the instrument with tripctl instead."
  "$tripctl" get VER get "..FUEL." setup
  exit 0
fi

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Starting Diagnosis; close its window to end the demo."
  echo "It searches the ports, then reads the setup (a few seconds at 9600 baud)."
  "$diagnosis" || true
  exit 0
fi

# No display: a virtual screen, a configuration of its own that puts the two
# windows side by side, a screenshot after a few seconds.
command -v xvfb-run >/dev/null || { echo "run-demo: xvfb-run is missing" >&2; exit 1; }
mkdir -p "$work/config" "$(dirname "$shot")"
cat >"$work/config/DiagIniFile.ini" <<'INI'
[Configuration]
FrmMainLeft=16
FrmMainTop=16
FrmFuelLeft=470
FrmFuelTop=16
INI
export XDG_CONFIG_HOME="$work/config"
echo "No display: running Diagnosis under Xvfb for $seconds s."
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1040x400x24 -nolisten tcp" \
  bash -c '
    set -u
    app="$1"; seconds="$2"; shot="$3"
    "$app" &
    pid=$!
    sleep "$seconds"
    status=0
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "run-demo: Diagnosis ended early" >&2
      status=1
    elif command -v import >/dev/null; then
      # Cut away the empty screen around the windows.
      import -window root "$shot" && convert "$shot" -trim +repage "$shot" || status=1
    else
      xwd -root -silent | convert xwd:- -trim +repage "$shot" || status=1
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit "$status"
  ' run-demo "$diagnosis" "$seconds" "$shot"
echo "Screenshot: $shot"
