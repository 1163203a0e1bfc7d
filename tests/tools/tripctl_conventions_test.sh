#!/bin/bash
# tripctl's command-line conventions and its care with files: exit codes a
# script can use (dry run, check --against), files never replaced by
# mistake, options anywhere, --version, short usage errors, --port and
# --device, the ports named when there is no contact, files that are not
# set-up files, and wait.
#   tripctl_conventions_test.sh HEXOR_SIM TRIPCTL
set -u
sim="$1"
tripctl="$2"
. "$(dirname "$0")/sim_test_lib.sh"
# A fleet that counts in miles: E12 = 21.
miles=3,232,3,232,3,232,0,129,129,129,70,0,21,0,100,5,1,144,0,0,0,0,0,0,64,64,64,128,64,192,63,255

# run PORTS ARGS...: tripctl with TRIP_PORTS=PORTS; sets out, err, status.
run() {
  ports="$1"; shift
  TRIP_PORTS="$ports" bounded "tripctl $*" "$tripctl" "$@" > "$dir/out" 2> "$dir/err"
  status=$?
  out=$(cat "$dir/out")
  err=$(cat "$dir/err")
}

start_sim miles --setup "$miles"
start_sim factory --setup "$factory"
start_sim silent --fault silent
make_file "$dir/fleet.s_u" Fleet "$miles"

# ---- check --against: the fleet's choice is no failure ----
run "$dir/miles" check
expect_status 4 "check of a miles setup against the factory defaults"
run "$dir/miles" check --against "$dir/fleet.s_u"
expect_status 0 "check --against the fleet's file"
[ "$out" = "Measuring units not default: as in $dir/fleet.s_u" ] || fail "check --against printed: $out"
run "$dir/miles" --json check --against "$dir/fleet.s_u"
printf '%s\n' "$out" | python3 -c '
import json, sys
o = json.loads(sys.stdin.read())
assert o["ok"] and o["passed"] and o["failures"] == [] and o["as_in_file"] == ["Measuring units not default"], o
' || fail "JSON of check --against: $out"
# A vehicle that differs from the fleet's file still fails the check.
run "$dir/miles" check --against "$dir/factory.s_u" 2> /dev/null
expect_status 1 "check --against a file that is missing"
make_file "$dir/km.s_u" Km "$factory"
run "$dir/miles" check --against "$dir/km.s_u"
expect_status 4 "check --against a file the Hexor differs from"
# The manual's fleet example: apply, then check against the same file.
start_sim vehicle --setup "$factory"
run "$dir/vehicle" apply "$dir/fleet.s_u" check --against "$dir/fleet.s_u"
expect_status 0 "the fleet example (apply fleet.s_u check --against fleet.s_u)"

# ---- files are not replaced by mistake ----
printf 'keep' > "$dir/kept.s_u"
run "$dir/factory" export "$dir/kept.s_u" Van
expect_status 1 "export over an existing file"
[ "$(cat "$dir/kept.s_u")" = keep ] || fail "export replaced an existing file"
printf '%s\n' "$err" | grep -qF "$dir/kept.s_u exists" || fail "export over an existing file: $err"
run "$dir/factory" export "$dir/kept.s_u" Van --force
expect_status 0 "export --force over an existing file"
make_file "$dir/expected.s_u" Van "$factory"
cmp -s "$dir/kept.s_u" "$dir/expected.s_u" || fail "export --force did not write the setup"
run "$dir/factory" export "$dir/empty.s_u" ""
expect_status 1 "export with an empty name"
[ -e "$dir/empty.s_u" ] && fail "export with an empty name wrote a file"
printf '%s\n' "$err" | grep -q "name is empty" || fail "export with an empty name: $err"
# The store: export refuses too, import says a name comes twice.
run "" --store "$dir/store" store-import "$dir/fleet.s_u"
expect_status 0 "store-import"
[ "$out" = 'Imported "Fleet" as entry #1' ] || fail "store-import printed: $out"
run "" --store "$dir/store" store-import "$dir/fleet.s_u"
expect_status 0 "store-import of a name the store holds"
[ "$out" = "Imported a second entry named Fleet (#2)" ] || fail "store-import of a name again printed: $out"
printf 'keep' > "$dir/kept2.s_u"
run "" --store "$dir/store" store-export "#1" "$dir/kept2.s_u"
expect_status 1 "store-export over an existing file"
[ "$(cat "$dir/kept2.s_u")" = keep ] || fail "store-export replaced an existing file"
printf '%s\n' "$err" | grep -qF "$dir/kept2.s_u exists" || fail "store-export over an existing file: $err"
run "" --force --store "$dir/store" store-export "#1" "$dir/kept2.s_u"
expect_status 0 "store-export --force"
cmp -s "$dir/kept2.s_u" "$dir/fleet.s_u" || fail "store-export --force did not write the entry"

# ---- usage errors, --version ----
for line in "bogus" "get" "--bogus get VER" "--timeout x wait" "--port COM0 get VER" "--port COM3 --device /x get VER"; do
  run "$dir/factory" $line
  expect_status 2 "usage error ($line)"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 2 ] && [ "$(printf '%s\n' "$err" | tail -1)" = "Try 'tripctl --help'." ] ||
    fail "usage error ($line) printed: $err"
  [ -z "$out" ] || fail "usage error ($line) printed on standard output: $out"
