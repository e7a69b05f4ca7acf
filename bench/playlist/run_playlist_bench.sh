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
python3 - "$out" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
failed = False
for r in runs:
    name, t, unit = r["name"], r["real_time"], r["time_unit"]
    ms = t * {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[unit]
    ok = "error_message" not in r and ms < 100.0
    failed |= not ok
    print(f"{name:40s} {ms:10.2f} ms   target < 100 ms: " + ("ok" if ok else "FAILED " + r.get("error_message", "")))
sys.exit(1 if failed else 0)
PY
