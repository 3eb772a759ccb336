#!/usr/bin/env python3
"""Draws the pictures of buying on the product page: the stepper's minus and plus, the region
panel's close and confirm marks, the e-book mark, the shop box's freight and shop icons, the
three rating comparison marks and the offer rows' check marks.

Plain Python (no imaging library), with the canvas of draw_state_pictures.py: RGBA PNGs at two
pixels per point ("@2x") into resources/images. Run it from anywhere: python3 draw_buying_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402  (the shared anti-aliased canvas)

GREY = (120, 120, 120)
DARK = (80, 80, 80)
RED = (255, 70, 60)
GREEN = (50, 180, 90)
LIGHT = (200, 200, 200)


def stepper_signs():
    # 35 x 35 points: a grey minus, a grey plus.
    c = Canvas(70, 70)
    c.line(22, 35, 48, 35, 4, GREY)
    c.save("cart_minus_icon@2x.png")
    c = Canvas(70, 70)
    c.line(22, 35, 48, 35, 4, GREY)
    c.line(35, 22, 35, 48, 4, GREY)
    c.save("cart_plus_icon@2x.png")


def panel_marks():
    # 40 x 45 points: a grey cross to close, a red tick to confirm.
    c = Canvas(80, 90)
    c.line(28, 33, 52, 57, 4, GREY)
    c.line(52, 33, 28, 57, 4, GREY)
    c.save("cart_close_icon@2x.png")
    c = Canvas(80, 90)
    c.line(24, 46, 36, 58, 4, RED)
    c.line(36, 58, 58, 32, 4, RED)
    c.save("cart_ok_icon@2x.png")


def ebook_mark():
    # 16 x 16 points: a white open book on the red button.
    c = Canvas(32, 32)
    c.rrect(3, 6, 12, 20, 2, (255, 255, 255))
    c.rrect(17, 6, 12, 20, 2, (255, 255, 255))
    c.line(16, 6, 16, 26, 2, (255, 255, 255), 0.6)
    c.save("ebook@2x.png")


def shop_icons():
    # 20 x 20 points: a delivery truck and a shop front, dark grey.
    c = Canvas(40, 40)
    c.rrect(4, 12, 20, 16, 2, DARK)
    c.rrect(24, 18, 12, 10, 2, DARK)
    c.circle(11, 31, 4, DARK)
    c.circle(29, 31, 4, DARK)
    c.save("product_shop_delivery_price_icon@2x.png")
    c = Canvas(40, 40)
    c.rrect(6, 16, 28, 18, 2, DARK)
    c.line(4, 14, 36, 14, 4, DARK)
    c.rrect(16, 24, 8, 10, 1, (255, 255, 255))
    c.save("product_shop_enter_icon@2x.png")


def rank_marks():
    # 15 x 15 points: up in red, down in green, level in grey.
    c = Canvas(30, 30)
    c.line(15, 6, 15, 24, 3, RED)
    c.line(15, 6, 8, 13, 3, RED)
    c.line(15, 6, 22, 13, 3, RED)
    c.save("product_shop_rank_up_icon@2x.png")
    c = Canvas(30, 30)
    c.line(15, 6, 15, 24, 3, GREEN)
    c.line(15, 24, 8, 17, 3, GREEN)
    c.line(15, 24, 22, 17, 3, GREEN)
    c.save("product_shop_rank_down_icon@2x.png")
    c = Canvas(30, 30)
    c.line(6, 15, 24, 15, 3, GREY)
    c.save("product_shop_rank_hori_icon@2x.png")


def check_marks():
    # 18 x 18 points: an empty grey ring, and a red disc with a white tick.
    c = Canvas(36, 36)
    c.circle(18, 18, 16, LIGHT)
    c.circle(18, 18, 13, (255, 255, 255))
    c.save("invoice_select_no@2x.png")
    c = Canvas(36, 36)
    c.circle(18, 18, 16, RED)
    c.line(10, 18, 16, 24, 3, (255, 255, 255))
    c.line(16, 24, 27, 12, 3, (255, 255, 255))
    c.save("invoice_select@2x.png")


if __name__ == "__main__":
    stepper_signs()
    panel_marks()
    ebook_mark()
    shop_icons()
    rank_marks()
    check_marks()
