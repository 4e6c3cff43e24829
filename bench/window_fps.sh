#!/usr/bin/env bash
# The battle in a real window under Xvfb (no GPU): frames per second, the 95th percentile frame
# time and the CPU the program used, from the game's own frame log and /proc.
#   bench/window_fps.sh [PROGRAM] [SECONDS] [SCENE]
# PROGRAM defaults to build/hr/velmora; VELMORA_RENDERER=software|accelerated forces a renderer.
set -euo pipefail

program=${1:-build/hr/velmora}
seconds=${2:-10}
scene=${3:-BattleScene}
frames=$((seconds * 60))

display=99
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
work=$(mktemp -d)
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display}" ] && break
  sleep 0.1
done

ticks=$(getconf CLK_TCK)
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# A profile that has seen the first-time hints, so none of them holds the battle still.
"$program" --headless --frames 1 --data-dir "$work/data" >/dev/null 2>&1
for hint in FLYER BACK_ATTACK CHEST MAGIC_CARD SHOP; do
  sqlite3 "$work/data/velmora.sqlite3" \
    "INSERT OR REPLACE INTO kv(key, integer) VALUES('HINT_SEEN_$hint', 1)"
done

DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$program" --scene "$scene" --seed 7 --lang en \
  --data-dir "$work/data" --frames "$frames" --frame-log "$work/frames.txt" \
  >"$work/out.txt" 2>&1 &
game=$!
# The first second (start-up, caches) is left out of the CPU figure.
sleep 1
start_cpu=$(cpu_of "$game" 2>/dev/null || echo 0)
start_time=$(date +%s.%N)
wait_status=0
end_cpu=$start_cpu
while kill -0 "$game" 2>/dev/null; do
  end_cpu=$(cpu_of "$game" 2>/dev/null || echo "$end_cpu")
  end_time=$(date +%s.%N)
  sleep 0.2
done
wait "$game" || wait_status=$?
game=
if [ "$wait_status" -ne 0 ]; then
  echo "the game failed ($wait_status):" >&2
  cat "$work/out.txt" >&2
  exit 1
fi
grep -m1 "renderer:" "$work/out.txt" || true

python3 - "$work/frames.txt" "$start_cpu" "$end_cpu" "$start_time" "${end_time:-$start_time}" \
  "$ticks" <<'EOF'
import sys
path, c0, c1, t0, t1, ticks = sys.argv[1:]
lines = [l.split() for l in open(path) if l.strip()]
times = [float(l[0]) for l in lines[60:]]  # the first second is start-up
drawn = sum(1 for l in lines[60:] if len(l) == 1)
times.sort()
if not times:
    sys.exit("no frames logged")
total = sum(times) / 1000.0
p95 = times[min(len(times) - 1, int(len(times) * 0.95))]
wall = float(t1) - float(t0)
cpu = (float(c1) - float(c0)) / float(ticks) / wall * 100 if wall > 0 else 0
print(f"frames {len(times)}  drawn {drawn}  fps {len(times) / total:.1f}  "
      f"median {times[len(times) // 2]:.2f} ms  p95 {p95:.2f} ms  cpu {cpu:.0f} %")
EOF
