#!/usr/bin/env bash
# The language the program starts in: Diagnosis itself, started as a user
# starts it, under Xvfb on a session bus of its own with the accessibility
# bus; its menu bar is read through AT-SPI (python3-pyatspi). Under
# LANG=de_DE.UTF-8 the menus are German; with "[Language] Language=fr" in
# its configuration file they are French, whatever the locale. Skipped (77)
# where pyatspi or the accessibility bus is not installed.
#   start_language_test.sh DIAGNOSIS HEXOR_SIM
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

# The menu bar's titles, as a screen reader hears them, are the expected
# ones and no English one is left.
cat >"$work/check.py" <<'PY'
import sys, time
import pyatspi

expected = sys.argv[1].split("|")
english = ["File", "Communicate with Hexor", "View", "About"]

def find_app():
    for _ in range(200):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Diagnosis":
                return app
        time.sleep(0.1)
    return None

def menu_titles(node, found):
    try:
        if node.getRoleName() == "menu bar":
            found.extend(child.name for child in node if child is not None)
        for child in node:
            if child is not None:
                menu_titles(child, found)
    except Exception:
        pass

app = find_app()
if app is None:
    sys.exit("FAILED: Diagnosis is not on the accessibility bus")
titles = []
for _ in range(100):
    titles = []
    menu_titles(app, titles)
    if titles:
        break
    time.sleep(0.1)
if titles != expected:
    sys.exit("FAILED: the menu bar holds %r, expected %r" % (titles, expected))
if any(title in english for title in titles):
    sys.exit("FAILED: English menu titles in %r" % titles)
print("menu bar:", titles)
PY

# start.sh CONFIG_HOME EXPECTED: the program with its configuration in
# CONFIG_HOME, checked, then ended. A watchdog ends a start that hangs.
cat >"$work/start.sh" <<'SH'
python="$1"; app="$2"; check="$3"; config="$4"; expected="$5"
XDG_CONFIG_HOME="$config" HOME="$config/home" "$app" &
pid=$!
timeout -k 5 60 "$python" "$check" "$expected"
status=$?
[[ $status -eq 124 || $status -eq 137 ]] && echo "FAILED: WATCHDOG: reading the menu bar hangs: no end within 60 s"
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit "$status"
SH
cat >"$work/session.sh" <<'SH'
launcher="$1"; shift
"$launcher" --launch-immediately &
bus=$!
sleep 0.5
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$@"
status=$?
kill "$bus" 2>/dev/null
exit "$status"
SH

export TRIP_PORTS="$work/tty" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
unset LANGUAGE LC_ALL LC_MESSAGES DISPLAY WAYLAND_DISPLAY
failures=0
# start WHAT LANG CONFIG EXPECTED
start() {
  what="$1"; lang="$2"; config="$3"; expected="$4"
  mkdir -p "$config/home"
  LANG="$lang" timeout -k 5 120 dbus-run-session -- bash "$work/session.sh" "$launcher" \
    "$work/start.sh" "$python" "$diagnosis" "$work/check.py" "$config" "$expected" 2> >(grep -v "fd limit" >&2)
  status=$?
  [[ $status -eq 124 || $status -eq 137 ]] && echo "FAILED: WATCHDOG: $what: the session hangs: no end within 120 s"
  [[ $status -eq 0 ]] || { echo "FAILED: $what"; failures=$((failures + 1)); }
}

mkdir -p "$work/de"
start "German from LANG=de_DE.UTF-8" de_DE.UTF-8 "$work/de" "Datei|Kommunikation mit Hexor|Ansicht|Info"
mkdir -p "$work/fr"
printf '[Language]\nLanguage=fr\n' >"$work/fr/DiagIniFile.ini"
start "French from the configuration file under LANG=de_DE.UTF-8" de_DE.UTF-8 "$work/fr" \
  "Fichier|Communication avec Hexor|Affichage|À propos"
[[ $failures -eq 0 ]] || exit 1
echo "the program starts in the language chosen: all checks passed"
