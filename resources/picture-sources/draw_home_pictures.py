#!/usr/bin/env python3
"""Draws the home page's pictures: the search box's magnifier and the reader advertisement.

Plain Python (no imaging library): shapes are signed-distance functions, anti-aliased by their
distance to the edge, written as RGBA PNGs at two pixels per point ("@2x") into
resources/images. Run it from anywhere: python3 draw_home_pictures.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")

GREY = (150, 150, 150)
RED = (255, 70, 60)
WHITE = (255, 255, 255)
CREAM = (255, 236, 214)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def capsule(ax, ay, bx, by, r):
    def sdf(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - dx * t, py - dy * t) - r
    return sdf


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return sdf


def draw(w, h, layers):
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            r = g = b = a = 0.0
            for sdf, color in layers:
                cover = max(0.0, min(1.0, 0.5 - sdf(x + 0.5, y + 0.5)))
                if cover <= 0:
                    continue
                r = color[0] * cover + r * (1 - cover)
                g = color[1] * cover + g * (1 - cover)
                b = color[2] * cover + b * (1 - cover)
                a = 255 * cover + a * (1 - cover)
            if a > 0:
                k = 255 / a
                row += bytes([min(255, int(r * k)), min(255, int(g * k)), min(255, int(b * k)), int(a)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def write_png(name, w, h, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = zlib.compress(b"".join(rows), 9)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", raw) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png)


def main():
    # Magnifier, 30 x 30 points.
    write_png("search_icon_normal@2x.png", 60, 60, draw(60, 60, [
        (ring(26, 26, 11, 4), GREY),
        (capsule(34, 34, 44, 44, 2.5), GREY),
    ]))
    # Reader advertisement, 320 x 75 points: a red card with an open book.
    w, h = 640, 150
    layers = [(rounded_rect(4, 4, w - 4, h - 4, 20), RED)]
    layers.append((rounded_rect(40, 30, 100, 120, 6), CREAM))
    layers.append((rounded_rect(104, 30, 164, 120, 6), CREAM))
    for i in range(4):
        y = 48 + i * 18
        layers.append((capsule(200, y, 560 - i * 60, y, 5), WHITE))
    write_png("inner_ad@2x.png", w, h, draw(w, h, layers))


if __name__ == "__main__":
    main()
