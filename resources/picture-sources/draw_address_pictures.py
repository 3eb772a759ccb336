#!/usr/bin/env python3
"""Draws the address book's row marks: the pencil of "修改" (adress_edit) and the bin of "删除"
(adress_del), 15 by 15 points each in the grey of the row buttons' titles.

Plain Python (no imaging library), with the canvas of draw_state_pictures.py: RGBA PNGs at two
pixels per point ("@2x") into resources/images. Run it from anywhere: python3 draw_address_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402  (the shared canvas)

MARK = (100, 100, 100)


def edit_mark():
    c = Canvas(30, 30)
    c.line(8, 22, 21, 9, 4.2, MARK)          # the pencil's body
    c.line(22, 8, 24, 6, 4.2, MARK)          # its cap
    c.line(5, 25, 7, 23, 2.0, MARK)          # its point
    c.line(4, 27, 26, 27, 1.6, MARK)         # the line it writes on
    c.save("adress_edit@2x.png")


def delete_mark():
    c = Canvas(30, 30)
    c.line(5, 8, 25, 8, 2.2, MARK)           # the lid
    c.rrect(12, 4, 6, 3, 1, MARK)            # its handle
    c.rrect(7, 10, 16, 16, 2, MARK)          # the bin
    for x in (11.5, 15, 18.5):
        c.line(x, 13, x, 23, 1.4, (255, 255, 255))
    c.save("adress_del@2x.png")


if __name__ == "__main__":
    edit_mark()
    delete_mark()
