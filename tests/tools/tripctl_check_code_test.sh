#!/bin/bash
# The check code on tripctl's certificates: a certificate of an entry on the
# record server (certificate --server UUID, or a local entry uploaded as it
# stands) carries the entry's UUID and 16 hexadecimal digits of the SHA-256
# of the canonical form, recomputed here from the server's JSON; with a
# public address (--record-web, HEXOR_RECORD_WEB) it prints URL/verify/CODE
# as text and as a QR code that zbarimg reads back. An entry the server
# does not hold gets no code. The server is a PostgreSQL of the test's own.
#   tripctl_check_code_test.sh HEXOR_SIM TRIPCTL PG_SERVER_SCRIPT
set -u
sim="$1"
tripctl="$2"
pg="$3"
. "$(dirname "$0")/sim_test_lib.sh"
pgdir=$(mktemp -d)
stop_all() {
  "$pg" stop "$pgdir" > /dev/null 2>&1
  rm -rf "$pgdir"
  cleanup
}
trap stop_all EXIT INT TERM
export HEXOR_PG_WATCH_PID=$$
"$pg" start "$pgdir" || { echo "FAILED: PostgreSQL could not be started"; exit 1; }
url="postgresql:///workshop?host=$pgdir&user=hexor"
unset HEXOR_RECORD_SERVER HEXOR_RECORD_WEB
"$tripctl" --record-server "$url" record-server-setup > "$dir/setup" 2>&1 || fail "record-server-setup: $(cat "$dir/setup")"
web="https://records.example/hexor/"

others=4,233,4,233,4,233,1,129,130,130,71,1,1,1,101,6,2,145,1,1,1,1,1,1,65,65,65,129,65,193,64,0
make_file "$dir/fleet.s_u" Fleet "$others"
run() {
  TRIP_PORTS="$dir/van" "$tripctl" --store "$dir/pc" "$@" > "$dir/out" 2> "$dir/err"
  status=$?
  out=$(cat "$dir/out")
  err=$(cat "$dir/err")
}
# The check code of the JSON object in FILE, computed by the rule alone.
code_of() {
  python3 - "$@" <<'PY'
import hashlib, json, sys
e = json.loads(open(sys.argv[1]).readline())
regs = lambda r: None if r is None else " ".join(str(v) for v in r)
fields = [("uuid", e["uuid"].lower()), ("entry", str(e["id"])), ("time_ms", None), ("utc_offset", None),
          ("tool", e["tool"]), ("tool_version", e["version"]), ("user", e["user"]), ("host", e["host"]),
          ("port", e["port"]), ("device", e["device"]), ("identification", e["identification"]),
          ("vehicle", e["vehicle"]), ("fleet", e["fleet"]), ("request", e["request"]),
          ("before", regs(e["before"])), ("after", regs(e["after"])), ("outcome", e["outcome"]),
          ("failed_registers", " ".join(str(v) for v in e["failed_registers"])),
          ("instrument_time", e["instrument_time"]), ("time_set", e["time_set"])]
# The JSON gives the time to the second and the offset as text: the exact
# milliseconds come from the server (argument 2 on).
ms, offset = sys.argv[2:4] if len(sys.argv) > 3 else (None, None)
form = "hexor-certificate 1\n"
for name, value in fields:
    if name == "time_ms": value = ms
    if name == "utc_offset": value = offset
    if value is None:
        form += name + ":-\n"
    else:
        data = value.encode()
        form += name + ":" + str(len(data)) + ":" + value + "\n"
print(e["uuid"].lower() + "-" + hashlib.sha256(form.encode()).hexdigest()[:16])
PY
}
psql_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)/psql
sql() { "$psql_bin" -X -q -A -t -h "$pgdir" -U hexor -d workshop -c "$1"; }

mkdir "$dir/pc"
start_sim van --setup "$factory"
run --record-server "$url" --vehicle "VAN-7" --fleet "North Fleet" apply "$dir/fleet.s_u"
expect_status 0 "apply with the server"
"$tripctl" --record-server "$url" --json history --server > "$dir/server.json" || fail "history --server"
uuid=$(python3 -c 'import json,sys; print(json.loads(open(sys.argv[1]).readline())["uuid"])' "$dir/server.json")
python3 -c 'import json,sys; assert json.loads(open(sys.argv[1]).readline())["fleet"] == "North Fleet"' \
  "$dir/server.json" || fail "the server's entry names no fleet: $(cat "$dir/server.json")"
# history --server filters on the fleet as history does and ends each line with it.
"$tripctl" --record-server "$url" history --server --fleet "north*" > "$dir/list" 2> /dev/null
grep -q "^$uuid${tab}.*${tab}VAN-7${tab}.*${tab}set${tab}North Fleet$" "$dir/list" ||
  fail "history --server --fleet 'north*': $(cat "$dir/list")"
