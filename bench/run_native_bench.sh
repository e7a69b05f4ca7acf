#!/usr/bin/env bash
# Runs native benchmarks and checks their targets, as native_targets.txt
# lists them: every program there, or those named.
# The targets hold for an optimised build without sanitizers, so by default
# the script configures and builds one of its own (build/native-release).
# Usage: bench/run_native_bench.sh [-b release build dir] [program...]
#   e.g. bench/run_native_bench.sh window_bench
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=""
if [ "${1:-}" = -b ]; then
  dir=$2
  shift 2
fi
. "$top/bench/release-build.sh"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
status=0
found=0
while read -r program min_time targets; do
  case $program in '' | '#'*) continue ;; esac
  if [ $# -gt 0 ] && [[ " $* " != *" $program "* ]]; then continue; fi
  found=$((found + 1))
  echo "== $program"
  release_build "$program" "$dir"
  "$build/bin/$program" --benchmark_format=json --benchmark_min_time="$min_time" >"$out"
  # shellcheck disable=SC2086 # the targets are separate words
  /usr/bin/python3 "$top/bench/check_targets.py" "$out" $targets || status=1
done <"$top/bench/native_targets.txt"
[ "$found" -gt 0 ] || { echo "no such benchmark in native_targets.txt: $*" >&2; exit 2; }
exit $status
