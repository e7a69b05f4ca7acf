#!/usr/bin/env bash
# Where the private memory of run_entry_bench.sh's memory figure lies: runs
# the host playing with the window (play_bench) and mpg123.exe once each, as
# that benchmark does, copies /proc/<pid>/smaps at the end of the span and
# prints private memory (Private_Clean + Private_Dirty) by module, thread
# stacks and the rest side by side (memory_map.py). The copies stay in
# $build/bench-run/memory-map for a closer look.
# Usage: bench/entry/run_memory_map.sh [seconds, default 10]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-10}
. "$top/bench/wine-bench.sh"
wine_bench_build play_bench Korvel_mpg mpegdll
bin="$build/bin"
mpg123_dir="$top/build/deps/mingw/bin"
work="$build/bench-run"
maps="$work/memory-map"
rm -rf "$maps"
mkdir -p "$work" "$maps"

wine_bench_prefix
wine_bench_pulse "$work/pulse"
wine_bench_session

wine_bench_track "$work"
echo "machine: $(uptime)"

(cd "$bin" && exec wine play_bench.exe "$wine_track" "$seconds") >/dev/null 2>&1 &
pid=$!
sleep $((3 + seconds))
cp "/proc/$pid/smaps" "$maps/play_bench.smaps"
wait "$pid" || true

(cd "$mpg123_dir" && exec wine mpg123.exe -q "$wine_track") >/dev/null 2>&1 &
pid=$!
sleep $((3 + seconds))
cp "/proc/$pid/smaps" "$maps/mpg123.smaps"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

/usr/bin/python3 "$top/bench/entry/memory_map.py" "play_bench=$maps/play_bench.smaps" \
  "mpg123.exe=$maps/mpg123.smaps"
