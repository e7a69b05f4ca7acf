"""Variants of the encoded material: tags, junk, damage, RIFF wrapping, a format change."""
import os
import random
import struct
import sys

out = sys.argv[1]
rnd = random.Random(1234)


def read(name):
    with open(os.path.join(out, name), "rb") as f:
        return f.read()


def write(name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


cbr = read("cbr128.mp3")

# An ID3v2.3 tag with a title and 600 KB of cover art, and an ID3v1 tag at the end.
title = b"\x00" + b"Quavel test tone"
picture = b"\x00image/jpeg\x00\x03cover\x00" + bytes(rnd.getrandbits(8) for _ in range(600 * 1024))
frames = b"TIT2" + struct.pack(">I", len(title)) + b"\x00\x00" + title
frames += b"APIC" + struct.pack(">I", len(picture)) + b"\x00\x00" + picture
id3v2 = b"ID3\x03\x00\x00" + syncsafe(len(frames)) + frames
id3v1 = b"TAG" + b"Quavel".ljust(30, b"\x00") + b"\x00" * 94 + b"\xff"
write("tagged.mp3", id3v2 + cbr + id3v1)

# Junk before the first frame (no byte that could start a frame header).
write("junk.mp3", bytes(rnd.randrange(0x20, 0x7F) for _ in range(3000)) + cbr)

# Cut in the middle of a frame; damaged bytes in the middle of the stream.
write("truncated.mp3", cbr[: len(cbr) // 2 + 77])
damaged = bytearray(cbr)
for i in range(len(cbr) // 2, len(cbr) // 2 + 2000):
    damaged[i] = rnd.getrandbits(8)
write("damaged.mp3", bytes(damaged))
# The same damage in a stream without a header frame, whose length is counted frame by frame.
notag = bytearray(read("cbr128_notag.mp3"))
for i in range(len(notag) // 2, len(notag) // 2 + 2000):
    notag[i] = rnd.getrandbits(8)
write("damaged_notag.mp3", bytes(notag))
write("truncated_notag.mp3", bytes(notag[: len(notag) * 3 // 4 + 33]))

# 44.1 kHz stereo followed by 22.05 kHz mono: the format changes mid-stream.
write("format_change.mp3", read("cbr128_notag.mp3") + read("tail22_mono.mp3"))


def riff(fmt, data):
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


# MPEG Layer III inside a RIFF WAVE file (WAVE_FORMAT_MPEGLAYER3).
fmt = struct.pack("<HHIIHHHHIHHH", 0x55, 2, 44100, 16000, 1, 0, 12, 1, 2, 417, 1, 0)
write("mp3_in.wav", riff(fmt, cbr))


# MPEG 1 Layer I, 128 kbit/s, 44.1 kHz stereo: 100 frames whose bit allocation
# is all zero (silence). No encoder for Layer I is at hand; these frames are
# valid and decode to 38400 sample frames.
layer1_frame = bytes([0xFF, 0xFF, 0x40, 0x00]) + bytes(136 - 4)
write("layer1.mp1", layer1_frame * 100)
