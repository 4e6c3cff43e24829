#!/usr/bin/env bash
# Builds the Debian package of the build tree BUILD_DIR, unpacks it into a scratch root and
# runs the installed program from there, with the source tree out of its reach: the program
# must find everything it reads in the installed share folder.
# Exit 77 (CTest: skipped) without dpkg. Without dpkg-dev (make package installs it) the
# library dependencies are not worked out, and only the fonts are checked among them.
set -euo pipefail
build=$(cd "$1" && pwd)
for tool in cpack dpkg-deb; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is missing"
    exit 77
  fi
done
libraries=(libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libbox2d
  libsqlite3-0 libicu72)
shlibdeps=ON
if ! command -v dpkg-shlibdeps >/dev/null 2>&1; then
  shlibdeps=OFF
  libraries=()
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/pkg" -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=$shlibdeps \
  >"$scratch/cpack.log" 2>&1) || {
  cat "$scratch/cpack.log"
  exit 1
}
deb=$(ls "$scratch"/pkg/velmora_*.deb)
depends=$(dpkg-deb --field "$deb" Depends)
for needed in fonts-noto-cjk fonts-noto-color-emoji "${libraries[@]}"; do
  [[ "$depends" == *"$needed"* ]] || {
    echo "the package does not depend on $needed: $depends"
    exit 1
  }
done
root=$scratch/root
dpkg-deb -x "$deb" "$root"
game=""
for candidate in "$root"/usr/bin/velmora "$root"/usr/games/velmora; do
  [ -x "$candidate" ] && game=$candidate
done
[ -n "$game" ] || {
  echo "no program in the package"
  exit 1
}

# Nothing from the environment points at a tree, and the home is a scratch one.
run() {
  (cd "$scratch" && env -u VELMORA_ROOT -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
    HOME="$scratch/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" "$@")
}
fail() {
  echo "FAIL: $*"
  exit 1
}

version=$(run --version)
[[ "$version" =~ ^velmora\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed \"$version\""

run --headless --frames 60 --data-dir "$scratch/profile" --screenshot "$scratch/shot.png" ||
  fail "the installed game did not run"
[ -s "$scratch/shot.png" ] || fail "no screenshot"
[ -s "$scratch/profile/velmora.sqlite3" ] || fail "no profile"
[ ! -e "$scratch/home" ] || fail "a --data-dir run wrote into the home folder"

# The card table read is the installed one: a card renamed there shows in the listing, and with
# the installed table gone the program stops naming it rather than reading the source tree's.
cards=$root/usr/share/velmora/data/cards.json
sed -i 's/"cardNameEng": "Hero"/"cardNameEng": "InstalledHero"/' "$cards"
listing=$(run --lang en --list-cards)
[[ "$listing" == *InstalledHero* ]] || fail "the listing is not of $cards"
mv "$cards" "$cards.away"
if errors=$(run --headless --frames 1 --data-dir "$scratch/profile" 2>&1); then
  fail "the game started without its installed card table"
fi
grep -q 'cannot find the game file "data/cards.json"' <<<"$errors" || fail "unexpected: $errors"
mv "$cards.away" "$cards"

# Without --data-dir, the profile, cache and log go to the XDG folders under the home.
run --headless --frames 1 >/dev/null 2>&1 || fail "a run with the default folders failed"
[ -s "$scratch/home/.local/share/Velmora/velmora/velmora.sqlite3" ] || fail "no profile in home"
[ -s "$scratch/home/.cache/velmora/pictures.pic" ] || fail "no picture cache in ~/.cache"
[ -s "$scratch/home/.local/state/velmora/velmora.log" ] || fail "no log in ~/.local/state"

for size in 16 24 32 48 64 128 256 512; do
  [ -s "$root/usr/share/icons/hicolor/${size}x${size}/apps/velmora.png" ] || fail "no $size icon"
done
echo "ok: $version ran from $root"
