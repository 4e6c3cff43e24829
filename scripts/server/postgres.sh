#!/usr/bin/env bash
# A private PostgreSQL cluster in a folder of its own, on 127.0.0.1 only:
#   postgres.sh start DIR [PORT]   initdb (first time) and start; prints the database URL
#   postgres.sh stop DIR           fast stop
#   postgres.sh restart DIR        fast stop, then start on the same port
# PostgreSQL refuses to run as root, so as root the cluster belongs to the user postgres.
set -euo pipefail
command=${1:?start, stop or restart}
dir=$(realpath -m "${2:?the cluster folder}")
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bindir" ]; then
  echo "postgres.sh: PostgreSQL is not installed (bash scripts/install-deps.sh server)" >&2
  exit 1
fi
as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
start() {
  local port=$1
  mkdir -p "$dir/socket"
  if [ "$(id -u)" = 0 ]; then chown -R postgres "$dir"; fi
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    as_owner "$bindir/initdb" -D "$dir/data" -U velmora --auth=trust -E UTF8 --locale=C.UTF-8 \
      >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  fi
  echo "$port" >"$dir/port"
  as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/postgres.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $dir/socket -c fsync=off" start >/dev/null ||
    { tail -20 "$dir/postgres.log" >&2; exit 1; }
}
stop() {
  [ -f "$dir/data/postmaster.pid" ] || return 0
  as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
}
case $command in
  start)
    start "${3:-$(free_port)}"
    echo "postgresql://velmora@127.0.0.1:$(cat "$dir/port")/postgres"
    ;;
  stop) stop ;;
  restart)
    stop
    start "$(cat "$dir/port")"
    ;;
  *) echo "postgres.sh: start, stop or restart" >&2; exit 2 ;;
esac
