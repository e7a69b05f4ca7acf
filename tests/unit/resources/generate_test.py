#!/usr/bin/env python3
"""Tests of the resource generator's design reading: what a YAML design
becomes in the form stream, and how a bad design is refused.
Usage: generate_test.py path/to/generate.py"""
import importlib.util
import os
import struct
import sys
import tempfile
import textwrap
import unittest

GENERATOR = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "../../../resources/generate.py")
loader_entry = importlib.util.spec_from_file_location("generate", GENERATOR)
generate = importlib.util.module_from_spec(loader_entry)
loader_entry.loader.exec_module(generate)

PICTURE = '''/* XPM */
static char *p[] = {
"2 1 2 1",
"a c #FF0000",
"b c #0000FF",
"ab"};
'''


def records(data):
    """The stream as nested (class, name, [(property, value)], [children]);
    values as (kind, value)."""
    assert data[:4] == b"QFS1"
    at = 4

    def ident():
        nonlocal at
        n = data[at]
        text = data[at + 1:at + 1 + n].decode("ascii")
        at += 1 + n
        return text

    def record():
        nonlocal at
        assert data[at] == 0x52
        at += 1
        cls, name, props, children = ident(), ident(), [], []
        while True:
            prop = ident()
            if not prop:
                break
            tag = data[at]
            at += 1
            if tag == 0x01:
                value = ("int", struct.unpack("<i", data[at:at + 4])[0])
                at += 4
            elif tag in (0x02, 0x03):
                value = ("bool", tag == 0x03)
            elif tag == 0x04:
                value = ("ident", ident())
            elif tag == 0x05:
                names = []
                while True:
                    element = ident()
                    if not element:
                        break
                    names.append(element)
                value = ("set", names)
            elif tag in (0x06, 0x07):
                n = struct.unpack("<I", data[at:at + 4])[0]
                raw = data[at + 4:at + 4 + n]
                at += 4 + n
                value = ("str", raw.decode("utf-8")) if tag == 0x06 else ("bin", raw)
            else:
                raise AssertionError(f"tag {tag}")
            props.append((prop, value))
        while data[at] != 0:
            children.append(record())
        at += 1
        return cls, name, props, children

    root = record()
    assert at == len(data)
    return root


