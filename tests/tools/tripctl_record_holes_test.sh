#!/bin/bash
# The workshop's record without holes, against the simulator: every send
# that the component takes as a setup register's write is recorded, in
# whatever spelling; a malformed parameter write goes nowhere.
#   tripctl_record_holes_test.sh HEXOR_SIM TRIPCTL
set -u
sim="$1"
tripctl="$2"
. "$(dirname "$0")/sim_test_lib.sh"

# run NAME STORE ARGS...: tripctl on the simulator NAME with the store
# folder STORE; sets out, err, status.
run() {
  name="$1"; store="$2"; shift 2
  TRIP_PORTS="$dir/$name" "$tripctl" --store "$store" "$@" > "$dir/out" 2> "$dir/err"
  status=$?
  out=$(cat "$dir/out")
  err=$(cat "$dir/err")
}
entries() { "$tripctl" --store "$1" history 2> /dev/null | wc -l; }
# The parameter writes that the simulator NAME received.
writes_to() { grep -aco 'M1S[A-Z][0-9]*' "$dir/$1.log"; }
registers_of() {
  TRIP_PORTS="$dir/$1" "$tripctl" --json setup |
    python3 -c 'import json, sys; print(",".join(str(v) for v in json.loads(sys.stdin.read())["registers"]))'
}
# register_of NAME N: register N of the simulator NAME.
register_of() { registers_of "$1" | cut -d, -f$(($2 + 1)); }

# ---- send: every spelling of a setup register's write is recorded ----
mkdir "$dir/s1"
start_sim send --setup "$factory"
n=0
# request, register, value, status, outcome: "M1SE123" writes E00, whose
# read-back ("M4?E") the Hexor does not answer.
while IFS=' ' read -r request register value code outcome; do
  n=$((n + 1))
  run send "$dir/s1" --json send "$request" ""
  expect_status "$code" "send $request"
  [ "$(register_of send "$register")" = "$value" ] || fail "send $request: E$register is $(register_of send "$register")"
  "$tripctl" --store "$dir/s1" --json history-show "$n" > "$dir/entry" 2>&1 || fail "send $request: no entry $n"
  python3 - "$dir/entry" "$request" "$register" "$outcome" <<'PY' || fail "send $request: entry $(cat "$dir/entry")"
import json, sys
e = json.loads(open(sys.argv[1]).read())
assert e["request"] == 'send %s ""' % sys.argv[2], e["request"]
assert e["outcome"] == sys.argv[4], e["outcome"]
assert sys.argv[4] == "set" or e["failed_registers"] == [int(sys.argv[3])], e["failed_registers"]
PY
done <<'CASES'
M1SE012003 12 3 0 set
M1SE0012004 12 4 0 set
M1SE000000012005 12 5 0 set
m1se12006 12 6 0 set
M1SE31100 31 100 0 set
M1SE3101 3 101 0 set
M1SE123 0 123 1 failed
CASES
[ "$(entries "$dir/s1")" -eq "$n" ] || fail "$n sends made $(entries "$dir/s1") entries"

# A history that cannot be written refuses every spelling, and nothing is sent.
mkdir "$dir/text"
echo "not a history" > "$dir/text/history.sqlite"
before=$(writes_to send)
for request in M1SE12009 M1SE012010 M1SE0012011 M1SE124; do
  run send "$dir/text" send "$request" ""
  expect_status 1 "send $request beside a text file"
done
[ "$(writes_to send)" = "$before" ] || fail "a send went out without a record"
[ "$(register_of send 12)" = 6 ] || fail "E12 changed without a record"

# A malformed parameter write is refused before anything is sent.
for request in M1SE12 M1SE12300 M1SE1X001 M1SQ12001 M1SE99999999999001; do
  run send "$dir/s1" send "$request" ""
  expect_status 1 "send $request"
  printf '%s\n' "$err" | grep -q "is not a parameter write" || fail "send $request: $err"
done
[ "$(writes_to send)" = "$before" ] || fail "a malformed write went out"
[ "$(entries "$dir/s1")" -eq "$n" ] || fail "a malformed write was recorded"
stop_sim

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
