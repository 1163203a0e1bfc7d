#!/bin/sh
# A PostgreSQL server of its own for a test, in the folder DIR (which the
# test made with mktemp -d and removes afterwards), listening only on a
# unix socket in DIR: no TCP port, so that tests running at once never
# meet. Run as root, the server runs as the unprivileged user nobody.
#   pg_server.sh start DIR   first time: a new cluster with the superuser
#                            "hexor" (trusted), the role "fitter" (password
#                            "right", which must sign in with it), the role
#                            "barred" (which pg_hba.conf turns away) and the
#                            database "workshop"; later: starts it again
#   pg_server.sh stop DIR    stops it at once (connections are cut)
# With HEXOR_PG_WATCH_PID set, start also leaves a watcher that stops the
# server once that process is gone, however it ended (a crash, a timeout's
# kill), so that no server outlives its test.
# Commits are not flushed to disk (the tests want speed, not durability),
# unless HEXOR_PG_DURABLE=1 (the benchmark's figures).
# The URL of the database: postgresql:///workshop?host=DIR&user=hexor
set -eu
command="$1"
dir="$2"
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

create() {
  chmod 755 "$dir"
  [ "$(id -u)" -eq 0 ] && chown nobody "$dir"
  as_owner "$bin/initdb" -D "$dir/data" -U hexor --auth=trust -E UTF8 --no-sync > "$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  as_owner sh -c "cat >> '$dir/data/postgresql.conf'" <<CONF
listen_addresses = ''
unix_socket_directories = '$dir'
CONF
  if [ "${HEXOR_PG_DURABLE:-0}" != 1 ]; then
    as_owner sh -c "printf 'fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n' >> '$dir/data/postgresql.conf'"
  fi
  as_owner sh -c "printf 'local all barred reject\nlocal all fitter scram-sha-256\nlocal all all trust\n' > '$dir/data/pg_hba.conf'"
}

case "$command" in
start)
  first=0
  [ -d "$dir/data" ] || { create; first=1; }
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start > /dev/null ||
    { cat "$dir/server.log" >&2; exit 1; }
  if [ -n "${HEXOR_PG_WATCH_PID:-}" ]; then
    (
      trap '' HUP INT TERM
      while kill -0 "$HEXOR_PG_WATCH_PID" 2> /dev/null; do sleep 1; done
      [ -d "$dir/data" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop
    ) < /dev/null > /dev/null 2>&1 &
  fi
  if [ "$first" -eq 1 ]; then
    "$bin/psql" -q -X -h "$dir" -U hexor -d postgres \
      -c "CREATE ROLE fitter LOGIN PASSWORD 'right'" -c "CREATE ROLE barred LOGIN" -c "CREATE DATABASE workshop" > /dev/null
  fi
  ;;
stop)
  as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 60 stop > /dev/null
  ;;
*)
  echo "usage: pg_server.sh start|stop DIR" >&2
  exit 2
  ;;
esac
