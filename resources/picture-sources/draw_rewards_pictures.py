#!/usr/bin/env python3
"""Draws the pictures of the coupon and gift-card screens: the small red ticket beside the
activation buttons and the empty-list picture (a grey card on a pale disc).

Plain Python (no imaging library), with the canvas of draw_state_pictures.py: RGBA PNGs at two
pixels per point ("@2x") into resources/images. Run it from anywhere: python3 draw_rewards_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas, RED, GREY, WHITE  # noqa: E402  (the shared canvas)

LIGHT = (215, 215, 215)
PALE = (235, 235, 235)


def activate_icon():
    # 18 x 18 points: a red ticket with a notch on each side and a white plus.
    c = Canvas(36, 36)
    c.rrect(2, 7, 32, 22, 4, RED)
    c.circle(2, 18, 4, WHITE)
    c.circle(34, 18, 4, WHITE)
    c.line(18, 12, 18, 24, 3, WHITE)
    c.line(12, 18, 24, 18, 3, WHITE)
    c.save("actioncoupon@2x.png")


def empty_card():
    # 120 x 120 points: a grey card with a stripe and a chip on a pale disc.
    c = Canvas(240, 240)
    c.circle(120, 120, 112, PALE)
    c.rrect(56, 76, 128, 88, 10, LIGHT)
    c.line(56, 100, 184, 100, 12, GREY)
    c.rrect(70, 122, 28, 20, 4, WHITE)
    c.line(112, 138, 166, 138, 5, WHITE)
    c.save("status_nocard@2x.png")


if __name__ == "__main__":
    activate_icon()
    empty_card()
