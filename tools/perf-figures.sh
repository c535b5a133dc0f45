#!/usr/bin/env bash
# Idle CPU, peak memory and first frame of the game beside the SDL2 floor (bench/floor), in
# the same run, on SDL's pure software path (release build). Sound is on through SDL's dummy
# audio driver unless SDL_AUDIODRIVER says otherwise (the machines here have no sound server).
#   tools/perf-figures.sh [SECONDS]   (the measuring window of each idle scene, default 20)
#   FIRST_ONLY=1 tools/perf-figures.sh   (only the first frames; FIRST_ROUNDS=N launches, default 9)
#   BASE=OTHER/gemfall FIRST_ONLY=1 tools/perf-figures.sh   (the first frames of another build of the
#                                         game too, in the same rounds: before and after a change)
#   STILL_ROUNDS=N [BASE=OTHER/gemfall] STILL_ONLY=1 tools/perf-figures.sh   (the still level's 3 s
#                                         window in N launches, another build's launched in turn)
set -euo pipefail
cd "$(dirname "$0")/.."
window=${1:-20}
cmake --preset release >/dev/null && cmake --build --preset release -j "${GEMFALL_JOBS:-4}" --target gemfall sdl-floor >/dev/null
game=./build/release/gemfall floor=./build/release/bench/sdl-floor
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Always an X server of its own (a free display number), so that nothing else shares it.
source tools/scenes.sh
work=$(mktemp -d)
trap '[ -n "${xvfb:-}" ] && kill "$xvfb"; rm -rf "$work"' EXIT
own_xvfb "$work"

