#!/usr/bin/env bash
# Builds the fuzz targets (build/fuzz/fuzz_profile, build/fuzz/fuzz_level) with clang and libFuzzer.
#   fuzz/build.sh                       build only
#   fuzz/build.sh SECONDS               build, then fuzz the save-file reader for SECONDS
#   fuzz/build.sh TARGET SECONDS        build, then fuzz TARGET (profile or level) for SECONDS
# Each run starts from its seeds (real saves written by the profile tool and the sample saves;
# the level files of levels/) and keeps its growing corpus in build/fuzz/corpus-TARGET.
# Crashes are written to build/fuzz/ as crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j "${GEMFALL_JOBS:-4}" --target fuzz_profile fuzz_level gemfall-profile
[ $# -ge 1 ] || exit 0
target=profile
if [ $# -ge 2 ]; then target=$1; shift; fi
seconds=$1
corpus=build/fuzz/corpus-$target
mkdir -p "$corpus"
case "$target" in
  profile)
    cp -n tests/progress/nrbf/*.bin "$corpus"/
    # Real saves as the game writes them: a new player, a few wins, and every level won with
    # high scores (the largest a save gets, about 5.6 KB).
    tool=build/fuzz/gemfall/gemfall-profile
    seeds=$(mktemp -d)
    "$tool" --new "$seeds/new.dat" >/dev/null
    cp "$seeds/new.dat" "$seeds/some.dat"
    for n in 1 2 3; do "$tool" --win classic "$n" 3 "$((n * 1500))" "$seeds/some.dat" >/dev/null; done
    "$tool" --win adventure 1 2 900 "$seeds/some.dat" >/dev/null
    cp "$seeds/new.dat" "$seeds/full.dat"
    for mode in classic adventure; do
      for n in $(seq 1 80); do "$tool" --win "$mode" "$n" 3 "$((1999999999 - n))" "$seeds/full.dat" >/dev/null; done
    done
    for f in "$seeds"/*.dat; do cp "$f" "$corpus/real-$(basename "$f" .dat).bin"; done
    rm -rf "$seeds"
    # A full save must fit whole, with room for the mutator to grow it.
    max_len=16384
    ;;
  level)
    for f in levels/classic/*.json levels/adventure/*.json; do
      cp -n "$f" "$corpus/$(basename "$(dirname "$f")")-$(basename "$f")"
    done
    max_len=16384
    ;;
  *) echo "fuzz/build.sh: the targets are profile and level" >&2; exit 2 ;;
esac
cd build/fuzz
exec ./fuzz_"$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 -rss_limit_mb=1024 \
  -print_final_stats=1 "corpus-$target"
