#!/usr/bin/env python3
"""Draws the pictures of the state overlays, the tile grid and the refresh header.

Plain Python (no imaging library): shapes are signed-distance functions, anti-aliased by
their distance to the edge, written as RGBA PNGs at two pixels per point ("@2x") into
resources/images. Run it from anywhere: python3 draw_state_pictures.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")

RED = (255, 70, 60)
GREY = (150, 150, 150)
DARK = (90, 90, 90)
WHITE = (255, 255, 255)
BROWN = (150, 100, 60)
FACE = (240, 200, 160)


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


def toast_pictures():
    s = 74  # 37 points
    for name, mark in (("toast_warning@2x.png", "warn"), ("toast_success@2x.png", "ok"), ("toast_fail@2x.png", "fail")):
        c = Canvas(s, s)
        c.arc(37, 37, 32, 4, 0, 2 * math.pi, WHITE)
        if mark == "warn":
            c.line(37, 18, 37, 42, 6, WHITE)
            c.circle(37, 54, 4, WHITE)
        elif mark == "ok":
            c.line(22, 38, 33, 49, 6, WHITE)
            c.line(33, 49, 53, 26, 6, WHITE)
        else:
            c.line(25, 25, 49, 49, 6, WHITE)
            c.line(49, 25, 25, 49, 6, WHITE)
        c.save(name)
    c = Canvas(s, s)
    c.arc(37, 37, 28, 6, -math.pi / 2, 1.6 * math.pi, WHITE)
    c.circle(37, 9, 4, WHITE, 0.6)
    c.save("loading-icon@2x.png")


def walking_frames():
    s = 186  # 93 points
    for i in range(16):
        ph = 2 * math.pi * i / 16
        c = Canvas(s, s)
        bob = 3 * abs(math.sin(ph))
        hip = (93, 112 - bob)
        neck = (93, 70 - bob)
        c.circle(93, 52 - bob, 16, RED)
        c.line(*neck, *hip, 10, RED)
        for side, col in ((1, DARK), (-1, RED)):
            swing = 0.55 * math.sin(ph) * side
            knee = (hip[0] + 24 * math.sin(swing), hip[1] + 24 * math.cos(swing))
            c.line(*hip, *knee, 9, col)
            c.line(*knee, knee[0] + 22 * math.sin(swing * 0.4), knee[1] + 22, 9, col)
            arm = -swing
            c.line(neck[0], neck[1] + 8, neck[0] + 34 * math.sin(arm), neck[1] + 8 + 34 * math.cos(arm), 7, col)
        c.circle(93, 160, 30, GREY, 0.15)
        c.save("walk_%d@2x.png" % i)


def status_pictures():
    c = Canvas(280, 320)
    for cx, cy, r in ((100, 170, 50), (160, 145, 62), (205, 180, 42), (140, 195, 45)):
        c.circle(cx, cy, r, (205, 210, 215))
    c.rrect(60, 175, 180, 50, 25, (205, 210, 215))
    c.line(80, 250, 210, 100, 12, RED)
    c.save("status_notwork.png")
    c = Canvas(276, 200)
    for k in range(3):
        y = 30 + k * 50
        c.rrect(70, y, 136, 42, 8, (205, 210, 215))
        c.circle(92, y + 21, 6, RED if k == 1 else WHITE)
        c.line(120, y + 21, 186, y + 21, 5, WHITE)
    for k, r in enumerate((6, 8, 10)):
        c.circle(222 + k * 14, 40 - k * 12, r, GREY, 0.7)
    c.save("status_loadingFailure.png")


def refresh_pictures():
    s = 80  # 40 points
    for i in range(30):
        c = Canvas(s, s)
        for k in range(8):
            a = 2 * math.pi * k / 8 + 2 * math.pi * i / 30
            c.circle(40 + 26 * math.cos(a), 40 + 26 * math.sin(a), 6, RED, 0.25 + 0.75 * k / 7)
        c.save("wait%d@2x.png" % i)
    s = 100  # 50 points
    for i in range(23):
        c = Canvas(s, s)
        dy = 5 * math.sin(2 * math.pi * i / 23)
        c.circle(22, 48 + dy, 12, BROWN)
        c.circle(78, 48 + dy, 12, BROWN)
        c.circle(50, 50 + dy, 34, BROWN)
        c.circle(50, 58 + dy, 24, FACE)
        c.circle(40, 50 + dy, 4, DARK)
        c.circle(60, 50 + dy, 4, DARK)
        c.arc(50, 60 + dy, 9, 3, 0.2, math.pi - 0.4, DARK)
        c.save("monkey_play%d@2x.png" % i)
    for name, w in (("stick@2x.png", 300), ("stick_iphone4@2x.png", 200), ("stick_iphone5_6@2x.png", 240)):
        c = Canvas(w, 24)
        c.line(8, 12, w - 8, 12, 12, BROWN)
        c.line(w * 0.3, 12, w * 0.36, 3, 5, BROWN)
        c.save(name)
    c = Canvas(240, 40)
    c.rrect(2, 4, 236, 32, 16, RED)
    for k in range(5):
        x = 30 + k * 40
        c.arc(x + 10, 28, 14, 4, math.pi * 1.15, math.pi * 0.7, WHITE)
    c.save("refresh_slogan@2x.png")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    toast_pictures()
    walking_frames()
    status_pictures()
    refresh_pictures()
