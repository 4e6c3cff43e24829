#!/usr/bin/env bash
# Installs the Debian packages Velmora needs, by what you are about to do:
#   install-deps.sh run       build and play (the default)
#   install-deps.sh test      also the test tools: GoogleTest, Google Benchmark, clang-format,
#                             clang-tidy, clang with libFuzzer, Xvfb, and openbox with the X
#                             tools that drive a window under it
#   install-deps.sh package   also the Debian packaging tools and the validators
#   install-deps.sh server    also PostgreSQL, libpqxx, cpp-httplib and OpenSSL for velmora-server
#   install-deps.sh web       also Emscripten, the font and compression tools, Node.js and
#                             Chromium for the browser build and its test
# Several groups may be named at once. Does nothing when every package is already there.
set -euo pipefail

run_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  fonts-noto-cjk fonts-noto-color-emoji
  libzstd-dev libbox2d-dev libsqlite3-dev nlohmann-json3-dev libcpp-httplib-dev libicu-dev
)
test_packages=(
  sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format clang-tidy
  clang libclang-rt-14-dev
  xvfb xauth
  openbox xdotool wmctrl x11-utils
)
package_packages=(
  dpkg-dev lintian appstream desktop-file-utils
)
server_packages=(
  postgresql libpqxx-dev libcpp-httplib-dev libssl-dev python3
)
web_packages=(
  emscripten dpkg-dev tcl fonttools brotli vorbis-tools chromium
)

packages=("${run_packages[@]}")
for group in "${@:-run}"; do
  case "$group" in
    run) ;;
    test) packages+=("${test_packages[@]}") ;;
    package) packages+=("${package_packages[@]}") ;;
    server) packages+=("${server_packages[@]}") ;;
    web)
      packages+=("${web_packages[@]}")
      # A Node.js that brings its own npm (from another archive) conflicts with Debian's npm.
      command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
      ;;
    *)
      echo "usage: $0 [run] [test] [package] [web]" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "error: these packages are missing and neither root nor sudo is available:" >&2
  echo "  ${missing[*]}" >&2
  echo "Install them with your package manager, then run the command again." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
