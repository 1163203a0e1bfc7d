#!/bin/bash
# tripctl's writes in the workshop's record (history.sqlite in the --store
# folder) against the simulator: one entry per apply with before and after,
# the outcomes of a refused write, a pulled cable and a signal, restore,
# and a history that cannot be written stopping every write. The simulator
# hangs up or signals tripctl at a chosen write (--hang-up-on, --run-on), so
# that nothing depends on timing.
#   tripctl_record_test.sh HEXOR_SIM TRIPCTL
set -u
sim="$1"
tripctl="$2"
. "$(dirname "$0")/sim_test_lib.sh"
# Every register but E07 (the model's type code) one above the factory's.
others=4,233,4,233,4,233,1,129,130,130,71,1,1,1,101,6,2,145,1,1,1,1,1,1,65,65,65,129,65,193,64,0

# The register writes that the simulator NAME received.
writes_to() { grep -aco 'M1SE[0-9]*' "$dir/$1.log"; }

# run NAME STORE ARGS...: tripctl on the simulator NAME with the store
# folder STORE, its process id in NAME.pid; sets out, err, status.
run() {
  name="$1"; store="$2"; shift 2
  TRIP_PORTS="$dir/$name" sh -c 'echo $$ > "$0"; exec "$@"' "$dir/$name.pid" "$tripctl" --store "$store" "$@" \
    > "$dir/out" 2> "$dir/err"
  status=$?
  out=$(cat "$dir/out")
  err=$(cat "$dir/err")
}
signal() { echo "kill -$2 \$(cat '$dir/$1.pid')"; }

make_file "$dir/others.s_u" Others "$others"
# Differs from both in E12, so that a write is due whatever the Hexor holds.
make_file "$dir/third.s_u" Third "${factory%%,0,0,0,100*},0,33,0,100${factory#*,0,0,0,100}"

# entry STORE ID CHECK...: python assertions on the entry `e` (its JSON
# object); f and o are the factory's and the other file's registers.
entry() {
  store="$1"; id="$2"; shift 2
  "$tripctl" --store "$store" --json history-show "$id" > "$dir/entry" 2> "$dir/entry.err" ||
    { fail "history-show $id: $(cat "$dir/entry.err")"; return; }
  python3 - "$dir/entry" "$factory" "$others" "$@" <<'EOF' || fail "entry $id: $(cat "$dir/entry")"
import json, sys
e = json.loads(open(sys.argv[1]).read())
f = [int(v) for v in sys.argv[2].split(",")]
o = [int(v) for v in sys.argv[3].split(",")]
for check in sys.argv[4:]:
    assert eval(check), check
EOF
}
entries() { "$tripctl" --store "$1" history 2> /dev/null | wc -l; }
# The 32 registers the simulator NAME holds, read by a later setup.
registers_of() {
  TRIP_PORTS="$dir/$1" "$tripctl" --json setup |
    python3 -c 'import json, sys; print(",".join(str(v) for v in json.loads(sys.stdin.read())["registers"]))'
}

# ---- apply: one entry with before and after, the vehicle and the request ----
mkdir "$dir/s1"
start_sim set --setup "$factory"
run set "$dir/s1" --vehicle "VAN 12" apply "$dir/others.s_u"
expect_status 0 "apply"
[ "$(entries "$dir/s1")" -eq 1 ] || fail "apply made $(entries "$dir/s1") entries"
# Each register with its group and its value in words where it has words.
# The words follow the register's line, indented by a tab.
words_after() { printf '%s\n' "$out" | grep -A1 -xF "$1" | sed -n 2p; }
[ "$(words_after "E00${tab}Calibration constant for distance${tab}3 -> 4${tab}written")" = \
  "${tab}calibration value 10000 -> 12570" ] || fail "apply's E00: $out"
[ "$(words_after "E08${tab}1:st basic setup${tab}129 -> 130${tab}written")" = \
  "E09${tab}1:st basic setup${tab}129 -> 130${tab}written" ] || fail "apply's E08 has words: $out"
