#!/usr/bin/env bash
# What a screen reader hears: Diagnosis under Xvfb on a session bus of its
# own with the accessibility bus, reading a simulated Hexor; the AT-SPI tree
# (python3-pyatspi) holds the value labels with names that say what they
# are and what they hold, descriptions that say what Enter does, warnings
# that say they are warnings, menus with names, and no hidden state marker
# heard by its name or caption. Skipped (77) where
# pyatspi or the accessibility bus is not installed.
#   atspi_test.sh DIAGNOSIS HEXOR_SIM
set -uo pipefail
diagnosis="$1"
sim="$2"
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
"$python" -c "import pyatspi" 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
[[ -x "$launcher" ]] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
command -v dbus-run-session >/dev/null && command -v xvfb-run >/dev/null || { echo "SKIP: no dbus-run-session or xvfb-run"; exit 77; }

work=$(mktemp -d)
sim_pid=""
cleanup() {
  [[ -n "$sim_pid" ]] && kill -TERM "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$sim" --link "$work/tty" >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
for _ in $(seq 50); do [[ -e "$work/tty" ]] && break; sleep 0.1; done
[[ -e "$work/tty" ]] || { echo "FAILED: the simulator did not start: $(cat "$work/sim.err")"; exit 1; }
mkdir -p "$work/config"

cat >"$work/check.py" <<'PY'
import re, sys, time
import pyatspi

def find_app():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "Diagnosis":
                return app
        time.sleep(0.1)
    return None

def walk(node, found):
    try:
        found.append((node.getRoleName(), node.name or "", node.description or ""))
        for child in node:
            if child is not None:
                walk(child, found)
    except Exception:
        pass

app = find_app()
if app is None:
    sys.exit("FAILED: Diagnosis is not on the accessibility bus")
# The start-up reading fills the values.
nodes = []
for _ in range(300):
    nodes = []
    walk(app, nodes)
    if any(re.match(r"Calibration value: [0-9]+$", name) for _, name, _ in nodes):
        break
    time.sleep(0.1)
failures = []
def expect(what, ok):
    if not ok:
        failures.append(what)
def named(prefix):
    return [(role, name, description) for role, name, description in nodes if name.startswith(prefix)]
for prefix in ("Calibration value: ", "Unit for distance: ", "Unit for speed: ", "Time calibration constant: "):
    hits = named(prefix)
    expect("a value label named " + repr(prefix + "..."), len(hits) == 1)
    expect("a description of " + repr(prefix), all(d for _, _, d in hits))
expect("the calibration value holds the factory value", bool(named("Calibration value: 10000")))
expect("the warnings say they are warnings", bool(named("Warning: Serial port not default")))
for menu in ("File", "Communicate with Hexor", "View", "About"):
    expect("the menu " + menu, any(name == menu for _, name, _ in nodes))
expect("the picture is named", bool(named("Picture of Hexor")))
# The hidden state markers are not heard by their names or captions.
for internal in ("LblTripChanged", "LblFailToCommunicate", "LblMemChanged", "LblPath", "LblBusy", "NoBusy", "busy"):
    expect("nothing named " + internal, not any(name == internal for _, name, _ in nodes))
for failure in failures:
    print("FAILED:", failure)
if failures:
    print("The tree:", *[f"{r}: {n!r} ({d!r})" for r, n, d in nodes if n or d], sep="\n  ")
sys.exit(1 if failures else 0)
PY

export TRIP_PORTS="$work/tty" XDG_CONFIG_HOME="$work/config" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
export LC_ALL=C LANG=C
unset LANGUAGE DISPLAY WAYLAND_DISPLAY
# On the session bus: the accessibility bus, then the program on a virtual
# screen and the check beside it.
cat >"$work/session.sh" <<'SH'
launcher="$1"; app="$2"; python="$3"; check="$4"
"$launcher" --launch-immediately &
bus=$!
sleep 0.5
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$(dirname "$check")/screen.sh" "$app" "$python" "$check"
status=$?
kill "$bus" 2>/dev/null
exit "$status"
SH
cat >"$work/screen.sh" <<'SH'
app="$1"; python="$2"; check="$3"
"$app" &
pid=$!
"$python" "$check"
status=$?
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit "$status"
SH
dbus-run-session -- bash "$work/session.sh" "$launcher" "$diagnosis" "$python" "$work/check.py" 2> >(grep -v "fd limit" >&2)
status=$?
[[ $status -eq 0 ]] && echo "Diagnosis on the accessibility bus: all checks passed"
exit $status
