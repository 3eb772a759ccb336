#!/usr/bin/env python3
"""Draws the pictures of the flash-sale tiles and the clearance channel: the corner badges of a
flash-kill tile ("will_sale.png" a green band for a sale still to come, "will_soldout.png" an
orange band for few left), the fading edges of the clearance category row ("weibd_left.png",
"weibd_right.png", 7 x 49 points) and the empty-brand picture ("whish_empty.png").
Run it from anywhere: python3 draw_flash_sale_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402

GREEN = (40, 160, 90)
ORANGE = (250, 140, 30)
BAR = (196, 30, 36)


def corner_band(name, colour):
    """64 x 64 points: a band across the top left corner, with a white stroke as its mark."""
    c = Canvas(128, 128)
    c.line(0, 80, 80, 0, 30, colour, 0.92)
    c.line(22, 40, 40, 22, 4, (255, 255, 255))
    c.save(name)


def row_edge(name, fade_right):
    """7 x 49 points: the title bar's red fading to clear towards the row."""
    w, h = 14, 98
    c = Canvas(w, h)
    for x in range(w):
        t = x / (w - 1)
        alpha = t if fade_right else 1 - t
        for y in range(h):
            c.px[y * w + x] = [BAR[0], BAR[1], BAR[2], alpha]
    c.save(name)


def whish_empty():
    """An empty shopping bag, for a category without brands."""
    c = Canvas(240, 240)
    c.rrect(60, 90, 120, 110, 10, (230, 230, 230))
    c.arc(120, 92, 30, 8, 3.1416, 3.1416, (210, 210, 210))
    c.rrect(90, 140, 60, 8, 4, (205, 205, 205))
    c.save("whish_empty@2x.png")


if __name__ == "__main__":
    corner_band("will_sale@2x.png", GREEN)
    corner_band("will_soldout@2x.png", ORANGE)
    row_edge("weibd_left@2x.png", False)
    row_edge("weibd_right@2x.png", True)
    whish_empty()