[ "$(words_after "E12${tab}Units for distance and speed${tab}0 -> 1${tab}written")" = \
  "${tab}units Meter, km/h -> Miles, km/h" ] || fail "apply's E12: $out"
[ "$(words_after "E31${tab}Fuel calibration${tab}255 -> 0${tab}written")" = \
  "${tab}fuel point 5 reading 255 (12.75 V) -> 0 (0.00 V)" ] || fail "apply's E31: $out"
entry "$dir/s1" 1 "e['before'] == f" "e['after'] == o" "e['outcome'] == 'set'" "e['vehicle'] == 'VAN 12'" \
  "e['tool'] == 'tripctl'" "e['request'].startswith('apply ') and e['request'].endswith('others.s_u')" \
  "e['port'] == 'COM1'" "e['identification'] != ''"
# The history's filter on the vehicle is the same option: the whole name.
[ "$("$tripctl" --store "$dir/s1" history --vehicle "van 12" | wc -l)" -eq 1 ] || fail "history --vehicle 'van 12'"
[ "$("$tripctl" --store "$dir/s1" history --vehicle van | wc -l)" -eq 0 ] || fail "history --vehicle van"

# ---- the fleet: recorded beside the vehicle, shown and filtered ----
mkdir "$dir/s9"
run set "$dir/s9" --vehicle "VAN 21" --fleet "North Fleet" --json apply "$dir/third.s_u"
expect_status 0 "apply with a fleet"
python3 -c 'import json,sys; o=json.loads(sys.argv[1]); assert o["fleet"] == "North Fleet", o' "$out" ||
  fail "--json apply names no fleet: $out"
entry "$dir/s9" 1 "e['fleet'] == 'North Fleet'" "e['vehicle'] == 'VAN 21'"
run set "$dir/s9" --vehicle "VAN 22" apply "$dir/others.s_u"
entry "$dir/s9" 2 "e['fleet'] == ''"
# restore keeps the restored entry's vehicle and fleet, --fleet names another.
run set "$dir/s9" restore 1
expect_status 0 "restore of an entry with a fleet"
entry "$dir/s9" 3 "e['vehicle'] == 'VAN 21'" "e['fleet'] == 'North Fleet'"
run set "$dir/s9" --fleet "South Fleet" restore 2
entry "$dir/s9" 4 "e['vehicle'] == 'VAN 22'" "e['fleet'] == 'South Fleet'"
run set "$dir/s9" --vehicle "VAN 23" restore 1
entry "$dir/s9" 5 "e['vehicle'] == 'VAN 23'" "e['fleet'] == ''"
fleet_ids() { "$tripctl" --store "$dir/s9" history "$@" | cut -f 1 | tr '\n' ' '; }
[ "$(fleet_ids --fleet "north fleet")" = "3 1 " ] || fail "history --fleet 'north fleet': $(fleet_ids --fleet "north fleet")"
[ "$(fleet_ids --fleet "* Fleet")" = "4 3 1 " ] || fail "history --fleet '* Fleet': $(fleet_ids --fleet "* Fleet")"
[ "$(fleet_ids --fleet North)" = "" ] || fail "history --fleet North: $(fleet_ids --fleet North)"
[ "$(fleet_ids --fleet "*" --vehicle "VAN 22")" = "4 2 " ] || fail "history --fleet '*' --vehicle: $(fleet_ids --fleet "*" --vehicle "VAN 22")"
"$tripctl" --store "$dir/s9" history --vehicle "VAN 21" | head -n 1 | grep -q "^3${tab}.*${tab}restore 1${tab}verified${tab}North Fleet$" ||
  fail "history's line names no fleet: $("$tripctl" --store "$dir/s9" history --vehicle "VAN 21")"
"$tripctl" --store "$dir/s9" history --vehicle "VAN 22" | tail -n 1 | grep -q "${tab}set$" ||
  fail "history's line of an entry without a fleet: $("$tripctl" --store "$dir/s9" history --vehicle "VAN 22" | tail -n 1)"
