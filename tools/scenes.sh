# shellcheck shell=bash
# Sourced by the figure scripts (perf-figures.sh, memory-figures.sh): an X server of their own
# a scene launched and stopped, and the inputs that reach each scene the same way in both.

# own_xvfb DIR: starts Xvfb on a free display (its number written to DIR/display), sets
# $xvfb to its process and exports DISPLAY; SDL is held to its x11 driver, so that a missing
# display fails rather than measuring SDL's polling dummy driver. The caller kills $xvfb.
own_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$1/display" >/dev/null 2>&1 &
  # shellcheck disable=SC2034  # the caller kills it
  xvfb=$!
  for _ in $(seq 50); do [ -s "$1/display" ] && break; sleep 0.1; done
  DISPLAY=:$(head -1 "$1/display")
  export DISPLAY SDL_VIDEODRIVER=x11
}

# start_scene WARM COMMAND...: COMMAND in the background with a data folder of its own, then
# WARM seconds' wait; sets $scene_pid and $scene_data. end_scene stops it and removes the folder.
start_scene() {
  local warm=$1; shift
  scene_data=$(mktemp -d)
  "$@" --data "$scene_data" >/dev/null 2>&1 &
  scene_pid=$!
  sleep "$warm"
}
end_scene() {
  kill "$scene_pid"; wait "$scene_pid" 2>/dev/null || true
  rm -rf "$scene_data"
}

# short_level FILE: a level that ends by itself soon, Classic 1 with 8 seconds on the clock
# (its end window comes about 12 s after the start).
short_level() {
  python3 - "$1" <<'PY'
import json, sys
lv = json.load(open("levels/classic/001.json"))
lv["goals"]["TimeGiven"] = 8
json.dump(lv, open(sys.argv[1], "w"))
PY
}

# Input at times (seconds after the loop began): the splash's PLAY at 6 s, CLASSIC in the main
# menu at 9 s; in a level any key takes the start card away (0.5 s) and pauses (2 s).
# shellcheck disable=SC2034,SC2054  # used by the scripts that source this; the commas are coordinates
play=(--tap 0.5,0.71875@6s) classic=(--tap 0.5,0.5@9s)
