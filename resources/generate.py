#!/usr/bin/env python3
"""Turns the module's resources from text into what the builds need.

Reads a manifest of named resources:
    bitmap NAME picture.xpm [bits]        a BMP (bits 1, 4, 8, 24 or 32; default 24)
    icon   NAME picture.xpm               an ICO
    cursor NAME picture.xpm HOTX HOTY     a CUR
    form   NAME design.design             a binary form stream (a YAML design)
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

try:
    import yaml
except ImportError:  # reported when a design is read
    yaml = None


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
    if bits not in (1, 4, 8, 24, 32):
        raise Error(f"{path}: a bitmap has 1, 4, 8, 24 or 32 bits per pixel, not {bits}")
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
NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*$")
PROPERTY = re.compile(r"[A-Z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)*$")
STRUCTURE = ("name", "class", "children")
YAML_TAG = "tag:yaml.org,2002:"


def ident(name):
    data = name.encode("ascii")
    return bytes((len(data),)) + data


def is_ident(text):
    """An identifier of the form stream: the text of an enumeration, a
    colour name, a handler or a component name."""
    return bool(NAME.match(text)) and len(text) <= 255


class Design:
    """One YAML design turned into a form stream; errors name the design's
    file and line, the component and the property."""

    def __init__(self, path):
        self.path = path
        self.base = os.path.dirname(path)

    def fail(self, node, what):
        raise Error(f"{self.path}:{node.start_mark.line + 1}: {what}")

    def build(self):
        if yaml is None:
            raise Error("Python's yaml module is missing: install Debian's python3-yaml "
                        "(scripts/setup.sh does) and run the generator with that Python")
        try:
            with open(self.path, encoding="utf-8") as f:
                root = yaml.compose(f, Loader=yaml.SafeLoader)
        except yaml.YAMLError as e:
            raise Error(f"{self.path}: not a YAML design: {e}")
        if root is None:
            raise Error(f"{self.path}: no component")
        self.loader = yaml.SafeLoader("")
        return SIGNATURE + self.record(root, 1, "the design")

    def record(self, node, depth, where):
        if not isinstance(node, yaml.MappingNode):
            self.fail(node, f"{where}: a component (a mapping with name, class and "
                            f"properties) was expected")
        fields, properties, seen = {}, [], set()
        for key, value in node.value:
            if not isinstance(key, yaml.ScalarNode) or key.tag != YAML_TAG + "str":
                self.fail(key, f"{where}: a key must be a name")
            if key.value in seen:
                self.fail(key, f"{where}: {key.value} is given twice")
            seen.add(key.value)
            if key.value in STRUCTURE:
                fields[key.value] = value
            elif PROPERTY.match(key.value):
                properties.append((key, value))
            else:
                self.fail(key, f"{where}: {key.value!r} is neither a property (capital first) "
                               f"nor one of {', '.join(STRUCTURE)}")
        name = self.text_field(fields, "name", node, where, required=False)
        where = name or where
        cls = self.text_field(fields, "class", node, where, required=True)
        out = bytearray((RECORD,)) + ident(cls) + ident(name)
        for key, value in properties:
            out += self.property(key.value, value, f"{where}, property {key.value}")
        out.append(0)
        children = fields.get("children")
        if children is not None and not (isinstance(children, yaml.ScalarNode)
                                         and children.tag == YAML_TAG + "null"):
            if not isinstance(children, yaml.SequenceNode):
                self.fail(children, f"{where}: children is a list of components")
            if depth + 1 > 32:
                self.fail(children, f"{where}: components nest too deeply")
            for child in children.value:
                out += self.record(child, depth + 1, f"a child of {where}")
        out.append(0)
        return bytes(out)

    def text_field(self, fields, key, node, where, required):
        value = fields.get(key)
        if value is None:
            if required:
                self.fail(node, f"{where}: the component has no {key}")
            return ""
        if not isinstance(value, yaml.ScalarNode) or not is_ident(str(value.value)):
            self.fail(value, f"{where}: its {key} must be a name of letters, digits and '_'")
        return value.value

    def property(self, name, node, where):
        if name == "Bounds":
            items = node.value if isinstance(node, yaml.SequenceNode) else []
            if len(items) != 4 or any(i.tag != YAML_TAG + "int" for i in items):
                self.fail(node, f"{where}: Bounds takes [Left, Top, Width, Height]")
            return b"".join(ident(part) + self.value(item, where)
                            for part, item in zip(("Left", "Top", "Width", "Height"), items))
        return ident(name) + self.value(node, where)

    def value(self, node, where):
        if isinstance(node, yaml.MappingNode):
            self.fail(node, f"{where}: a value was expected, not a mapping")
        if isinstance(node, yaml.SequenceNode) and node.tag == YAML_TAG + "seq":
            names = []
            for item in node.value:
                if not (isinstance(item, yaml.ScalarNode) and item.tag == YAML_TAG + "str"
                        and is_ident(item.value)):
                    self.fail(item, f"{where}: a set holds names only")
                names.append(item.value)
            return bytes((SET,)) + b"".join(ident(n) for n in names) + b"\0"
        if node.tag == "!bitmap":
            return self.bitmap(node, where)
        if node.tag == "!bytes":
            if not isinstance(node, yaml.ScalarNode):
                self.fail(node, f"{where}: !bytes takes hexadecimal digits")
            try:
                data = bytes.fromhex(node.value)
            except ValueError:
                self.fail(node, f"{where}: !bytes takes hexadecimal digits")
            return bytes((BINARY,)) + struct.pack("<I", len(data)) + data
        if not isinstance(node, yaml.ScalarNode) or not node.tag.startswith(YAML_TAG):
            self.fail(node, f"{where}: cannot read a value tagged {node.tag}")
        kind = node.tag[len(YAML_TAG):]
        value = self.loader.construct_object(node)
        if kind == "int":
            if not -2**31 <= value < 2**32:
                self.fail(node, f"{where}: integer out of range")
            return bytes((INTEGER,)) + struct.pack("<I", value & 0xFFFFFFFF)
        if kind == "bool":
            return bytes((TRUE if value else FALSE,))
        if kind == "str":
            # Identifier-shaped text goes as an identifier; the form reader
            # turns it into the property's kind (enumeration, colour,
            # handler or text).
            if is_ident(value):
                return bytes((ENUM,)) + ident(value)
            data = value.encode("utf-8")
            return bytes((STRING,)) + struct.pack("<I", len(data)) + data
        if kind == "null":
            self.fail(node, f"{where}: no value (write '' for an empty text)")
        self.fail(node, f"{where}: cannot read the value {node.value!r} ({kind})")

    def bitmap(self, node, where):
        parts = node.value if isinstance(node, yaml.SequenceNode) else [node]
        if not 1 <= len(parts) <= 2 or not all(isinstance(p, yaml.ScalarNode) for p in parts):
            self.fail(node, f"{where}: !bitmap takes [picture.xpm, bits]")
        bits = 24
        if len(parts) == 2:
            if not re.fullmatch(r"\d+", parts[1].value):
                self.fail(parts[1], f"{where}: the bits of a bitmap are a number")
            bits = int(parts[1].value)
        try:
            bmp = make_bmp(os.path.join(self.base, parts[0].value), bits)
        except (Error, OSError) as e:
            self.fail(node, f"{where}: {e}")
        data = struct.pack("<I", len(bmp)) + bmp
        return bytes((BINARY,)) + struct.pack("<I", len(data)) + data


def make_form(path):
    return Design(path).build()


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
