#!/bin/bash
# tripctl and the record server: two PCs (stores) applying one fleet file
# to their vehicles and listing both on the server, a server that is down
# during apply and back for record-sync, and the server's entries read by
# history-show and certificate. The server is a PostgreSQL of the test's own
# (tests/pg_server.sh) on a unix socket in a temporary folder.
#   tripctl_record_server_test.sh HEXOR_SIM TRIPCTL PG_SERVER_SCRIPT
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
export HEXOR_PG_WATCH_PID=$$  # the server goes with this script, however it ends
"$pg" start "$pgdir" || { echo "FAILED: PostgreSQL could not be started"; exit 1; }
url="postgresql:///workshop?host=$pgdir&user=hexor"
unset HEXOR_RECORD_SERVER

# ---- the owner sets the server up, once ----
"$tripctl" --record-server "$url" history --server > /dev/null 2> "$dir/err"
[ $? -eq 1 ] && grep -q "holds no record.*record-server-setup" "$dir/err" ||
  fail "history --server before the setup: $(cat "$dir/err")"
"$tripctl" --record-server "$url" record-server-setup > "$dir/setup" 2>&1 || fail "record-server-setup: $(cat "$dir/setup")"
for made in "role hexor_pc" "role hexor_fleet_owner" "table hexor_record" "table hexor_record_revision" \
  "table hexor_fleet_member" "row policies of hexor_record"; do
  grep -qx "created $made" "$dir/setup" || fail "record-server-setup did not say it made $made: $(cat "$dir/setup")"
done
"$tripctl" --record-server "$url" record-server-setup > "$dir/setup" 2>&1 || fail "a second setup: $(cat "$dir/setup")"
[ "$(cat "$dir/setup")" = "the record server is set up already; nothing was created" ] ||
  fail "a second record-server-setup printed: $(cat "$dir/setup")"

others=4,233,4,233,4,233,1,129,130,130,71,1,1,1,101,6,2,145,1,1,1,1,1,1,65,65,65,129,65,193,64,0
make_file "$dir/fleet.s_u" Fleet "$others"
make_file "$dir/third.s_u" Third "${factory%%,0,0,0,100*},0,33,0,100${factory#*,0,0,0,100}"

# run NAME STORE ARGS...: tripctl on the simulator NAME with the store
# folder STORE; sets out, err, status.
run() {
  name="$1"; store="$2"; shift 2
  TRIP_PORTS="$dir/$name" "$tripctl" --store "$store" "$@" > "$dir/out" 2> "$dir/err"
  status=$?
  out=$(cat "$dir/out")
  err=$(cat "$dir/err")
}
# server CHECK...: python assertions on the list `es` of the objects of
# --json history --server.
server() {
  "$tripctl" --record-server "$url" --json history --server > "$dir/server" 2> "$dir/server.err" ||
    { fail "history --server: $(cat "$dir/server.err")"; return; }
  python3 - "$dir/server" "$factory" "$others" "$@" <<'PY' || fail "history --server: $(cat "$dir/server")"
import json, sys
es = [json.loads(line) for line in open(sys.argv[1])]
f = [int(v) for v in sys.argv[2].split(",")]
o = [int(v) for v in sys.argv[3].split(",")]
for check in sys.argv[4:]:
    assert eval(check), check
PY
}

# ---- two PCs, one server ----
mkdir "$dir/pc1" "$dir/pc2"
start_sim van1 --setup "$factory"
start_sim van2 --setup "$factory"
run van1 "$dir/pc1" --record-server "$url" --vehicle VAN-1 apply "$dir/fleet.s_u"
expect_status 0 "apply on VAN-1"
[ -z "$err" ] || fail "apply on VAN-1 said: $err"
run van2 "$dir/pc2" --record-server "$url" --vehicle VAN-2 apply "$dir/fleet.s_u"
expect_status 0 "apply on VAN-2"
server "len(es) == 2" "sorted(e['vehicle'] for e in es) == ['VAN-1', 'VAN-2']" \
  "all(e['before'] == f and e['after'] == o and e['outcome'] == 'set' for e in es)" \
  "all(e['id'] == 1 and e['tool'] == 'tripctl' and e['host'] != '' for e in es)" \
  "all(len(e['uuid']) == 36 and e['received'].endswith('Z') for e in es)" "es[0]['uuid'] != es[1]['uuid']"
