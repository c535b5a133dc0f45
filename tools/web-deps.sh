#!/usr/bin/env bash
# Builds what the browser build links, once, and keeps it: SDL2 and FreeType for
# WebAssembly, compiled with Debian's emscripten from Debian's own source packages (the
# emscripten ports would download their sources, which these machines cannot).
#
#   tools/web-deps.sh            build what is missing, then print the cache folder
#   tools/web-deps.sh --env      print the shell lines (EM_CONFIG, GEMFALL_WEB_DEPS) to eval
#
# The cache (GEMFALL_WEB_CACHE, default ~/.cache/gemfall-web) holds:
#   emscripten.cfg    a copy of the packaged config with a writable cache of its own
#   emcache/          emscripten's system libraries (copied from the package on first use)
#   src/              the unpacked Debian sources
#   prefix/           include/ and lib/ of the built libraries; prefix/.stamp-NAME marks each done
# Delete a stamp (or the whole folder) to build that library again.
set -euo pipefail

CACHE=${GEMFALL_WEB_CACHE:-$HOME/.cache/gemfall-web}
JOBS=${GEMFALL_JOBS:-$(nproc 2>/dev/null || echo 2)}
PREFIX=$CACHE/prefix
SUITE=bookworm

say() { echo "web-deps: $*" >&2; }

config() {
  mkdir -p "$CACHE"
  local packaged
  packaged=$(dpkg -L emscripten | grep '/\.emscripten$' | head -n1)
  if [ ! -f "$CACHE/emscripten.cfg" ] || [ "$packaged" -nt "$CACHE/emscripten.cfg" ]; then
    # Debian keeps the system libraries read-only (FROZEN_CACHE); this copy may add to its own.
    sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' "$packaged" >"$CACHE/emscripten.cfg.new"
    printf '\nCACHE = '"'%s'"'\n' "$CACHE/emcache" >>"$CACHE/emscripten.cfg.new"
    mv "$CACHE/emscripten.cfg.new" "$CACHE/emscripten.cfg"
  fi
  if [ ! -f "$CACHE/emcache/.copied" ]; then
    say "copying emscripten's packaged system libraries into $CACHE/emcache"
    rm -rf "$CACHE/emcache"
    cp -a "$(dirname "$packaged")/cache" "$CACHE/emcache"
    chmod -R u+w "$CACHE/emcache"
    touch "$CACHE/emcache/.copied"
  fi
  export EM_CONFIG=$CACHE/emscripten.cfg
}

# Debian's source package NAME, unpacked under src/ (its folder is printed).
source_of() {
  local name=$1 dir
  mkdir -p "$CACHE/src"
  dir=$(find "$CACHE/src" -maxdepth 1 -mindepth 1 -type d -name "$2" | head -n1)
  if [ -n "$dir" ]; then echo "$dir"; return; fi
  if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ "$(id -u)" -ne 0 ]; then
      say "no deb-src entry in apt's sources; add one for $SUITE main (as root) and run again"
      exit 1
    fi
    say "adding a deb-src entry for $SUITE main"
    cat >/etc/apt/sources.list.d/gemfall-sources.sources <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $SUITE $SUITE-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt-get update -qq
  fi
  (cd "$CACHE/src" && apt-get source --download-only -qq "$name" >&2)
  local orig
  orig=$(ls "$CACHE/src/${name}"_*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n1)
  [ -n "$orig" ] || { say "no source tarball of $name"; exit 1; }
  tar -C "$CACHE/src" -xf "$orig"
  dir=$(find "$CACHE/src" -maxdepth 1 -mindepth 1 -type d -name "$2" | head -n1)
  [ -n "$dir" ] || { say "the source of $name did not unpack as $2"; exit 1; }
  echo "$dir"
}

# emcmake-configured CMake build and install of one library into the prefix.
build_lib() {
  local stamp=$PREFIX/.stamp-$1 src=$2
  shift 2
  [ -f "$stamp" ] && return 0
  say "building $(basename "$src") for WebAssembly (cached in $CACHE)"
  local started=$SECONDS
  rm -rf "$src/build-em"
  emcmake cmake -S "$src" -B "$src/build-em" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$src/build-em.log" 2>&1 ||
    { tail -n 30 "$src/build-em.log" >&2; exit 1; }
  cmake --build "$src/build-em" -j "$JOBS" >>"$src/build-em.log" 2>&1 || { tail -n 30 "$src/build-em.log" >&2; exit 1; }
  cmake --install "$src/build-em" >>"$src/build-em.log" 2>&1 || { tail -n 30 "$src/build-em.log" >&2; exit 1; }
  touch "$stamp"
  say "$(basename "$src") built in $((SECONDS - started)) s"
}

all() {
  config
  mkdir -p "$PREFIX"
  local sdl ft
  sdl=$(source_of libsdl2 'SDL2-2*')
  build_lib sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  ft=$(source_of freetype 'freetype-2*')
  build_lib freetype "$ft" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # nlohmann-json is header-only: its headers, without the rest of the host's /usr/include.
  if [ ! -d "$PREFIX/include/nlohmann" ]; then
    mkdir -p "$PREFIX/include"
    cp -r /usr/include/nlohmann "$PREFIX/include/"
  fi
}

case "${1:-}" in
  --env)
    all
    echo "export EM_CONFIG='$CACHE/emscripten.cfg'"
    echo "export GEMFALL_WEB_DEPS='$PREFIX'"
    ;;
  '')
    all
    echo "$PREFIX"
    ;;
  *)
    sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
