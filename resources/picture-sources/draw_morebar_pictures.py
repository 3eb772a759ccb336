#!/usr/bin/env python3
"""Draws the six buttons of the web page's strip of shortcuts (60 x 50 points each), grey at
rest and red when chosen: my account (a person), parcel tracking (a van), browsing history (a
clock), wish list (a heart), rank lists (three bars) and help (a question mark). Two pixels per
point. Run it from anywhere: python3 draw_morebar_pictures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402

GREY = (120, 120, 120)
RED = (255, 70, 60)


def person(c, col):
    c.circle(60, 34, 14, col)
    c.arc(60, 86, 30, 6, math.pi, math.pi, col)


def van(c, col):
    c.rrect(24, 34, 44, 34, 4, col)
    c.rrect(70, 46, 24, 22, 6, col)
    c.circle(40, 74, 8, col)
    c.circle(82, 74, 8, col)


def clock(c, col):
    c.arc(60, 50, 28, 6, 0, 2 * math.pi, col)
    c.line(60, 50, 60, 32, 5, col)
    c.line(60, 50, 74, 58, 5, col)


def heart(c, col):
    c.circle(48, 42, 14, col)
    c.circle(72, 42, 14, col)
    c.line(36, 50, 60, 76, 10, col)
    c.line(84, 50, 60, 76, 10, col)
    c.rrect(48, 44, 24, 14, 4, col)


def bars(c, col):
    c.rrect(32, 50, 14, 30, 2, col)
    c.rrect(53, 26, 14, 54, 2, col)
    c.rrect(74, 40, 14, 40, 2, col)


def question(c, col):
    c.arc(60, 40, 16, 6, math.pi, 1.5 * math.pi, col)
    c.line(60, 56, 60, 64, 6, col)
    c.circle(60, 78, 4, col)


SHAPES = [("wodepelora_btn", person), ("wuliuchaxun_btn", van), ("liulanlishi_btn", clock),
          ("wodeshoucang_btn", heart), ("pelorabang_btn", bars), ("bangzhu_btn", question)]

if __name__ == "__main__":
    for name, draw in SHAPES:
        for suffix, col in (("", GREY), ("_sel", RED)):
            c = Canvas(120, 100)
            draw(c, col)
            c.save("%s%s@2x.png" % (name, suffix))
