#!/usr/bin/env bash
# Watch's controls in a real window (a private Xvfb under openbox), in English and Japanese: a
# run played by the bot is replayed in a window; the key 3 makes it 4x, a click on "Next stage"
# skips to stage 2's scene, a click on 8x makes it 8x, and the window closes through the window
# manager. Set SHOTS=DIR to keep a screenshot of each window.
# Usage: watch-controls.sh PROGRAM SIMULATOR
set -euo pipefail
program=$1
sim=$2
for tool in Xvfb openbox xdotool wmctrl xwininfo; do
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

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1

"$sim" --worker --seed 5 --data-dir "$work/sim" --log "$work/run.actions" \
  --result "$work/run.result" >"$work/sim.log" 2>&1 || { cat "$work/sim.log" >&2; exit 1; }

# Waits until the game's log has a line holding $1.
expect_line() {
  for _ in $(seq 300); do
    grep -qF "$1" "$work/game.log" && return 0
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL ($lang): no \"$1\" in the game's log" >&2
  cat "$work/game.log" >&2
  exit 1
}

# Clicks at the fractions ($1, $2) of the bar's button $3 (0-3 the speeds, 4 the skip), laid out
# as WatchControls::buttons lays them out in the window's $width x $height.
click_button() {
  read -r x y < <(awk -v w="$width" -v h="$height" -v i="$1" 'BEGIN {
    bar = int(h * 0.072 + 0.5); if (bar < 56) bar = 56
    gap = int(bar * 0.14 + 0.5); side = bar - 2 * gap
    sw = side * 1.35; if ((w - 6 * gap) * 0.13 < sw) sw = (w - 6 * gap) * 0.13
    if (i < 4) { cx = gap + i * (sw + gap) + sw / 2 }
    else { left = gap + 4 * (sw + gap); cx = left + (w - left - gap) / 2 }
    printf "%d %d\n", cx, h - bar / 2 }')
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}

for lang in en ja; do
  sed "s/^lang .*/lang $lang/" "$work/run.actions" >"$work/run-$lang.actions"
  SDL_AUDIODRIVER=dummy "$program" --replay "$work/run-$lang.actions" --data-dir "$work/data-$lang" \
    >"$work/game.log" 2>&1 &
  game=$!
  pids+=("$game")
  wid=""
  for _ in $(seq 150); do
    wid=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "FAIL ($lang): no window appeared" >&2; cat "$work/game.log" >&2; exit 1; }
  sleep 2
  width=$(xwininfo -id "$wid" | awk '/^  Width:/ {print $2}')
  height=$(xwininfo -id "$wid" | awk '/^  Height:/ {print $2}')
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
  xdotool key --window "$wid" 3
  expect_line "watch: plays at 4x"
  click_button 4
  expect_line "watch: skips ahead from stage 1"
  expect_line "watch: at stage 2"
  click_button 3
  expect_line "watch: plays at 8x"
  if [ -n "${SHOTS:-}" ]; then
    mkdir -p "$SHOTS"
    sleep 1
    import -window "$wid" "$SHOTS/watch-$lang.png" 2>/dev/null || true
  fi
  wmctrl -i -c "$wid"
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game" 2>/dev/null; then echo "FAIL ($lang): the watch did not close" >&2; exit 1; fi
  echo "ok ($lang): 4x by key, the skip to stage 2 and 8x by clicks, closed by the window manager"
done