class Designs(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        with open(os.path.join(self.dir.name, "p.xpm"), "w") as f:
            f.write(PICTURE)

    def tearDown(self):
        self.dir.cleanup()

    def form(self, text):
        path = os.path.join(self.dir.name, "d.design")
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))
        return generate.make_form(path)

    def test_every_kind_of_value(self):
        root = records(self.form("""\
            # a comment
            name: Formm
            class: TFormm
            Left: 0x1F
            Top: -5
            Visible: false
            Caption: Korvel-soft
            Hint: 'No'
            Items.Text: "one\\ntwo\\r\\n"
            Align: Client
            Font.Color: '#00FF00'
            Font.Style: [Bold, Italic]
            Empty: []
            OnCreate: FormCreate
            UserImages: !bytes "03 ff"
            children:
              - name: Panel1
                class: Panel
                Bounds: [8, 72, 21, 12]
                children:
                  - class: GlyphButton
                    Caption: Поехали
              - name: Timer1
                class: Timer
            """))
        cls, name, props, children = root
        self.assertEqual((cls, name), ("TFormm", "Formm"))
        self.assertEqual(props, [
            ("Left", ("int", 31)), ("Top", ("int", -5)), ("Visible", ("bool", False)),
            ("Caption", ("str", "Korvel-soft")), ("Hint", ("ident", "No")),
            ("Items.Text", ("str", "one\ntwo\r\n")), ("Align", ("ident", "Client")),
            ("Font.Color", ("str", "#00FF00")), ("Font.Style", ("set", ["Bold", "Italic"])),
            ("Empty", ("set", [])), ("OnCreate", ("ident", "FormCreate")),
            ("UserImages", ("bin", b"\x03\xff"))])
        self.assertEqual([c[:2] for c in children], [("Panel", "Panel1"), ("Timer", "Timer1")])
        panel = children[0]
        self.assertEqual(panel[2], [("Left", ("int", 8)), ("Top", ("int", 72)),
                                    ("Width", ("int", 21)), ("Height", ("int", 12))])
        self.assertEqual(panel[3], [("GlyphButton", "", [("Caption", ("str", "Поехали"))], [])])

    def test_a_bitmap_is_stored_as_its_length_and_bmp(self):
        _, _, props, _ = records(self.form("""\
            class: T
            Glyph.Data: !bitmap [p.xpm, 4]
            Plain.Data: !bitmap p.xpm
            """))
        for prop, bits in zip(props, (4, 24)):
            kind, data = prop[1]
            self.assertEqual(kind, "bin")
            (size,) = struct.unpack("<I", data[:4])
            self.assertEqual(size, len(data) - 4)
            self.assertEqual(data[4:6], b"BM")
            self.assertEqual(struct.unpack("<H", data[4 + 28:4 + 30])[0], bits)

    def test_bad_designs_are_refused_naming_the_place(self):
        cases = [
            ("Caption: x\n", "d.design:1: the design: the component has no class"),
            ("class: T\nchidlren: []\n", "d.design:2: the design: 'chidlren' is neither"),
            ("class: T\nLeft: 1\nLeft: 2\n", "d.design:3: the design: Left is given twice"),
            ("name: my panel\nclass: T\n", "d.design:1: the design: its name must be a name"),
            ("name: F\nclass: T\nBounds: [1, 2, 3]\n",
             "d.design:3: F, property Bounds: Bounds takes [Left, Top, Width, Height]"),
            ("name: F\nclass: T\nOptions: [Bold, 1]\n",
             "d.design:3: F, property Options: a set holds names only"),
            ("name: F\nclass: T\nCaption:\n", "d.design:3: F, property Caption: no value"),
            ("name: F\nclass: T\nLeft: 1.5\n", "d.design:3: F, property Left: cannot read the value"),
            ("name: F\nclass: T\nLeft: 4294967296\n", "F, property Left: integer out of range"),
            ("name: F\nclass: T\nFont: {Name: x}\n", "F, property Font: a value was expected"),
            ("name: F\nclass: T\nBlob: !bytes zz\n", "F, property Blob: !bytes takes hexadecimal"),
            ("name: F\nclass: T\nGlyph.Data: !bitmap [gone.xpm, 4]\n",
             "d.design:3: F, property Glyph.Data: [Errno 2]"),
            ("name: F\nclass: T\nGlyph.Data: !bitmap [p.xpm, 3]\n",
             "1, 4, 8, 24 or 32 bits per pixel, not 3"),
            ("name: F\nclass: T\nPicture: !picture x\n",
             "F, property Picture: cannot read a value tagged !picture"),
            ("name: F\nclass: T\nchildren: {name: P}\n", "d.design:3: F: children is a list"),
            ("name: F\nclass: T\nchildren:\n  - name: P\n    Left: 1\n",
             "d.design:4: P: the component has no class"),
            ("name: F\nclass: T\nchildren:\n  - 5\n", "d.design:4: a child of F: a component"),
            ("class: T\nCaption: 'x\n", "not a YAML design"),
            ("class: T\n---\nclass: U\n", "not a YAML design"),
            ("# only a comment\n", "no component"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                with self.assertRaises(generate.Error) as caught:
                    self.form(text)
                self.assertIn(message, str(caught.exception))

    def test_deep_nesting_is_refused(self):
        with self.assertRaises(generate.Error) as caught:
            self.form(self.nested(33))
        self.assertIn("nest too deeply", str(caught.exception))
        records(self.form(self.nested(32)))

    @staticmethod
    def nested(depth):
        lines, indent = ["class: T"], ""
        for _ in range(depth - 1):
            lines += [f"{indent}children:", f"{indent}  - class: T"]
            indent += "    "
        return "\n".join(lines) + "\n"


if __name__ == "__main__":
    unittest.main()
