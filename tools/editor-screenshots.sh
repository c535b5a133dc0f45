#!/usr/bin/env bash
# Pictures of the level editor for docs/screenshots/ (editor-*.png): the real game under
# Xvfb with SDL's software renderer, clicks played at fixed frames. The rating runs on the
# wall clock beside the frames, so its figures may differ a little from run to run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
[ -x build/release/gemfall ] || { cmake --preset release >/dev/null && cmake --build --preset release -j"${GEMFALL_JOBS:-4}" --target gemfall; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp levels/classic/040.json "$work/classic-040.json"
cp levels/adventure/020.json "$work/adventure-020.json"
cp levels/classic/012.json "$work/classic-012.json"
shot() {  # FILE OUT FRAMES [input...]
  local file="$1" out="$2" frames="$3"
  shift 3
  (cd "$work" && xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/release/gemfall" --software --size 720x1280 \
    --data "$work/data" --edit "$file" --screenshot "$work/$out" --frames "$frames" "$@" >/dev/null 2>&1)
  cp "$work/$out" "docs/screenshots/$out"
}
# Shares of the portrait view: palette tiles, board cells of an 8 x 8 and an 8 x 10 board,
# the tool bar, the tabs, the fit button.
shot classic-040.json editor-01-open.png 900
shot classic-040.json editor-02-drawing.png 900 \
  --tap 0.2986,0.5208@10 --tap 0.4601,0.2008@14 --tap 0.5399,0.2008@18 \
  --tap 0.1375,0.5661@22 --tap 0.2205,0.1110@26 --tap 0.7795,0.2907@30 \
  --tap 0.2986,0.5661@34 --tap 0.3004,0.1559@38
shot adventure-020.json editor-03-mirror-and-settings.png 900 \
  --tap 0.6806,0.0651@5 --tap 0.6806,0.0651@8 --tap 0.6806,0.0651@11 --tap 0.4597,0.5208@14 \
  --tap 0.4042,0.3581@17 --tap 0.4681,0.3581@20 --tap 0.8852,0.65625@23
shot classic-012.json editor-04-fit-the-time.png 4000 --tap 0.9259,0.9453@5
python3 tools/pngsquash.py docs/screenshots/editor-*.png
echo "written: docs/screenshots/editor-0[1-4]-*.png"
