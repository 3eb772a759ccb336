#!/usr/bin/env python3
"""Draws the pictures of the settings panel, the about panel and the price-drop notices:
clearCacheComplete (the check mark of a finished clearing, 37 points), about_header (the about
sheet's 590 x 323 header: a sky band with an open book), youhui (the empty notice list's price
tag, 60 x 44), cell01 / cell02 (a notice row's background, normal and chosen, 744 x 96) and new
(the unread corner badge, 25 x 25).

Plain Python (no imaging library), with the canvas of draw_state_pictures.py: RGBA PNGs at two
pixels per point ("@2x") into resources/images. Run it from anywhere: python3 draw_settings_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402  (the shared canvas)

RED = (255, 70, 60)
WHITE = (255, 255, 255)
GREY = (150, 150, 150)


def clear_complete():
    c = Canvas(74, 74)
    c.circle(37, 37, 34, WHITE, 0.95)
    c.line(20, 38, 32, 50, 6, RED)
    c.line(32, 50, 55, 24, 6, RED)
    c.save("clearCacheComplete@2x.png")


def about_header():
    w, h = 1180, 646
    c = Canvas(w, h)
    for y in range(0, h, 2):   # a warm band from red to soft orange
        t = y / h
        col = (255, int(70 + 120 * t), int(60 + 90 * t))
        c.rrect(0, y, w, 2, 0, col)
    c.circle(980, 140, 90, WHITE, 0.18)
    c.circle(170, 520, 140, WHITE, 0.12)
    # an open book
    c.rrect(390, 200, 190, 250, 18, WHITE, 0.95)
    c.rrect(600, 200, 190, 250, 18, WHITE, 0.95)
    c.line(590, 205, 590, 455, 8, (235, 235, 235))
    for i in range(5):
        y = 250 + i * 38
        c.line(420, y, 550, y, 6, RED, 0.35)
        c.line(630, y, 760, y, 6, RED, 0.35)
    c.save("about_header@2x.png")


def youhui():
    c = Canvas(120, 88)
    c.rrect(20, 14, 80, 60, 12, GREY, 0.9)
    c.circle(36, 30, 7, WHITE)
    c.line(50, 54, 84, 54, 5, WHITE)
    c.line(50, 40, 76, 40, 5, WHITE)
    c.save("youhui@2x.png")


def cells():
    for name, col in (("cell01@2x.png", WHITE), ("cell02@2x.png", (240, 240, 240))):
        c = Canvas(1488, 192)
        c.rrect(0, 0, 1488, 192, 0, col)
        c.rrect(0, 190, 1488, 2, 0, (230, 230, 230))
        c.save(name)


def new_badge():
    c = Canvas(50, 50)
    c.circle(25, 25, 22, RED)
    c.rrect(13, 22, 24, 6, 3, WHITE)
    c.rrect(22, 13, 6, 24, 3, WHITE)
    c.save("new@2x.png")


if __name__ == "__main__":
    clear_complete()
    about_header()
    youhui()
    cells()
    new_badge()
