#!/bin/bash
# tripctl stopping safely: SIGINT and SIGTERM during apply and during a
# series of send requests (the group under way finishes; a second signal
# stops after the register under way), a Hexor pulled during apply (the
# run stops at the first write the lost link fails), and set-clock on an
# adapter whose instrument is off. The simulator signals tripctl or hangs
# up at a chosen write (--run-on, --hang-up-on), so that nothing depends on
# timing.
#   tripctl_stops_test.sh HEXOR_SIM TRIPCTL
set -u
sim="$1"
tripctl="$2"
. "$(dirname "$0")/sim_test_lib.sh"
# Every register but E07 (the model's type code) one above the factory's.
others=4,233,4,233,4,233,1,129,130,130,71,1,1,1,101,6,2,145,1,1,1,1,1,1,65,65,65,129,65,193,64,0

# Registers whose writes the simulator NAME received, as E numbers, once each.
written_to() { grep -ao 'M1SE[0-9]*' "$dir/$1.log" | sed 's/^M1SE\(.*\)...$/\1/' | uniq | tr '\n' ' '; }
# Registers that tripctl printed with the outcome OUTCOME.
printed() { printf '%s\n' "$out" | grep "${tab}$1\$" | sed 's/^E0*\([0-9]\)/\1/; s/\t.*//' | tr '\n' ' '; }

# run NAME ARGS...: tripctl on the simulator NAME, its process id in
# NAME.pid before it starts; sets out, err, status.
run() {
  name="$1"; shift
  TRIP_PORTS="$dir/$name" bounded "tripctl $*" sh -c 'echo $$ > "$0"; exec "$@"' "$dir/$name.pid" "$tripctl" "$@" \
    > "$dir/out" 2> "$dir/err"
  status=$?
  out=$(cat "$dir/out")
  err=$(cat "$dir/err")
}
# A command for --run-on that signals the tripctl of simulator NAME.
signal() { echo "kill -$2 \$(cat '$dir/$1.pid')"; }

make_file "$dir/others.s_u" Others "$others"

# ---- one signal while E03 is written: E00..E06 finish, nothing after ----
for sig in INT:130 TERM:143; do
  name="one${sig%%:*}"
  start_sim "$name" --setup "$factory" --run-on M1SE3 "$(signal "$name" "${sig%%:*}")"
  run "$name" apply "$dir/others.s_u"
  expect_status "${sig##*:}" "apply stopped by SIG${sig%%:*}"
  [ "$(written_to "$name")" = "0 1 2 3 4 5 6 " ] ||
    fail "SIG${sig%%:*} during E03: the Hexor got writes of $(written_to "$name")"
  [ "$(printed written)" = "$(written_to "$name")" ] ||
    fail "printed as written: $(printed written); written: $(written_to "$name")"
  [ "$(printed 'not written')" = "8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 " ] ||
    fail "printed as not written: $(printed 'not written')"
  printf '%s\n' "$err" | grep -q "interrupted: E08 to E31 not written$" || fail "the interruption message: $err"
  printf '%s\n' "$out" | grep -q "equals" && fail "an interrupted apply compared the Hexor with the file"
done

# ---- two signals while E03 is written: E03 finishes, the group is cut ----
start_sim two --setup "$factory" --run-on M1SE3 "$(signal two INT); $(signal two TERM)"
run two apply "$dir/others.s_u"
expect_status 130 "apply stopped by two signals (the first was SIGINT)"
[ "$(written_to two)" = "0 1 2 3 " ] || fail "two signals during E03: the Hexor got writes of $(written_to two)"
[ "$(printed written)" = "0 1 2 3 " ] || fail "two signals: printed as written: $(printed written)"
printf '%s\n' "$err" | grep -qF "interrupted: E04 to E06, E08 to E31 not written; the group E00 to E06 (Calibration constant for distance) may be mixed, part old and part new: the calibration constant's copies now disagree" ||
  fail "two signals: the message does not say the group was cut: $err"