# The text list: uuid, time, host, tool, vehicle, request, outcome.
"$tripctl" --record-server "$url" history --server --vehicle van-2 > "$dir/list"
[ "$(wc -l < "$dir/list")" -eq 1 ] || fail "history --server --vehicle van-2: $(cat "$dir/list")"
grep -q "^[0-9a-f-]\{36\}${tab}20[0-9T:-]*Z${tab}[^${tab}]*${tab}tripctl${tab}VAN-2${tab}apply .*fleet.s_u${tab}set$" \
  "$dir/list" || fail "history --server line: $(cat "$dir/list")"
uuid=$(cut -f1 "$dir/list")
HEXOR_RECORD_SERVER="$url" "$tripctl" history-show --server "$uuid" > "$dir/show" 2>&1 ||
  fail "history-show --server: $(cat "$dir/show")"
grep -q "^UUID $uuid" "$dir/show" || fail "history-show --server: $(head -1 "$dir/show")"
[ "$(grep -c changed "$dir/show")" -eq 31 ] || fail "history-show --server marks $(grep -c changed "$dir/show") registers"
"$tripctl" --record-server "$url" certificate --server "$uuid" "$dir/van2.pdf" > /dev/null 2> "$dir/cert.err" ||
  fail "certificate --server: $(cat "$dir/cert.err")"
pdftotext "$dir/van2.pdf" - 2> /dev/null | grep -q "VAN-2" || fail "the certificate names no VAN-2"
"$tripctl" --record-server "$url" history-show --server 1 > /dev/null 2> "$dir/err"
[ $? -eq 1 ] && grep -q "is not an entry's UUID" "$dir/err" || fail "history-show --server 1: $(cat "$dir/err")"

# ---- a verified entry is verified on the server, its certificate included ----
run van2 "$dir/pc2" --record-server "$url" --vehicle VAN-2 apply "$dir/fleet.s_u"
expect_status 0 "apply that finds nothing to write"
server "len(es) == 3" "es[0]['vehicle'] == 'VAN-2' and es[0]['outcome'] == 'verified'"
verified=$(python3 -c 'import json, sys; print(json.loads(open(sys.argv[1]).readline())["uuid"])' "$dir/server")
"$tripctl" --record-server "$url" history-show --server "$verified" 2>&1 | grep -q "outcome: verified" ||
  fail "history-show --server does not say verified"
"$tripctl" --record-server "$url" certificate --server "$verified" "$dir/verified.pdf" > /dev/null 2>&1 ||
  fail "certificate --server of a verified entry"
pdftotext "$dir/verified.pdf" - 2> /dev/null | tr '\n' ' ' | grep -q "Verified" || fail "the server certificate says no Verified"
pdftotext "$dir/verified.pdf" - 2> /dev/null | grep -qi "unfinished" && fail "the server certificate says unfinished"

# ---- the server down during apply, back for record-sync ----
"$pg" stop "$pgdir"
start=$(date +%s)
run van1 "$dir/pc1" --record-server "$url" --vehicle VAN-1 apply "$dir/third.s_u"
expect_status 0 "apply with the server down"
[ $(($(date +%s) - start)) -lt 10 ] || fail "apply with the server down took $(($(date +%s) - start)) s"
printf '%s\n' "$err" | grep -q "cannot be reached.*sent 0, waiting 1, refused 0.*record-sync" || fail "apply's warning: $err"
[ "$("$tripctl" --store "$dir/pc1" history | wc -l)" -eq 2 ] || fail "the entry was not kept in the local record"
run van1 "$dir/pc1" --record-server "$url" record-sync
expect_status 1 "record-sync with the server down"
[ "$out" = "sent 0, waiting 1, refused 0" ] || fail "record-sync with the server down printed: $out"
printf '%s\n' "$err" | grep -q "^tripctl: record-sync: the record server .* cannot be reached" ||
  fail "record-sync's reason: $err"
