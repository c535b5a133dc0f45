#!/usr/bin/env bash
# Builds the save-file reader's fuzz target (build/fuzz/fuzz_profile) with clang and libFuzzer.
#   fuzz/build.sh            build only
#   fuzz/build.sh SECONDS    build, then fuzz for SECONDS, starting from the sample saves
# Crashes are written to build/fuzz/ as crash-*; the growing corpus is build/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz
if [ $# -ge 1 ]; then
  mkdir -p build/fuzz/corpus
  cp -n tests/progress/nrbf/*.bin build/fuzz/corpus/
  cd build/fuzz
  exec ./fuzz_profile -max_total_time="$1" -max_len=4096 -rss_limit_mb=512 -print_final_stats=1 corpus
fi
