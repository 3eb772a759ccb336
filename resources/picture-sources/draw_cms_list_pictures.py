#!/usr/bin/env python3
"""Draws the title-bar pattern of the CMS product list ("toptitle.jpg"): a 50-point band, red at
the top shading to a deeper red, with a light line along the bottom edge, at two pixels per
point. The band repeats sideways, so it is 20 points wide. The canvas of draw_state_pictures.py
writes PNG data; the file takes the name the screen asks for ("toptitle.jpg", two pixels per
point), since the picture loader reads a picture by its content, not by its name.
Run it from anywhere: python3 draw_cms_list_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402

TOP = (232, 62, 52)
BOTTOM = (196, 30, 36)
LINE = (255, 150, 140)


def toptitle():
    w, h = 40, 100
    c = Canvas(w, h)
    for y in range(h):
        t = y / (h - 1)
        colour = [TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3)]
        if y >= h - 2:
            colour = list(LINE)
        for x in range(w):
            c.px[y * w + x] = [colour[0], colour[1], colour[2], 1.0]
    c.save("toptitle@2x.jpg")


if __name__ == "__main__":
    toptitle()
