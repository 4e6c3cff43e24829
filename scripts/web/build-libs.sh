#!/usr/bin/env bash
# Builds the C libraries the game links (SDL2 and its ttf/image/mixer companions, FreeType,
# libpng, zlib, Box2D, SQLite) for WebAssembly with Emscripten, from the source packages of the
# machine's own Debian release. The result goes to a cache folder named after the exact
# package versions and this script's own text, and is reused whenever it is already there.
#
# The source entries are derived from the machine's apt sources into a private apt
# configuration under build/web/apt; the machine's own apt configuration is never changed.
#
# Prints the install prefix (include/, lib/) on its last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cache_root=${VELMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-web}
apt_dir=$root/build/web/apt
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
packages=(zlib libpng1.6 freetype libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer box2d sqlite3 libzstd)

# Debian's emscripten finds its JavaScript modules (acorn) among Debian's own.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

say() { echo "web-libs: $*" >&2; }

for tool in emcc emcmake emconfigure dpkg-source tclsh cmake; do
  command -v "$tool" >/dev/null || { say "missing $tool (scripts/install-deps.sh web)"; exit 1; }
done

# A private apt configuration that knows the source twins of the machine's package entries.
write_apt_config() {
  mkdir -p "$apt_dir"/{parts,lists/partial,cache/archives/partial}
  rm -f "$apt_dir"/parts/*
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -E 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >"$apt_dir/parts/$(basename "$f")"
  done
  cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$apt_dir/parts";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
APT::Sandbox::User "root";
EOF
}

apt_private() { APT_CONFIG="$apt_dir/apt.conf" "$@"; }

write_apt_config
if [ -z "$(ls -A "$apt_dir/lists" 2>/dev/null | grep -v partial)" ] ||
  [ -n "$(find "$apt_dir/lists" -maxdepth 0 -mmin +1440)" ]; then
  say "reading the source package lists"
  apt_private apt-get -qq update >&2
fi

# Every version of a source package the lists offer, newest first.
versions_of() {
  apt_private apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -rV | uniq
}

declare -A chosen
key_text="$(sha256sum "$0" | cut -c1-16) $(emcc --version | sed -n 1p)"
for p in "${packages[@]}"; do
  v=$(versions_of "$p" | sed -n 1p)
  [ -n "$v" ] || { say "no source package $p in the apt lists"; exit 1; }
  chosen[$p]=$v
  key_text+=" $p=$v"
done
key=$(echo "$key_text" | sha256sum | cut -c1-16)
prefix=$cache_root/libs-$key
if [ -f "$prefix/.complete" ]; then
  say "reusing $prefix"
  echo "$prefix"
  exit 0
fi

src=$cache_root/src-$key
rm -rf "$cache_root"/src-* "$prefix"
mkdir -p "$src" "$prefix"

# Downloads and unpacks one source package (with Debian's patches) into $src/<package>. The
# newest version may live only on a mirror that lacks it; older ones are tried in turn.
fetch() {
  local p=$1 v dir=$src/dl-$1
  mkdir -p "$dir"
  for v in ${chosen[$p]} $(versions_of "$p" | tail -n +2); do
    if (cd "$dir" && apt_private apt-get -qq source --download-only "$p=$v" >/dev/null 2>&1); then
      dpkg-source -q --no-check -x "$dir"/*.dsc "$src/$p" >/dev/null
      [ "$v" = "${chosen[$p]}" ] || say "$p: $v (${chosen[$p]} could not be fetched)"
      return 0
    fi
    rm -f "$dir"/*
  done
  say "could not fetch any version of $p"
  exit 1
}

cmake_build() {
  local dir=$1
  shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/configure.log" 2>&1 ||
    { tail -30 "$dir/configure.log" >&2; say "configure failed: $dir"; exit 1; }
  cmake --build "$dir/build-web" -j "$jobs" >"$dir/build.log" 2>&1 ||
    { tail -30 "$dir/build.log" >&2; say "build failed: $dir"; exit 1; }
  cmake --install "$dir/build-web" >/dev/null
}

for p in "${packages[@]}"; do
  say "$p ${chosen[$p]}"
  fetch "$p"
done

export CFLAGS="-O2" CXXFLAGS="-O2"

# Debian's zlib tree lacks files its CMake build lists; its own configure needs none of them.
(
  cd "$src/zlib"
  emconfigure ./configure --static --prefix="$prefix" >configure.log 2>&1
  emmake make -j "$jobs" libz.a >build.log 2>&1
  emmake make install >>build.log 2>&1
) || { tail -30 "$src/zlib/build.log" >&2; say "zlib failed"; exit 1; }

cmake_build "$src/libpng1.6" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

cmake_build "$src/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
  -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

cmake_build "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

cmake_build "$src/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"

cmake_build "$src/libsdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"

cmake_build "$src/libsdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON

cmake_build "$src/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF

# zstd keeps its CMake build in a subfolder; a page has no threads for it.
cmake_build "$src/libzstd/build/cmake" -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF \
  -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF

# SQLite's tree builds its one-file amalgamation with native tools first.
(
  cd "$src/sqlite3"
  mkdir -p native && cd native
  ../configure --disable-tcl >configure.log 2>&1 && make -j "$jobs" sqlite3.c >make.log 2>&1
) || { say "sqlite amalgamation failed"; exit 1; }
emcc -O2 -c "$src/sqlite3/native/sqlite3.c" -o "$src/sqlite3/sqlite3.o" \
  -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
emar rcs "$prefix/lib/libsqlite3.a" "$src/sqlite3/sqlite3.o"
cp "$src/sqlite3/native/sqlite3.h" "$prefix/include/"

rm -rf "$src"
touch "$prefix/.complete"
say "built into $prefix"
echo "$prefix"
