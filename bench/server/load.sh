#!/usr/bin/env bash
# make server-bench: the load benchmark of velmora-server (bench/server/load_bench.cpp) on a
# release build, beside a private PostgreSQL on 127.0.0.1, stopped at the end.
#   load.sh [load_bench flags: --clients N --workers N --runs N --seconds S]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/release
cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release -DVELMORA_WERROR=${WERROR:-ON} -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCH=ON -DVELMORA_BUILD_SERVER=ON >/dev/null
cmake --build $build -j "${JOBS:-4}" --target velmora-server velmora_server_bench
cluster="$PWD/$build/bench-db"
rm -rf "$cluster"
trap 'bash scripts/server/postgres.sh stop "$cluster" || true' EXIT
url=$(bash scripts/server/postgres.sh start "$cluster")
# Runs played by this build: a log replays only in the game that recorded it.
rm -rf "$build/server-load"
"$build/velmora_server_bench" --server "$PWD/$build/velmora-server" --database "$url" \
  --work "$PWD/$build/server-load" "$@"
