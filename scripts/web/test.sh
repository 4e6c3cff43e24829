#!/usr/bin/env bash
# `make web-test`: the web build in headless Chromium (web/test/web-test.mjs), its files served
# from 127.0.0.1. puppeteer-core comes from the npm registry into build/web-test; the browser
# is the machine's own Chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
[ -f build/web/index.html ] || { echo "web-test: no build/web (make web first)" >&2; exit 1; }
work=build/web-test
mkdir -p "$work"
cp web/test/package.json web/test/package-lock.json web/test/*.mjs "$work/"
if [ ! -d "$work/node_modules/puppeteer-core" ]; then
  (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
# The desktop's own picture of the title, for the layout check.
rm -rf "$work/desktop"
HOME="$root/$work/desktop" XDG_DATA_HOME="$root/$work/desktop/data" \
  XDG_CACHE_HOME="$root/$work/desktop/cache" XDG_STATE_HOME="$root/$work/desktop/state" \
  build/release/velmora --headless --lang en --frames 240 --screenshot "$work/desktop-title.png" \
  >/dev/null 2>&1
cd "$work" && node web-test.mjs "$root/build/web" "$root/$work/desktop-title.png"
