#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build/fuzz and runs each for
# FUZZ_SECONDS (default 5: the short run of `make test`; `make fuzz` runs 60), starting from
# the seed corpus in fuzz/corpus/<target>/. Prints each target's execution count and fails when
# any target finds a crash, a sanitizer report, a leak, a hang or a broken promise of a loader;
# the finding is kept in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-5}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build_dir=build/fuzz
targets=(profile cards treasures pictures snapshot action_log script ladder)

# libFuzzer ships with clang's runtime libraries (libclang-rt-*-dev on Debian).
have_libfuzzer() {
  command -v clang++ >/dev/null 2>&1 &&
    echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null >/dev/null 2>&1
}
if ! have_libfuzzer; then
  bash scripts/install-deps.sh || true
fi
if ! have_libfuzzer; then
  echo "fuzz: SKIPPED: clang with libFuzzer is not installed and could not be installed" \
    "(scripts/install-deps.sh: clang, libclang-rt-14-dev)" >&2
  exit 0
fi

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs" --target velmora_fuzzers >/dev/null

findings="$build_dir/findings"
mkdir -p "$findings"
failed=()
for t in "${targets[@]}"; do
  # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
  work="$build_dir/corpus/$t"
  mkdir -p "$work"
  log="$build_dir/$t.log"
  status=0
  "$build_dir/${t}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/$t-" "$work" "fuzz/corpus/$t" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    printf 'fuzz: %-10s %12s executions in %s s, no finding\n' "$t" "${runs:-?}" "$seconds"
  else
    printf 'fuzz: %-10s FINDING after %s executions (log: %s)\n' "$t" "${runs:-?}" "$log" >&2
    grep -E '^finding:|ERROR:|runtime error|SUMMARY|^artifact_prefix|Test unit written' "$log" |
      head -8 | sed 's/^/  /' >&2
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in: ${failed[*]}" >&2
  exit 1
fi
