#!/bin/sh
# tripctl ports against simulators: a port held by another program, a missing
# device, a silent instrument, an unknown model, then the Hexor.
#   tripctl_ports_test.sh HEXOR_SIM TRIPCTL
set -u
sim="$1"
tripctl="$2"
dir=$(mktemp -d)
pids=""
locks=""
cleanup() {
  for p in $pids; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  for l in $locks; do rm -f "$l"; done
  rm -rf "$dir"
}
trap cleanup EXIT INT TERM

start_sim() { # NAME ARGS...
  name="$1"; shift
  "$sim" --link "$dir/$name" "$@" > "$dir/$name.out" 2>&1 &
  pids="$pids $!"
}
start_sim busy
start_sim silent --fault silent
start_sim model --type 6
start_sim hexor
for name in busy silent model hexor; do
  for _ in $(seq 50); do [ -e "$dir/$name" ] && break; sleep 0.1; done
done

# Another program holds "busy": a serial lock file naming a live process and
# its program, as serial programs leave them (under the path given and under
# the device).
sleep 600 &
holder=$!
pids="$pids $holder"
lockdir=/var/lock
[ -w "$lockdir" ] || lockdir=/tmp
host=$(cat /proc/sys/kernel/hostname)
for path in "$dir/busy" "$(readlink -f "$dir/busy")"; do
  name=$(printf '%s' "${path#/dev/}" | tr / _)
  printf '%s\nsleep\n%s\n' "$holder" "$host" > "$lockdir/LCK..$name"
  locks="$locks $lockdir/LCK..$name"
done

failures=0
tab=$(printf '\t')
ports="$dir/busy:$dir/none:$dir/silent:$dir/model:$dir/hexor"
expected="COM1${tab}$dir/busy${tab}busy (held by sleep, process $holder)
COM2${tab}$dir/none${tab}absent
COM3${tab}$dir/silent${tab}silent
COM4${tab}$dir/model${tab}unknown model 6
COM5${tab}$dir/hexor${tab}tripmeter found"
for mode in "" sequential; do
  got=$(TRIP_PORTS="$ports" TRIP_SEARCH="$mode" "$tripctl" ports)
  status=$?
  [ "$status" -eq 0 ] || { echo "FAILED: ports (mode '$mode') exited $status"; failures=$((failures + 1)); }
  if [ "$got" != "$expected" ]; then
    echo "FAILED: ports (mode '$mode')"; echo "--- got:"; echo "$got"; echo "--- expected:"; echo "$expected"
    failures=$((failures + 1))
  fi
done

# Without a tripmeter the report still tells why, and the status is 1.
got=$(TRIP_PORTS="$dir/none:$dir/silent" "$tripctl" ports)
status=$?
[ "$status" -eq 1 ] || { echo "FAILED: ports without a tripmeter exited $status"; failures=$((failures + 1)); }
# Ports without a device (COM3 to COM19 here) have no line.
none="COM1${tab}$dir/none${tab}absent
COM2${tab}$dir/silent${tab}silent"
[ "$got" = "$none" ] || { echo "FAILED: ports without a tripmeter printed:"; echo "$got"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
