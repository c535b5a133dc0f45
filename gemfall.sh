#!/usr/bin/env bash
# Gemfall's one entry point: installs what is missing, builds, and plays or tests.
#   ./gemfall.sh play [game options]   build (release) and start the game
#   ./gemfall.sh test                  build (debug, sanitizers on) and run every test, then
#                                      the simulator's trials under ThreadSanitizer
#   ./gemfall.sh sim  [sim options]    build (release) and run the headless simulator
#   ./gemfall.sh bench                 build (release) and run the benchmarks
#   ./gemfall.sh deps                  only install (or list) the missing Debian packages
set -euo pipefail
cd "$(dirname "$0")"

# Debian 12 packages the build, the game and the tests need. Nothing here needs a display:
# the tests run SDL with its dummy video and audio drivers.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
)
# Extra packages of the test command only: Mono checks the save file against .NET's reader.
TEST_PACKAGES=(
  mono-mcs mono-runtime
)

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

ensure_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "gemfall: installing missing packages:" $missing
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "gemfall: these Debian packages are missing; install them as root with:" >&2
    echo "  apt-get install" $missing >&2
    exit 1
  fi
}

njobs() { echo "${GEMFALL_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }  # GEMFALL_JOBS overrides

build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(njobs)"
}

# Trials play one game per thread: the simulator built with ThreadSanitizer plays a few short
# levels on many threads at once, and any report fails the test command.
race_check() {
  echo "race check: gemfall-sim --trials on 8 threads, built with ThreadSanitizer"
  mkdir -p build
  if ! build tsan >build/tsan-build.log 2>&1; then
    tail -n 40 build/tsan-build.log >&2
    echo "race check: the ThreadSanitizer build failed (build/tsan-build.log)" >&2
    exit 1
  fi
  local levels=(levels/classic/001.json levels/classic/002.json levels/adventure/001.json levels/adventure/002.json)
  local run=(./build/tsan/gemfall-sim --trials 4 --jobs 8 "${levels[@]}")
  local out rc=0
  out=$(TSAN_OPTIONS="halt_on_error=1 exitcode=66" "${run[@]}" 2>&1 >/dev/null) || rc=$?
  if [ "$rc" -ne 0 ] && grep -q "unexpected memory mapping" <<<"$out"; then
    # Kernels with more address randomisation than this ThreadSanitizer knows: run without it.
    rc=0
    out=$(TSAN_OPTIONS="halt_on_error=1 exitcode=66" setarch "$(uname -m)" -R "${run[@]}" 2>&1 >/dev/null) || rc=$?
  fi
  if [ "$rc" -ne 0 ]; then
    echo "$out" >&2
    echo "race check: FAILED" >&2
    exit 1
  fi
  echo "race check: no reports"
}

cmd=${1:-play}
shift || true
case "$cmd" in
  deps)
    ensure_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    ;;
  play)
    ensure_packages "${PACKAGES[@]}"
    build release
    exec ./build/release/gemfall "$@"
    ;;
  sim)
    ensure_packages "${PACKAGES[@]}"
    build release
    exec ./build/release/gemfall-sim "$@"
    ;;
  test)
    ensure_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build dev
    ctest --preset dev -j "$(njobs)" "$@"
    race_check
    ;;
  bench)
    ensure_packages "${PACKAGES[@]}"
    build release
    for b in build/release/bench/bench_*; do [ -x "$b" ] && "$b" "$@"; done
    ;;
  *)
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
