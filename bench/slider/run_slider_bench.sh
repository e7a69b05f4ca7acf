#!/usr/bin/env bash
# Runs the slider benchmarks of a native build and checks their targets:
#   a paint of the player window's seek bar (value moved, form rendered): under 200 us
#   a layout update of the seek bar (ruler composed again): under 200 us
#   the tick spacing over a range of 2^32 with step 1: under 10 ms (a paint
#   must not hang on a wide range)
#   a paint of a seek bar whose thumb has no travel, ranges of 2,000,000 and
#   2^31 - 1 with step 1: under 200 us
# The targets hold for an optimised build without sanitizers, so by default
# the script configures and builds one of its own (build/native-release).
# Usage: bench/slider/run_slider_bench.sh [release build dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/bench/release-build.sh"
release_build slider_bench "${1:-}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$build/bin/slider_bench" --benchmark_format=json --benchmark_min_time=0.2 >"$out"
/usr/bin/python3 "$top/bench/check_targets.py" "$out" BM_PaintSeekBar=200 BM_LayoutUpdate=200 \
  BM_TickSpacingOverTheWholeRange=10000 BM_PaintWithoutTravel=200
