#!/bin/bash
# tripctl's setup requests against simulated Hexors: export, diff, apply
# (also dry and against a register that refuses writes), check, set-clock,
# the setup store, JSON Lines, and broken set-up files.
#   tripctl_fleet_test.sh HEXOR_SIM TRIPCTL
set -u
sim="$1"
tripctl="$2"
. "$(dirname "$0")/sim_test_lib.sh"
# The factory setup with E10 = 71 and E12 = 21.
changed=3,232,3,232,3,232,0,129,129,129,71,0,21,0,100,5,1,144,0,0,0,0,0,0,64,64,64,128,64,192,63,255

# Frames the simulator NAME received that write a setup register.
writes() { grep -ao 'M1SE[0-9]*' "$dir/$1.log"; }

# run NAME ARGS...: tripctl on the simulator NAME; sets out, err, status.
run() {
  name="$1"; shift
  TRIP_PORTS="$dir/$name" bounded "tripctl $*" "$tripctl" "$@" > "$dir/out" 2> "$dir/err"
  status=$?
  out=$(cat "$dir/out")
  err=$(cat "$dir/err")
}


start_sim changed --setup "$changed"
start_sim factory --setup "$factory"
start_sim refusing --setup "$factory" --read-only 12
start_sim untouched

# ---- export: the bytes of the format, and those of Diagnosis's export ----
run changed export "$dir/ref.s_u" "Van 12"
expect_status 0 "export"
make_file "$dir/expected.s_u" 'Van 12' "$changed"
cmp -s "$dir/ref.s_u" "$dir/expected.s_u" || fail "export is not byte for byte the set-up file"
# The store's export (the program's) of the same setup and name.
mkdir "$dir/store"
"$tripctl" --store "$dir/store" store-import "$dir/ref.s_u" store-export "Van 12" "$dir/store.s_u" > /dev/null ||
  fail "store-import then store-export"
cmp -s "$dir/ref.s_u" "$dir/store.s_u" || fail "export differs from the store's export"
# A name in Windows-1252: the euro sign is byte 0x80.
run changed export "$dir/euro.s_u" "Bus €5"
expect_status 0 "export of a Windows-1252 name"
make_file "$dir/expected.s_u" "$(printf 'Bus \x805')" "$changed"
cmp -s "$dir/euro.s_u" "$dir/expected.s_u" || fail "export of a name with the euro sign"
for name in "東京" "$(printf 'a\nb')"; do
  run changed export "$dir/refused.s_u" "$name"
  expect_status 1 "export of a name Diagnosis refuses"
  [ -e "$dir/refused.s_u" ] && fail "a refused name left a file"
done
run changed export "$dir/no-folder/x.s_u" x
expect_status 1 "export into a missing folder"
printf '%s\n' "$err" | grep -q "no-folder" || fail "export into a missing folder: $err"
TRIP_PORTS="$dir/none" "$tripctl" export "$dir/none.s_u" x 2> /dev/null
[ $? -eq 1 ] || fail "export without contact does not exit 1"
[ -e "$dir/none.s_u" ] && fail "export without contact left a file"

