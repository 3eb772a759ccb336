#!/usr/bin/env python3
"""Draws the pictures of the application shell: the splash ("splash_imag"), the three
first-run guide pages ("PXHelp_0" .. "PXHelp_2") and the home mask guide.

Plain Python (no imaging library): each picture is rows of colour spans (rectangles, rounded
rectangles and discs), written as RGBA PNGs at one pixel per point into resources/images.
Run it from anywhere: python3 draw_shell_pictures.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "images")

RED = (255, 70, 60, 255)
DARK_RED = (200, 40, 35, 255)
WHITE = (255, 255, 255, 255)
TOOLBAR = (45, 45, 50, 255)
ICON = (120, 120, 128, 255)
CARD = (244, 244, 246, 255)
LINE = (220, 220, 225, 255)
DOT = (200, 200, 205, 255)


class Picture:
    def __init__(self, w, h, top, bottom):
        self.w, self.h = w, h
        self.rows = []
        for y in range(h):
            t = y / max(1, h - 1)
            c = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
            self.rows.append(bytearray(bytes(c) * w))

    def span(self, y, x0, x1, color):
        if y < 0 or y >= self.h:
            return
        x0, x1 = max(0, int(round(x0))), min(self.w, int(round(x1)))
        if x1 > x0:
            self.rows[y][4 * x0:4 * x1] = bytes(color) * (x1 - x0)

    def rect(self, x, y, w, h, color, radius=0):
        for yy in range(int(y), int(y + h)):
            inset = 0
            if radius:
                dy = max(y + radius - (yy + 0.5), (yy + 0.5) - (y + h - radius), 0)
                if dy > 0:
                    inset = radius - math.sqrt(max(0.0, radius * radius - dy * dy))
            self.span(yy, x + inset, x + w - inset, color)

    def disc(self, cx, cy, r, color):
        for yy in range(int(cy - r), int(cy + r) + 1):
            dy = yy + 0.5 - cy
            if abs(dy) <= r:
                half = math.sqrt(r * r - dy * dy)
                self.span(yy, cx - half, cx + half, color)

    def save(self, name):
        raw = b"".join(b"\x00" + bytes(row) for row in self.rows)

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png)


def toolbar(p, selected):
    p.rect(0, 0, 74, p.h, TOOLBAR)
    for i in range(6):
        p.disc(37, 90 + i * 90, 16, RED if i == selected else ICON)


def dots(p, current, count=3):
    for i in range(count):
        p.disc(p.w / 2 + (i - (count - 1) / 2) * 24, p.h - 30, 6, RED if i == current else DOT)


def splash():
    p = Picture(1024, 784, RED, DARK_RED)
    p.disc(512, 330, 90, WHITE)
    p.disc(512, 330, 60, RED)
    p.rect(492, 300, 40, 60, WHITE, radius=8)
    p.rect(392, 470, 240, 22, WHITE, radius=11)
    p.rect(432, 510, 160, 14, (255, 200, 195, 255), radius=7)
    p.save("splash_imag.png")


def help_pages():
    # 1: the tool bar on the left chooses what the screen shows.
    p = Picture(1024, 768, (250, 250, 252, 255), (232, 232, 238, 255))
    toolbar(p, 0)
    for row in range(3):
        for col in range(4):
            p.rect(120 + col * 225, 80 + row * 200, 200, 170, CARD, radius=10)
            p.rect(135 + col * 225, 95 + row * 200, 170, 100, LINE, radius=6)
    p.rect(84, 75, 20, 30, RED)                # arrow towards the selected action
    p.rect(104, 84, 60, 12, RED, radius=6)
    dots(p, 0)
    p.save("PXHelp_0.png")

    # 2: screens slide in from the right as panels; tap beside one to close it.
    p = Picture(1024, 768, (150, 150, 155, 255), (120, 120, 128, 255))
    toolbar(p, 1)
    p.rect(524, 0, 500, 768, WHITE)
    for i in range(5):
        p.rect(560, 60 + i * 120, 430, 96, CARD, radius=8)
    p.disc(300, 384, 40, WHITE)
    p.disc(300, 384, 30, (150, 150, 155, 255))
    dots(p, 1)
    p.save("PXHelp_1.png")

    # 3: the last page, with its start button where the guide's close button sits.
    p = Picture(1024, 768, (255, 246, 244, 255), (255, 228, 222, 255))
    p.disc(512, 300, 150, (255, 210, 200, 255))
    p.disc(512, 300, 100, RED)
    p.rect(472, 260, 80, 80, WHITE, radius=16)
    p.rect(412, 640, 200, 65, RED, radius=32)
    p.rect(470, 665, 84, 14, WHITE, radius=7)
    dots(p, 2)
    p.save("PXHelp_2.png")


def mask_guide():
    p = Picture(1024, 748, (0, 0, 0, 150), (0, 0, 0, 150))
    p.disc(900, 80, 70, (0, 0, 0, 0))
    p.rect(600, 160, 260, 50, WHITE, radius=25)
    p.save("mask_guide_home.png")


if __name__ == "__main__":
    splash()
    help_pages()
    mask_guide()