[ -z "$("$tripctl" --record-server "$url" history --server --fleet "South*" 2> /dev/null)" ] ||
  fail "history --server --fleet 'South*' lists entries"
row=$(sql "SELECT time_ms || ' ' || utc_offset FROM hexor_record WHERE uuid = '$uuid'")
[ -n "$row" ] || fail "the server's row of $uuid cannot be read"
expected=$(code_of "$dir/server.json" $row)

# ---- certificate --server with the public address ----
run --record-server "$url" --record-web "$web" certificate --server "$uuid" "$dir/c.pdf"
expect_status 0 "certificate --server"
address="https://records.example/hexor/verify/$expected"
printf '%s\n' "$out" | grep -qx "Check code: $expected" || fail "certificate's code: $out (expected $expected)"
printf '%s\n' "$out" | grep -qx "Checked at: $address" || fail "certificate's address: $out"
pdftotext -raw "$dir/c.pdf" "$dir/c.txt"
grep -qF "Check code: $expected" "$dir/c.txt" || fail "the PDF holds no check code: $(grep -i check "$dir/c.txt")"
grep -qxF "$address" "$dir/c.txt" || fail "the PDF holds no address: $(grep -i verify "$dir/c.txt")"
grep -q "North Fleet" "$dir/c.txt" || fail "the PDF names no fleet"
pdftoppm -r 150 -png -f 1 -l 1 "$dir/c.pdf" "$dir/page"
decoded=$(zbarimg --raw -q "$dir"/page*.png 2> /dev/null)
[ "$decoded" = "$address" ] || fail "the QR code reads \"$decoded\", not $address"

# ---- a local entry uploaded as it stands: the same code, HEXOR_RECORD_WEB ----
HEXOR_RECORD_WEB="https://records.example" TRIP_PORTS="$dir/van" "$tripctl" --store "$dir/pc" --json \
  certificate 1 "$dir/local.pdf" > "$dir/out" 2> "$dir/err" || fail "local certificate: $(cat "$dir/err")"
python3 - "$dir/out" "$expected" <<'PY' || fail "local certificate's JSON: $(cat "$dir/out")"
import json, sys
o = json.loads(open(sys.argv[1]).read())
assert o["check_code"] == sys.argv[2], o
assert o["verify_address"] == "https://records.example/verify/" + sys.argv[2], o
PY

# ---- an entry the server does not hold as it stands: no code ----
run --vehicle "VAN-8" --fleet "North Fleet" apply "$dir/fleet.s_u"
expect_status 0 "apply without the server"
run --record-web "$web" certificate 2 "$dir/waiting.pdf"
expect_status 0 "certificate of a waiting entry"
printf '%s\n' "$err" | grep -q "not on the record server as it stands" || fail "no warning for a waiting entry: $err"
pdftotext "$dir/waiting.pdf" - | grep -qi "check code" && fail "a waiting entry's certificate carries a check code"
run certificate 2 "$dir/plain.pdf"
printf '%s\n' "$err" | grep -q "not on the record server" && fail "a certificate without --record-web warned: $err"

# ---- the code follows the record: a changed server entry has another ----
sql "UPDATE hexor_record SET vehicle = 'VAN-9' WHERE uuid = '$uuid'"
"$tripctl" --record-server "$url" --json history --server --vehicle VAN-9 > "$dir/changed.json"
run --record-server "$url" certificate --server "$uuid" "$dir/changed.pdf"
changed=$(printf '%s\n' "$out" | sed -n 's/^Check code: //p')
[ "$changed" = "$(code_of "$dir/changed.json" $row)" ] || fail "changed entry's code $changed"
[ "$changed" != "$expected" ] || fail "the code did not change with the vehicle"

# ---- addresses that cannot be printed ----
for bad in "ftp://records.example" "records.example" "https://records.example/?a=1" \
  "https://records.example/a b"; do
  run --record-web "$bad" certificate --server "$uuid" "$dir/bad.pdf"
  expect_status 2 "--record-web $bad"
  printf '%s\n' "$err" | grep -q -- '"--record-web" ".*" is no address to print' || fail "--record-web $bad: $err"
done
HEXOR_RECORD_WEB="mailto:x" "$tripctl" --store "$dir/pc" certificate 1 "$dir/bad.pdf" > /dev/null 2> "$dir/err"
[ $? -eq 2 ] && grep -q "HEXOR_RECORD_WEB" "$dir/err" || fail "a bad HEXOR_RECORD_WEB: $(cat "$dir/err")"
[ -e "$dir/bad.pdf" ] && fail "a certificate was written with an address refused"

[ "$failures" -eq 0 ] && echo "tripctl check code: all checks passed"
exit $((failures > 0))
