#!/usr/bin/env bash
# Plays a few levels and seeds with the simulator built for this machine and with the one
# built for another, run through an emulator, and checks that the summaries and the traces
# are the same byte for byte.
#   tools/cross-traces.sh HOST_SIM TARGET_SIM EMULATOR [ARGS...]
# e.g. tools/cross-traces.sh build/core/gemfall-sim build/cross-aarch64/gemfall-sim \
#        qemu-aarch64 -L /usr/aarch64-linux-gnu
set -euo pipefail
[ $# -ge 3 ] || { sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
host=$1 target=$2
shift 2
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0
# Levels with specials, panels, portals, treasures and the adventure's random gravity.
runs=(
  "classic/001 7 greedy" "classic/001 12345 random" "classic/037 3 greedy"
  "classic/060 41 greedy" "classic/080 9 random" "adventure/012 5 greedy" "adventure/080 77 greedy"
)
failed=0
for r in "${runs[@]}"; do
  read -r level seed bot <<<"$r"
  file=levels/$level.json
  [ -f "$file" ] || continue
  args=("$file" --seed "$seed" --bot "$bot" --until 90 --board-every 10)
  "$host" "${args[@]}" --trace "$work/host.trace" >"$work/host.out" 2>"$work/host.err"
  "$@" "$target" "${args[@]}" --trace "$work/target.trace" >"$work/target.out" 2>"$work/target.err"
  if cmp -s "$work/host.out" "$work/target.out" && cmp -s "$work/host.trace" "$work/target.trace" &&
    cmp -s "$work/host.err" "$work/target.err"; then
    echo "same: $level seed $seed $bot: $(cat "$work/host.out") ($(wc -l <"$work/host.trace") trace lines)"
  else
    echo "DIFFERENT: $level seed $seed $bot"
    diff "$work/host.out" "$work/target.out" || true
    diff "$work/host.trace" "$work/target.trace" | head -n 5 || true
    diff "$work/host.err" "$work/target.err" | head -n 5 || true
    failed=1
  fi
done
exit $failed