# The same as JSON: the outcome of every register, and "interrupted".
start_sim twojson --setup "$factory" --run-on M1SE3 "$(signal twojson INT); $(signal twojson TERM)"
run twojson --json apply "$dir/others.s_u"
printf '%s\n' "$out" | python3 -c '
import json, sys
o = json.loads(sys.stdin.read())
outcomes = {w["register"]: w["outcome"] for w in o["writes"]}
assert [n for n, v in outcomes.items() if v == "written"] == [0, 1, 2, 3], outcomes
assert all(v == "not written" for n, v in outcomes.items() if n > 3), outcomes
assert o["interrupted"] and not o["ok"] and "interrupted" in o["error"], o
' || fail "JSON of an interrupted apply: $out"

# ---- a series of send requests: the sends of the group under way run ----
start_sim sends --setup "$factory" --run-on M1SE1 "$(signal sends INT)"
run sends send M1SE0004 "" send M1SE1233 "" send M1SE2004 "" send M1SE7129 "" send M1SE10071 "" get VER
expect_status 130 "a series of sends stopped by SIGINT"
[ "$(written_to sends)" = "0 1 2 " ] || fail "SIGINT during the send of E01: the Hexor got writes of $(written_to sends)"
[ "$out" = "True
True
True" ] || fail "the sends printed: $out"
printf '%s\n' "$err" | grep -q 'interrupted: not run: send M1SE7129 "", send M1SE10071 "", get VER' ||
  fail "the sends' interruption message: $err"

# Two signals: the send under way is the last.
start_sim sends2 --setup "$factory" --run-on M1SE1 "$(signal sends2 INT); $(signal sends2 TERM)"
run sends2 send M1SE0004 "" send M1SE1233 "" send M1SE2004 "" get VER
expect_status 130 "a series of sends stopped by two signals"
[ "$(written_to sends2)" = "0 1 " ] || fail "two signals during the send of E01: the Hexor got writes of $(written_to sends2)"
printf '%s\n' "$err" | grep -q 'interrupted: not run: send M1SE2004 "", get VER' || fail "two signals in sends: $err"

# ---- the Hexor pulled while E03 is written: stop at once ----
# hang-up: the line hangs up and the device could be opened again (the
# run must not go on with a Hexor that may have been swapped); exit: the
# simulator ends, as when the adapter is pulled for good.
for how in hang-up exit; do
  case $how in
    hang-up) start_sim "$how" --setup "$factory" --hang-up-on M1SE3 ;;
    exit) start_sim "$how" --setup "$factory" --run-on M1SE3 'kill -TERM $PPID' ;;
  esac
  run "$how" apply "$dir/others.s_u"
  expect_status 1 "apply with the Hexor pulled ($how)"
  [ "$(printed written)" = "0 1 2 " ] || fail "$how: printed as written: $(printed written)"
  # At most the write that the loss cut is tried, and reported not confirmed.
  [ "$(printed 'not confirmed')" = "3 " ] || fail "$how: printed as not confirmed: $(printed 'not confirmed')"
  [ "$(printf '%s\n' "$out" | grep -c "${tab}not written$")" -eq 27 ] || fail "$how: not written: $out"
  for words in "No contact with Hexor" "E00 to E02 written, E03 not confirmed (perhaps written), E04 to E06, E08 to E31 not written" \
    "the calibration constant's copies now disagree" "plug the Hexor in and run apply again"; do
    printf '%s\n' "$err" | grep -qF "$words" || fail "$how: the message lacks \"$words\": $err"
  done
  printf '%s\n' "$err" | grep -q "reading the setup back" && fail "$how: apply read the setup back after the loss"
done
# The link lost in the last write of the calibration constant: its copies
# disagree too.
start_sim last --setup "$factory" --hang-up-on M1SE6
run last apply "$dir/others.s_u"
expect_status 1 "apply with the Hexor pulled during E06"
printf '%s\n' "$err" | grep -qF "E00 to E05 written, E06 not confirmed (perhaps written), E08 to E31 not written; the group E00 to E06 (Calibration constant for distance) may be mixed, part old and part new: the calibration constant's copies now disagree" ||
  fail "the loss during E06: $err"
# A run that lost contact in the fuel group does not speak of the calibration constant.
start_sim fuel --setup "$factory" --hang-up-on M1SE25
run fuel apply "$dir/others.s_u"
expect_status 1 "apply with the Hexor pulled during the fuel group"
printf '%s\n' "$err" | grep -qF "E08 to E24 written, E25 not confirmed (perhaps written), E26 to E31 not written; the group E22 to E31 (Fuel calibration) may be mixed" ||
  fail "the loss during the fuel group: $err"
