#!/usr/bin/env bash
# Opens the window where there is a display; otherwise runs the headless tour and says where its pictures are.
set -euo pipefail
bin=$1; out=$2
here=$(cd "$(dirname "$0")/.." && pwd)
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin"
fi
mkdir -p "$out"
"$bin" --headless --script "$here/scripts/tour.txt" --out "$out"
echo "no display: the headless tour wrote its screenshots to $out"
