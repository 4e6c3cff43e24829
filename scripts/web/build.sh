#!/usr/bin/env bash
# `make web`: the game as static files in build/web/ that any web server can host.
#   1. the C libraries for WebAssembly, from Debian's source packages (cached: build-libs.sh);
#   2. the fonts cut down to the game's characters;
#   3. the game compiled with Emscripten, its data packed for preloading;
#   4. the page, its manifest, icons and service worker, and compressed copies of every file.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
out=build/web
work=build/web-work

prefix=$(JOBS=$jobs bash scripts/web/build-libs.sh | tail -1)
mkdir -p "$work/assets"
rm -rf "$work/assets/fonts"
bash scripts/web/subset-fonts.sh "$work/assets/fonts"

# The caches the game builds at its first start (pictures, backdrops), baked by the desktop
# program from the same sources, so the page starts warm.
make --no-print-directory release >&2
rm -rf "$work/assets/cache" "$work/bake"
mkdir -p "$work/assets/cache" "$work/bake"
HOME="$root/$work/bake" XDG_DATA_HOME="$root/$work/bake/data" XDG_STATE_HOME="$root/$work/bake/state" \
  XDG_CACHE_HOME="$root/$work/assets/cache" build/release/velmora --headless --frames 2 >/dev/null 2>&1

emcmake cmake -S . -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release -DVELMORA_WEB_PREFIX="$prefix" \
  -DVELMORA_WEB_ASSETS="$root/$work/assets" -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF \
  >"$work/configure.log" 2>&1 || { tail -30 "$work/configure.log" >&2; exit 1; }
# The preloaded files are read at link time: relink whenever the page's files were remade.
rm -f "$work/cmake/velmora.js"
cmake --build "$work/cmake" -j "$jobs" --target velmora

rm -rf "$out"
mkdir -p "$out/icons"
cp "$work"/cmake/velmora.{js,wasm,data} web/index.html web/manifest.webmanifest web/sw.js "$out/"
bash scripts/web/make-icons.sh "$out/icons"
# The service worker's cache is named after the build, so a new build replaces the old files.
version=$(cat "$out"/velmora.{js,wasm,data} "$out/index.html" | sha256sum | cut -c1-12)
sed -i "s/@BUILD@/$version/" "$out/sw.js"

# Compressed twins for servers that serve them (and for the download figure).
for f in "$out"/*.{js,wasm,data,html,webmanifest}; do
  gzip -9 -k -f "$f"
  brotli -q 11 -k -f "$f"
done
total=$(cat "$out"/*.br | wc -c)
echo "web: built $out ($(du -sh "$out" | cut -f1) in all, $((total / 1024)) KiB compressed with brotli)"