printf '%s\n' "$err" | grep -q "calibration constant" && fail "the loss during the fuel group names the calibration constant: $err"
# The link lost in the last planned write, the device reopened at once:
# contact lost, and nothing read back from the reopened device.
start_sim last31 --setup "$factory" --hang-up-on M1SE31
run last31 apply "$dir/others.s_u"
expect_status 1 "apply with the Hexor pulled during E31"
[ "$(printed 'not confirmed')" = "31 " ] || fail "the loss during E31: printed as not confirmed: $(printed 'not confirmed')"
printf '%s\n' "$err" | grep -qF "No contact with Hexor: the link to the Hexor was lost; E00 to E06, E08 to E30 written, E31 not confirmed (perhaps written); the group E22 to E31 (Fuel calibration) may be mixed" ||
  fail "the loss during E31: $err"
printf '%s\n' "$err" | grep -q "reading the setup back\|differs from" && fail "apply read the setup back after the loss during E31: $err"
# The write of E31 is the last request the simulator received.
last_request=$(grep -a '^hexor-sim <- ' "$dir/last31.log" | tail -n 1)
case "$last_request" in
  *M1SE31*) ;;
  *) fail "apply went on with the reopened device after the loss during E31: $last_request" ;;
esac

# ---- an instrument switched off while E03 is written, the adapter stays ----
# One unanswered write ends apply; the 27 registers left cost nothing.
start_sim off --setup "$factory" --silent-from M1SE3
run off apply "$dir/others.s_u"
expect_status 1 "apply with the Hexor switched off"
[ "$(printed written)" = "0 1 2 " ] || fail "switched off: printed as written: $(printed written)"
[ "$(printed 'not confirmed')" = "3 " ] || fail "switched off: printed as not confirmed: $(printed 'not confirmed')"
[ "$(written_to off)" = "0 1 2 3 " ] || fail "switched off at E03: the Hexor got writes of $(written_to off)"
[ "$(grep -ac 'M1SE3' "$dir/off.log")" -le 3 ] || fail "the unanswered write of E03 was tried again: $(grep -ac 'M1SE3' "$dir/off.log") frames"
for words in "No contact with Hexor: the Hexor stopped answering" "E00 to E02 written, E03 not confirmed (perhaps written), E04 to E06, E08 to E31 not written" \
  "the calibration constant's copies now disagree"; do
  printf '%s\n' "$err" | grep -qF "$words" || fail "switched off: the message lacks \"$words\": $err"
done

# ---- set-clock on an adapter whose instrument is off ----
start_sim silent --fault silent
searches() { grep -ac 'RM?D' "$dir/silent.log"; }
run silent get VER
one_search=$(searches)
[ "$one_search" -gt 0 ] || fail "a search sent nothing to the silent simulator"
run silent set-clock
expect_status 1 "set-clock without contact"
printf '%s\n' "$err" | grep -q "^tripctl: set-clock: No contact with Hexor (ports tried: COM1 $dir/silent silent); see 'tripctl ports'$" ||
  fail "set-clock without contact: $err"
# One port search, not one for each write and key press.
[ "$(searches)" -eq $((2 * one_search)) ] || fail "set-clock searched $(( $(searches) - one_search )) times the frames of one search ($one_search)"

# ---- Ctrl-C during a port search: called off, not waited out ----
start_sim search --fault silent --run-on RM? "$(signal search INT)"
run search get VER set-clock
expect_status 130 "SIGINT during a port search"
[ "$(grep -ac 'RM?D' "$dir/search.log")" -lt "$one_search" ] ||
  fail "the search went on after SIGINT: $(grep -ac 'RM?D' "$dir/search.log") identification requests"
printf '%s\n' "$err" | grep -q 'interrupted: not run: set-clock' || fail "SIGINT during a search: $err"
# The last request's search called off: the run was stopped, not failed.
start_sim search2 --fault silent --run-on RM? "$(signal search2 TERM)"
run search2 get VER
expect_status 143 "SIGTERM during the search of the last request"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
