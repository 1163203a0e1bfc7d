#!/bin/sh
# Runs a program with a simulated Hexor as COM1 (TRIP_PORTS), then stops it.
#   run_with_simulator.sh HEXOR_SIM PROGRAM [ARGS...]
set -eu
sim="$1"
shift
dir=$(mktemp -d)
"$sim" --link "$dir/hexor" > "$dir/sim.out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$dir"' EXIT INT TERM
for _ in $(seq 50); do
  [ -e "$dir/hexor" ] && break
  sleep 0.1
done
TRIP_PORTS="$dir/hexor" "$@"