"$tripctl" --store "$dir/s9" history-show 1 | grep -q "vehicle: VAN 21${tab}fleet: North Fleet$" ||
  fail "history-show names no fleet: $("$tripctl" --store "$dir/s9" history-show 1 | head -n 3)"
# A fleet without a vehicle is refused before anything is written; a
# fleet's name takes the vehicle's rules.
before=$(writes_to set)
run set "$dir/s9" --fleet "North Fleet" apply "$dir/third.s_u"
expect_status 1 "apply with a fleet and no vehicle"
printf '%s\n' "$err" | grep -q -- '"--fleet" names the fleet of a vehicle' || fail "fleet without vehicle: $err"
[ "$(writes_to set)" -eq "$before" ] || fail "a fleet without a vehicle was written to the Hexor"
[ "$(entries "$dir/s9")" -eq 5 ] || fail "a fleet without a vehicle was recorded"
for name in "$(printf 'North\nFleet')" "$(printf 'North\342\200\256Fleet')" "$(printf '%065d' 0)"; do
  run set "$dir/s9" --vehicle "VAN 21" --fleet "$name" apply "$dir/third.s_u"
  expect_status 2 "a fleet's name that is refused"
done
printf '%s\n' "$err" | grep -q -- '"--fleet" takes at most 64 characters' || fail "a long fleet: $err"
[ "$(entries "$dir/s9")" -eq 5 ] || fail "a refused fleet was recorded"

# ---- an apply that finds nothing to write: a verified entry ----
mkdir "$dir/s7"
before=$(writes_to set)
run set "$dir/s7" --vehicle "VAN 12" --json apply "$dir/others.s_u"
expect_status 0 "apply to an equal Hexor"
[ "$(entries "$dir/s7")" -eq 1 ] || fail "an apply without writes made $(entries "$dir/s7") entries"
entry "$dir/s7" 1 "e['outcome'] == 'verified'" "e['before'] == e['after'] == o" "e['vehicle'] == 'VAN 12'" \
  "e['request'].endswith('others.s_u')"
python3 -c 'import json,sys; o=json.loads(sys.argv[1]); assert o["ok"] and o["equal"] and o["writes"] == [] and \
o["history_entry"] == 1 and o["vehicle"] == "VAN 12", o' "$out" || fail "--json apply to an equal Hexor: $out"
run set "$dir/s7" apply "$dir/others.s_u"
printf '%s\n' "$out" | grep -qx "Hexor equals the file" || fail "apply to an equal Hexor: $out"
printf '%s\n' "$out" | grep -qx "Nothing written; recorded as verified in entry 2" || fail "apply's entry: $out"
# restore that finds the setup wanted: verified too, with the vehicle named.
run set "$dir/s7" --vehicle "VAN 13" restore 1
expect_status 0 "restore to an equal Hexor"
entry "$dir/s7" 3 "e['outcome'] == 'verified'" "e['vehicle'] == 'VAN 13'" "e['request'] == 'restore 1'"
# --no-history still records nothing.
mkdir "$dir/s8"
run set "$dir/s8" --no-history apply "$dir/others.s_u"
expect_status 0 "apply --no-history to an equal Hexor"
[ -e "$dir/s8/history.sqlite" ] && fail "apply --no-history to an equal Hexor made a history"
[ "$(writes_to set)" -eq "$before" ] || fail "an apply to an equal Hexor wrote to it"
# Every request's JSON object names the vehicle of --vehicle.
for request in setup "check" "history"; do
  run set "$dir/s7" --json --vehicle "VAN 12" $request
  printf '%s\n' "$out" | python3 -c 'import json,sys; o=json.loads(sys.stdin.readline()); assert o["vehicle"] == "VAN 12", o' ||
    fail "--json $request does not name the vehicle: $out"
done
run set "$dir/s7" --json setup
printf '%s\n' "$out" | grep -q '"vehicle"' && fail "--json setup without --vehicle names one: $out"

