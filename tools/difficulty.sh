#!/bin/sh
# Makes docs/levels-difficulty.md and docs/levels-difficulty.svg: builds an optimised
# simulator (without the front end) in build/trials, then plays every level of both modes
# with the greedy bot (`gemfall-sim --trials`, on all cores) and writes the table and the plot.
#   tools/difficulty.sh [--trials N]      (default 100 games per level)
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build/trials -G Ninja -DCMAKE_BUILD_TYPE=Release -DGEMFALL_FRONTEND=OFF \
      -DGEMFALL_TESTS=OFF -DGEMFALL_BENCH=OFF >/dev/null
cmake --build build/trials --target gemfall-sim -j "${GEMFALL_JOBS:-8}" >/dev/null
GEMFALL_SIM="$PWD/build/trials/gemfall-sim" exec python3 tools/difficulty.py report "$@"
