#!/usr/bin/env python3
"""Writes the sample pictures of the ad sample server (Python 3, standard library only).

    python3 tools/ad_server/make_samples.py

The pictures are ours: a gradient with a row of coloured balls, at the sizes the game's
built-in games list names (1000x800 for the interstitial, 640x100 for the banner).
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "sample", "mobile", "banners")
BALLS = [(0xE8, 0x4A, 0x5F), (0xFF, 0xD1, 0x66), (0x06, 0xD6, 0xA0), (0x11, 0x8A, 0xB2), (0xF7, 0x8C, 0x6B)]


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def picture(width, height, top, bottom):
    radius = min(width, height) * 0.3
    centres = [(width * (i + 1) / 6.0, height * 0.55) for i in range(5)]
    def pixel(x, y):
        for (cx, cy), colour in zip(centres, BALLS):
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                return colour
        t = y / max(1, height - 1)
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
    return png(width, height, pixel)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (w, h, top, bottom) in {
        "sorrelix_1000x800.png": (1000, 800, (0x2A, 0x6F, 0xDB), (0x0B, 0x1F, 0x4A)),
        "sorrelix_640x100.png": (640, 100, (0xFF, 0xB0, 0x00), (0xC2, 0x41, 0x0C)),
    }.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(picture(w, h, top, bottom))
        print("wrote", os.path.join(OUT, name))


if __name__ == "__main__":
    main()
