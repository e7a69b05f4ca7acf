#!/usr/bin/env bash
# Runs the platform benchmarks with real windows under Wine and checks their
# targets (printed by the program):
#   filling a list box with 10,000 rows: under 50 ms
#   repainting a 500 x 200 form, native controls included: under 2 ms
# Builds platform_win32_bench in the win32 build (QUAVEL_WIN32_BUILD, default
# build/win32). Uses the display in DISPLAY, or starts an Xvfb of its own.
# Usage: bench/platform/run_platform_bench_wine.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/bench/wine-bench.sh"
wine_bench platform_win32_bench
cd "$build/bin"
wine platform_win32_bench.exe
