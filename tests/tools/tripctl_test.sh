#!/bin/sh
# tripctl against the simulated Hexor that TRIP_PORTS names as COM1.
#   tripctl_test.sh TRIPCTL
set -u
tripctl="$1"
failures=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# expect STATUS EXPECTED_OUTPUT ARGS... : runs tripctl, compares status and
# stdout. A watchdog names a run that hangs (HEXOR_TEST_WATCHDOG_SECONDS, 30
# unless set).
expect() {
  status="$1"; expected="$2"; shift 2
  limit="${HEXOR_TEST_WATCHDOG_SECONDS:-30}"
  timeout -k 5 "$limit" "$tripctl" "$@" > "$out" 2>/dev/null
  got=$?
  case $got in
    124 | 137) echo "FAILED: WATCHDOG: tripctl $* hangs: no end within $limit s" ;;
  esac
  if [ "$got" -ne "$status" ]; then
    echo "FAILED: tripctl $* exited $got, expected $status"; failures=$((failures + 1))
  fi
  if [ -n "$expected" ] && [ "$(cat "$out")" != "$expected" ]; then
    echo "FAILED: tripctl $*"; echo "--- got:"; cat "$out"; echo "--- expected:"; echo "$expected"
    failures=$((failures + 1))
  fi
}

nl='
'
setup="E00=  3  E01=232  E02=  3  E03=232
E04=  3  E05=232  E06=  0  E07=129
E08=129  E09=129  E10= 70  E11=  0
E12=  0  E13=  0  E14=100  E15=  5
E16=  1  E17=144  E18=  0  E19=  0
E20=  0  E21=  0  E22=  0  E23=  0
E24= 64  E25= 64  E26= 64  E27=128
E28= 64  E29=192  E30= 63  E31=255"

# Usage errors run nothing.
expect 2 "" 
expect 2 "" get
expect 2 "" send B3
expect 2 "" fetch VER
expect 0 "" --help
"$tripctl" --help | grep -q "Usage: tripctl" || { echo "FAILED: --help"; failures=$((failures + 1)); }

expect 0 "..SPEED.,.Dist..1,.Dist..2,..FUEL.,.CAL.DIS,.Hour..1${nl}3.0b,Hexor${nl}${setup}${nl}0${nl}Version 1.10" \
  init COM1 get VER setup testing get dllver
expect 0 "True${nl}021000100005" send M1SE12021 "" get M4?E12
expect 0 "True${nl}True" send B3 PRESS send B3 RELEASE
expect 1 "n.a.${nl}Version 1.10" get NOPE get DLLVER
expect 1 "False" send B3 ""
expect 1 "Failure:Invalid COM-port" init COM0
expect 3 "3.0b,Hexor" get VER get M4?E get VER

# --verbose logs the link on standard error; the answers stay as they are.
log=$(mktemp)
"$tripctl" --verbose get VER > "$out" 2> "$log"
{ [ "$(cat "$out")" = "3.0b,Hexor" ] && grep -q "trip.link: sent <STX>@bRM?" "$log" &&
  grep -q "trip.link: received <STX>0ARMA" "$log"; } ||
  { echo "FAILED: tripctl --verbose"; cat "$log"; failures=$((failures + 1)); }
"$tripctl" get VER 2> "$log" > /dev/null
[ -s "$log" ] && { echo "FAILED: the link logs without --verbose"; cat "$log"; failures=$((failures + 1)); }
rm -f "$log"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
