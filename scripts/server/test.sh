#!/usr/bin/env bash
# make server-test: the server's tests beside a private PostgreSQL on 127.0.0.1, stopped when
# they end, pass or fail.
#   test.sh BUILD_DIR [gtest flags]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:?the build folder}")
shift
cluster="$build/server-test-db"
rm -rf "$cluster"
trap 'bash scripts/server/postgres.sh stop "$cluster" || true' EXIT
url=$(bash scripts/server/postgres.sh start "$cluster")
export VELMORA_TEST_DATABASE="$url"
export VELMORA_TEST_CLUSTER="$cluster"
"$build/velmora_server_tests" "$@"
