#!/usr/bin/env bash
# `make web`: the game as static files in build/web/ that any web server can host.
#   1. the C libraries for WebAssembly, from Debian's source packages (cached: build-libs.sh);
#   2. the fonts cut down to the game's characters, and the Japanese texts' phrase breaks;
#   3. the game compiled with Emscripten, what the title needs packed for preloading, the rest
#      (other backdrops, music) in packages the page fetches behind the title;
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
VELMORA_CACHE_LEVEL=19 HOME="$root/$work/bake" XDG_DATA_HOME="$root/$work/bake/data" XDG_STATE_HOME="$root/$work/bake/state" \
  XDG_CACHE_HOME="$root/$work/assets/cache" build/release/velmora --headless --frames 2 >/dev/null 2>&1

# The first frame needs only what the title shows: its backdrop, the picture sheet and the
# text fonts. The other backdrops and the colour-emoji font (read only when the picture sheet
# is made anew) go to a package of their own, fetched behind the title; a backdrop shown
# before it arrived is painted, as on a first desktop start.
rm -rf "$work/later"
mkdir -p "$work/later/cache/velmora" "$work/later/fonts/truetype"
# The desktop program paints what its first screen does not show behind the first frame, so a
# short bake may not have made every backdrop: one missing is painted by the page when first shown.
for name in bg.field1 bg.field2 bg.field3; do
  if [ -f "$work/assets/cache/velmora/$name.pic" ]; then
    mv "$work/assets/cache/velmora/$name.pic" "$work/later/cache/velmora/"
  else
    echo "web: the bake made no $name; the page paints it when first shown" >&2
  fi
done
mv "$work/assets/fonts/truetype/noto" "$work/later/fonts/truetype/"
(cd "$work/later" && python3 /usr/share/emscripten/tools/file_packager.py velmora-later.data \
  --preload cache@/cache fonts@/usr/share/fonts --js-output=velmora-later.js)

# Where Japanese lines may break: ICU's phrase breaks of every Japanese text of the game, worked
# out by the desktop program, since the page carries no ICU.
rm -rf "$work/assets/text"
build/release/velmora --write-phrase-breaks "$root" "$work/assets/text/ja-phrase-breaks.tsv" >&2

emcmake cmake -S . -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release -DVELMORA_WEB_PREFIX="$prefix" \
  -DVELMORA_WEB_ASSETS="$root/$work/assets" -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF \
  >"$work/configure.log" 2>&1 || { tail -30 "$work/configure.log" >&2; exit 1; }
# The preloaded files are read at link time: relink whenever the page's files were remade.
rm -f "$work/cmake/velmora.js"
cmake --build "$work/cmake" -j "$jobs" --target velmora

rm -rf "$out"
mkdir -p "$out/icons"
cp "$work"/cmake/velmora.{js,wasm,data} web/index.html web/manifest.webmanifest web/sw.js "$out/"

# The music and sound effects, rendered by the desktop program's synthesizer and compressed to
# Ogg Vorbis, in a package of their own that the page fetches after the first frame: until a
# clip has arrived the game synthesizes it as on the desktop.
rm -rf "$work/clips" "$work/audio"
build/release/velmora --render-clips "$root/$work/clips" >/dev/null
mkdir -p "$work/audio/cache/velmora/audio"
for wav in "$work"/clips/*.wav; do
  name=$(basename "$wav" .wav)
  oggenc -Q -q 0 -o "$work/audio/cache/velmora/audio/$name.ogg" "$wav"
done
(cd "$work/audio" && python3 /usr/share/emscripten/tools/file_packager.py velmora-audio.data \
  --preload cache@/cache --js-output=velmora-audio.js)
cp "$work"/audio/velmora-audio.{js,data} "$work"/later/velmora-later.{js,data} "$out/"
bash scripts/web/make-icons.sh "$out/icons"
# The service worker's cache is named after the build, so a new build replaces the old files.
version=$(cat "$out"/velmora*.{js,wasm,data} "$out/index.html" | sha256sum | cut -c1-12)
sed -i "s/@BUILD@/$version/" "$out/sw.js"

# Compressed twins for servers that serve them (and for the download figure).
for f in "$out"/*.{js,wasm,data,html,webmanifest}; do
  gzip -9 -k -f "$f"
  brotli -q 11 -k -f "$f"
done
total=$(cat "$out"/*.br | wc -c)
echo "web: built $out ($(du -sh "$out" | cut -f1) in all, $((total / 1024)) KiB compressed with brotli)"
