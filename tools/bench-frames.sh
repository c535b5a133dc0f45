#!/usr/bin/env bash
# CPU time per frame of a busy board on the software renderer: a colour bomb and a special
# six dragged onto neighbours in the first second, 600 frames in all (release build). The
# drags are shares of the portrait view: cells [2, 7] and [5, 2] of the 8 x 10 board as the
# level scene fits it (layout/BoardFit.h).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null && cmake --build --preset release --target gemfall >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"; [ -n "${xvfb:-}" ] && kill "$xvfb"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  Xvfb :92 -screen 0 720x1280x24 >/dev/null 2>&1 & xvfb=$!
  export DISPLAY=:92
  sleep 1
fi
./build/release/gemfall --software --size 540x960 --no-ads --seed 5 --data "$data" \
  --level levels/samples/busy-8x10.json \
  --drag 0.3214,0.3430,0.4405,0.3430@30 --drag 0.6786,0.6778,0.5595,0.6778@40 \
  --verbose --bench-frames "${1:-600}" 2>&1 | grep '^bench:'
