#!/usr/bin/python3
"""Checks that the MSVC-side thunk of Korvel_mpg.h, korvel_call_open, compiled
to the bytes the header documents (handle into EAX, jump to the entry).

    check_thunk.py OBJECT.obj Korvel_mpg.h

OBJECT is a 32-bit COFF object compiled for the MSVC target from a file that
includes the header and uses the thunk."""
import re
import struct
import sys

SYMBOL = b"_korvel_call_open"


def documented(header):
    text = open(header, encoding="utf-8").read()
    found = re.search(r"Bytes: ((?:[0-9A-F]{2} ?)+)\.", text)
    if not found:
        sys.exit("the header documents no bytes for the thunk")
    return bytes.fromhex(found.group(1))


def symbol_code(path, wanted, length):
    data = open(path, "rb").read()
    machine, sections, _, symtab, symbols, optional, _ = struct.unpack_from("<HHIIIHH", data)
    if machine != 0x14C:
        sys.exit(f"{path} is not a 32-bit x86 COFF object (machine {machine:#x})")
    strings = symtab + symbols * 18
    section_table = 20 + optional
    i = 0
    while i < symbols:
        entry = data[symtab + i * 18:symtab + (i + 1) * 18]
        raw_name, value, number, _, _, aux = struct.unpack("<8sIhHBB", entry)
        if raw_name[:4] == b"\0\0\0\0":
            offset = struct.unpack_from("<I", raw_name, 4)[0]
            name = data[strings + offset:data.index(b"\0", strings + offset)]
        else:
            name = raw_name.rstrip(b"\0")
        if name == wanted and number > 0:
            header = data[section_table + (number - 1) * 40:section_table + number * 40]
            raw_offset = struct.unpack_from("<I", header, 20)[0]
            start = raw_offset + value
            return data[start:start + length]
        i += 1 + aux
    sys.exit(f"{path} has no {wanted.decode()}")


def main():
    obj, header = sys.argv[1:3]
    want = documented(header)
    got = symbol_code(obj, SYMBOL, len(want))
    print("documented:", want.hex(" "), "\ncompiled:  ", got.hex(" "))
    if got != want:
        sys.exit("the thunk's code differs from the bytes the header documents")
    print("ok: korvel_call_open is the documented thunk")


if __name__ == "__main__":
    main()
