#!/usr/bin/env python3
"""Draws the two shadow strips of the shop category panel's sub-category rows: "shop_bg" on the
first row (a soft shadow falling from the category header above) and "shop_bgup" on the last
row (the same shadow rising from the next header). 215 x 5 points, two pixels per point. Run it
from anywhere: python3 draw_shop_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402


def strip(name, falling):
    c = Canvas(430, 10)
    for y in range(10):
        depth = (10 - y) if falling else (y + 1)
        c.px[y * 430:(y + 1) * 430] = [[0.0, 0.0, 0.0, 0.018 * depth] for _ in range(430)]
    c.save(name)


if __name__ == "__main__":
    strip("shop_bg@2x.png", True)
    strip("shop_bgup@2x.png", False)
