#!/usr/bin/env python3
"""Turns the module's resources from text into what the builds need.

Reads a manifest of named resources:
    bitmap NAME picture.xpm [bits]        a BMP (bits 1, 4, 8, 24 or 32; default 24)
    icon   NAME picture.xpm               an ICO
    cursor NAME picture.xpm HOTX HOTY     a CUR
    form   NAME design.design             a binary form stream
(paths relative to the manifest; '#' starts a comment) and writes into the
output folder the files, NAME.rc for the Windows resource compiler, and
NAME.cpp / NAME.h with the same resources as an embedded table for the
headless backend: `std::span<const ui::EmbeddedResource> resources::NAME()`.

Pictures are XPM text; the colour "None" is transparent (icons, cursors).
Designs are described in forms/README.md.
"""
import argparse
import os
import re
import struct
import sys


class Error(Exception):
    pass


# ---------------------------------------------------------------- pictures

NAMED_COLOURS = {
    "black": (0, 0, 0), "white": (255, 255, 255), "red": (255, 0, 0),
    "lime": (0, 255, 0), "blue": (0, 0, 255), "yellow": (255, 255, 0),
    "olive": (128, 128, 0), "gray": (128, 128, 128), "silver": (192, 192, 192),
    "green": (0, 128, 0), "navy": (0, 0, 128), "maroon": (128, 0, 0),
}


def read_xpm(path):
    """Returns (width, height, rows of (r, g, b) or None, colour table order)."""
    with open(path, encoding="utf-8") as f:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', f.read())
    if not strings:
        raise Error(f"{path}: no XPM strings")
    try:
        width, height, ncolours, cpp = (int(v) for v in strings[0].split()[:4])
    except ValueError:
        raise Error(f"{path}: bad XPM header")
    if len(strings) < 1 + ncolours + height:
        raise Error(f"{path}: XPM is truncated")
    table, order = {}, []
    for line in strings[1:1 + ncolours]:
        key, rest = line[:cpp], line[cpp:].split()
        if "c" not in rest:
            raise Error(f"{path}: colour line without 'c': {line!r}")
        value = rest[rest.index("c") + 1]
        if value.lower() == "none":
            colour = None
        elif re.fullmatch(r"#[0-9A-Fa-f]{6}", value):
            colour = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
        elif value.lower() in NAMED_COLOURS:
            colour = NAMED_COLOURS[value.lower()]
        else:
            raise Error(f"{path}: unknown colour {value!r}")
        table[key] = colour
        if colour is not None and colour not in order:
            order.append(colour)
    rows = []
    for y, line in enumerate(strings[1 + ncolours:1 + ncolours + height]):
        if len(line) != width * cpp:
            raise Error(f"{path}: row {y} has {len(line) // max(cpp, 1)} pixels, not {width}")
        try:
            rows.append([table[line[i:i + cpp]] for i in range(0, len(line), cpp)])
        except KeyError as e:
            raise Error(f"{path}: row {y} uses an undefined colour {e}")
    return width, height, rows, order


def dib(width, height, rows, bits, palette, mask=None):
    """A BITMAPINFOHEADER DIB, bottom-up; with a mask, an icon entry."""
    stride = ((width * bits + 31) // 32) * 4
    index = {c: i for i, c in enumerate(palette)}
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, c in enumerate(row):
            c = c or (0, 0, 0)
            if bits <= 8:
                v = index[c]
                if bits == 8:
                    line[x] = v
                elif bits == 4:
                    line[x >> 1] |= v << (0 if x & 1 else 4)
                else:
                    line[x >> 3] |= v << (7 - (x & 7))
            else:
                step = bits // 8
                line[x * step:x * step + 3] = bytes((c[2], c[1], c[0]))
        pixels += line
    andmask = bytearray()
    if mask:
        mstride = ((width + 31) // 32) * 4
        for row in reversed(rows):
            line = bytearray(mstride)
            for x, c in enumerate(row):
                if c is None:
                    line[x >> 3] |= 1 << (7 - (x & 7))
            andmask += line
    header = struct.pack("<IiiHHIIiiII", 40, width, height * (2 if mask else 1), 1, bits, 0,
                         len(pixels) + len(andmask), 0, 0, len(palette) if bits <= 8 else 0, 0)
    pal = b"".join(bytes((c[2], c[1], c[0], 0)) for c in palette) if bits <= 8 else b""
    return header + pal + bytes(pixels) + bytes(andmask)


def make_bmp(path, bits):
    width, height, rows, order = read_xpm(path)
    if any(c is None for row in rows for c in row):
        raise Error(f"{path}: a bitmap cannot have transparent pixels")
    palette = []
    if bits <= 8:
        if len(order) > 1 << bits:
            raise Error(f"{path}: {len(order)} colours do not fit {bits} bits")
        palette = order + [(0, 0, 0)] * ((1 << bits) - len(order))
    body = dib(width, height, rows, bits, palette)
    offset = 14 + 40 + len(palette) * 4
    return struct.pack("<2sIHHI", b"BM", 14 + len(body), 0, 0, offset) + body


def make_icon(path, kind, hotspot=(0, 0)):
    width, height, rows, _ = read_xpm(path)
    if width > 256 or height > 256:
        raise Error(f"{path}: icons are at most 256 pixels")
    body = dib(width, height, rows, 24, [], mask=True)
    a, b = (1, 24) if kind == 1 else hotspot
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, a, b, len(body), 6 + 16)
    return struct.pack("<HHH", 0, kind, 1) + entry + body


# ---------------------------------------------------------------- designs

SIGNATURE = b"QFS1"
RECORD, INTEGER, FALSE, TRUE, ENUM, SET, STRING, BINARY, EVENT = (
    0x52, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08)
IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)*$")


