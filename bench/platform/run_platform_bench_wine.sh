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
build=${QUAVEL_WIN32_BUILD:-$top/build/win32}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake "$build" >/dev/null # the bench folder may be new to this build tree
cmake --build "$build" --target platform_win32_bench -j"$(nproc)" >/dev/null

. "$top/scripts/wine-env.sh"
cleanup() {
  if [ -n "${xvfb_pid:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true # its windows live on this display
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
. "$top/scripts/virtual-display.sh"
"$top/scripts/wine-warm.sh"
cd "$build/bin"
wine platform_win32_bench.exe
