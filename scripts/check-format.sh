#!/usr/bin/env bash
# Fails when any tracked C++ file differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/velmora-format.log; then
  grep -E '^[^ ].*: (error|warning):' /tmp/velmora-format.log | cut -d: -f1 | sort -u |
    sed 's/^/  needs formatting: /' >&2
  echo "Formatting differs; run 'make format' and commit the result." >&2
  exit 1
fi
echo "format: ${#files[@]} files clean"