# CPU time of every thread of a process, in nanoseconds; of its main thread; of SDL's mixing thread.
cpu_ns() { awk '{s += $1} END {print s}' /proc/"$1"/task/*/schedstat; }
main_ns() { awk '{print $1}' /proc/"$1"/task/"$1"/schedstat; }
mixing_ns() {
  local t s=0
  for t in /proc/"$1"/task/*; do
    case $(cat "$t/comm" 2>/dev/null) in SDLAudio*) s=$((s + $(awk '{print $1}' "$t/schedstat"))) ;; esac
  done
  echo $s
}

# idle NAME WARM_SECONDS COMMAND...: CPU share of one core over the window after WARM, peak RSS.
idle() {
  local name=$1; shift
  start_scene "$@"
  local pid=$scene_pid
  local a; a=$(cpu_ns $pid); local xa; xa=$(cpu_ns $xvfb); local t0; t0=$(date +%s.%N)
  local ma; ma=$(main_ns $pid); local sa; sa=$(mixing_ns $pid)
  sleep "$window"
  local b; b=$(cpu_ns $pid); local xb; xb=$(cpu_ns $xvfb); local t1; t1=$(date +%s.%N)
  local mb; mb=$(main_ns $pid); local sb; sb=$(mixing_ns $pid)
  local rss; rss=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
  end_scene
  awk -v n="$name" -v a="$a" -v b="$b" -v xa="$xa" -v xb="$xb" -v t0="$t0" -v t1="$t1" -v r="$rss" -v ma="$ma" -v mb="$mb" -v sa="$sa" -v sb="$sb" \
    'BEGIN {d = (t1 - t0) * 1e7; printf "%-40s idle CPU %6.3f %% of a core (main thread %5.3f, mixing %5.3f; X server %6.3f %%)   peak RSS %5.1f MiB\n", n, (b - a) / d, (mb - ma) / d, (sb - sa) / d, (xb - xa) / d, r / 1024}'
}

# once COMMAND...: milliseconds from launch to the first presented frame ("first frame
# presented at" in its output, which --timing prints).
once() {
  local data; data=$(mktemp -d)
  local t0; t0=$(date +%s.%N)
  "$@" --data "$data" >"$data/out" 2>&1 &
  local pid=$!
  for _ in $(seq 500); do grep -q 'first frame presented at' "$data/out" && break; sleep 0.01; done
  # Asked to stop, then made to if it has not within a second (a launch that misses the signal
  # while it starts up would hold the whole run).
  kill $pid
  for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.01; done
  kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null || true
  local t1; t1=$(grep -m1 'first frame presented at' "$data/out" | sed -E 's/.*presented at ([0-9.]+).*/\1/')
  local c; c=$(grep -m1 'first frame presented at' "$data/out" | sed -E 's/.*CPU since launch ([0-9.]+) ms.*/\1/')
  rm -rf "$data"
  awk -v a="$t0" -v b="$t1" -v c="$c" 'BEGIN {printf "%.1f/%s", (b - a) * 1000, c}'
}
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# firsts ROUNDS: the floor, the splash and a --level start launched in turn, ROUNDS times (the
# machine's load then weighs on all three alike): medians of the wall time to the first frame
# and of the process's CPU time until then, and their ratios to the floor's.
firsts() {
  local f=() s=() l=() bs=() bl=()
  local b=("${BASE:-}" "${g[@]:1}")
  for _ in $(seq "$1"); do
    f+=("$(once "$floor" --timing)")
    s+=("$(once "${g[@]}" --timing)")
    [ -n "${BASE:-}" ] && bs+=("$(once "${b[@]}" --timing)")
    l+=("$(once "${g[@]}" --timing --level classic/5)")
    [ -n "${BASE:-}" ] && bl+=("$(once "${b[@]}" --timing --level classic/5)")
  done
  local wf cf; wf=$(median "${f[@]%/*}"); cf=$(median "${f[@]#*/}")
  printf '%-24s first frame %6s ms wall, %6s ms CPU (wall/CPU: %s)\n' "SDL2 floor" "$wf" "$cf" "${f[*]}"
  local name arr w c
  local names=(splash level); [ -n "${BASE:-}" ] && names+=("base splash" "base level")
  for name in "${names[@]}"; do
    case $name in
      splash) arr=("${s[@]}") ;; level) arr=("${l[@]}") ;; "base splash") arr=("${bs[@]}") ;; *) arr=("${bl[@]}") ;;
    esac
    w=$(median "${arr[@]%/*}"); c=$(median "${arr[@]#*/}")
    printf '%-24s first frame %6s ms wall = %s x, %6s ms CPU = %s x the floor (%s)\n' "${name/level/--level classic/5}" \
      "$w" "$(awk -v a="$w" -v b="$wf" 'BEGIN {printf "%.2f", a / b}')" "$c" "$(awk -v a="$c" -v b="$cf" 'BEGIN {printf "%.2f", a / b}')" "${arr[*]}"
  done
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; audio driver $SDL_AUDIODRIVER"
g=("$game" --software --no-ads --seed 5 --verbose)
if [ -n "${FIRST_ONLY:-}" ]; then firsts "${FIRST_ROUNDS:-9}"; exit 0; fi
# still ROUNDS: the level standing still before its hint (3 s windows), launched ROUNDS times,
# BASE's build in turn when given.
still() {
  local w=$window; window=3
  for _ in $(seq "$1"); do
    idle "level standing still (before hint, 3 s)" 2 "${g[@]}" --level classic/5 --key pause@0.5s
    [ -n "${BASE:-}" ] && idle "BASE: level standing still (3 s)" 2 "$BASE" "${g[@]:1}" --level classic/5 --key pause@0.5s
  done
  window=$w
}
if [ -n "${STILL_ONLY:-}" ]; then still "${STILL_ROUNDS:-5}"; exit 0; fi
short_level "$work/short.json"
idle "SDL2 floor" 2 "$floor"
idle "splash, loaded" 7 "${g[@]}"
idle "main menu" 8 "${g[@]}" "${play[@]}"
idle "level select" 11 "${g[@]}" "${play[@]}" "${classic[@]}"
idle "level start card" 3 "${g[@]}" --level classic/5
still "${STILL_ROUNDS:-1}"
idle "level with the hint pulsing" 9 "${g[@]}" --level classic/5 --key pause@0.5s
idle "pause window" 5 "${g[@]}" --level classic/5 --key pause@0.5s --key pause@2s
idle "after the end window (lost, 8 s level)" 16 "${g[@]}" --level "$work/short.json" --key pause@0.5s
firsts "${FIRST_ROUNDS:-9}"
