#!/usr/bin/env bash
# The window under a real window manager (openbox, with title bars) on a private Xvfb: started
# three times, closed through the window manager each time, it opens where it was closed, to
# the pixel (a window manager puts its frame at the asked place, which pushed the window down
# by the title bar at every start). Also checks the window's class, which the desktop entry
# names. Usage: window-manager-place.sh PROGRAM APP_ID
set -euo pipefail
program=$1
app_id=$2
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number of the server's own choosing, so runs in parallel never meet.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1

# Starts the game and waits for its window to settle; sets wid, and place to "x y" of the
# window's own area (without the frame).
start_and_measure() {
  SDL_AUDIODRIVER=dummy "$program" --data-dir "$work/data" --lang en >"$work/game.log" 2>&1 &
  game=$!
  wid=""
  for _ in $(seq 150); do
    wid=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "FAIL: no window appeared" >&2; cat "$work/game.log" >&2; exit 1; }
  sleep 2  # the frame arrives and the window settles
  place=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
}

close_game() {
  wmctrl -i -c "$wid"  # through the window manager, as its close button does
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game" 2>/dev/null; then echo "FAIL: the game did not close" >&2; exit 1; fi
}

start_and_measure
first=$place
class=$(xprop -id "$wid" WM_CLASS)
close_game
case $class in
  *"\"$app_id\""*) echo "ok: the window's class is $app_id" ;;
  *) echo "FAIL: the window's class is not $app_id: $class" >&2; exit 1 ;;
esac
# Framed: its own area is below the title bar.
frame=$(xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null || true)
for run in 2 3; do
  start_and_measure
  again=$place
  close_game
  if [ "$again" != "$first" ]; then
    echo "FAIL: start $run opened at $again, not where it was closed ($first); frame $frame" >&2
    exit 1
  fi
done
echo "ok: three starts under openbox open at $first"
