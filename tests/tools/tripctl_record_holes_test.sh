#!/bin/bash
# The workshop's record without holes, against the simulator: every send
# that the component takes as a setup register's write is recorded, in
# whatever spelling, and after a setup read with the register the Hexor
# received; a malformed parameter write goes nowhere; a damaged
# history or one that is no regular file is never written to and never
# blocks; restore refuses entries not known to be whole or recorded on
# another model; vehicle names are text.
#   tripctl_record_holes_test.sh HEXOR_SIM TRIPCTL
set -u
sim="$1"
tripctl="$2"
. "$(dirname "$0")/sim_test_lib.sh"

# run NAME STORE ARGS...: tripctl on the simulator NAME with the store
# folder STORE; sets out, err, status.
run() {
  name="$1"; store="$2"; shift 2
  TRIP_PORTS="$dir/$name" bounded "tripctl $*" "$tripctl" --store "$store" "$@" > "$dir/out" 2> "$dir/err"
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
  # The request goes out as it was spelled, not rewritten.
  grep -aqi -- "$request" "$dir/send.log" || fail "send $request: not on the wire as given"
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


# After a setup read in the same run, every spelling's entry holds the
# setup the Hexor then holds: the value at the register it received, and
# every other register as read before. "M1SE123" writes E00, whose
# read-back fails: the entry names E00 and claims no setup after.
mkdir "$dir/s6"
start_sim spelled --setup "$factory"
n=0
while IFS=' ' read -r request register value code outcome; do
  n=$((n + 1))
  held=$(registers_of spelled)
  run spelled "$dir/s6" setup send "$request" ""
  expect_status "$code" "setup send $request"
  now=$(registers_of spelled)
  "$tripctl" --store "$dir/s6" --json history-show "$n" > "$dir/entry" 2>&1 || fail "setup send $request: no entry $n"
  python3 - "$dir/entry" "$held" "$now" "$register" "$value" "$outcome" <<'PY' || fail "setup send $request: entry $(cat "$dir/entry")"
import json, sys
e = json.loads(open(sys.argv[1]).read())
held = [int(v) for v in sys.argv[2].split(",")]
now = [int(v) for v in sys.argv[3].split(",")]
n, value, outcome = int(sys.argv[4]), int(sys.argv[5]), sys.argv[6]
received = held[:n] + [value] + held[n + 1:]
assert now == received, "the Hexor holds %s, not %s" % (now, received)
assert e["outcome"] == outcome, e["outcome"]
assert e["before"] == held, "before %s, read %s" % (e["before"], held)
if outcome == "set":
    changed = [k for k in range(32) if e["after"][k] != held[k]]
    assert changed == [n], "the entry's after changed %s, the Hexor received E%02d" % (changed, n)
    assert e["after"] == now, "after %s, the Hexor holds %s" % (e["after"], now)
else:
    assert e["failed_registers"] == [n], e["failed_registers"]
    assert e["after"] is None, e["after"]
PY
done <<'CASES'
M1SE012003 12 3 0 set
M1SE0000010042 10 42 0 set
m1se08004 8 4 0 set
M1SE031000 31 0 0 set
M1SE0005 0 5 0 set
M1SE12021 12 21 0 set
M1SE3101 3 101 0 set
M1SE123 0 123 1 failed
CASES
stop_sim


# sql STORE STATEMENTS: runs SQL on the history of STORE, and leaves the file
# whole in itself (no journal beside it).
sql() {
  python3 - "$1/history.sqlite" "$2" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.executescript(sys.argv[2])
db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
db.close()
PY
}
# damage FILE BYTES-KIND: zeros or noise over the page in the file's middle.
damage() {
  python3 - "$1" "$2" <<'PY'
import os, random, sys
data = bytearray(open(sys.argv[1], "rb").read())
page = 4096
at = len(data) // page // 2 * page
random.seed(7)
bad = bytes(page) if sys.argv[2] == "zeros" else bytes(random.getrandbits(8) for _ in range(3000))
data[at:at + len(bad)] = bad
open(sys.argv[1], "wb").write(bytes(data))
PY
}

# ---- a damaged history is never written to ----
start_sim damaged --setup "$factory"
make_file "$dir/others.s_u" Others 4,233,4,233,4,233,1,129,130,130,71,1,1,1,101,6,2,145,1,1,1,1,1,1,65,65,65,129,65,193,64,0
for kind in zeros noise; do
  mkdir "$dir/d-$kind"
  run damaged "$dir/d-$kind" send M1SE12003 ""
  sql "$dir/d-$kind" "INSERT INTO entries (time_ms, utc_offset, tool, tool_version, user, host, port, device,
    identification, vehicle, request, before, after, outcome, failed_registers)
    SELECT time_ms, utc_offset, tool, tool_version, user, host, port, device, identification, vehicle, request,
    before, after, outcome, failed_registers FROM entries, (WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1
    FROM n WHERE k < 299) SELECT k FROM n);"
  damage "$dir/d-$kind/history.sqlite" "$kind"
  cp "$dir/d-$kind/history.sqlite" "$dir/d-$kind.copy"
  before=$(writes_to damaged)
  run damaged "$dir/d-$kind" apply "$dir/others.s_u"
  expect_status 1 "apply beside a history with $kind in its middle"
  printf '%s\n' "$err" | grep -q "damaged" || fail "apply beside a damaged history ($kind): $err"
  [ "$(writes_to damaged)" = "$before" ] || fail "apply wrote to the Hexor beside a damaged history ($kind)"
  cmp -s "$dir/d-$kind/history.sqlite" "$dir/d-$kind.copy" || fail "the damaged history ($kind) was changed"
  for request in history "history-show 1"; do
    run damaged "$dir/d-$kind" $request
    expect_status 1 "$request of a damaged history ($kind)"
    printf '%s\n' "$err" | grep -q "damaged" || fail "$request of a damaged history ($kind): $err"
  done
  cmp -s "$dir/d-$kind/history.sqlite" "$dir/d-$kind.copy" || fail "reading the damaged history ($kind) changed it"
