#!/usr/bin/env python3
"""Draws the failure icon of the web checkout panel (its back button uses the product page's).

Plain Python (no imaging library), the same canvas as draw_state_pictures.py: RGBA PNGs at two
pixels per point ("@2x") into resources/images. Run it from anywhere: python3 draw_checkout_pictures.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")

GREY = (100, 100, 100)
LIGHT = (200, 200, 200)
ORANGE = (255, 148, 49)
WHITE = (255, 255, 255)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def shape(self, sdf, box, color, alpha=1.0):
        x0, y0, x1, y1 = box
        for y in range(max(0, int(y0) - 2), min(self.h, int(y1) + 3)):
            for x in range(max(0, int(x0) - 2), min(self.w, int(x1) + 3)):
                cov = min(1.0, max(0.0, 0.5 - sdf(x + 0.5, y + 0.5))) * alpha
                if cov <= 0:
                    continue
                p = self.px[y * self.w + x]
                a = cov + p[3] * (1 - cov)
                for i in range(3):
                    p[i] = (color[i] * cov + p[i] * p[3] * (1 - cov)) / a
                p[3] = a

    def circle(self, cx, cy, r, color, alpha=1.0):
        self.shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r), color, alpha)

    def line(self, ax, ay, bx, by, width, color, alpha=1.0):
        def sdf(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)))
            return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
        pad = width
        self.shape(sdf, (min(ax, bx) - pad, min(ay, by) - pad, max(ax, bx) + pad, max(ay, by) + pad), color, alpha)

    def arc(self, cx, cy, r, width, start, sweep, color, alpha=1.0):
        """A stroke along the circle from angle `start` (radians, clockwise on screen) over `sweep`."""
        ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (start, start + sweep)]

        def sdf(x, y):
            a = (math.atan2(y - cy, x - cx) - start) % (2 * math.pi)
            if a <= sweep:
                return abs(math.hypot(x - cx, y - cy) - r) - width / 2
            return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
        pad = r + width
        self.shape(sdf, (cx - pad, cy - pad, cx + pad, cy + pad), color, alpha)

    def rrect(self, x, y, w, h, radius, color, alpha=1.0):
        cx, cy, hw, hh = x + w / 2, y + h / 2, w / 2, h / 2

        def sdf(px, py):
            qx = abs(px - cx) - hw + radius
            qy = abs(py - cy) - hh + radius
            return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
        self.shape(sdf, (x, y, x + w, y + h), color, alpha)

    def save(self, name):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                raw += bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a * 255 + 0.5)))

        def chunk(tag, data):
            c = struct.pack(">I", len(data)) + tag + data
            return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png)



def failed_icon():
    # 120 x 100 points: a grey cloud with an orange exclamation mark.
    c = Canvas(240, 200)
    for cx, cy, r in ((80, 110, 44), (130, 84, 56), (176, 116, 38)):
        c.circle(cx, cy, r, LIGHT)
    c.rrect(48, 110, 160, 44, 22, LIGHT)
    c.line(128, 72, 128, 116, 12, ORANGE)
    c.circle(128, 136, 7, ORANGE)
    c.save("checkout_failed_icon@2x.png")


if __name__ == "__main__":
    failed_icon()