def ident(name, may_be_empty=False):
    data = name.encode("ascii")
    if not (may_be_empty and not data) and (not IDENT.match(name) or len(data) > 255):
        raise Error(f"bad name {name!r}")
    return bytes((len(data),)) + data


def parse_string(text, where):
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise Error(f"{where}: unterminated string")
    out, i, body = [], 0, text[1:-1]
    escapes = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}
    while i < len(body):
        if body[i] == "\\":
            if i + 1 >= len(body) or body[i + 1] not in escapes:
                raise Error(f"{where}: bad escape in string")
            out.append(escapes[body[i + 1]])
            i += 2
        else:
            out.append(body[i])
            i += 1
    return "".join(out).encode("utf-8")


def value(text, where, base):
    text = text.strip()
    if re.fullmatch(r"-?(0x[0-9A-Fa-f]+|\d+)", text):
        n = int(text, 0)
        if not -2**31 <= n < 2**32:
            raise Error(f"{where}: integer out of range")
        return bytes((INTEGER,)) + struct.pack("<I", n & 0xFFFFFFFF)
    if text in ("true", "false"):
        return bytes((TRUE if text == "true" else FALSE,))
    if text.startswith('"'):
        s = parse_string(text, where)
        return bytes((STRING,)) + struct.pack("<I", len(s)) + s
    if text.startswith("[") and text.endswith("]"):
        names = [n.strip() for n in text[1:-1].split(",") if n.strip()]
        return bytes((SET,)) + b"".join(ident(n) for n in names) + b"\0"
    if text.startswith("@"):
        return bytes((EVENT,)) + ident(text[1:])
    m = re.fullmatch(r'bitmap\(\s*"([^"]+)"\s*(?:,\s*(\d+)\s*)?\)', text)
    if m:
        bmp = make_bmp(os.path.join(base, m.group(1)), int(m.group(2) or 24))
        data = struct.pack("<I", len(bmp)) + bmp
        return bytes((BINARY,)) + struct.pack("<I", len(data)) + data
    m = re.fullmatch(r"bytes\(([0-9A-Fa-f\s]*)\)", text)
    if m:
        data = bytes.fromhex(m.group(1))
        return bytes((BINARY,)) + struct.pack("<I", len(data)) + data
    if IDENT.match(text):
        return bytes((ENUM,)) + ident(text)
    raise Error(f"{where}: cannot read the value {text!r}")


