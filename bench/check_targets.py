"""Prints the figures of a Google Benchmark JSON report beside their targets
and fails when one is missed.
  check_targets.py <report.json> <benchmark name>=<limit in us>...
A limit holds for the benchmarks of that name, whatever their arguments."""
import json
import sys

targets = {}
for arg in sys.argv[2:]:
    name, limit = arg.split("=")
    targets[name] = float(limit)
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
