#!/usr/bin/env python3
"""Draws the cart rows' small pictures: the check box (unchecked, checked), the strip's arrow, the
thin line under the gift chooser's bar, the attribute panel's close cross, list arrows and
variant remove mark, the empty cart's picture, the e-book mark over a row's picture and the
mall's service mark beside its shop name.

Plain Python (no imaging library), with the canvas of draw_state_pictures.py: RGBA PNGs at two
pixels per point ("@2x") into resources/images. Run it from anywhere: python3 draw_cart_row_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402  (the shared anti-aliased canvas)

RED = (255, 70, 60)
GREY = (190, 190, 190)
LINE = (230, 230, 230)
ARROW = (160, 160, 160)
WHITE = (255, 255, 255)


def check_boxes():
    # 25 x 25 points: a grey ring, or a red disc with a white tick.
    c = Canvas(50, 50)
    c.circle(25, 25, 20, GREY)
    c.circle(25, 25, 17, WHITE)
    c.save("select_normal@2x.png")
    c = Canvas(50, 50)
    c.circle(25, 25, 20, RED)
    c.line(15, 26, 22, 33, 4, WHITE)
    c.line(22, 33, 35, 18, 4, WHITE)
    c.save("select_select@2x.png")


def entrance_arrow():
    # 6 x 12 points: a thin chevron pointing right.
    c = Canvas(12, 24)
    c.line(2, 2, 10, 12, 2, ARROW)
    c.line(10, 12, 2, 22, 2, ARROW)
    c.save("cart_shop_entrance_arrow@2x.png")


def close_line():
    # 512 x 1 points: the grey line under a panel's bar (stretched to the panel's width).
    c = Canvas(1024, 2)
    c.rrect(0, 0, 1024, 2, 0, LINE)
    c.save("close_line@2x.png")


def attribute_panel():
    # 55 x 55 points: a grey cross in the middle.
    c = Canvas(110, 110)
    c.line(42, 42, 68, 68, 4, ARROW)
    c.line(68, 42, 42, 68, 4, ARROW)
    c.save("cart_product_attr_close@2x.png")
    # 16 x 8 points: a chevron down (folded list) and up (unfolded list).
    c = Canvas(32, 16)
    c.line(3, 3, 16, 13, 3, ARROW)
    c.line(16, 13, 29, 3, 3, ARROW)
    c.save("cart_product_attr_list_expanded@2x.png")
    c = Canvas(32, 16)
    c.line(3, 13, 16, 3, 3, RED)
    c.line(16, 3, 29, 13, 3, RED)
    c.save("cart_product_attr_list_expanding@2x.png")
    # 15 x 15 points: a grey disc with a white cross.
    c = Canvas(30, 30)
    c.circle(15, 15, 14, GREY)
    c.line(10, 10, 20, 20, 3, WHITE)
    c.line(20, 10, 10, 20, 3, WHITE)
    c.save("cart_product_attr_combination_remove@2x.png")


def empty_cart():
    # 120 x 100 points: a light grey shopping cart.
    c = Canvas(240, 200)
    light = (205, 205, 205)
    c.line(20, 40, 56, 40, 10, light)
    c.line(56, 40, 80, 130, 10, light)
    c.line(80, 130, 196, 130, 10, light)
    c.line(196, 130, 214, 62, 10, light)
    c.line(214, 62, 66, 62, 10, light)
    c.circle(96, 164, 14, light)
    c.circle(182, 164, 14, light)
    c.save("status_nocart@2x.png")


def ebook_flag():
    # 45 x 45 points: a red corner ribbon with a white open book, over the product picture.
    c = Canvas(90, 90)
    c.rrect(0, 0, 52, 52, 6, RED)
    c.line(10, 18, 26, 22, 4, WHITE)
    c.line(26, 22, 42, 18, 4, WHITE)
    c.line(10, 18, 10, 36, 4, WHITE)
    c.line(42, 18, 42, 36, 4, WHITE)
    c.line(10, 36, 26, 40, 4, WHITE)
    c.line(26, 40, 42, 36, 4, WHITE)
    c.line(26, 22, 26, 40, 3, WHITE)
    c.save("MyOrderCellEbookThumbFlag@2x.png")


def service_mark():
    # 18 x 18 points: a red disc with a white tick (the mall's own service).
    c = Canvas(36, 36)
    c.circle(18, 18, 16, RED)
    c.line(10, 19, 16, 25, 3, WHITE)
    c.line(16, 25, 27, 12, 3, WHITE)
    c.save("cart_service_support@2x.png")


if __name__ == "__main__":
    check_boxes()
    entrance_arrow()
    close_line()
    attribute_panel()
    empty_cart()
    ebook_flag()
    service_mark()