"$pg" start "$pgdir"
run van1 "$dir/pc1" --record-server "$url" --json record-sync
expect_status 0 "record-sync with the server back"
python3 -c 'import json, sys; o = json.loads(sys.argv[1]); assert (o["sent"], o["waiting"], o["ok"]) == (1, 0, True)' \
  "$out" || fail "record-sync --json: $out"
server "len(es) == 4" "es[0]['vehicle'] == 'VAN-1' and es[0]['id'] == 2 and es[0]['after'][12] == 33"
run van1 "$dir/pc1" --record-server "$url" record-sync
[ "$out" = "sent 0, waiting 0, refused 0" ] || fail "a second record-sync printed: $out"

# ---- without a server nothing is sent; a password stays off the command line ----
run van2 "$dir/pc2" --vehicle VAN-2 apply "$dir/third.s_u"
expect_status 0 "apply without a server"
[ -z "$err" ] || fail "apply without a server said: $err"
server "len(es) == 4"
run van2 "$dir/pc2" record-sync
expect_status 1 "record-sync without a server"
printf '%s\n' "$err" | grep -q "no record server is set" || fail "record-sync without a server: $err"
HEXOR_RECORD_SERVER="$url" "$tripctl" --store "$dir/pc2" record-sync > "$dir/out" 2>&1
[ "$(cat "$dir/out")" = "sent 1, waiting 0, refused 0" ] || fail "record-sync from HEXOR_RECORD_SERVER: $(cat "$dir/out")"
run van2 "$dir/pc2" --record-server "postgresql://hexor:s3cret@/workshop?host=$pgdir" record-sync
expect_status 2 "a password in --record-server"
printf '%s\n' "$err" | grep -q "takes no password" || fail "a password in --record-server: $err"
HEXOR_RECORD_SERVER="postgresql://hexor:s3cret@/nothing?host=$pgdir" "$tripctl" --store "$dir/pc2" history --server \
  > /dev/null 2> "$dir/err"
grep -q "s3cret" "$dir/err" && fail "the password was shown: $(cat "$dir/err")"
grep -q "postgresql://hexor@/nothing" "$dir/err" || fail "the server was not named: $(cat "$dir/err")"

HEXOR_RECORD_SERVER="postgresql://fitter:Env?Secret2@/nothing?host=$pgdir" "$tripctl" history --server \
  > /dev/null 2> "$dir/err"
[ $? -eq 2 ] || fail "a password in HEXOR_RECORD_SERVER was taken"
grep -q "Secret2" "$dir/err" && fail "the password was shown: $(cat "$dir/err")"
grep -q "HEXOR_RECORD_SERVER takes no password.*pgpass" "$dir/err" || fail "a password in the environment: $(cat "$dir/err")"

