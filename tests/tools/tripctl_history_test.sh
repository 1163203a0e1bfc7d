#!/bin/sh
# tripctl's history requests over a history written by the test helper.
#   tripctl_history_test.sh TRIPCTL HISTORY_WRITER
set -u
tripctl="$1"
writer="$2"
failures=0
store=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$store" "$out"' EXIT
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# run STATUS ARGS...: runs tripctl on the store, output in $out.
run() {
  status="$1"; shift
  "$tripctl" --store "$store" "$@" > "$out" 2>/dev/null
  got=$?
  [ "$got" -eq "$status" ] || fail "tripctl $* exited $got, expected $status"
}
# ids: the first field of each line of $out, on one line.
ids() { cut -f1 "$out" | tr '\n' ' '; }

run 1 history
[ -e "$store/history.sqlite" ] && fail "listing created a history"

"$writer" "$store" "Van 12" "Send > Calibration" || fail "history_writer"
"$writer" "$store" "Bus 3" "apply bus.s_u" || fail "history_writer"
"$writer" "$store" "VAN 12" "set-clock" unfinished || fail "history_writer"

run 0 history
[ "$(ids)" = "3 2 1 " ] || fail "history lists $(ids)"
grep -q "^3	20[0-9-]*T[0-9:]*Z	history_writer	VAN 12	set-clock	unfinished$" "$out" || fail "history line: $(head -1 "$out")"
grep -q "^2	.*	Bus 3	apply bus.s_u	set$" "$out" || fail "history line: $(sed -n 2p "$out")"
# The vehicle's whole name in any case; '*' for any text.
"$writer" "$store" "VAN-30" "apply fleet.s_u" || fail "history_writer"
"$writer" "$store" "VAN-3" "apply fleet.s_u" || fail "history_writer"
for filter in "van 12:3 1 " "van:" "VAN-3:5 " "van-3*:5 4 " "*3*:5 4 2 " "Bus 3:2 " "Bus:" "*:5 4 3 2 1 "; do
  run 0 history --vehicle "${filter%%:*}"
  [ "$(ids)" = "${filter#*:}" ] || fail "--vehicle ${filter%%:*} lists $(ids), expected ${filter#*:}"
done
run 0 history --since 2000-01-01 --vehicle "Bus 3"
[ "$(ids)" = "2 " ] || fail "--since 2000-01-01 --vehicle 'Bus 3' lists $(ids)"
run 0 history --since 2999-01-01T00:00Z
[ -s "$out" ] && fail "--since in the future lists $(ids)"
# --until takes in the whole day named; today and yesterday are local days.
for range in "--since today:5 4 3 2 1 " "--until today:5 4 3 2 1 " "--until $(date +%Y-%m-%d):5 4 3 2 1 " \
  "--since yesterday --until yesterday:" "--until yesterday:" "--until 2000-01-01:" \
  "--since $(date +%Y-%m-%d) --until $(date +%Y-%m-%d):5 4 3 2 1 "; do
  # shellcheck disable=SC2086
  run 0 history ${range%%:*}
  [ "$(ids)" = "${range#*:}" ] || fail "history ${range%%:*} lists $(ids), expected ${range#*:}"
done
run 2 history --until
run 2 history --until tomorrow
run 2 history --since Yesterday
run 2 history --vehicle
run 2 history --colour red

run 0 --json history
[ "$(wc -l < "$out")" -eq 5 ] || fail "--json history: $(cat "$out")"
python3 - "$out" << 'PY' || fail "--json history objects"
import json, sys
lines = open(sys.argv[1]).read().splitlines()
keys = {"id", "time", "tool", "user", "host", "port", "device", "identification", "vehicle", "request",
        "before", "after", "outcome"}
objects = [json.loads(line) for line in lines]
assert all(keys <= set(o) for o in objects), objects
assert [o["id"] for o in objects] == [5, 4, 3, 2, 1]
assert objects[2]["after"] is None and objects[2]["outcome"] == "unfinished"
assert len(objects[3]["before"]) == 32 and objects[3]["after"][7] == 3
setup = objects[3]["setup"]
assert setup["before"]["basic_setups_as_required"] is True and setup["after"]["basic_setups_as_required"] is False
assert setup["before"]["calibration_value"] == 10000 and setup["before"]["distance_unit"] == "Meter"
assert [p["volume"] for p in setup["after"]["fuel_points"]] == [0, 64, 128, 192, 255]
assert objects[2]["setup"]["after"] is None and objects[2]["setup"]["before"]["failed_checks"] == []
PY

run 0 history-show 1
[ "$(grep -c "^E[0-9][0-9]	" "$out")" -eq 32 ] || fail "history-show prints $(grep -c "^E" "$out") registers"
[ "$(grep -c "changed$" "$out")" -eq 1 ] || fail "history-show marks $(grep -c "changed$" "$out") registers"
grep -q "^E07	.*	129	3	changed$" "$out" || fail "history-show E07: $(grep "^E07" "$out")"
# Beside the registers, what they mean, before and after.
grep -q "^Setup	Before	After$" "$out" || fail "history-show prints no setup in words"
grep -q "^Basic setups	as required	NOT as required$" "$out" || fail "history-show words: $(grep "^Basic" "$out")"
grep -q "^Calibration value	10000	10000$" "$out" || fail "history-show words: $(grep "^Calibration" "$out")"
grep -q "^Fuel point 5	volume 255, reading 255 (12.75 V)	" "$out" || fail "history-show words: $(grep "^Fuel point 5" "$out")"
run 0 history-show 3
grep -q "^Unit for distance	Meter	-$" "$out" || fail "history-show 3 words: $(grep "^Unit for distance" "$out")"
grep -q "changed" "$out" && fail "an entry without 'after' marks changes"
grep -q "^E07	.*	129	-$" "$out" || fail "history-show 3 E07: $(grep "^E07" "$out")"
run 1 history-show 99
run 1 history-show x
run 0 --json history-show 2
python3 -c 'import json,sys; o=json.load(open(sys.argv[1])); assert o["id"] == 2 and o["vehicle"] == "Bus 3"' "$out" ||
  fail "--json history-show"

# A damaged history is reported and left as it is.
damaged=$(mktemp -d)
head -c 4096 /dev/urandom > "$damaged/history.sqlite"
cp "$damaged/history.sqlite" "$out"
"$tripctl" --store "$damaged" history > /dev/null 2>&1
[ $? -eq 1 ] || fail "a damaged history was listed"
cmp -s "$damaged/history.sqlite" "$out" || fail "the damaged history was changed"
rm -rf "$damaged"

[ "$failures" -eq 0 ] && echo "all history requests passed"
exit "$failures"
