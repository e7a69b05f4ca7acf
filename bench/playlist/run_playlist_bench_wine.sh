#!/usr/bin/env bash
# Runs the playlist benchmark with real windows and files under Wine and
# checks its targets (printed by the program): LoadPlaylistFile of 10,000
# existing entries and FillPlayListBox of 10,000 rows, each under 100 ms.
# Builds playlist_wine_bench in the win32 build (QUAVEL_WIN32_BUILD, default
# build/win32). Uses the display in DISPLAY, or starts an Xvfb of its own.
# Usage: bench/playlist/run_playlist_bench_wine.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/bench/wine-bench.sh"
wine_bench playlist_wine_bench
cd "$build/bin"
wine playlist_wine_bench.exe