done
stop_sim

# ---- a history that is no regular file: refused at once, left as it is ----
mkdir "$dir/fifo" "$dir/zero"
mkfifo "$dir/fifo/history.sqlite"
ln -s /dev/zero "$dir/zero/history.sqlite"
for store in fifo zero; do
  for request in history "history-show 1" "restore 1" "certificate 1 $dir/$store.pdf"; do
    timeout -s KILL 20 "$tripctl" --store "$dir/$store" $request > "$dir/out" 2> "$dir/err"
    status=$?
    err=$(cat "$dir/err")
    expect_status 1 "$request over a $store"
    printf '%s\n' "$err" | grep -q "not a regular file" || fail "$request over a $store: $err"
  done
done
[ -p "$dir/fifo/history.sqlite" ] || fail "the FIFO was replaced"
[ "$(readlink "$dir/zero/history.sqlite")" = /dev/zero ] || fail "the link to /dev/zero was replaced"
[ -e "$dir/fifo.pdf" ] && fail "a certificate was written from a FIFO"


# ---- restore knows what it writes to ----
# Entries as sql writes them: `before` differs from the factory in E12 (33).
changed="${factory%%,0,0,0,100*},0,33,0,100${factory#*,0,0,0,100}"
before_text=$(printf '%s' "$changed" | tr ',' ' ')
mkdir "$dir/r"
start_sim hexor --setup "$factory"
run hexor "$dir/r" setup send M1SE12000 ""
expect_status 0 "the first entry"
identification=$("$tripctl" --store "$dir/r" --json history-show 1 | python3 -c 'import json,sys; print(json.load(sys.stdin)["identification"])')
# add_entry OUTCOME BEFORE [IDENTIFICATION]: an entry like the first one.
add_entry() {
  sql "$dir/r" "INSERT INTO entries (time_ms, utc_offset, tool, tool_version, user, host, port, device,
    identification, vehicle, request, before, after, outcome, failed_registers)
    SELECT time_ms, utc_offset, tool, tool_version, user, host, port, device, '${3:-$identification}', vehicle,
    request, '$2', after, $1, failed_registers FROM entries WHERE id = 1;"
}
add_entry NULL "$before_text"              # 2 unfinished
add_entry "'failed'" "$before_text"        # 3
add_entry "'contact lost'" "$before_text"  # 4
add_entry "'set'" "1 2 3"                  # 5 a damaged before
add_entry "'set'" "$before_text"           # 6 whole
add_entry "'set'" "$before_text" "Selka/3 ${identification##* }"  # 7 of another model
entries_now=$(entries "$dir/r")
writes_before=$(writes_to hexor)
for case in "2:unfinished" "3:failed" "4:contact lost"; do
  run hexor "$dir/r" restore "${case%%:*}"
  expect_status 1 "restore of an entry that ended ${case#*:}"
  printf '%s\n' "$err" | grep -qF "ended as \"${case#*:}\"" || fail "restore ${case%%:*}: $err"
  printf '%s\n' "$err" | grep -q "not known to be whole" || fail "restore ${case%%:*}: $err"
