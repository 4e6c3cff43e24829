#!/usr/bin/env bash
# Start-up to the first frame, headless: the first start in an empty data folder (every cache
# made on the way) and a warm start (caches there). hyperfine when installed, else repeated runs.
#   bench/start_time.sh [PROGRAM] [RUNS]
set -euo pipefail

program=${1:-build/hr/velmora}
runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run="$program --headless --frames 1 --seed 7 --scene TitleScene"

summary() {  # name, then one time in seconds per line on stdin
  python3 -c '
import sys, statistics
t = sorted(float(x) * 1000 for x in sys.stdin if x.strip())
print(f"{sys.argv[1]:<12} median {statistics.median(t):7.1f} ms  min {t[0]:7.1f} ms  "
      f"mean {statistics.mean(t):7.1f} ms  runs {len(t)}")' "$1"
}

# Every cache made: a first start paints only what its first screen shows and leaves the other
# backdrops for later, so each is drawn once by the scene that shows it.
warmUp() {
  for scene in TitleScene BattleScene ShopScene EndScene; do
    "$program" --headless --frames 1 --seed 7 --scene "$scene" --data-dir "$work/warm" \
      --screenshot "$work/shot.png" >/dev/null 2>&1
  done
}

if command -v hyperfine >/dev/null; then
  hyperfine -N --style none --runs "$runs" --warmup 2 \
    --prepare "rm -rf $work/first" --export-json "$work/first.json" \
    "$run --data-dir $work/first" >/dev/null 2>&1
  warmUp
  hyperfine -N --style none --runs "$runs" --warmup 2 --export-json "$work/warm.json" \
    "$run --data-dir $work/warm" >/dev/null 2>&1
  for name in first warm; do
    python3 -c 'import json, sys; [print(t) for t in json.load(open(sys.argv[1]))["results"][0]["times"]]' \
      "$work/$name.json" | summary "$name start"
  done
else
  warmUp
  for name in first warm; do
    for _ in $(seq "$runs"); do
      [ "$name" = first ] && rm -rf "$work/first"
      start=$(date +%s.%N)
      $run --data-dir "$work/$name" >/dev/null 2>&1
      echo "$(date +%s.%N) - $start" | bc
    done | summary "$name start"
  done
fi
du -sh "$work/warm" | awk '{print "caches and profile: " $1}'
