#!/usr/bin/env python3
"""Where a Wine process's private memory lies, side by side for two or more
processes: reads /proc/<pid>/smaps copies and sums Private_Clean +
Private_Dirty by what a mapping belongs to.

  memory_map.py label=smaps-file [label=smaps-file ...]

A PE image is its file's mappings plus the anonymous ones inside the image's
span (SizeOfImage from the file's header): Wine reads an image whose sections
are not at page steps in the file into anonymous memory. Anonymous mappings
of a megabyte or more resident are thread stacks: under Wine each thread
touches about 964 KB of its stack as it starts.
"""
import os
import re
import struct
import sys
from collections import Counter

MAPPING = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \d+\s*(.*)$")
STACK_KB = 900


def read_smaps(path):
    mappings = []
    with open(path) as f:
        for line in f:
            m = MAPPING.match(line)
            if m:
                mappings.append({"start": int(m[1], 16), "end": int(m[2], 16),
                                 "name": m[4].strip(), "private": 0})
            elif line.startswith(("Private_Clean:", "Private_Dirty:")) and mappings:
                mappings[-1]["private"] += int(line.split()[1])
    return mappings


def image_size(path):
    """SizeOfImage of a PE file, or None when the file is not one."""
    try:
        with open(path, "rb") as f:
            head = f.read(4096)
    except OSError:
        return None
    if len(head) < 0x40 or head[:2] != b"MZ":
        return None
    pe = struct.unpack_from("<I", head, 0x3C)[0]
    if pe + 24 + 60 > len(head) or head[pe:pe + 4] != b"PE\0\0":
        return None
    return struct.unpack_from("<I", head, pe + 24 + 56)[0]


def categories(path):
    mappings = read_smaps(path)
    images = []  # (start, end, name)
    for m in mappings:
        name = m["name"]
        if name.startswith("/") and not any(s <= m["start"] < e for s, e, _ in images):
            size = image_size(name)
            if size:
                images.append((m["start"], m["start"] + size, os.path.basename(name)))
    sums, stacks = Counter(), 0
    for m in mappings:
        owner = next((n for s, e, n in images if s <= m["start"] < e), None)
        if owner:
            key = owner
        elif m["name"].startswith("/"):
            key = os.path.basename(m["name"])
        elif m["name"]:
            key = m["name"]
        elif m["private"] >= STACK_KB:
            key, stacks = "thread stacks", stacks + 1
        else:
            key = "other anonymous"
        sums[key] += m["private"]
    return sums, stacks


def main(args):
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    labels, columns = [], []
    for arg in args:
        label, _, path = arg.partition("=")
        labels.append(label)
        columns.append(categories(path))
    keys = sorted({k for sums, _ in columns for k in sums},
                  key=lambda k: -max(sums[k] for sums, _ in columns))
    width = max(12, *(len(label) for label in labels))
    print("private KB".ljust(28) + "".join(label.rjust(width + 1) for label in labels))
    print("whole process".ljust(28) + "".join(str(sum(s.values())).rjust(width + 1) for s, _ in columns))
    print("  thread stacks, count".ljust(28) + "".join(str(n).rjust(width + 1) for _, n in columns))
    for key in keys:
        values = [sums[key] for sums, _ in columns]
        if max(values) >= 8:
            print(("  " + key)[:28].ljust(28) + "".join(str(v).rjust(width + 1) for v in values))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