done
for force in "" --force; do
  run hexor "$dir/r" $force restore 5
  expect_status 1 "restore $force of a damaged before"
  printf '%s\n' "$err" | grep -q "damaged" || fail "restore $force 5: $err"
done
run hexor "$dir/r" restore 7
expect_status 1 "restore of an entry of another model"
printf '%s\n' "$err" | grep -q "Selka/3" || fail "restore 7: $err"
[ "$(writes_to hexor)" = "$writes_before" ] || fail "a refused restore wrote to the Hexor"
[ "$(entries "$dir/r")" -eq "$entries_now" ] || fail "a refused restore added an entry"
# The damaged before is said to be damaged, in text and JSON.
"$tripctl" --store "$dir/r" history-show 5 | grep -q "^E00${tab}.*${tab}damaged${tab}" || fail "history-show 5 does not say damaged"
"$tripctl" --store "$dir/r" --json history-show 5 | grep -q '"before_damaged":true' || fail "history-show --json 5"
# --force restores a failed entry; a whole one is restored without it.
run hexor "$dir/r" --force restore 3
expect_status 0 "restore --force of a failed entry"
[ "$(register_of hexor 12)" = 33 ] || fail "restore --force 3 left E12 at $(register_of hexor 12)"
run hexor "$dir/r" send M1SE12000 ""
run hexor "$dir/r" restore 6
expect_status 0 "restore of a whole entry"
stop_sim
# A Hexor's entry on an instrument of another type code (E07 130).
start_sim other --type 130 --setup "$factory"
writes_before=$(writes_to other)
run other "$dir/r" restore 6
expect_status 1 "restore onto another model"
printf '%s\n' "$err" | grep -q "E07" || fail "restore onto another model: $err"
[ "$(writes_to other)" = "$writes_before" ] || fail "restore onto another model wrote"
[ "$(register_of other 7)" = 130 ] || fail "E07 of the other model is $(register_of other 7)"
stop_sim

