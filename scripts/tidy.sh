#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy, warnings as errors) over the game's sources and
# tests, using the compile commands of BUILD_DIR (default build/asan). With --changed, only the
# files changed since the merge base with main (or the last commit on main itself).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build/asan}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "tidy: no $build_dir/compile_commands.json; build first (make test)" >&2
  exit 1
fi
if [ "${1:-}" = "--changed" ]; then
  base=$(git merge-base HEAD origin/main 2>/dev/null || git merge-base HEAD main 2>/dev/null ||
    git rev-parse HEAD~1)
  mapfile -t files < <(git diff --name-only "$base" -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' |
    while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
  mapfile -t files < <(git ls-files 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp')
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy: nothing to check"
  exit 0
fi
# Only files the build compiles have compile commands (bench sources need a release build).
mapfile -t files < <(for f in "${files[@]}"; do
  grep -q "\"file\": \"$PWD/$f\"" "$build_dir/compile_commands.json" && echo "$PWD/$f"
done)
# Findings in our own headers only: the checkout's folders, anchored at its root, so a checkout
# kept under a folder named like one of them (~/src/velmora) does not take in the build's
# generated headers or the system's.
regex_quote() { printf '%s' "$1" | sed 's/[][\\.^$*+?(){}|]/\\&/g'; }
layers=$(cd "$build_dir" && pwd)/layers
header_filter="^($(regex_quote "$PWD")/(src|tests|bench)|$(regex_quote "$layers"))/"
# A log of this run's own: two checkouts tidied at once must not read each other's findings.
log=$(mktemp "${TMPDIR:-/tmp}/velmora-tidy.XXXXXX")
run-clang-tidy -p "$build_dir" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
  -header-filter="$header_filter" "${files[@]}" \
  >"$log" 2>&1 || {
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -aE 'error:|warning:' -A2 | head -60 >&2
  echo "tidy: clang-tidy found problems (whole log: $log)" >&2
  exit 1
}
rm -f "$log"
echo "tidy: ${#files[@]} files clean"
