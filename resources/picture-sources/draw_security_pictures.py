#!/usr/bin/env python3
"""Draws the security screens' marks: the row arrow (security_arrow, 19 by 19 points), the
way-choice radio off and on (no_verify, select_verify, 28 by 28), the small list arrow
(cart_arrow, 7 by 13) and the show-password box, ticked and empty (security_checkbtn,
security_onbtn, 18 by 18).

Plain Python (no imaging library), with the canvas of draw_state_pictures.py: RGBA PNGs at two
pixels per point ("@2x") into resources/images. Run it from anywhere: python3 draw_security_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402  (the shared canvas)

GREY = (180, 180, 180)
RED = (255, 70, 60)
WHITE = (255, 255, 255)


def row_arrow():
    c = Canvas(38, 38)
    c.line(15, 10, 24, 19, 3.0, GREY)
    c.line(24, 19, 15, 28, 3.0, GREY)
    c.save("security_arrow@2x.png")


def radios():
    off = Canvas(56, 56)
    off.circle(28, 28, 22, GREY)
    off.circle(28, 28, 19, WHITE)
    off.save("no_verify@2x.png")
    on = Canvas(56, 56)
    on.circle(28, 28, 22, RED)
    on.line(17, 28, 25, 36, 4.0, WHITE)
    on.line(25, 36, 39, 21, 4.0, WHITE)
    on.save("select_verify@2x.png")


def list_arrow():
    c = Canvas(14, 26)
    c.line(3, 3, 11, 13, 2.4, GREY)
    c.line(11, 13, 3, 23, 2.4, GREY)
    c.save("cart_arrow@2x.png")


def check_boxes():
    ticked = Canvas(36, 36)
    ticked.rrect(3, 3, 30, 30, 5, RED)
    ticked.line(10, 18, 16, 24, 3.2, WHITE)
    ticked.line(16, 24, 27, 12, 3.2, WHITE)
    ticked.save("security_checkbtn@2x.png")
    empty = Canvas(36, 36)
    empty.rrect(3, 3, 30, 30, 5, GREY)
    empty.rrect(5.5, 5.5, 25, 25, 3.5, WHITE)
    empty.save("security_onbtn@2x.png")


if __name__ == "__main__":
    row_arrow()
    radios()
    list_arrow()
    check_boxes()
