#!/usr/bin/env bash
# Gemfall's one entry point: installs what is missing, builds, and plays or tests.
#   ./gemfall.sh play [game options]   build (release) and start the game
#   ./gemfall.sh test                  build (debug, sanitizers on) and run every test, then
#                                      the simulator's trials under ThreadSanitizer
#   ./gemfall.sh sim  [sim options]    build (release) and run the headless simulator
#   ./gemfall.sh bench                 build (release) and run the benchmarks
#   ./gemfall.sh deps                  only install (or list) the missing Debian packages
#   ./gemfall.sh web [--no-serve] [--port N]  build for the browser (build/web) and serve it
#   ./gemfall.sh web-test              build for the browser and play it in headless Chromium
#   ./gemfall.sh cross aarch64|armhf   cross-build the core, run its tests under qemu-user and
#                                      check the simulator's traces against this machine's
set -euo pipefail
cd "$(dirname "$0")"

# Debian 12 packages the build, the game and the tests need. Nothing here needs a display:
# the tests run SDL with its dummy video and audio drivers.
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev libfreetype-dev libharfbuzz-dev fonts-dejavu-core
)
# Extra packages of the test command only: Mono checks the save file against .NET's reader;
# Python runs the include check between the folders of src/ (tools/include-graph.py).
TEST_PACKAGES=(
  mono-mcs mono-runtime python3
)

# Packages of the web commands only: Debian's emscripten compiles, chromium tests the page,
# dpkg-dev unpacks the Debian sources of SDL2 and FreeType (tools/web-deps.sh).
WEB_PACKAGES=(emscripten dpkg-dev cmake ninja-build nlohmann-json3-dev fonts-dejavu-core python3)
WEB_TEST_PACKAGES=(chromium)

# Builds the browser version into build/web.
build_web() {
  ensure_packages "${WEB_PACKAGES[@]}"
  eval "$(tools/web-deps.sh --env)"
  # Debian's node modules (acorn, for emscripten's optimiser), also for a node from elsewhere.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DGEMFALL_TESTS=OFF \
    -DGEMFALL_BENCH=OFF -DGEMFALL_WEB_DEPS="$GEMFALL_WEB_DEPS" >/dev/null
  cmake --build build/web -j "$(njobs)" --target gemfall
}

# Packages of the cross command only, by target.
CROSS_PACKAGES_aarch64=(g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user)
CROSS_PACKAGES_armhf=(g++-arm-linux-gnueabihf libc6-dev-armhf-cross qemu-user)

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

# A first test build (sanitizers, then ThreadSanitizer) writes about 1 GiB: say so before
# the compiler fails half way with "No space left on device".
disk_check() {
  local need_mib=1200 free_mib
  mkdir -p build
  free_mib=$(df -Pm build | awk 'NR == 2 { print $4 }')
  echo "gemfall: ${free_mib} MiB free for the build"
  if [ "${free_mib:-0}" -lt "$need_mib" ] && [ ! -d build/dev ]; then
    echo "gemfall: warning: a first test build needs about ${need_mib} MiB of disk" >&2
  fi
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
    disk_check
    build dev
    ctest --preset dev -j "$(njobs)" "$@"
    race_check
    ;;
  bench)
    ensure_packages "${PACKAGES[@]}"
    build release
    for b in build/release/bench/bench_*; do [ -x "$b" ] && "$b" "$@"; done
    ;;
  web)
    serve=1 port=8080
    while [ $# -gt 0 ]; do
      case "$1" in
        --no-serve) serve=0 ;;
        --port) port=${2:?--port needs a number}; shift ;;
        *) echo "gemfall: web knows --no-serve and --port N, not $1" >&2; exit 2 ;;
      esac
      shift
    done
    build_web
    echo "gemfall: the browser build is in build/web (index.html, gemfall.js, gemfall.wasm, gemfall.data)"
    [ "$serve" = 1 ] || exit 0
    echo "gemfall: serving it on http://127.0.0.1:$port/ (a phone on this network: this machine's address, port $port)"
    exec python3 tools/web-serve.py build/web "$port"
    ;;
  web-test)
    ensure_packages "${WEB_TEST_PACKAGES[@]}"
    build_web
    exec python3 tools/web-test.py build/web "$@"
    ;;
  cross)
    arch=${1:-aarch64}
    case "$arch" in
      aarch64) ensure_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${CROSS_PACKAGES_aarch64[@]}" ;;
      armhf) ensure_packages "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${CROSS_PACKAGES_armhf[@]}" ;;
      *) echo "gemfall: cross builds for aarch64 or armhf, not \"$arch\"" >&2; exit 2 ;;
    esac
    build "cross-$arch"
    ctest --preset "cross-$arch" -j "$(njobs)"
    build core
    sysroot=/usr/$( [ "$arch" = aarch64 ] && echo aarch64-linux-gnu || echo arm-linux-gnueabihf)
    qemu=$( [ "$arch" = aarch64 ] && echo qemu-aarch64 || echo qemu-arm)
    exec tools/cross-traces.sh build/core/gemfall-sim "build/cross-$arch/gemfall-sim" "$qemu" -L "$sysroot"
    ;;
  *)
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
