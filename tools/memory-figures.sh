#!/usr/bin/env bash
# Peak memory of the game's scenes beside the SDL2 floor, quickly (no idle windows): each scene
# reached with the same inputs as tools/perf-figures.sh, then its VmHWM (peak RSS), VmRSS and
# the anonymous pages (/proc/PID/smaps_rollup). Sound on through SDL's dummy audio driver.
#   tools/memory-figures.sh [GAME]   (default build/release/gemfall, built first; GAME: another build's)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-}
if [ -z "$game" ]; then
  cmake --preset release >/dev/null && cmake --build --preset release -j "${GEMFALL_JOBS:-4}" --target gemfall sdl-floor >/dev/null
  game=./build/release/gemfall
fi
floor=./build/release/bench/sdl-floor
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
source tools/scenes.sh
work=$(mktemp -d)
trap '[ -n "${xvfb:-}" ] && kill "$xvfb"; rm -rf "$work"' EXIT
own_xvfb "$work"

# scene NAME SECONDS COMMAND...: the figures after SECONDS.
scene() {
  local name=$1; shift
  start_scene "$@"
  local hwm rss anon
  hwm=$(awk '/VmHWM/ {print $2}' /proc/"$scene_pid"/status)
  rss=$(awk '/VmRSS/ {print $2}' /proc/"$scene_pid"/status)
  anon=$(awk '/^Anonymous/ {print $2}' /proc/"$scene_pid"/smaps_rollup)
  end_scene
  awk -v n="$name" -v h="$hwm" -v r="$rss" -v a="$anon" \
    'BEGIN {printf "%-24s peak RSS %5.1f MiB   RSS %5.1f MiB   anonymous %5.1f MiB\n", n, h / 1024, r / 1024, a / 1024}'
}
short_level "$work/short.json"
g=("$game" --software --no-ads --seed 5 --verbose)
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); audio driver $SDL_AUDIODRIVER; $game"
scene "SDL2 floor" 2 "$floor"
scene "splash" 7 "${g[@]}"
scene "main menu" 8 "${g[@]}" "${play[@]}"
scene "level select" 11 "${g[@]}" "${play[@]}" "${classic[@]}"
scene "level start card" 3 "${g[@]}" --level classic/5
scene "level standing still" 5 "${g[@]}" --level classic/5 --key pause@0.5s
scene "pause window" 5 "${g[@]}" --level classic/5 --key pause@0.5s --key pause@2s
scene "after the end window" 17 "${g[@]}" --level "$work/short.json" --key pause@0.5s