# ---- restore: the Hexor is back at "before", with an entry of its own ----
run set "$dir/s1" restore 1
expect_status 0 "restore 1"
printf '%s\n' "$out" | grep -q "Hexor equals the setup before entry 1" || fail "restore's last line: $out"
[ "$(registers_of set)" = "$factory" ] || fail "after restore the Hexor holds $(registers_of set)"
# restore records the restored entry's vehicle.
entry "$dir/s1" 2 "e['request'] == 'restore 1'" "e['before'] == o" "e['after'] == f" "e['outcome'] == 'set'" \
  "e['vehicle'] == 'VAN 12'"
# A send after a read knows its before; the after follows from the write.
run set "$dir/s1" setup send M1SE12021 ""
expect_status 0 "setup send"
entry "$dir/s1" 3 "e['before'] == f" "e['after'] == f[:12] + [21] + f[13:]" "e['request'] == 'send M1SE12021 \"\"'"
# A send without a read before: before and after unknown; restore refused.
run set "$dir/s1" send M1SE12000 ""
entry "$dir/s1" 4 "e['before'] is None" "e['after'] is None" "e['outcome'] == 'set'"
before=$(writes_to set)
run set "$dir/s1" restore 4
expect_status 1 "restore of an entry without before"
printf '%s\n' "$err" | grep -q "entry 4 does not know the setup before its write" || fail "restore 4: $err"
[ "$(writes_to set)" -eq "$before" ] || fail "a refused restore wrote to the Hexor"
run set "$dir/s1" restore 99
expect_status 1 "restore of an unknown entry"
# set-clock: the Hexor's time read before (the simulator's clock is the
# PC's, so no time needs setting); a send of the clock: the time set.
run set "$dir/s1" set-clock
expect_status 0 "set-clock"
entry "$dir/s1" 5 "e['request'] == 'set-clock'" "e['instrument_time'] not in (None, '')" "e['outcome'] == 'set'"
run set "$dir/s1" setup send .Hour..1 120000
entry "$dir/s1" 6 "e['time_set'] == '120000'" "e['before'] == e['after'] == f[:12] + [0] + f[13:]"
# A key press writes no register: no entry.
run set "$dir/s1" send B3 PRESS send B3 RELEASE
[ "$(entries "$dir/s1")" -eq 6 ] || fail "a key press made an entry"
stop_sim

# ---- a refused write: failed, with the register ----
mkdir "$dir/s2"
start_sim refused --setup "$factory" --read-only 12
run refused "$dir/s2" apply "$dir/others.s_u"
expect_status 1 "apply with a refused register"
printf '%s\n' "$err" | grep -qF "the write of E12 failed: E12 (Units for distance and speed) wanted Miles, km/h, reads Meter, km/h" ||
  fail "a refused register in words: $err"
entry "$dir/s2" 1 "e['outcome'] == 'failed'" "e['failed_registers'] == [12]" "e['after'] == o[:12] + [f[12]] + o[13:]"
run refused "$dir/s2" --json send M1SE12021 ""
expect_status 1 "a refused send"
printf '%s\n' "$out" | grep -q '"history_entry":2' || fail "--json send does not name its entry: $out"
entry "$dir/s2" 2 "e['outcome'] == 'failed'" "e['failed_registers'] == [12]" "e['after'] is None"
stop_sim

# ---- a pulled cable: contact lost ----
mkdir "$dir/s3"
start_sim pulled --setup "$factory" --hang-up-on M1SE3
run pulled "$dir/s3" apply "$dir/others.s_u"
expect_status 1 "apply with the cable pulled"
entry "$dir/s3" 1 "e['outcome'] == 'contact lost'" "e['before'] == f"
stop_sim

