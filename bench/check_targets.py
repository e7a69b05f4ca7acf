"""Prints the figures of a Google Benchmark JSON report beside their targets
and fails when one is missed or a benchmark reports an error.
  check_targets.py <report.json> <target>...
A target is <benchmark name>=<limit in us> (time under the limit) or
<benchmark name>>=<GB/s> (bytes processed at least that fast). It holds for
the benchmarks of that name, whatever their arguments."""
import json
import sys

times, rates = {}, {}
for arg in sys.argv[2:]:
    if ">=" in arg:
        name, rate = arg.split(">=")
        rates[name] = float(rate)
    else:
        name, limit = arg.split("=")
        times[name] = float(limit)
failed = False
for r in json.load(open(sys.argv[1]))["benchmarks"]:
    name, t, unit = r["name"], r["real_time"], r["time_unit"]
    us = t * {"ns": 1e-3, "us": 1.0, "ms": 1e3}[unit]
    line = f"{name:40s} {us:10.1f} us"
    base = name.split("/")[0]
    if base in times:
        ok = us < times[base]
        line += f"   target < {times[base]:.0f} us: " + ("ok" if ok else "FAILED")
        failed |= not ok
    if base in rates:
        rate = r.get("bytes_per_second", 0) / 1e9
        ok = rate >= rates[base]
        line += f"   {rate:.1f} GB/s, target >= {rates[base]:g} GB/s: " + ("ok" if ok else "FAILED")
        failed |= not ok
    if "error_message" in r:
        line += "   FAILED " + r["error_message"]
        failed = True
    print(line)
sys.exit(1 if failed else 0)