# ---- diff: equal, differing, no contact ----
make_file "$dir/factory.s_u" Factory "$factory"
run factory diff "$dir/factory.s_u"
expect_status 0 "diff of an equal setup"
[ -z "$out" ] || fail "diff of an equal setup printed: $out"
run changed diff "$dir/factory.s_u"
expect_status 4 "diff of a differing setup"
[ "$out" = "register${tab}group${tab}Hexor${tab}file
E10${tab}Properties for serial port${tab}71${tab}70
E12${tab}Units for distance and speed${tab}21${tab}0" ] || fail "diff printed: $out"
TRIP_PORTS="$dir/none" "$tripctl" diff "$dir/factory.s_u" > /dev/null 2>&1
[ $? -eq 1 ] || fail "diff without contact does not exit 1"

# ---- apply: dry run, then the writes of the differing registers only ----
# Options anywhere on the line; a dry run with registers to write exits 4,
# as diff does.
for line in "--dry-run apply $dir/ref.s_u" "apply $dir/ref.s_u --dry-run" "apply --dry-run $dir/ref.s_u"; do
  run factory $line
  expect_status 4 "a dry run with registers to write ($line)"
  [ "$(writes factory)" = "" ] || fail "a dry run wrote: $(writes factory)"
  printf '%s\n' "$out" | grep -q "^E12${tab}Units for distance and speed${tab}0 -> 21${tab}would write$" ||
    fail "the dry run does not say what it would write ($line): $out"
done
run factory -- apply --dry-run
expect_status 1 "after \"--\", --dry-run is a file name"
printf '%s\n' "$err" | grep -q "\-\-dry-run" || fail "after \"--\": $err"
[ "$(writes factory)" = "" ] || fail "a file named --dry-run led to writes"
run factory apply "$dir/ref.s_u"
expect_status 0 "apply"
[ "$(writes factory | sort -u)" = "M1SE10071
M1SE12021" ] || fail "apply wrote other registers than E10 and E12: $(writes factory | sort -u | tr '\n' ' ')"
[ "$(printf '%s\n' "$out" | grep -c "${tab}written$")" -eq 2 ] || fail "apply printed: $out"
run factory diff "$dir/ref.s_u"
expect_status 0 "diff after apply"
run factory apply "$dir/ref.s_u"
expect_status 0 "apply of an equal setup"

TRIP_PORTS="$dir/none" "$tripctl" apply "$dir/ref.s_u" > /dev/null 2>&1
[ $? -eq 1 ] || fail "apply without contact does not exit 1"

# A register that refuses writes: named, and no success.
run refusing apply "$dir/ref.s_u"
expect_status 1 "apply with a refused write"
printf '%s\n' "$out" | grep -q "^E12${tab}.*${tab}failed$" || fail "apply does not name the refused register: $out"
printf '%s\n' "$err" | grep -q "E12" || fail "the error does not name E12: $err"
printf '%s\n' "$out" | grep -q "equals" && fail "apply reports the Hexor equal after a failure"
[ "$(writes refusing | grep -c M1SE12021)" -ge 2 ] || fail "the refused register was not tried twice"
run refusing --json apply "$dir/ref.s_u"
printf '%s\n' "$out" | python3 -c 'import json,sys; o=json.loads(sys.stdin.read()); sys.exit(0 if not o["ok"] and o["differing"]==[12] else 1)' ||
  fail "JSON of a refused write: $out"

# ---- broken files: a clear error and no write ----
before=$(writes factory | wc -l)
printf 'ab' > "$dir/short.s_u"
make_file "$dir/cut.s_u" Cut "$factory"; head -c 100 "$dir/cut.s_u" > "$dir/cut2.s_u"
python3 -c 'import struct; open("'"$dir"'/long.s_u","wb").write(struct.pack("<i",300)+bytes(4*332))'
make_file "$dir/big.s_u" Big "${factory%,255},300"
make_file "$dir/lf.s_u" "$(printf 'a\nb')" "$factory"
mkdir "$dir/folder.s_u"
for broken in short cut2 long big lf folder missing; do
  run factory apply "$dir/$broken.s_u"
  expect_status 1 "apply of the broken file $broken"
  printf '%s\n' "$err" | grep -q "$broken.s_u" || fail "the error for $broken does not name the file: $err"
done
[ "$(writes factory | wc -l)" -eq "$before" ] || fail "a broken file led to a write"
run factory apply "$dir/big.s_u"
printf '%s\n' "$err" | grep -q "E31 holds 300" || fail "a value out of range is not named: $err"
run factory diff "$dir/short.s_u"
expect_status 1 "diff of a broken file"

# ---- check ----
run untouched check
expect_status 0 "check of the factory setup"
[ -z "$out" ] || fail "check of the factory setup printed: $out"
run changed check
expect_status 4 "check of a setup out of default"
[ "$out" = "Serial port configuration not default: a reset sets E10=70 (now 71)
Measuring units not default: a reset sets E12=0 (now 21)" ] || fail "check printed: $out"
TRIP_PORTS="$dir/none" "$tripctl" check > /dev/null 2>&1
[ $? -eq 1 ] || fail "check without contact does not exit 1"

# ---- set-clock: the clock write, then the keys B3 and B2 ----
: > "$dir/factory.log"
run factory send .Hour..1 000000
run factory set-clock
expect_status 0 "set-clock"
frames=$(grep -ao 'RVSH[0-9]*\|KDCB[23]\|KUC' "$dir/factory.log" | tr '\n' ' ')
set_time=$(printf '%s\n' "$out" | sed -n 's/^Clock set to \([0-9][0-9]\):\([0-9][0-9]\):\([0-9][0-9]\)$/\1\2\3/p')
[ -n "$set_time" ] || fail "set-clock printed: $out"
# A second that passes between a write and its read-back costs one more write.
printf '%s\n' "$frames" | grep -Eq "^RVSH000000 (RVSH[0-9]{6} )*RVSH$set_time KDCB3 KUC KDCB2 KUC $" ||
  fail "set-clock sent: $frames (time $set_time)"
TRIP_PORTS="$dir/none" "$tripctl" set-clock > /dev/null 2>&1
[ $? -eq 1 ] || fail "set-clock without contact does not exit 1"

# ---- JSON Lines: one object per request, for every request ----
run changed --json --dry-run --store "$dir/store" setup ports export "$dir/j.s_u" J diff "$dir/factory.s_u" \
  apply "$dir/factory.s_u" check set-clock store-list store-import "$dir/j.s_u" store-export "#1" "$dir/j2.s_u" get VER
[ "$(printf '%s\n' "$out" | wc -l)" -eq 11 ] || fail "--json printed not one line per request: $out"
printf '%s\n' "$out" | python3 -m json.tool --json-lines > /dev/null || fail "--json output does not parse: $out"
printf '%s\n' "$out" | python3 -c '
import json, sys
objects = [json.loads(line) for line in sys.stdin]
requests = [o["request"] for o in objects]
assert requests == ["setup", "ports", "export", "diff", "apply", "check", "set-clock", "store-list",
                    "store-import", "store-export", "get"], requests
by = {o["request"]: o for o in objects}
assert by["setup"]["registers"][10] == 71 and by["setup"]["ok"]
assert by["ports"]["ports"][0]["outcome"] == "tripmeter found"
assert by["diff"]["differences"] == [{"register": 10, "group": "Properties for serial port", "instrument": 71, "file": 70},
                                     {"register": 12, "group": "Units for distance and speed", "instrument": 21, "file": 0}]
assert by["apply"]["dry_run"] and by["apply"]["ok"] and not by["apply"]["equal"]
assert [w["outcome"] for w in by["apply"]["writes"]] == ["would write", "would write"]
assert by["check"]["failures"][0]["registers"] == [{"register": 10, "value": 71, "reset": 70}]
assert len(by["set-clock"]["clock"]) == 8
import re
for o in objects:
    assert re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z", o["time"]), o
    if o["request"] in ("setup", "diff", "apply", "check", "set-clock", "get"):
        assert o["port"] == "COM1" and o["device"].endswith("/changed"), o
        assert o["identification"] == "Hexor 3.0b", o
assert by["store-list"]["entries"][1]["name"] == "Van 12"
assert by["get"]["value"] == "3.0b,Hexor"
' || fail "--json content: $out"
expect_status 4 "the JSON run (differences, failing checks and a dry run with registers to write)"
# A run-time error (a malformed parameter string) ends the run, with its object.
run untouched --json get VER get M4?E get VER
expect_status 3 "a run-time error with --json"
printf '%s\n' "$out" | python3 -c '
import json, sys
objects = [json.loads(line) for line in sys.stdin]
assert [o["request"] for o in objects] == ["get", "get"], objects
assert not objects[1]["ok"] and objects[1]["error"].startswith("run-time error"), objects
' || fail "--json of a run-time error: $out"
TRIP_PORTS="$dir/none" "$tripctl" --json setup 2> /dev/null | python3 -m json.tool --json-lines > /dev/null ||
  fail "--json setup without contact does not parse"

# ---- the store: listed, and entries Diagnosis cannot export ----
run factory --store "$dir/store" store-list
[ "$out" = "0${tab}Default values
1${tab}Van 12
2${tab}J" ] || fail "store-list printed: $out"
run factory --store "$dir/store" store-export "Default values" "$dir/d.s_u"
expect_status 1 "store-export of the defaults"
run factory --store "$dir/store" store-export "Nobody" "$dir/d.s_u"
expect_status 1 "store-export of a name the store lacks"
"$tripctl" --store "$dir/store" store-import "$dir/ref.s_u" > /dev/null
run factory --store "$dir/store" store-export "Van 12" "$dir/d.s_u"
expect_status 1 "store-export of a name two entries bear"
printf '%s\n' "$err" | grep -q "#1, #3" || fail "store-export of a name two entries bear: $err"
run factory --store "$dir/store" store-export "#3" "$dir/d.s_u"
expect_status 0 "store-export by number"
cmp -s "$dir/d.s_u" "$dir/ref.s_u" || fail "store-export by number"
run factory --store "$dir/store" store-import "$dir/short.s_u"
expect_status 1 "store-import of a broken file"
printf '%s\n' "$err" | grep -q "too short" || fail "store-import of a broken file: $err"
[ "$(wc -l < "$dir/store/setup.txt")" -eq 4 ] || fail "a refused import changed the store"
run factory --store "$dir/nothing" store-list
expect_status 1 "store-list of a folder without a store"
[ -e "$dir/nothing" ] && fail "store-list created a store"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