# ---- a PC of its own cannot change another PC's entry ----
psql="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)/psql"
sql() { "$psql" -q -X -v ON_ERROR_STOP=1 -h "$pgdir" -U hexor -d workshop -c "$1" > /dev/null; }
sql "CREATE ROLE bay9 LOGIN IN ROLE hexor_pc" || fail "CREATE ROLE bay9"
bay9="postgresql:///workshop?host=$pgdir&user=bay9"
mkdir "$dir/pc3"
cp "$dir/pc1/history.sqlite" "$dir/pc3/"
python3 - "$dir/pc3/history.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE entries SET uploaded_revision = 0")
db.execute("UPDATE entries SET revision = revision + 5, vehicle = 'TAMPERED', outcome = 'failed' WHERE id = 1")
db.commit()
PY
for round in first second; do
  "$tripctl" --store "$dir/pc3" --record-server "$bay9" record-sync > "$dir/out" 2> "$dir/err"
  [ $? -eq 1 ] || fail "record-sync with a refused entry ($round) did not fail"
  [ "$(head -1 "$dir/out")" = "sent $([ $round = first ] && echo 1 || echo 0), waiting 0, refused 1" ] ||
    fail "record-sync with a refused entry ($round): $(cat "$dir/out")"
  grep -qx "refused: entry 1 belongs to another PC" "$dir/out" || fail "the refusal ($round): $(cat "$dir/out")"
done
server "not any(e['vehicle'] == 'TAMPERED' for e in es)" "all(e['pc_role'] == 'hexor' for e in es)"

# ---- the server's text never reaches the terminal raw; newest 50, --limit, --until ----
sql "INSERT INTO hexor_record (uuid, local_id, time_ms, utc_offset, tool, tool_version, \"user\", host, port, device,
  identification, vehicle, request, failed_registers, revision) SELECT gen_random_uuid(), k, 1000000000000 + k * 1000,
  0, E'tool\\x1b]0;title\\x07', '1', 'u', E'h\\r\\nforged\\tline', 'COM1', E'd\\x1b[2J', 'i', E'V\\x1b[2J' || k,
  E'req\\nX', '', 1 FROM generate_series(1, 60) k" || fail "inserting the hostile rows"
"$tripctl" --record-server "$url" --until 2002-01-01 history --server > "$dir/list" 2> "$dir/err" ||
  fail "history --server --until: $(cat "$dir/err")"
[ "$(wc -l < "$dir/list")" -eq 50 ] || fail "history --server listed $(wc -l < "$dir/list") entries, not the newest 50"
grep -q "^tripctl: history: 10 more entries match" "$dir/err" || fail "history --server's count of more: $(cat "$dir/err")"
LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\t\n' < "$dir/list") && fail "a control character reached the terminal"
awk -F'\t' 'NF != 7 { bad = 1 } END { exit bad }' "$dir/list" || fail "an entry is not one line of 7 fields"
grep -q 'V\\x1B\[2J60' "$dir/list" || fail "the newest is not first or not escaped: $(head -1 "$dir/list")"
"$tripctl" --record-server "$url" --until 2002-01-01 --limit 5 history --server > "$dir/list" 2> "$dir/err"
[ "$(wc -l < "$dir/list")" -eq 5 ] && grep -q "55 more" "$dir/err" || fail "--limit 5: $(wc -l < "$dir/list") $(cat "$dir/err")"
"$tripctl" --record-server "$url" --until 2002-01-01 --all --json history --server > "$dir/list" 2> "$dir/err"
[ "$(wc -l < "$dir/list")" -eq 60 ] && [ ! -s "$dir/err" ] || fail "--all: $(wc -l < "$dir/list") $(cat "$dir/err")"
"$tripctl" --record-server "$url" --since 2002-01-01 history --server | grep -q '\\x' &&
  fail "--since let the older entries through"
uuid=$(head -1 "$dir/list" | python3 -c 'import json, sys; print(json.loads(sys.stdin.read())["uuid"])')
"$tripctl" --record-server "$url" history-show --server "$uuid" > "$dir/show" 2>&1 || fail "history-show: $(cat "$dir/show")"
LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\t\n' < "$dir/show") && fail "history-show --server printed a control character"
grep -q '^Revision.Sent by.Received.Outcome$' "$dir/show" && grep -q "^1${tab}hexor${tab}" "$dir/show" ||
  fail "history-show --server lists no revisions: $(cat "$dir/show")"
X

[ "$failures" -eq 0 ] && echo "tripctl record server: all checks passed"
exit $((failures > 0))
