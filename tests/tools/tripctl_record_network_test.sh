#!/bin/bash
# tripctl and the record server over TCP: a PostgreSQL of the test's own
# with TLS and a certificate signed by a test CA that the test makes with
# openssl. verify-full with the CA passes; another host name, a missing root
# certificate and a server without TLS fail, each with its reason; a URL that
# asks for no TLS works and says "not encrypted"; hosts that take the
# connection and never answer cost at most the connect bound in all.
#   tripctl_record_network_test.sh TRIPCTL PG_SERVER_SCRIPT
set -u
tripctl="$1"
pg="$2"
dir=$(mktemp -d)
pgdir=$(mktemp -d)
silent_pid=""
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
stop_all() {
  [ -n "$silent_pid" ] && kill "$silent_pid" 2> /dev/null
  "$pg" stop "$pgdir" > /dev/null 2>&1
  rm -rf "$pgdir" "$dir"
}
trap stop_all EXIT INT TERM
export HEXOR_PG_WATCH_PID=$$
export HOME="$dir"  # no ~/.postgresql of the machine's
unset HEXOR_RECORD_SERVER PGSSLMODE PGSSLROOTCERT PGHOST
# Every tripctl run has a watchdog: a wait without a bound fails the test.
tc() { timeout 20 "$tripctl" "$@"; }

"$pg" start "$pgdir" || { echo "FAILED: PostgreSQL could not be started"; exit 1; }
"$pg" stop "$pgdir"

# ---- the test CA and the server's certificate (for localhost only) ----
tls="$pgdir/tls"
mkdir "$tls"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Hexor test CA" -keyout "$tls/ca.key" \
  -out "$tls/ca.crt" > /dev/null 2>&1 || { echo "FAILED: openssl could not make the CA"; exit 1; }
openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout "$tls/server.key" -out "$tls/server.csr" \
  > /dev/null 2>&1
printf 'subjectAltName=DNS:localhost\n' > "$tls/san"
openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.crt" -CAkey "$tls/ca.key" -CAcreateserial -days 2 \
  -extfile "$tls/san" -out "$tls/server.crt" > /dev/null 2>&1 || { echo "FAILED: openssl could not sign"; exit 1; }
chmod 600 "$tls/server.key"
[ "$(id -u)" -eq 0 ] && chown -R nobody "$tls"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
conf() { printf '%s\n' "$@" >> "$pgdir/data/postgresql.conf"; }
conf "listen_addresses = '127.0.0.1'" "port = $port" "ssl = on" "ssl_cert_file = '$tls/server.crt'" \
  "ssl_key_file = '$tls/server.key'"
printf 'host all all 127.0.0.1/32 trust\n' >> "$pgdir/data/pg_hba.conf"
"$pg" start "$pgdir" || { echo "FAILED: PostgreSQL with TLS could not be started"; exit 1; }

ca="$tls/ca.crt"
good="postgresql://hexor@localhost:$port/workshop?sslmode=verify-full&sslrootcert=$ca"
tc --record-server "$good" record-server-setup > "$dir/out" 2>&1 || fail "verify-full with the test CA: $(cat "$dir/out")"
tc --record-server "$good" --json record-sync > "$dir/out" 2> "$dir/err"
python3 -c 'import json, sys; o = json.loads(sys.argv[1]); assert o["encrypted"] is True' "$(cat "$dir/out")" ||
  fail "record-sync over TLS: $(cat "$dir/out") $(cat "$dir/err")"

# Another host name than the certificate's: the default for a host beyond
# this PC is verify-full.
tc --record-server "postgresql://hexor@127.0.0.1:$port/workshop?sslrootcert=$ca" history --server \
  > /dev/null 2> "$dir/err"
[ $? -eq 1 ] && grep -q "cannot be trusted: .*does not match host name" "$dir/err" ||
  fail "a certificate of another host name: $(cat "$dir/err")"
# No root certificate: named with its file.
tc --record-server "postgresql://hexor@127.0.0.1:$port/workshop" history --server > /dev/null 2> "$dir/err"
[ $? -eq 1 ] && grep -q "cannot be trusted: .*root certificate file \"$dir/.postgresql/root.crt\" does not exist" \
  "$dir/err" || fail "a missing root certificate: $(cat "$dir/err")"
# A CA that signed nothing of this server's.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Other CA" -keyout "$dir/other.key" \
  -out "$dir/other.crt" > /dev/null 2>&1
tc --record-server "postgresql://hexor@localhost:$port/workshop?sslmode=verify-full&sslrootcert=$dir/other.crt" \
  history --server > /dev/null 2> "$dir/err"
[ $? -eq 1 ] && grep -q "cannot be trusted: .*certificate verify failed" "$dir/err" ||
  fail "a root certificate that signed another server: $(cat "$dir/err")"

# ---- the same server without TLS ----
"$pg" stop "$pgdir"
conf "ssl = off"
"$pg" start "$pgdir" || fail "PostgreSQL without TLS could not be started"
tc --record-server "$good" history --server > /dev/null 2> "$dir/err"
[ $? -eq 1 ] && grep -q "cannot be trusted: .*does not support SSL" "$dir/err" ||
  fail "verify-full against a server without TLS: $(cat "$dir/err")"
tc --record-server "postgresql://hexor@127.0.0.1:$port/workshop?sslmode=prefer" record-sync > "$dir/out" 2>&1 ||
  fail "record-sync with sslmode=prefer: $(cat "$dir/out")"
grep -q "^sent 0, waiting 0, refused 0 (not encrypted)$" "$dir/out" || fail "not named unencrypted: $(cat "$dir/out")"
tc --record-server "postgresql://hexor@localhost:$port/workshop?sslmode=disable" record-sync > "$dir/out" 2>&1
grep -q "not encrypted" "$dir/out" && fail "localhost named unencrypted: $(cat "$dir/out")"

# ---- four hosts that take the connection and never answer ----
silent=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -c '
import socket, sys, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(64)
time.sleep(120)' "$silent" &
silent_pid=$!
sleep 0.5
start=$(date +%s%N)
tc --record-server "postgresql://hexor@127.0.0.1:$silent,127.0.0.1:$silent,127.0.0.1:$silent,127.0.0.1:$silent/workshop?sslmode=disable" \
  record-sync > "$dir/out" 2> "$dir/err"
status=$?
waited=$((($(date +%s%N) - start) / 1000000))
[ "$status" -eq 1 ] || fail "record-sync to silent hosts exited $status"
[ "$waited" -lt 3800 ] || fail "four silent hosts took $waited ms (bound: 3 s)"
grep -q "cannot be reached" "$dir/err" || fail "four silent hosts: $(cat "$dir/err")"

[ "$failures" -eq 0 ] && echo "tripctl record server over TCP: all checks passed"
exit $((failures > 0))
