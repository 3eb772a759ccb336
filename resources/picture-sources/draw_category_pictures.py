#!/usr/bin/env python3
"""Draws the pictures of the category tab, the category product list, the filter panel and the
shop grid: the pointer under the tab strip (a red bar with a small notch that points at the
chosen tab), the two side arrows of the strip, the empty-list picture, the filter panel's
crumb and row arrows, its check box (empty and ticked), the price slider's track, coloured
range and knob, the sold-out mark of a tile, and the placeholder a category icon shows while it
loads. Two pixels per point. Run it from anywhere:
python3 draw_category_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402

RED = (255, 70, 60)
GREY = (150, 150, 150)


def indicator():
    """60 x 10 points: a 2-point red bar at the top with a notch hanging from its middle."""
    c = Canvas(120, 20)
    c.rrect(0, 0, 120, 4, 0, RED)
    c.line(48, 4, 60, 16, 3, RED)
    c.line(60, 16, 72, 4, 3, RED)
    c.save("category_indicator@2x.png")


def side_arrow(name, left):
    """16 x 16 points: a thin chevron."""
    c = Canvas(32, 32)
    if left:
        c.line(20, 6, 10, 16, 3, GREY)
        c.line(10, 16, 20, 26, 3, GREY)
    else:
        c.line(12, 6, 22, 16, 3, GREY)
        c.line(22, 16, 12, 26, 3, GREY)
    c.save(name)


def cate_empty():
    """An empty shelf with an open box, for a category without matching products."""
    c = Canvas(240, 240)
    c.rrect(30, 170, 180, 10, 5, (215, 215, 215))
    c.rrect(70, 90, 100, 76, 6, (230, 230, 230))
    c.line(70, 92, 50, 70, 8, (215, 215, 215))
    c.line(170, 92, 190, 70, 8, (215, 215, 215))
    c.rrect(104, 112, 32, 8, 4, (200, 200, 200))
    c.save("cate_empty@2x.png")


def fiter_arrow(name, left):
    """7 x 12 points: a small grey chevron."""
    c = Canvas(14, 24)
    if left:
        c.line(11, 3, 4, 12, 2.4, GREY)
        c.line(4, 12, 11, 21, 2.4, GREY)
    else:
        c.line(3, 3, 10, 12, 2.4, GREY)
        c.line(10, 12, 3, 21, 2.4, GREY)
    c.save(name)


def check_box(name, ticked):
    """18 x 18 points: a rounded square, red with a white tick when chosen."""
    c = Canvas(36, 36)
    if ticked:
        c.rrect(2, 2, 32, 32, 5, RED)
        c.line(9, 18, 15, 25, 3.4, (255, 255, 255))
        c.line(15, 25, 27, 11, 3.4, (255, 255, 255))
    else:
        c.rrect(2, 2, 32, 32, 5, (190, 190, 190))
        c.rrect(4.5, 4.5, 27, 27, 3.5, (255, 255, 255))
    c.save(name)


def price_track(name, colour):
    """A 4-point-high rounded bar, stretched by the slider between its end caps."""
    c = Canvas(40, 8)
    c.rrect(0, 0, 40, 8, 4, colour)
    c.save(name)


def price_knob():
    """24 x 24 points: a white disc with a red ring."""
    c = Canvas(48, 48)
    c.circle(24, 24, 20, RED)
    c.circle(24, 24, 15, (255, 255, 255))
    c.save("price_section@2x.png")


def sold_out():
    """64 x 64 points: a grey corner band."""
    c = Canvas(128, 128)
    c.line(0, 80, 80, 0, 30, (120, 120, 120), 0.85)
    c.save("sold_out@2x.png")


def icon_placeholder():
    """44 x 44 points: a light grey rounded square with a faint picture sign (hills and a sun)."""
    c = Canvas(88, 88)
    c.rrect(0, 0, 88, 88, 10, (238, 238, 238))
    c.circle(58, 30, 7, (215, 215, 215))
    c.line(18, 66, 36, 44, 6, (215, 215, 215))
    c.line(36, 44, 50, 60, 6, (215, 215, 215))
    c.line(46, 56, 58, 46, 6, (215, 215, 215))
    c.line(58, 46, 70, 66, 6, (215, 215, 215))
    c.save("bgd@2x.png")


if __name__ == "__main__":
    fiter_arrow("fiterarrow_left@2x.png", True)
    fiter_arrow("fiterarrow_right@2x.png", False)
    check_box("select_noexpress@2x.png", False)
    check_box("express_check@2x.png", True)
    # The merged payment list's checkbox shares the empty box.
    check_box("no_check@2x.png", False)
    price_track("bgpriceline@2x.png", (220, 220, 220))
    price_track("bgprice_orangeline@2x.png", RED)
    price_knob()
    sold_out()
    indicator()
    side_arrow("arrow_sort_left@2x.png", True)
    side_arrow("arrow_sort_right@2x.png", False)
    cate_empty()
    icon_placeholder()