# ---- vehicle names are text ----
mkdir "$dir/v"
for name in "VAN${tab}12" "VAN
12" "VAN$(printf '\r')12" "VAN$(printf '\033')[2J" "gnp.exe$(printf '\342\200\256') VAN" "A$(printf '\177')" \
  "B$(printf '\302\205')" "C$(printf '\342\201\246')"; do
  "$tripctl" --store "$dir/v" --vehicle "$name" history > "$dir/out" 2> "$dir/err"
  status=$?
  err=$(cat "$dir/err")
  expect_status 2 "--vehicle with a control character"
  printf '%s\n' "$err" | grep -q "U+[0-9A-F]\{4\}" || fail "--vehicle: the message names no character: $err"
  [ "$(printf '%s\n' "$err" | wc -l)" -le 2 ] || fail "--vehicle: the message is not one line: $err"
done
# What an older file holds is shown escaped, one line per entry.
start_sim veh --setup "$factory"
run veh "$dir/v" send M1SE12001 ""
sql "$dir/v" "UPDATE entries SET vehicle = 'VAN' || char(10) || '12' || char(27) || '[2J' || char(8238);"
[ "$("$tripctl" --store "$dir/v" history | wc -l)" -eq 1 ] || fail "an old vehicle name broke the listing's lines"
"$tripctl" --store "$dir/v" history | grep -qF 'VAN\x0A12\x1B[2J\u202E' || fail "history: $("$tripctl" --store "$dir/v" history)"
"$tripctl" --store "$dir/v" history-show 1 | grep -qF 'vehicle: VAN\x0A12\x1B[2J\u202E' || fail "history-show shows the name raw"
stop_sim


# ---- messages and exit codes that are true ----
mkdir "$dir/m"
start_sim msg --setup "$factory"
# set-clock on a Hexor already at the PC's time records the time it says it
# set; every clock time shows as HH:MM:SS.
run msg "$dir/m" set-clock
expect_status 0 "set-clock"
said=$(printf '%s\n' "$out" | sed -n 's/^Clock set to //p')
[ -n "$said" ] || fail "set-clock said: $out"
"$tripctl" --store "$dir/m" history-show 1 > "$dir/show"
grep -q "^PC time set: ${said}$" "$dir/show" || fail "set-clock's entry: $(cat "$dir/show")"
grep -q "^Instrument's time before: [0-9][0-9]:[0-9][0-9]:[0-9][0-9]$" "$dir/show" || fail "the instrument's time: $(cat "$dir/show")"
# An entry that cannot be completed (another program holds the history's
# lock past the wait) ends the run with 1, saying so.
mkdir "$dir/h"
cat > "$dir/hold.py" <<PY
import sqlite3, time
d = sqlite3.connect("$dir/h/history.sqlite", isolation_level=None)
d.execute("BEGIN IMMEDIATE")
open("$dir/h.locked", "w").close()
time.sleep(8)
PY
# The simulator answers the write once the lock is held.
hold="python3 '$dir/hold.py' & while [ ! -e '$dir/h.locked' ]; do sleep 0.02; done"
stop_sim
start_sim held --setup "$factory" --run-on M1SE12 "$hold"
run held "$dir/h" send M1SE12007 ""
expect_status 1 "a send whose entry could not be completed"
printf '%s\n' "$err" | grep -q "stays unfinished" || fail "the entry not completed: $err"
[ "$(register_of held 12)" = 7 ] || fail "the send did not write"
stop_sim
# --since takes no day that its month lacks.
for date in 2026-02-30 2026-04-31 2025-02-29; do
  "$tripctl" --store "$dir/m" history --since "$date" > /dev/null 2>&1
  status=$?
  expect_status 2 "--since $date"
done
"$tripctl" --store "$dir/m" history --since 2024-02-29 > /dev/null 2>&1 || fail "--since 2024-02-29 refused"
# A workshop file that is too large or not a regular file says so.
head -c 70000 /dev/zero | tr '\0' 'x' > "$dir/big.ini"
mkfifo "$dir/fifo.ini"
for case in "big.ini:larger" "fifo.ini:not a regular file" "none.ini:No such file"; do
  timeout -s KILL 20 "$tripctl" --store "$dir/m" --workshop-file "$dir/${case%%:*}" certificate 1 "$dir/c.pdf" > /dev/null 2> "$dir/err"
  status=$?
  err=$(cat "$dir/err")
  expect_status 1 "--workshop-file ${case%%:*}"
  printf '%s\n' "$err" | grep -q "${case#*:}" || fail "--workshop-file ${case%%:*}: $err"
done
[ -e "$dir/c.pdf" ] && fail "a certificate was written without its workshop file"

# ---- signals end tripctl at once whenever nothing is being written ----
# A history held by another program: history waits for it no longer than
# the signal.
python3 -c "import sqlite3, time; d = sqlite3.connect('$dir/m/history.sqlite', isolation_level=None); d.execute('PRAGMA locking_mode=EXCLUSIVE'); d.execute('BEGIN EXCLUSIVE'); time.sleep(30)" &
holder=$!
pids="$pids $holder"
sleep 1
# The request under way ends with the program: no JSON object of its own;
# the one before it printed its object, the one after is named, not run.
for sig in INT:130 TERM:143; do
  TRIP_PORTS="$dir/none" timeout -k 5 20 "$tripctl" --json --store "$dir/m" ports history ports > "$dir/out" 2> "$dir/err" &
  waiting=$!
  # ports has printed its object: history waits for the held file.
  for _ in $(seq 100); do [ -s "$dir/out" ] && break; sleep 0.1; done
  sleep 0.5
  kill -"${sig%%:*}" "$waiting"
  start=$(date +%s%N)
  wait "$waiting"
  status=$?
  took=$((($(date +%s%N) - start) / 1000000))
  err=$(cat "$dir/err")
  [ "$status" -eq 124 ] && fail "WATCHDOG: history waiting for the held history hangs after SIG${sig%%:*}: no end within 20 s"
  # timeout passes the signal on to tripctl, whose status it gives back.
  expect_status "${sig#*:}" "SIG${sig%%:*} while history waits"
  [ "$took" -lt 1500 ] || fail "SIG${sig%%:*}: history ended ${took} ms after the signal"
  python3 - "$dir/out" <<'PY' || fail "SIG${sig%%:*} while history waits: the JSON printed: $(cat "$dir/out")"
import json, sys
objects = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
assert [o["request"] for o in objects] == ["ports"], objects
PY
  [ "$err" = "tripctl: interrupted: not run: ports" ] || fail "SIG${sig%%:*} while history waits: $err"
done
kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null
# Between requests that write nothing: the rest is named, not run; the
# request under way (its search) ends with the program, without an object.
mkdir "$dir/sigstore"
start_sim sig --setup "$factory" --run-on RM? "kill -INT \$(cat '$dir/sig.pid')"
TRIP_PORTS="$dir/sig" bounded "tripctl get VER history" sh -c 'echo $$ > "$0"; exec "$@"' "$dir/sig.pid" "$tripctl" \
  --json --store "$dir/sigstore" get VER history > "$dir/out" 2> "$dir/err"
status=$?
err=$(cat "$dir/err")
expect_status 130 "SIGINT in a search"
[ "$err" = "tripctl: interrupted: not run: history" ] || fail "SIGINT in a search: $err"
[ -s "$dir/out" ] && fail "SIGINT in a search: the request under way printed $(cat "$dir/out")"
stop_sim


# ---- --force replaces only a regular file ----
mkdir "$dir/t"
mkfifo "$dir/t/fifo"
ln -s /dev/null "$dir/t/null"
ln -s "$dir/t/fifo" "$dir/t/tofifo"
ln -s "$dir/t/gone" "$dir/t/dangling"
mkdir "$dir/t/folder"
start_sim exp --setup "$factory"
for target in fifo:fifo null:link tofifo:link dangling:link folder:directory; do
  file="$dir/t/${target%%:*}"
  for request in "certificate 1 $file" "export $file Fleet"; do
    TRIP_PORTS="$dir/exp" timeout -s KILL 20 "$tripctl" --store "$dir/m" --force $request > /dev/null 2> "$dir/err"
    status=$?
    err=$(cat "$dir/err")
    expect_status 1 "${request%% *} --force over ${target%%:*}"
    printf '%s\n' "$err" | grep -qE "not a regular file|does not exist" || fail "${request%% *} --force over ${target%%:*}: $err"
    case ${target#*:} in
      fifo) [ -p "$file" ] || fail "${request%% *} replaced the FIFO" ;;
      link) [ -L "$file" ] || fail "${request%% *} replaced the link ${target%%:*}" ;;
      directory) [ -d "$file" ] || fail "${request%% *} replaced the folder" ;;
    esac
  done
done
[ -e "$dir/t/gone" ] && fail "a file was made where a dangling link led"
[ -c /dev/null ] || fail "/dev/null is no longer a device"
# A link to a regular file stays a link, its target replaced.
echo old > "$dir/t/real.s_u"
ln -s "$dir/t/real.s_u" "$dir/t/link.s_u"
TRIP_PORTS="$dir/exp" "$tripctl" --store "$dir/m" --force export "$dir/t/link.s_u" Fleet > /dev/null 2>&1 || fail "export --force over a link"
[ -L "$dir/t/link.s_u" ] || fail "export --force replaced the link itself"
printf 'old\n' | cmp -s - "$dir/t/real.s_u" && fail "export --force did not replace the link's target"
stop_sim

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
