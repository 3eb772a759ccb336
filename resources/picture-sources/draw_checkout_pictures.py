#!/usr/bin/env python3
"""Draws the failure icon of the web checkout panel (its back button uses the product page's).

Plain Python (no imaging library), with the canvas of draw_state_pictures.py: RGBA PNGs at two
pixels per point ("@2x") into resources/images. Run it from anywhere: python3 draw_checkout_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402  (the shared anti-aliased canvas)

LIGHT = (200, 200, 200)
ORANGE = (255, 148, 49)


def failed_icon():
    # 120 x 100 points: a grey cloud with an orange exclamation mark.
    c = Canvas(240, 200)
    for cx, cy, r in ((80, 110, 44), (130, 84, 56), (176, 116, 38)):
        c.circle(cx, cy, r, LIGHT)
    c.rrect(48, 110, 160, 44, 22, LIGHT)
    c.line(128, 72, 128, 116, 12, ORANGE)
    c.circle(128, 136, 7, ORANGE)
    c.save("checkout_failed_icon@2x.png")


if __name__ == "__main__":
    failed_icon()
