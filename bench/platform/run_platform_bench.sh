#!/usr/bin/env bash
# Runs the platform benchmarks of a native build and checks their targets:
#   reading a form stream of 40 controls: under 1 ms
#   filling and blitting a 500 x 200 bitmap: memory speed (at least 1 GB/s here)
#   filling a list box with 10,000 rows: under 50 ms
#   repainting a 500 x 200 form: under 2 ms
# The targets hold for an optimised build without sanitizers, so by default
# the script configures and builds one of its own (build/native-release).
# Usage: bench/platform/run_platform_bench.sh [release build dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/bench/release-build.sh"
release_build platform_bench "${1:-}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$build/bin/platform_bench" --benchmark_format=json --benchmark_min_time=0.2 >"$out"
/usr/bin/python3 "$top/bench/check_targets.py" "$out" BM_ReadFormOf40Controls=1000 \
  BM_FillListBox10000Rows=50000 BM_RepaintForm500x200=2000 "BM_FillAndBlit500x200>=1"
