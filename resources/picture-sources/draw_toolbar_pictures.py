#!/usr/bin/env python3
"""Draws the tool bar's pictures: the six action icons (normal in grey, selected in the mall's
red), the back button, the about button and its "new" mark.

Uses the shape canvas of draw_state_pictures.py; writes "@2x" PNGs into resources/images.
Run it from anywhere: python3 draw_toolbar_pictures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas, OUT, RED, WHITE  # noqa: E402

GREY = (190, 190, 190)
S = 120  # 60 points


def icon_home(c, col):
    # roof and house body
    c.line(30, 60, 60, 32, 6, col)
    c.line(60, 32, 90, 60, 6, col)
    c.rrect(40, 58, 40, 32, 3, col)
    c.rrect(54, 70, 12, 20, 2, (54, 54, 54))


def icon_search(c, col):
    c.arc(54, 54, 20, 6, 0, 2 * math.pi, col)
    c.line(69, 69, 88, 88, 8, col)


def icon_category(c, col):
    for x in (34, 64):
        for y in (34, 64):
            c.rrect(x, y, 22, 22, 4, col)


def icon_history(c, col):
    c.arc(60, 60, 28, 6, 0, 2 * math.pi, col)
    c.line(60, 60, 60, 42, 6, col)
    c.line(60, 60, 74, 68, 6, col)


def icon_mypx(c, col):
    c.circle(60, 46, 14, col)
    c.arc(60, 92, 28, 6, math.pi, math.pi, col)


def icon_cart(c, col):
    c.line(28, 36, 40, 36, 6, col)
    c.line(40, 36, 48, 76, 6, col)
    c.line(48, 76, 86, 76, 6, col)
    c.line(44, 48, 92, 48, 6, col)
    c.line(92, 48, 86, 70, 6, col)
    c.circle(52, 88, 6, col)
    c.circle(82, 88, 6, col)


ICONS = {
    "home": icon_home,
    "search": icon_search,
    "category": icon_category,
    "history": icon_history,
    "mypx": icon_mypx,
    "cart": icon_cart,
}


def action_icons():
    for name, draw in ICONS.items():
        for suffix, col in (("", GREY), ("_sel", RED)):
            c = Canvas(S, S)
            draw(c, col)
            c.save("toolbar_%s%s@2x.png" % (name, suffix))


def back_button():
    for suffix, col in (("", GREY), ("_sel", RED)):
        c = Canvas(148, 114)  # 74 x 57 points
        c.line(84, 34, 62, 57, 7, col)
        c.line(62, 57, 84, 80, 7, col)
        c.save("toolbar_back%s@2x.png" % suffix)


def about_pictures():
    c = Canvas(100, 100)  # 50 points
    c.arc(50, 50, 30, 5, 0, 2 * math.pi, GREY)
    c.circle(50, 36, 4, GREY)
    c.line(50, 48, 50, 66, 6, GREY)
    c.save("pelo_about@2x.png")

    c = Canvas(54, 36)  # 27 x 18 points
    c.rrect(0, 0, 54, 36, 18, RED)
    # "N" as three strokes
    c.line(17, 26, 17, 10, 4, WHITE)
    c.line(17, 10, 37, 26, 4, WHITE)
    c.line(37, 26, 37, 10, 4, WHITE)
    c.save("pelo_new@2x.png")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    action_icons()
    back_button()
    about_pictures()
