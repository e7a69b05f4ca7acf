"""Prints the median, the spread and the runs of figures gathered by the
benchmark scripts, and the ratio of two of them pair by pair (the runs of
the two alternated, run i of one beside run i of the other).
  run_stats.py [--unit U] NAME=FILE... [--ratio A B]... [--less A B]...
A FILE holds one number per line, one line per run. --ratio A B prints the
median and the spread of A_i / B_i; --less A B those of A_i - B_i."""
import statistics
import sys

unit, figures, ratios, differences = "", {}, [], []
args = sys.argv[1:]
while args:
    arg = args.pop(0)
    if arg == "--unit":
        unit = args.pop(0)
    elif arg == "--ratio":
        ratios.append((args.pop(0), args.pop(0)))
    elif arg == "--less":
        differences.append((args.pop(0), args.pop(0)))
    else:
        name, path = arg.split("=", 1)
        with open(path) as f:
            figures[name] = [float(line) for line in f if line.strip()]


def line(name, values, suffix):
    if not values:
        print(f"{name:44s} no runs")
        return
    print(f"{name:44s} median {statistics.median(values):9.3f}{suffix}  "
          f"min {min(values):9.3f}  max {max(values):9.3f}  runs {len(values)}")


for name, values in figures.items():
    line(name, values, " " + unit if unit else "")
for a, b in differences:
    pairs = list(zip(figures[a], figures[b]))
    line(f"{a} - {b}", [x - y for x, y in pairs], " " + unit if unit else "")
for a, b in ratios:
    pairs = [(x, y) for x, y in zip(figures[a], figures[b]) if y]
    line(f"{a} / {b}", [x / y for x, y in pairs], " x")
