#!/usr/bin/env bash
# make server-run: a private PostgreSQL in BUILD_DIR/server-db (kept between runs, so the boards
# stay) and velmora-server beside it on 127.0.0.1:8080; Ctrl-C stops both.
#   run.sh BUILD_DIR [velmora-server flags]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:?the build folder}")
shift
cluster="$build/server-db"
trap 'bash scripts/server/postgres.sh stop "$cluster" || true' EXIT
port=$(cat "$cluster/port" 2>/dev/null || true)
url=$(bash scripts/server/postgres.sh start "$cluster" $port)
echo "PostgreSQL: $url"
echo "velmora-server: http://127.0.0.1:8080 (the game: velmora --server http://127.0.0.1:8080)"
"$build/velmora-server" --database "$url" --listen 127.0.0.1:8080 \
  --allow-origin "http://127.0.0.1:8000,http://localhost:8000" "$@"
