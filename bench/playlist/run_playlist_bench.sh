#!/usr/bin/env bash
# Runs the playlist benchmarks of a native build and checks their targets:
#   LoadPlaylistFile of 10,000 existing entries: under 100 ms
#   FillPlayListBox of 10,000 rows: under 100 ms
# The targets hold for an optimised build without sanitizers, so by default
# the script configures and builds one of its own (build/native-release).
# Usage: bench/playlist/run_playlist_bench.sh [release build dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/bench/release-build.sh"
release_build playlist_bench "${1:-}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$build/bin/playlist_bench" --benchmark_format=json --benchmark_min_time=0.5 >"$out"
/usr/bin/python3 "$top/bench/check_targets.py" "$out" \
  BM_LoadPlaylistFile10000Entries=100000 BM_FillPlayListBox10000Rows=100000
