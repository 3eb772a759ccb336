#!/usr/bin/env python3
"""Draws the arrows of the expand bar of a category group row (10 x 10 points): a chevron
pointing down to show more lines ("category_expand") and up to fold them ("category_contract"),
in the bar's orange. Two pixels per point. Run it from anywhere: python3 draw_category_row_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402

ORANGE = (255, 80, 1)

if __name__ == "__main__":
    down = Canvas(20, 20)
    down.line(3, 7, 10, 14, 2.6, ORANGE)
    down.line(10, 14, 17, 7, 2.6, ORANGE)
    down.save("category_expand@2x.png")
    up = Canvas(20, 20)
    up.line(3, 13, 10, 6, 2.6, ORANGE)
    up.line(10, 6, 17, 13, 2.6, ORANGE)
    up.save("category_contract@2x.png")
