#!/usr/bin/env bash
# Makes docs/screenshots/: the game's screenshot tour (splash, advert, menu, level select, the
# level's start card, a level in play, the pause window, the goal's banner, the level won by a
# greedy player, the level select after the win, an Adventure start card, a time's-up banner
# and its loss window, bursts and specials, the settings), on the software path under a
# virtual screen when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
./gemfall.sh deps >/dev/null
cmake --preset release >/dev/null && cmake --build --preset release --target gemfall >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"; [ -n "${xvfb:-}" ] && kill "$xvfb"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "screenshots: install xvfb (apt-get install xvfb)" >&2; exit 1; }
  # A free display number, so that several runs on one machine do not meet.
  Xvfb -displayfd 3 -screen 0 720x1280x24 3>"$data/display" >/dev/null 2>&1 & xvfb=$!
  for _ in $(seq 50); do [ -s "$data/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$data/display")"
fi
./build/release/gemfall --software --size 540x960 --seed 3 --data "$data" --tour "$out"
python3 tools/pngsquash.py "$out"/*.png
ls -l "$out"
