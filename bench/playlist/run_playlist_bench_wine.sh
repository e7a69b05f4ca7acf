#!/usr/bin/env bash
# Runs the playlist benchmark with real windows and files under Wine and
# checks its targets (printed by the program): LoadPlaylistFile of 10,000
# existing entries and FillPlayListBox of 10,000 rows, each under 100 ms.
# Builds playlist_wine_bench in the win32 build (QUAVEL_WIN32_BUILD, default
# build/win32). Uses the display in DISPLAY, or starts an Xvfb of its own.
# Usage: bench/playlist/run_playlist_bench_wine.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${QUAVEL_WIN32_BUILD:-$top/build/win32}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake "$build" >/dev/null
cmake --build "$build" --target playlist_wine_bench -j6 >/dev/null

. "$top/scripts/wine-env.sh"
cleanup() {
  if [ -n "${xvfb_pid:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
. "$top/scripts/virtual-display.sh"
"$top/scripts/wine-warm.sh"
cd "$build/bin"
wine playlist_wine_bench.exe
