#!/usr/bin/env bash
# The style checks, outside the tests (see docs/style.md):
#   tools/lint.sh format [BASE]   the lines changed since BASE (default main) against
#                                 .clang-format; prints what clang-format would change, exit 1
#                                 if anything. `git clang-format BASE` then applies it.
#   tools/lint.sh tidy [REGEX]    clang-tidy with .clang-tidy over the sources of src/ whose path
#                                 matches REGEX (default every one), on build/dev's compile
#                                 commands (configured here when missing); exit 1 on any finding.
# Needs Debian's clang-format and clang-tidy (installed here when missing, as root).
set -euo pipefail
cd "$(dirname "$0")/.."

# shellcheck source=need.sh
source tools/need.sh

format() {
  need clang-format git-clang-format
  local base=${1:-main} out
  out=$(git clang-format --diff "$base" -- src tests bench fuzz 2>&1) || true
  if [ -z "$out" ] || grep -q "^no modified files to format\|^clang-format did not modify any files" <<<"$out"; then
    echo "format: the lines changed since $base keep the style"
    return 0
  fi
  echo "$out"
  echo "format: the lines above differ from .clang-format (git clang-format $base applies it)" >&2
  return 1
}

tidy() {
  need clang-tidy run-clang-tidy
  local filter=${1:-} db=build/dev
  if [ ! -f "$db/compile_commands.json" ]; then
    cmake --preset dev >/dev/null
  fi
  # The translations' generated source is not ours to check; the compile commands are GCC's,
  # whose warning options clang does not all know.
  local src="$PWD/src/"
  run-clang-tidy -p "$db" -j "${GEMFALL_JOBS:-$(nproc)}" -quiet \
    -extra-arg=-Wno-unknown-warning-option "$src${filter:+.*$filter}" >build/lint-tidy.log 2>&1 && rc=0 || rc=$?
  # One line per finding (a header's finding once, however many sources include it); a few
  # come without a place (an intrinsic from a system header).
  sed 's/\x1b\[[0-9;]*m//g' build/lint-tidy.log | grep -E "(warning|error): " | grep -v "warnings\? generated" | sort -u || true
  if [ "$rc" -ne 0 ]; then
    echo "tidy: findings above (whole output in build/lint-tidy.log)" >&2
    return 1
  fi
  echo "tidy: no findings"
}

cmd=${1:-}
shift || true
case "$cmd" in
  format) format "$@" ;;
  tidy) tidy "$@" ;;
  *) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
