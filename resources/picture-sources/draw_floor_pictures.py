#!/usr/bin/env python3
"""Draws the pictures of the home page's floors: the headline strip's loudspeaker and the unread
dot of the function buttons, at two pixels per point ("@2x") into resources/images.
Uses the canvas of draw_state_pictures.py. Run it from anywhere: python3 draw_floor_pictures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402

RED = (255, 70, 60)
WHITE = (255, 255, 255)


def loudspeaker():
    # 22 x 20 points: a red speaker body with a cone, and two sound arcs.
    c = Canvas(44, 40)
    c.rrect(4, 14, 9, 12, 2, RED)

    def cone(x, y):
        # The cone: a trapezium from the body (x = 12) to the mouth (x = 24), opening 8 -> 28.
        if x < 11 or x > 24:
            return min(abs(x - 11), abs(x - 24)) + 1
        half = 6 + (x - 11) / 13 * 10
        return abs(y - 20) - half
    c.shape(cone, (11, 4, 24, 36), RED)
    c.arc(24, 20, 7, 3, -math.pi / 4, math.pi / 2, RED)
    c.arc(24, 20, 14, 3, -math.pi / 3.2, 2 * math.pi / 3.2, RED)
    c.save("laba@2x.png")


def unread_dot():
    # 8 x 8 points: a red dot with a thin white rim, so it reads on pictures of any colour.
    c = Canvas(16, 16)
    c.circle(8, 8, 8, WHITE)
    c.circle(8, 8, 6.5, RED)
    c.save("kefu_tishi@2x.png")


if __name__ == "__main__":
    loudspeaker()
    unread_dot()