# ---- Ctrl-C: interrupted, the group under way written ----
mkdir "$dir/s4"
start_sim stopped --setup "$factory" --run-on M1SE3 "$(signal stopped INT)"
run stopped "$dir/s4" apply "$dir/others.s_u"
expect_status 130 "apply stopped by SIGINT"
entry "$dir/s4" 1 "e['outcome'] == 'interrupted'" "e['after'] == o[:7] + f[7:]"
stop_sim

# ---- a history that cannot be written: nothing is written, exit 1 ----
# unwritable NAME STORE ARGS...: the request on simulator NAME; the history
# file (when there is one) is left byte for byte and the Hexor gets no write.
unwritable() {
  name="$1"; store="$2"; shift 2
  [ -e "$store/history.sqlite" ] && cp "$store/history.sqlite" "$dir/kept"
  before=$(writes_to "$name")
  run "$name" "$store" "$@"
  expect_status 1 "$* with a history that cannot be written"
  printf '%s\n' "$err" | grep -q "the workshop's record cannot be written, so nothing was written to the Hexor" ||
    fail "$*: the reason: $err"
  [ "$(writes_to "$name")" -eq "$before" ] || fail "$*: the Hexor got writes"
  [ -e "$dir/kept" ] && { cmp -s "$dir/kept" "$store/history.sqlite" || fail "$*: the history file changed"; }
  rm -f "$dir/kept"
}
mkdir "$dir/s5"
start_sim guarded --setup "$factory"
head -c 8192 /dev/urandom > "$dir/s5/history.sqlite"
make_file "$dir/factory.s_u" Factory "$factory"
# An apply that finds the file's setup cannot prove it either.
for request in "apply $dir/others.s_u" "apply $dir/factory.s_u" "send M1SE12021 x" "set-clock" "setup send M1SE12021 x"; do
  # shellcheck disable=SC2086
  unwritable guarded "$dir/s5" $request
done
[ "$(registers_of guarded)" = "$factory" ] || fail "the Hexor changed: $(registers_of guarded)"
# --no-history writes, and leaves the damaged file as it is.
cp "$dir/s5/history.sqlite" "$dir/damaged"
run guarded "$dir/s5" --no-history apply "$dir/others.s_u"
expect_status 0 "apply --no-history"
[ "$(registers_of guarded)" = "$others" ] || fail "apply --no-history did not write"
cmp -s "$dir/damaged" "$dir/s5/history.sqlite" || fail "apply --no-history changed the history file"
# A read-only folder: chmod binds every user but the superuser, who gets a
# read-only mount instead where the system lets a test make one.
mkdir "$dir/s6"
if [ "$(id -u)" -ne 0 ]; then
  chmod a-w "$dir/s6"
  unwritable guarded "$dir/s6" apply "$dir/third.s_u"
elif unshare -m true 2> /dev/null; then
  before=$(writes_to guarded)
  TRIP_PORTS="$dir/guarded" unshare -m sh -c 'mount --bind -o ro "$0" "$0" && exec "$@"' "$dir/s6" \
    "$tripctl" --store "$dir/s6" apply "$dir/third.s_u" > "$dir/out" 2> "$dir/err"
  status=$?
  err=$(cat "$dir/err")
  expect_status 1 "apply with a read-only store folder"
  printf '%s\n' "$err" | grep -q "the workshop's record cannot be written" || fail "read-only folder: $err"
  [ "$(writes_to guarded)" -eq "$before" ] || fail "read-only folder: the Hexor got writes"
  [ -z "$(ls -A "$dir/s6")" ] || fail "read-only folder: files appeared"
else
  echo "note: the read-only folder is not tried (running as root without mount namespaces)"
fi
stop_sim

# ---- the vehicle's length ----
"$tripctl" --vehicle "$(printf 'x%.0s' $(seq 65))" history > /dev/null 2>&1
[ $? -eq 2 ] || fail "a vehicle of 65 characters is not a usage error"
"$tripctl" --store "$dir/s1" --vehicle "$(printf 'é%.0s' $(seq 64))" history > /dev/null 2>&1
[ $? -eq 0 ] || fail "a vehicle of 64 characters (not bytes) was refused"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
