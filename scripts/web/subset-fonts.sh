#!/usr/bin/env bash
# Cuts the game's fonts down to the characters it can show: every character of the data
# files and of the sources' texts (both languages), plus printable ASCII, so the page
# downloads a few hundred kilobytes instead of tens of megabytes.
#
# Usage: subset-fonts.sh OUT_DIR   (writes OUT_DIR/<the fonts' paths under /usr/share/fonts>)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?usage: subset-fonts.sh OUT_DIR}
mkdir -p "$out"

chars=$out/characters.txt
# Debian's fonttools runs under Debian's own Python.
/usr/bin/python3 - "$root" "$chars" <<'EOF'
import pathlib, sys
root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
seen = {chr(c) for c in range(0x20, 0x7F)}
seen.update("…・「」『』（）！？、。ー〜×→←↑↓★☆♪●○■□▲△▼▽◆◇")
files = list((root / "data").glob("*.json"))
for folder in ("src",):
    files += [p for p in (root / folder).rglob("*") if p.suffix in (".cpp", ".h")]
for path in files:
    seen.update(ch for ch in path.read_text(encoding="utf-8") if ord(ch) >= 0x80)
out.write_text("".join(sorted(seen)), encoding="utf-8")
print(f"fonts: {len(seen)} characters", file=sys.stderr)
EOF

subset() {  # source font, font number, destination under $out
  local src=$1 number=$2 dest=$out/$3
  [ -f "$src" ] || { echo "fonts: missing $src (install its Debian package)" >&2; exit 1; }
  mkdir -p "$(dirname "$dest")"
  pyftsubset "$src" --font-number="$number" --text-file="$chars" --output-file="$dest" \
    --layout-features='*' --no-hinting --desubroutinize 2>/dev/null
}

# The CJK collections' first face is the Japanese one; a single face is all the game opens.
subset /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc 0 opentype/noto/NotoSansCJK-Regular.ttc
subset /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc 0 opentype/noto/NotoSansCJK-Bold.ttc
subset /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf 0 truetype/noto/NotoColorEmoji.ttf
rm -f "$chars"
du -sh "$out" | sed 's/^/fonts: /' >&2
