#!/usr/bin/env python3
"""Draws the pictures of the search panel, the sort bars and the search results: the sort
arrows (down and up marks beside a sort title, white on the red bar), the voice icons of
the panel (the clear icon is the cart's own), the empty-result picture and the shop header's arrow. Two pixels per
point. Run it from anywhere: python3 draw_search_pictures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402

WHITE = (255, 255, 255)
PALE = (255, 200, 195)
GREY = (150, 150, 150)
RED = (255, 70, 60)


def arrow(name, up, colour, alpha=1.0):
    """A 10 x 20 point mark: a small triangle pointing up or down."""
    c = Canvas(20, 40)
    if up:
        c.line(4, 24, 10, 16, 2.4, colour, alpha)
        c.line(10, 16, 16, 24, 2.4, colour, alpha)
    else:
        c.line(4, 16, 10, 24, 2.4, colour, alpha)
        c.line(10, 24, 16, 16, 2.4, colour, alpha)
    c.save(name)


def voice_icon(name, colour):
    c = Canvas(88, 88)
    c.rrect(36, 20, 16, 30, 8, colour)
    c.arc(44, 40, 18, 3, 0, math.pi, colour)
    c.line(44, 58, 44, 68, 3, colour)
    c.save(name)



def search_empty():
    """A magnifier over a blank page, for "no products found"."""
    c = Canvas(240, 240)
    c.rrect(50, 40, 110, 140, 10, (230, 230, 230))
    c.rrect(62, 62, 70, 8, 4, (205, 205, 205))
    c.rrect(62, 82, 86, 8, 4, (205, 205, 205))
    c.rrect(62, 102, 56, 8, 4, (205, 205, 205))
    c.arc(150, 150, 36, 10, 0, 2 * math.pi, (190, 190, 190))
    c.line(176, 176, 206, 206, 14, (190, 190, 190))
    c.save("status_searchempty@2x.png")


def wei_arrow():
    c = Canvas(18, 32)
    c.line(4, 4, 14, 16, 3, WHITE)
    c.line(14, 16, 4, 28, 3, WHITE)
    c.save("wei_arrow@2x.png")


if __name__ == "__main__":
    arrow("sortdown_oncheck@2x.png", False, PALE)
    arrow("sortup_oncheck@2x.png", True, PALE)
    arrow("sort_arrow@2x.png", False, WHITE)
    arrow("sort_up@2x.png", True, WHITE)
    voice_icon("voice_icon_normal@2x.png", GREY)
    voice_icon("voice_icon_highlight@2x.png", RED)
    search_empty()
    wei_arrow()
