#!/usr/bin/env bash
# Opening the History screen with many finished runs kept, the whole process headless to its
# first frame; runs as long as real ones (a 6.7 KB snapshot and a 14 KB action log each).
#   bench/history_open.sh [PROGRAM] [ROWS] [RUNS]
set -euo pipefail

program=${1:-build/release/velmora}
rows=${2:-20000}
runs=${3:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The game makes its own tables (and a profile) and every cache (each backdrop drawn by the
# scene that shows it); the rows go in beside them.
for scene in TitleScene BattleScene ShopScene EndScene; do
  "$program" --headless --frames 1 --scene "$scene" --data-dir "$work" \
    --screenshot "$work/shot.png" >/dev/null 2>&1
done
sqlite3 "$work/velmora.sqlite3" <<SQL
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $rows)
INSERT INTO history(date, mode, seed, result, stage, score, rubies, daily, deck, treasures,
                    cause, game_milliseconds, action_log, snapshot)
SELECT 20260101 + i % 28, i % 4, i * 7919, i % 3, 1 + i % 30, i * 13 % 9000, i % 50, i % 9 = 0,
       'Player Dog1 Dog2 Cat1 Cat2 Bird1 Dog1 Cat1', 'HotPot', 'Dog1', 600000 + i,
       printf('%.*c', 14000, 'a'), printf('%.*c', 6700, 's')
FROM n;
SQL
python3 - "$program" "$work" "$runs" <<'PY'
import statistics, subprocess, sys, time
program, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
times = []
for _ in range(runs + 1):
    start = time.perf_counter()
    subprocess.run([program, "--headless", "--frames", "1", "--scene", "History",
                    "--data-dir", work], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    times.append((time.perf_counter() - start) * 1000)
times = sorted(times[1:])  # the first warms the file cache
print(f"history open  median {statistics.median(times):7.1f} ms  min {times[0]:7.1f} ms  runs {runs}")
PY
du -sh "$work/velmora.sqlite3" | awk '{print "database: " $1}'
