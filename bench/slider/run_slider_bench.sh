#!/usr/bin/env bash
# Runs the slider benchmarks of a native build and checks their targets:
#   a paint of the player window's seek bar (value moved, form rendered): under 200 us
#   a layout update of the seek bar (ruler composed again): under 200 us
#   the tick spacing over a range of 2^32 with step 1: under 10 ms (a paint
#   must not hang on a wide range)
# The targets hold for an optimised build without sanitizers, so by default
# the script configures and builds one of its own (build/native-release).
# Usage: bench/slider/run_slider_bench.sh [release build dir]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build="${1:-$top/build/native-release}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
if grep -q '^QUAVEL_SANITIZE:STRING=.\+' "$build/CMakeCache.txt"; then
  echo "$build is a sanitizer build; the targets are for an optimised one" >&2
  exit 2
fi
cmake --build "$build" --target slider_bench -j6 >/dev/null
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$build/bin/slider_bench" --benchmark_format=json --benchmark_min_time=0.2 >"$out"
/usr/bin/python3 - "$out" <<'PY'
import json, sys
targets = {"BM_PaintSeekBar": 200.0, "BM_LayoutUpdate": 200.0,
           "BM_TickSpacingOverTheWholeRange": 10000.0}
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