done
run "" --version
[ "$status" -eq 0 ] && printf '%s\n' "$out" | grep -Eq '^tripctl [0-9]+\.[0-9]+\.[0-9]+$' || fail "tripctl --version: $out"
version=${out#tripctl }
[ "$("$sim" --version)" = "hexor-sim $version" ] || fail "hexor-sim --version: $("$sim" --version)"

# ---- --port and --device; the ports tried when there is no contact ----
run "$dir/absent:$dir/factory" --port COM2 get VER
expect_status 0 "--port COM2"
run "$dir/absent:$dir/factory" --port COM2 --json ports
printf '%s\n' "$out" | python3 -c '
import json, sys
o = json.loads(sys.stdin.read())
assert [p["port"] for p in o["ports"]] == ["COM2"] and o["ports"][0]["outcome"] == "tripmeter found", o
' || fail "--port COM2 searched other ports: $out"
run "$dir/absent:$dir/factory" --port COM5 get VER
expect_status 1 "--port of a port without device"
[ "$err" = "tripctl: no serial device stands for COM5 (see 'tripctl ports')" ] || fail "--port COM5: $err"
run "$dir/absent" --device "$dir/factory" get VER
expect_status 0 "--device"
[ "$out" = "3.0b,Hexor" ] || fail "--device: $out"
run "$dir/absent:$dir/silent" diff "$dir/fleet.s_u"
expect_status 1 "diff without contact"
[ "$err" = "tripctl: diff: No contact with Hexor (ports tried: COM1 $dir/absent absent, COM2 $dir/silent silent); see 'tripctl ports'" ] ||
  fail "the ports tried: $err"

# ---- files that are not set-up files ----
printf 'hello, this is text\n' > "$dir/text.s_u"
head -c 20 "$dir/fleet.s_u" > "$dir/cut.s_u"
for file in text cut; do
  run "$dir/factory" diff "$dir/$file.s_u"
  expect_status 1 "diff of $file.s_u"
  printf '%s\n' "$err" | grep -q "^tripctl: diff: $dir/$file.s_u is not a set-up file (.s_u): " ||
    fail "$file.s_u: $err"
done
run "" --store "$dir/store2" store-import "$dir/text.s_u"
expect_status 1 "store-import of a text file"
printf '%s\n' "$err" | grep -q "^tripctl: store-import: $dir/text.s_u is not a set-up file (.s_u): " ||
  fail "store-import of a text file: $err"
cp "$dir/fleet.s_u" "$dir/tail.s_u"
printf 'more' >> "$dir/tail.s_u"
run "$dir/miles" diff "$dir/tail.s_u"
expect_status 0 "diff of a set-up file with bytes after its registers"
printf '%s\n' "$err" | grep -q "^tripctl: diff: warning: $dir/tail.s_u has bytes after its registers" ||
  fail "no warning for bytes after the registers: $err"
run "$dir/miles" diff "$dir/fleet.s_u"
[ -z "$err" ] || fail "a whole set-up file gives a message: $err"

# ---- wait ----
run "$dir/factory" wait --timeout 30
expect_status 0 "wait with a Hexor there"
[ "$out" = "Found Hexor 3.0b on COM1 ($dir/factory)" ] || fail "wait printed: $out"
run "$dir/later" wait --timeout 1
expect_status 1 "wait for a Hexor that does not come"
printf '%s\n' "$err" | grep -q "no tripmeter answered within 1 s" || fail "wait's timeout: $err"
# A Hexor plugged in while tripctl waits.
TRIP_PORTS="$dir/later" "$tripctl" wait --timeout 120 > "$dir/wait.out" 2>&1 &
waiter=$!
start_sim later --setup "$factory"
wait "$waiter"
[ $? -eq 0 ] || fail "wait for a Hexor plugged in: $(cat "$dir/wait.out")"
# --next: the Hexor there first goes away, the next one is found.
"$sim" --link "$dir/row" --log > "$dir/row1.out" 2> "$dir/row1.log" &
first=$!
pids="$pids $first"
for _ in $(seq 100); do [ -e "$dir/row" ] && break; sleep 0.1; done
TRIP_PORTS="$dir/row" "$tripctl" wait --next --timeout 120 > "$dir/next.out" 2>&1 &
waiter=$!
# Once tripctl has found the first Hexor, it goes away and the next comes.
for _ in $(seq 300); do grep -aq 'M4?E0.<LF>' "$dir/row1.log" && break; sleep 0.1; done
kill "$first"; wait "$first"
rm -f "$dir/row"
"$sim" --link "$dir/row" --setup "$miles" > "$dir/row2.out" 2>&1 &
second=$!
pids="$pids $second"
wait "$waiter"
[ $? -eq 0 ] || fail "wait --next: $(cat "$dir/next.out")"
grep -q "^Found Hexor 3.0b on COM1 ($dir/row)$" "$dir/next.out" || fail "wait --next printed: $(cat "$dir/next.out")"
run "$dir/row" wait --next --timeout 1
expect_status 1 "wait --next with the Hexor staying"
printf '%s\n' "$err" | grep -q "still connected after 1 s" || fail "wait --next's timeout: $err"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
