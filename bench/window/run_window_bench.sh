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
/usr/bin/python3 - "$out" <<'PY'
import json, sys
targets = {"BM_CreateStartAndPaint": 15000.0, "BM_PositionReportWhilePlaying": 250.0}
failed = False
for r in json.load(open(sys.argv[1]))["benchmarks"]:
    name, t, unit = r["name"], r["real_time"], r["time_unit"]
    us = t * {"ns": 1e-3, "us": 1.0, "ms": 1e3}[unit]
    line = f"{name:40s} {us:10.1f} us"
    for prefix, limit in targets.items():
        if name.split("/")[0] == prefix:
            ok = us < limit
            line += f"   target < {limit:.0f} us: " + ("ok" if ok else "FAILED")
            failed |= not ok
    print(line)
sys.exit(1 if failed else 0)
PY
