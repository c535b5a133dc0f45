#!/usr/bin/env bash
# Idle CPU, peak memory and first frame of the game beside the SDL2 floor (bench/floor), in
# the same run, on SDL's pure software path (release build). Sound is on through SDL's dummy
# audio driver unless SDL_AUDIODRIVER says otherwise (the machines here have no sound server).
#   tools/perf-figures.sh [SECONDS]   (the measuring window of each idle scene, default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
window=${1:-20}
cmake --preset release >/dev/null && cmake --build --preset release --target gemfall sdl-floor >/dev/null
game=./build/release/gemfall floor=./build/release/bench/sdl-floor
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
trap '[ -n "${xvfb:-}" ] && kill "$xvfb"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  Xvfb :93 -screen 0 1280x1024x24 >/dev/null 2>&1 & xvfb=$!
  export DISPLAY=:93
  sleep 1
fi

# CPU time of every thread of a process, in nanoseconds.
cpu_ns() { awk '{s += $1} END {print s}' /proc/"$1"/task/*/schedstat; }

# idle NAME WARM_SECONDS COMMAND...: CPU share of one core over the window after WARM, peak RSS.
idle() {
  local name=$1 warm=$2; shift 2
  local data; data=$(mktemp -d)
  "$@" --data "$data" >/dev/null 2>&1 &
  local pid=$!
  sleep "$warm"
  local a; a=$(cpu_ns $pid); local t0; t0=$(date +%s.%N)
  sleep "$window"
  local b; b=$(cpu_ns $pid); local t1; t1=$(date +%s.%N)
  local rss; rss=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  rm -rf "$data"
  awk -v n="$name" -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v r="$rss" \
    'BEGIN {printf "%-34s idle CPU %6.3f %% of a core   peak RSS %5.1f MiB\n", n, (b - a) / 1e7 / (t1 - t0), r / 1024}'
}

# first NAME COMMAND...: milliseconds from launch to the first presented frame, median of 5.
first() {
  local name=$1; shift
  local all=()
  for _ in 1 2 3 4 5; do
    local data; data=$(mktemp -d)
    local t0; t0=$(date +%s.%N)
    local line; line=$( ("$@" --data "$data" 2>&1 & p=$!; sleep 2; kill $p) | grep -m1 'first frame presented at' || true)
    rm -rf "$data"
    local t1; t1=$(sed -E 's/.*presented at ([0-9.]+).*/\1/' <<<"$line")
    all+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", (b - a) * 1000}')")
  done
  printf '%-34s first frame %s ms (median of %s)\n' "$name" "$(printf '%s\n' "${all[@]}" | sort -n | sed -n 3p)" "${all[*]}"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; audio driver $SDL_AUDIODRIVER"
g=("$game" --software --no-ads --seed 5)
idle "SDL2 floor" 2 "$floor"
idle "splash, loaded" 4 "${g[@]}"
window0=$window; window=3.5; idle "level standing still (before hint, 3.5 s)" 1 "${g[@]}" --level classic/5; window=$window0
idle "level with the hint pulsing" 7 "${g[@]}" --level classic/5
idle "pause window" 3 "${g[@]}" --level classic/5 --key pause@5
first "SDL2 floor" "$floor" --timing
first "splash" "${g[@]}" --timing
first "--level classic/5" "${g[@]}" --timing --level classic/5
