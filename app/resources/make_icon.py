#!/usr/bin/env python3
"""Draws the program's icon, a 32 x 32 RGBA calculator, into calvaro.png next to this script,
and wraps the same picture in calvaro.ico for the Windows resource script.

Standard library only; run it again after changing the picture and commit the PNG.
"""
import os
import struct
import zlib

SIZE = 32
TRANSPARENT = (0, 0, 0, 0)
BODY = (52, 73, 94, 255)
EDGE = (33, 47, 61, 255)
DISPLAY = (187, 222, 170, 255)
DIGITS = (40, 60, 40, 255)
KEY = (236, 240, 241, 255)
OPERATOR = (230, 126, 34, 255)


def inside_rounded(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def draw():
    pixels = [[TRANSPARENT] * SIZE for _ in range(SIZE)]

    def fill(left, top, right, bottom, colour):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                pixels[y][x] = colour

    for y in range(SIZE):
        for x in range(SIZE):
            if inside_rounded(x + 0.5, y + 0.5, 3, 1, 29, 31, 4):
                inner = inside_rounded(x + 0.5, y + 0.5, 4, 2, 28, 30, 3.5)
                pixels[y][x] = BODY if inner else EDGE
    fill(7, 5, 24, 11, DISPLAY)
    # "=" on the display
    fill(18, 7, 22, 7, DIGITS)
    fill(18, 9, 22, 9, DIGITS)
    # a 4 x 3 grid of keys, the right-hand column being the operators
    for row in range(3):
        for col in range(4):
            left = 7 + col * 5
            top = 15 + row * 5
            fill(left, top, left + 3, top + 3, OPERATOR if col == 3 else KEY)
    return pixels


def png(pixels):
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(picture):
    # one image, stored as PNG: 32 x 32, 32 bits per pixel
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(picture), 6 + 16)
    return header + entry + picture


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    picture = png(draw())
    for name, data in (("calvaro.png", picture), ("calvaro.ico", ico(picture))):
        with open(os.path.join(here, name), "wb") as out:
            out.write(data)
        print(os.path.join(here, name))
