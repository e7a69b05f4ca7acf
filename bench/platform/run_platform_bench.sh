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
bench="$build/bin/platform_bench"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$bench" --benchmark_format=json --benchmark_min_time=0.2 >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
failed = False
for r in runs:
    name, t, unit = r["name"], r["real_time"], r["time_unit"]
    us = t * {"ns": 1e-3, "us": 1.0, "ms": 1e3}[unit]
    line = f"{name:40s} {us:10.1f} us"
    if name.startswith("BM_ReadFormOf40Controls"):
        ok = us < 1000.0
        line += "   target < 1000 us: " + ("ok" if ok else "FAILED")
        failed |= not ok
    if name.startswith("BM_FillListBox10000Rows"):
        ok = us < 50000.0
        line += "   target < 50000 us: " + ("ok" if ok else "FAILED")
        failed |= not ok
    if name.startswith("BM_RepaintForm500x200"):
        ok = us < 2000.0
        line += "   target < 2000 us: " + ("ok" if ok else "FAILED")
        failed |= not ok
    if name.startswith("BM_FillAndBlit500x200"):
        rate = r.get("bytes_per_second", 0) / 1e9
        ok = rate >= 1.0
        line += f"   {rate:.1f} GB/s, target >= 1 GB/s: " + ("ok" if ok else "FAILED")
        failed |= not ok
    print(line)
sys.exit(1 if failed else 0)
PY
