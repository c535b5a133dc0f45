#!/usr/bin/env bash
# CPU time per frame of a busy board on the software renderer: a colour bomb and a special
# six dragged onto neighbours in the first second, 600 frames in all (release build), beside
# the SDL2 floor's frame (its whole window drawn and presented) in the same run. The drags are
# shares of the portrait view: cells [2, 7] and [5, 2] of the 8 x 10 board as the level scene
# fits it (layout/BoardFit.h).
#   tools/bench-frames.sh [FRAMES] [ROUNDS]      (defaults 600 frames, 1 round)
#   tools/bench-frames.sh --board FILE [FRAMES]  (any level file: the start card taken away at
#                                                 frame 5, then the board as it stands)
#   tools/bench-frames.sh --beside GAME [FRAMES] [ROUNDS]
#                                                (another build of the game, e.g. one of main,
#                                                 run in turn with this one in every round)
set -euo pipefail
cd "$(dirname "$0")/.."
board="" beside=""
while [ $# -gt 0 ]; do
  case "$1" in
    --board) board=$2; shift 2 ;;
    --beside) beside=$2; shift 2 ;;
    *) break ;;
  esac
done
frames=${1:-600} rounds=${2:-1}
cmake --preset release >/dev/null && cmake --build --preset release --target gemfall sdl-floor >/dev/null
data=$(mktemp -d) dispfile=$(mktemp)
trap 'rm -rf "$data" "$dispfile"; [ -n "${xvfb:-}" ] && kill "$xvfb"' EXIT
# Always an X server of its own (a free display number), so that nothing else shares it, and
# SDL's x11 driver: without a display SDL would fall back to a dummy driver and measure that.
Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$dispfile" >/dev/null 2>&1 & xvfb=$!
for _ in $(seq 50); do [ -s "$dispfile" ] && break; sleep 0.1; done
DISPLAY=:$(head -1 "$dispfile")
export DISPLAY SDL_VIDEODRIVER=x11
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
game() {
  if [ -n "$board" ]; then
    "$1" --software --size 540x960 --no-ads --seed 5 --data "$data" --level "$board" --key enter@5 \
      --verbose --bench-frames "$frames" 2>&1 | grep '^bench:'
  else
    "$1" --software --size 540x960 --no-ads --seed 5 --data "$data" \
      --level levels/samples/busy-8x10.json \
      --drag 0.3214,0.3430,0.4405,0.3430@30 --drag 0.6786,0.6778,0.5595,0.6778@40 \
      --verbose --bench-frames "$frames" 2>&1 | grep '^bench:'
  fi
}
for _ in $(seq "$rounds"); do
  ./build/release/bench/sdl-floor --bench-frames "$frames" | grep '^bench:'
  if [ -n "$beside" ]; then echo -n "$beside: "; game "$beside"; fi
  game ./build/release/gemfall
done
