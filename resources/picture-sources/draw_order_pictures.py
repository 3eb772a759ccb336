#!/usr/bin/env python3
"""Draws the pictures of the order screens: the radio marks of the cancel-reason form, the
e-book ribbon of the product rows, the filter and back-to-top buttons and the empty list; the
status and receiver marks of the order detail and the logistics divider and empty picture.

Plain Python (no imaging library), with the canvas of draw_state_pictures.py: RGBA PNGs at two
pixels per point ("@2x") into resources/images. Run it from anywhere: python3 draw_order_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas, RED, GREY, WHITE  # noqa: E402  (the shared canvas)

LIGHT = (215, 215, 215)
PALE = (235, 235, 235)


def radio_marks():
    # 18 x 18 points: a red disc with a white tick, and an empty grey ring.
    c = Canvas(36, 36)
    c.circle(18, 18, 17, RED)
    c.line(10, 18, 16, 24, 3.5, WHITE)
    c.line(16, 24, 27, 12, 3.5, WHITE)
    c.save("invoice_select@2x.png")
    c = Canvas(36, 36)
    c.circle(18, 18, 17, LIGHT)
    c.circle(18, 18, 15, WHITE)
    c.save("invoice_select_no@2x.png")


def ebook_ribbon():
    # 44 x 44 points: a red band across the top-left corner with a white book in it.
    c = Canvas(88, 88)
    c.line(-4, 60, 60, -4, 26, RED)
    c.rrect(16, 20, 22, 16, 2, WHITE)
    c.line(27, 21, 27, 35, 2, RED)
    c.save("order_ebook_ribbon@2x.png")


def filter_icon():
    # 16 x 16 points: a grey funnel.
    c = Canvas(32, 32)
    c.line(5, 7, 27, 7, 3, GREY)
    c.line(5, 7, 14, 18, 3, GREY)
    c.line(27, 7, 18, 18, 3, GREY)
    c.line(14, 18, 14, 27, 3, GREY)
    c.line(18, 18, 18, 27, 3, GREY)
    c.save("order_filter@2x.png")


def back_to_top():
    # 48 x 48 points: a white disc with a grey ring, an up arrow and a bar above it.
    c = Canvas(96, 96)
    c.circle(48, 48, 44, LIGHT)
    c.circle(48, 48, 42, WHITE)
    c.line(30, 30, 66, 30, 4, GREY)
    c.line(48, 40, 48, 70, 4, GREY)
    c.line(48, 40, 36, 52, 4, GREY)
    c.line(48, 40, 60, 52, 4, GREY)
    c.save("order_back_top@2x.png")


def empty_list():
    # 120 x 120 points: a grey parcel list with a dashed line, on a pale disc.
    c = Canvas(240, 240)
    c.circle(120, 120, 112, PALE)
    c.rrect(70, 52, 100, 130, 10, LIGHT)
    c.rrect(78, 60, 84, 114, 6, WHITE)
    for y in (84, 108, 132):
        c.line(92, y, 148, y, 6, LIGHT)
    c.circle(170, 170, 26, GREY)
    c.circle(170, 170, 18, PALE)
    c.line(188, 188, 204, 204, 8, GREY)
    c.save("order_empty@2x.png")


def detail_marks():
    # Status: 24.6 x 30 points, a red clipboard with a tick. Receiver: 16.4 x 20 points, a red pin.
    c = Canvas(50, 60)
    c.rrect(3, 6, 44, 52, 6, RED)
    c.rrect(9, 14, 32, 38, 3, WHITE)
    c.rrect(15, 2, 20, 10, 3, RED)
    c.line(16, 33, 23, 40, 4, RED)
    c.line(23, 40, 35, 25, 4, RED)
    c.save("order_detail_state@2x.png")
    c = Canvas(33, 40)
    c.circle(16.5, 14, 14, RED)
    c.line(16.5, 22, 16.5, 38, 7, RED)
    c.line(5, 20, 16.5, 38, 4, RED)
    c.line(28, 20, 16.5, 38, 4, RED)
    c.circle(16.5, 14, 6, WHITE)
    c.save("order_detail_receiver@2x.png")


def express_pictures():
    # The divider under the logistics card: 40 x 5 points of red and blue slanted stripes, as on
    # an airmail envelope (stretched across the screen). The empty state: 150 x 150 points, a
    # grey lorry on a pale disc.
    c = Canvas(80, 10)
    for i, x in enumerate(range(-10, 90, 10)):
        c.line(x, 10, x + 10, 0, 5, RED if i % 2 == 0 else (80, 140, 220))
    c.save("express_detail@2x.png")
    c = Canvas(300, 300)
    c.circle(150, 150, 140, PALE)
    c.rrect(60, 110, 110, 80, 8, LIGHT)
    c.rrect(170, 135, 60, 55, 8, GREY)
    c.rrect(182, 145, 30, 18, 3, WHITE)
    c.circle(95, 200, 18, GREY)
    c.circle(95, 200, 8, WHITE)
    c.circle(200, 200, 18, GREY)
    c.circle(200, 200, 8, WHITE)
    c.save("express_empty@2x.png")


if __name__ == "__main__":
    radio_marks()
    ebook_ribbon()
    filter_icon()
    back_to_top()
    empty_list()
    detail_marks()
    express_pictures()
