#!/usr/bin/env bash
# Records the game's sound during Classic 1 (three scripted moves, 26 s) with SDL's disk audio
# driver, four times: sound and music on, music off, sound off, both off; then measures each
# recording with sox (levels, clipping) and tools/sound-check.py (effect onsets against the
# simulator's trace of the same seed and moves, the music loop's seam, silence).
# Needs sox and xvfb; writes the recordings to a temporary folder and prints the figures.
#   GAME=OTHER/gemfall tools/sound-check.sh   (records another build of the game instead)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v sox >/dev/null || { echo "sound-check: install sox (apt-get install sox)" >&2; exit 1; }
cmake --preset release >/dev/null && cmake --build --preset release --target gemfall gemfall-sim >/dev/null
game=${GAME:-./build/release/gemfall}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The moves the greedy player makes at a person's pace in Classic 1 with seed 3, as the
# simulator traces them (drags at 2.9, 9.7 and 16.5 s), played in the game at the same times
# after the start card is taken away at 0.5 s (input at times: the game's frames are not
# counted while nothing changes on screen).
./build/release/gemfall-sim levels/classic/001.json --seed 3 --bot greedy --think 2.5 --until 20 --trace "$work/trace.txt" >/dev/null
times=(3.4 10.2 17)
moves=(--key enter@0.5s --drag "0.2024,0.276,0.3214,0.276@${times[0]}s" --drag "0.7976,0.7448,0.7976,0.6778@${times[1]}s"
  --drag "0.7976,0.8118,0.7976,0.7448@${times[2]}s")
for run in both music-off sound-off both-off; do
  mkdir -p "$work/$run"
  case $run in
    music-off) printf 'Music=0\n' >"$work/$run/settings.txt" ;;
    sound-off) printf 'Audio=0\n' >"$work/$run/settings.txt" ;;
    both-off) printf 'Audio=0\nMusic=0\n' >"$work/$run/settings.txt" ;;
  esac
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$run.raw" timeout 26 xvfb-run -a -s "-screen 0 720x1280x24" \
    "$game" --software --size 540x960 --seed 3 --data "$work/$run" --no-ads --level classic/1 "${moves[@]}" \
    >"$work/$run.log" 2>&1 || true
  echo "== $run: $(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/$run.raw" -n stats 2>&1 |
    awk '/^Pk lev dB/{pk=$4} /^RMS lev dB/{rms=$4} /^Length s/{len=$3} /^Pk count/{n=$3} END{printf "length %s s, peak %s dBFS, RMS %s dBFS, samples at the peak %s", len, pk, rms, n}')"
done
python3 tools/sound-check.py "$work" "${times[@]}"
