#!/usr/bin/env bash
# Runs the player window benchmarks of a native build and checks their targets:
#   the window made from its design, started with a saved track and painted
#   once: under 15 ms (its share of the 150 ms from open_mpg to a painted
#   window)
#   one position report while playing, with the repaint it causes: under
#   250 us (two a second stay under 0.05 % of one core)
# The targets hold for an optimised build without sanitizers, so by default
# the script configures and builds one of its own (build/native-release).
# Usage: bench/window/run_window_bench.sh [release build dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/bench/release-build.sh"
release_build window_bench "${1:-}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$build/bin/window_bench" --benchmark_format=json --benchmark_min_time=0.2 >"$out"
/usr/bin/python3 "$top/bench/check_targets.py" "$out" BM_CreateStartAndPaint=15000 BM_PositionReportWhilePlaying=250
