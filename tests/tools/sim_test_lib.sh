# What the tripctl tests against simulated Hexors share; sourced after
# `sim` and `tripctl` are set. Gives: a temporary folder `dir` removed at
# exit with every simulator started, `fail` and the count `failures`, `tab`,
# the factory setup `factory`, `start_sim`, `stop_sim`, `expect_status`,
# `make_file` and the watchdog `bounded`.
dir=$(mktemp -d)
pids=""
cleanup() {
  for p in $pids; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  chmod -R u+w "$dir" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT INT TERM
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
tab=$(printf '\t')

# bounded WHAT COMMAND...: COMMAND under a watchdog. One that has not ended
# within HEXOR_TEST_WATCHDOG_SECONDS (60 unless set) is killed and counted
# as a failure that names WHAT; its status is then 124 (137 when it had to
# be killed). Otherwise COMMAND's status.
bounded() {
  local bounded_what="$1" bounded_limit="${HEXOR_TEST_WATCHDOG_SECONDS:-60}" bounded_status
  shift
  timeout -k 5 "$bounded_limit" "$@"
  bounded_status=$?
  case $bounded_status in
    124 | 137) fail "WATCHDOG: $bounded_what hangs: no end within $bounded_limit s" ;;
  esac
  return "$bounded_status"
}

factory=3,232,3,232,3,232,0,129,129,129,70,0,0,0,100,5,1,144,0,0,0,0,0,0,64,64,64,128,64,192,63,255

# start_sim NAME ARGS...: a simulator on $dir/NAME logging its frames to
# NAME.log; its process id in sim_pid.
start_sim() {
  name="$1"; shift
  "$sim" --link "$dir/$name" --log "$@" > "$dir/$name.out" 2> "$dir/$name.log" &
  sim_pid=$!
  pids="$pids $sim_pid"
  for _ in $(seq 100); do [ -e "$dir/$name" ] && break; sleep 0.1; done
}
# Stops the simulator started last.
stop_sim() { kill "$sim_pid" 2>/dev/null; wait "$sim_pid" 2>/dev/null; }

# expect_status CODE WHAT: the last run's status (set by the test's run).
expect_status() { [ "$status" -eq "$1" ] || fail "$2: exited $status, expected $1 (stderr: $err)"; }

# A set-up file as the format defines it: int32 LE cells, name length, the
# name's bytes one per cell, then the 32 registers. make_file FILE NAME CSV
make_file() {
  python3 - "$@" <<'PY'
import os, struct, sys
name = os.fsencode(sys.argv[2])
registers = [int(v) for v in sys.argv[3].split(",")]
cells = [len(name)] + list(name) + registers
open(sys.argv[1], "wb").write(b"".join(struct.pack("<i", c) for c in cells))
PY
}
