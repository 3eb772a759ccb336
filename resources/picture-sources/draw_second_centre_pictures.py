#!/usr/bin/env python3
"""Draws the pictures of the second personal centre: my_order / my_collect (the header's orders
and wish-list buttons, 65 points: a red order sheet, a red heart), guess_like (the
guess-you-like header's icon, 24.5 x 21), guess_empty (the empty recommendation list, 150
points) and the menu cell's column pictures
mydingdan, myshoucang, dizhi, xihuan with their "_press" forms (40 points).

Plain Python (no imaging library), with the canvas of draw_state_pictures.py: RGBA PNGs at two
pixels per point ("@2x") into resources/images. Run it from anywhere: python3 draw_second_centre_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402  (the shared canvas)

RED = (255, 70, 60)
WHITE = (255, 255, 255)
GREY = (150, 150, 150)
PALE = (220, 220, 220)


def heart(c, cx, cy, s, color, alpha=1.0):
    c.circle(cx - s * 0.5, cy - s * 0.25, s * 0.55, color, alpha)
    c.circle(cx + s * 0.5, cy - s * 0.25, s * 0.55, color, alpha)
    c.line(cx - s * 0.95, cy, cx, cy + s * 1.0, s * 0.7, color, alpha)
    c.line(cx + s * 0.95, cy, cx, cy + s * 1.0, s * 0.7, color, alpha)


def sheet(c, x, y, w, h, color, lines_color):
    c.rrect(x, y, w, h, w * 0.12, color)
    for i in range(3):
        ly = y + h * (0.3 + 0.2 * i)
        c.line(x + w * 0.22, ly, x + w * 0.78, ly, max(3, w * 0.07), lines_color)


def header_buttons():
    c = Canvas(130, 130)
    c.circle(65, 65, 62, RED, 0.12)
    sheet(c, 40, 30, 50, 66, RED, WHITE)
    c.save("my_order@2x.png")
    c = Canvas(130, 130)
    c.circle(65, 65, 62, RED, 0.12)
    heart(c, 65, 58, 22, RED)
    c.save("my_collect@2x.png")


def guess_icons():
    c = Canvas(49, 42)
    heart(c, 24.5, 17, 10, RED)
    c.save("guess_like@2x.png")
    c = Canvas(300, 300)
    c.circle(150, 150, 140, PALE, 0.6)
    heart(c, 150, 130, 50, WHITE)
    c.line(90, 230, 210, 230, 10, WHITE)
    c.save("guess_empty@2x.png")


def columns():
    for name, draw in (("mydingdan", lambda c, col: sheet(c, 22, 14, 36, 52, col, WHITE)),
                       ("myshoucang", lambda c, col: heart(c, 40, 36, 16, col)),
                       ("dizhi", lambda c, col: (c.circle(40, 32, 18, col), c.circle(40, 32, 8, WHITE),
                                                 c.line(40, 48, 40, 68, 10, col))),
                       ("xihuan", lambda c, col: (c.circle(40, 40, 26, col), c.circle(40, 40, 12, WHITE)))):
        for suffix, col in (("", GREY), ("_press", RED)):
            c = Canvas(80, 80)
            draw(c, col)
            c.save(name + suffix + "@2x.png")


if __name__ == "__main__":
    header_buttons()
    guess_icons()
    # A feedback kind not chosen shows the empty box of draw_category_pictures.py (no_check).
    columns()