def make_form(path):
    base = os.path.dirname(path)
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    out = bytearray(SIGNATURE)
    stack = []  # per open object: "props" or "children"
    for number, raw in enumerate(lines, 1):
        where = f"{path}:{number}"
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        m = re.fullmatch(r"object\s+([A-Za-z_]\w*)?\s*:\s*([A-Za-z_]\w*)", line)
        if m:
            if stack and stack[-1] == "props":
                out.append(0)
                stack[-1] = "children"
            if not stack and len(out) > len(SIGNATURE):
                raise Error(f"{where}: a second root object")
            out.append(RECORD)
            out += ident(m.group(2)) + ident(m.group(1) or "", True)
            stack.append("props")
            continue
        if line == "end":
            if not stack:
                raise Error(f"{where}: 'end' without an object")
            if stack.pop() == "props":
                out.append(0)
            out.append(0)
            continue
        m = re.fullmatch(r"([A-Za-z_][\w.]*)\s*=\s*(.+)", line)
        if m and stack:
            if stack[-1] != "props":
                raise Error(f"{where}: properties must come before child objects")
            if m.group(1) == "Bounds":
                parts = [p.strip() for p in m.group(2).split(",")]
                if len(parts) != 4:
                    raise Error(f"{where}: Bounds takes left, top, width, height")
                for name, part in zip(("Left", "Top", "Width", "Height"), parts):
                    out += ident(name) + value(part, where, base)
                continue
            out += ident(m.group(1)) + value(m.group(2), where, base)
            continue
        raise Error(f"{where}: cannot read {line!r}")
    if stack:
        raise Error(f"{path}: missing 'end'")
    if len(out) == len(SIGNATURE):
        raise Error(f"{path}: no object")
    return bytes(out)


# ---------------------------------------------------------------- outputs

KINDS = {"bitmap": ("Bitmap", "BITMAP", ".bmp"), "icon": ("Icon", "ICON", ".ico"),
         "cursor": ("Cursor", "CURSOR", ".cur"), "form": ("FormDesign", "RCDATA", ".qfs")}


def build(manifest, out_dir, name):
    base = os.path.dirname(os.path.abspath(manifest))
    entries = []
    with open(manifest, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            words = raw.split("#", 1)[0].split()
            if not words:
                continue
            where = f"{manifest}:{number}"
            if words[0] not in KINDS or len(words) < 3:
                raise Error(f"{where}: cannot read {raw.strip()!r}")
            kind, res, src = words[0], words[1].upper(), os.path.join(base, words[2])
            if not re.fullmatch(r"[A-Z_][A-Z0-9_]*", res):
                raise Error(f"{where}: bad resource name {res!r}")
            if kind == "bitmap":
                data = make_bmp(src, int(words[3]) if len(words) > 3 else 24)
            elif kind == "icon":
                data = make_icon(src, 1)
            elif kind == "cursor":
                if len(words) != 5:
                    raise Error(f"{where}: a cursor needs its hot spot")
                data = make_icon(src, 2, (int(words[3]), int(words[4])))
            else:
                data = make_form(src)
            entries.append((kind, res, data))
    os.makedirs(out_dir, exist_ok=True)
    rc, table, arrays = [], [], []
    for i, (kind, res, data) in enumerate(entries):
        enum, rctype, ext = KINDS[kind]
        file_name = res.lower() + ext
        write_if_changed(os.path.join(out_dir, file_name), data)
        rc_path = os.path.abspath(os.path.join(out_dir, file_name)).replace("\\", "/")
        rc.append(f'{res} {rctype} "{rc_path}"')
        arrays.append(f"const std::uint8_t r{i}[] = {{" +
                      ",".join(str(b) for b in data) + "};")
        table.append(f'    {{ui::ResourceKind::{enum}, "{res}", r{i}, sizeof r{i}}},')
    write_if_changed(os.path.join(out_dir, name + ".rc"), ("\n".join(rc) + "\n").encode())
    header = (f"#pragma once\n\n#include \"ui/embedded_resource.h\"\n\n#include <span>\n\n"
              f"namespace resources {{\n\n// Generated from {os.path.basename(manifest)}.\n"
              f"std::span<const ui::EmbeddedResource> {name}();\n\n}} // namespace resources\n")
    source = (f"#include \"{name}.h\"\n\n#include <cstdint>\n\nnamespace resources {{\n\n"
              f"namespace {{\n" + "\n".join(arrays) +
              f"\nconst ui::EmbeddedResource table[] = {{\n" + "\n".join(table) +
              (f"\n    {{ui::ResourceKind::Bitmap, \"\", nullptr, 0}}," if not table else "") +
              f"\n}};\n}} // namespace\n\n"
              f"std::span<const ui::EmbeddedResource> {name}() {{ return {{table, {len(table)}}}; }}"
              f"\n\n}} // namespace resources\n")
    write_if_changed(os.path.join(out_dir, name + ".h"), header.encode())
    write_if_changed(os.path.join(out_dir, name + ".cpp"), source.encode())


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--name", required=True, help="table function and file base name")
    args = parser.parse_args()
    try:
        build(args.manifest, args.out, args.name)
    except (Error, OSError) as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
