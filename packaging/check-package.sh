#!/usr/bin/env bash
# Checks the package that `make package` built in BUILD_DIR: the desktop entry, the AppStream
# metainfo and the package itself, offline. Fails on any error; warnings are printed.
set -euo pipefail
build=$1
deb=$(ls "$build"/velmora_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

echo "== desktop-file-validate"
desktop-file-validate "$root"/usr/share/applications/*.desktop
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml
echo "== lintian"
lintian --info "$deb"
echo "ok: $deb"
