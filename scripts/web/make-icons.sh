#!/usr/bin/env bash
# The web app's icons, drawn by the desktop program from the game's own pictures.
# Usage: make-icons.sh OUT_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?usage: make-icons.sh OUT_DIR}
program=$root/build/release/velmora
if [ ! -x "$program" ]; then
  make -C "$root" --no-print-directory release >&2
fi
mkdir -p "$out"
"$program" --write-icon 192 "$out/icon-192.png" --write-icon 512 "$out/icon-512.png"
