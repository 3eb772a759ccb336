#!/usr/bin/env python3
"""Draws the pictures of the category chooser's grid and of the recommendation card, at the
sizes the widgets show them on the 1024-point screen, two pixels per point:
  guan_top_normal / guan_top_selected  a grid entry at rest (white, grey edge) and chosen (red)
  guan_expand                          the fold button of an opened grid (an upward chevron)
  jian                                 the card's corner mark: a red ribbon with a white star
  close                                the card's close button: a grey disc with a white cross
  collection_unselect / _selected      the wish-list heart, outlined and filled
Run it from anywhere: python3 draw_widget_card_pictures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402
from draw_mypelora_pictures import star  # noqa: E402  (the rating star, filled)

RED = (254, 70, 60)
EDGE = (220, 220, 220)
WHITE = (255, 255, 255)
GREY = (150, 150, 150)
DARK = (110, 110, 110)


def grid_entry(name, w, h, fill, edge, chevron=False):
    c = Canvas(w * 2, h * 2)
    c.rrect(0, 0, w * 2, h * 2, 8, edge)
    c.rrect(2, 2, w * 2 - 4, h * 2 - 4, 7, fill)
    if chevron:
        x, y = w * 2 - 34, h
        c.line(x - 10, y + 5, x, y - 5, 3, GREY)
        c.line(x, y - 5, x + 10, y + 5, 3, GREY)
    c.save(name + "@2x.png")


def ribbon(side):
    c = Canvas(side, side)
    band = side * 0.22

    def sdf(x, y):
        # a diagonal band across the top-left corner
        d = (x + y) / math.sqrt(2)
        mid = side * 0.42
        return abs(d - mid) - band / 2
    c.shape(sdf, (0, 0, side, side), RED)
    star(c, side * 0.30, side * 0.30, side * 0.08, WHITE)
    c.save("jian@2x.png")


def close_button(side):
    c = Canvas(side, side)
    c.circle(side / 2, side / 2, side / 2 - 2, DARK, 0.85)
    k = side * 0.2
    c.line(side / 2 - k, side / 2 - k, side / 2 + k, side / 2 + k, 5, WHITE)
    c.line(side / 2 + k, side / 2 - k, side / 2 - k, side / 2 + k, 5, WHITE)
    c.save("close@2x.png")


def heart(c, cx, cy, r, color, alpha=1.0):
    def sdf(x, y):
        # a heart as the union of two discs and a downward triangle-like wedge
        lx, rx = cx - r * 0.55, cx + r * 0.55
        d1 = math.hypot(x - lx, y - cy) - r * 0.6
        d2 = math.hypot(x - rx, y - cy) - r * 0.6
        # the wedge: below the discs' centres, narrowing to the tip at cy + 1.3 r
        tip = cy + r * 1.3
        half = max(0.0, (tip - y) / (tip - cy)) * r * 1.1
        wedge = max(abs(x - cx) - half, cy - y, y - tip)
        return min(d1, d2, wedge)
    c.shape(sdf, (cx - r * 1.3, cy - r * 0.8, cx + r * 1.3, cy + r * 1.4), color, alpha)


def wish_button(name, w, h, filled):
    c = Canvas(w * 2, h * 2)
    cx, cy, r = w, h * 0.85, w * 0.32
    if filled:
        heart(c, cx, cy, r, RED)
    else:
        heart(c, cx, cy, r, GREY)
        heart(c, cx, cy + r * 0.08, r * 0.78, WHITE)
    c.save(name + "@2x.png")


if __name__ == "__main__":
    grid_entry("guan_top_normal", 224, 29, WHITE, EDGE)
    grid_entry("guan_top_selected", 224, 29, RED, RED)
    grid_entry("guan_expand", 227, 29, WHITE, EDGE, chevron=True)
    ribbon(262)
    close_button(68)
    wish_button("collection_unselect", 72, 80, False)
    wish_button("collection_selected", 72, 80, True)
