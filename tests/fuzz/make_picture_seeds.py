#!/usr/bin/env python3
"""Writes the seed pictures of the picture-decoder fuzzer into tests/fuzz/pictures/.

Each seed is a tiny PNG or baseline JPEG of pixels made here (gradients and a checker),
a few hundred bytes, so the fuzzer starts from well-formed files of each kind the game
reads: PNG in grey, grey with alpha, RGB, RGBA and with a palette; JPEG in grey over one
and two blocks. Run it again to write the same files.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")


# ---------------------------------------------------------------------------- PNG

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, colour_type, rows, palette=None):
    """rows: one bytes object per row, already in the colour type's sample layout."""
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)  # filter 0 on every row
    out = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
    if palette:
        out += png_chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    return out + png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b"")


def png_seeds():
    w, h = 6, 4
    grey = [bytes((x * 40 + y * 10) & 0xFF for x in range(w)) for y in range(h)]
    grey_alpha = [b"".join(bytes((x * 40, 255 - y * 60)) for x in range(w)) for y in range(h)]
    rgb = [b"".join(bytes((x * 42, y * 80, 200 - x * 30)) for x in range(w)) for y in range(h)]
    rgba = [b"".join(bytes((255 * ((x + y) % 2), 120, x * 40, 60 + y * 60)) for x in range(w)) for y in range(h)]
    palette = [(20, 20, 60), (230, 50, 60), (40, 100, 230), (250, 200, 40)]
    indexed = [bytes((x + y) % 4 for x in range(w)) for y in range(h)]
    return {
        "grey.png": png(w, h, 0, grey),
        "grey_alpha.png": png(w, h, 4, grey_alpha),
        "rgb.png": png(w, h, 2, rgb),
        "rgba.png": png(w, h, 6, rgba),
        "palette.png": png(w, h, 3, indexed, palette),
    }


# ---------------------------------------------------------------------------- JPEG
# A baseline grey JPEG: the standard luminance quantisation and Huffman tables.

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7,
          14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39,
          46, 53, 60, 61, 54, 47, 55, 62, 63]

QUANT = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22,
         29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103,
         121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]

DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_VALUES = list(range(12))
AC_BITS = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D]
AC_VALUES = [
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52, 0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3,
    0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3,
    0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2,
    0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA,
]


def huffman_codes(bits, values):
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)  # byte stuffing
                self.acc = self.n = 0

    def flush(self):
        while self.n:
            self.put(1, 1)  # pad with ones
        return bytes(self.out)


def category(v):
    return 0 if v == 0 else abs(v).bit_length()


def amplitude(v):
    return v if v >= 0 else v + (1 << category(v)) - 1


def fdct(block):
    out = [0.0] * 64
    for u in range(8):
        for v in range(8):
            s = 0.0
            for x in range(8):
                for y in range(8):
                    s += block[y * 8 + x] * math.cos((2 * x + 1) * u * math.pi / 16) * math.cos(
                        (2 * y + 1) * v * math.pi / 16)
            cu = math.sqrt(0.5) if u == 0 else 1.0
            cv = math.sqrt(0.5) if v == 0 else 1.0
            out[v * 8 + u] = 0.25 * cu * cv * s
    return out


def jpeg(width, height, pixel):
    """A grey baseline JPEG of whole 8x8 blocks; pixel(x, y) gives 0..255."""
    dc, ac = huffman_codes(DC_BITS, DC_VALUES), huffman_codes(AC_BITS, AC_VALUES)
    bits = BitWriter()
    previous = 0
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            block = [pixel(bx + i % 8, by + i // 8) - 128 for i in range(64)]
            coeffs = fdct(block)
            q = [int(round(coeffs[ZIGZAG[k]] / QUANT[ZIGZAG[k]])) for k in range(64)]
            diff = q[0] - previous
            previous = q[0]
            code, length = dc[category(diff)]
            bits.put(code, length)
            bits.put(amplitude(diff), category(diff))
            run = 0
            for k in range(1, 64):
                if q[k] == 0:
                    run += 1
                    continue
                while run > 15:
                    bits.put(*ac[0xF0])
                    run -= 16
                code, length = ac[(run << 4) | category(q[k])]
                bits.put(code, length)
                bits.put(amplitude(q[k]), category(q[k]))
                run = 0
            if run:
                bits.put(*ac[0x00])  # end of block
    scan = bits.flush()

    def segment(marker, payload):
        return b"\xFF" + bytes((marker,)) + struct.pack(">H", len(payload) + 2) + payload

    dqt = segment(0xDB, b"\x00" + bytes(QUANT[ZIGZAG[k]] for k in range(64)))
    sof = segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
    dht = segment(0xC4, b"\x00" + bytes(DC_BITS) + bytes(DC_VALUES) + b"\x10" + bytes(AC_BITS) + bytes(AC_VALUES))
    sos = segment(0xDA, b"\x01\x01\x00\x00\x3F\x00")
    return b"\xFF\xD8" + dqt + sof + dht + sos + scan + b"\xFF\xD9"


def jpeg_seeds():
    return {
        "grey_gradient.jpg": jpeg(8, 8, lambda x, y: 30 + x * 20 + y * 8),
        "grey_checker.jpg": jpeg(16, 8, lambda x, y: 220 if (x // 2 + y // 2) % 2 else 40),
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in {**png_seeds(), **jpeg_seeds()}.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        print(f"{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
