#!/usr/bin/env python3
"""Draws the pictures of the personal centre: the menu icons (grey, and white for the chosen
row, named after the row titles), the default avatar, the wish-list delete badge and empty
picture, the notice card's icon, the rating stars and the history empty pictures.

Plain Python (no imaging library), with the canvas of draw_state_pictures.py: RGBA PNGs at two
pixels per point ("@2x") into resources/images. Run it from anywhere: python3 draw_mypelora_pictures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas, RED, GREY, WHITE  # noqa: E402  (the shared canvas)

ICON = (100, 100, 100)
LIGHT = (215, 215, 215)
PALE = (235, 235, 235)
GOLD = (255, 190, 40)


def icon_orders(c, col):
    c.rrect(12, 8, 24, 32, 3, col)
    c.rrect(15, 11, 18, 26, 2, WHITE)
    for y in (17, 23, 29):
        c.line(17, y, 31, y, 2.4, col)


def icon_heart(c, col):
    c.circle(18, 19, 7, col)
    c.circle(30, 19, 7, col)
    c.line(12, 23, 24, 36, 5, col)
    c.line(36, 23, 24, 36, 5, col)
    c.rrect(16, 19, 16, 10, 2, col)


def icon_coupon(c, col):
    c.rrect(7, 14, 34, 20, 3, col)
    c.circle(7, 24, 4, (0, 0, 0), 0.0)
    c.line(26, 16, 26, 32, 1.6, WHITE)


def icon_card(c, col):
    c.rrect(7, 12, 34, 24, 3, col)
    c.line(7, 19, 41, 19, 3.2, WHITE)
    c.line(12, 29, 22, 29, 2.4, WHITE)


def icon_percent(c, col):
    c.circle(24, 24, 16, col)
    c.circle(18, 18, 3, WHITE)
    c.circle(30, 30, 3, WHITE)
    c.line(30, 16, 18, 32, 2.6, WHITE)


def icon_shield(c, col):
    c.rrect(13, 9, 22, 18, 3, col)
    c.line(13, 24, 24, 39, 6, col)
    c.line(35, 24, 24, 39, 6, col)
    c.line(18, 23, 23, 28, 2.6, WHITE)
    c.line(23, 28, 31, 18, 2.6, WHITE)


def icon_pin(c, col):
    c.circle(24, 19, 10, col)
    c.line(16, 24, 24, 39, 5, col)
    c.line(32, 24, 24, 39, 5, col)
    c.circle(24, 19, 4, WHITE)


MENU = [("我的订单", icon_orders), ("我的收藏", icon_heart), ("我的礼券", icon_coupon),
        ("我的礼品卡", icon_card), ("我的优惠", icon_percent), ("安全中心", icon_shield),
        ("收货地址", icon_pin)]


def chosen_from_plain(plain):
    # The chosen row's icon from the plain one: its grey strokes turn white and its white
    # details (windows, ticks, holes) turn transparent, so the red row shows through them.
    # Drawing the details in white on a white icon would leave a white blob.
    c = Canvas(plain.w, plain.h)
    for i, (r, g, b, a) in enumerate(plain.px):
        ink = min(1.0, max(0.0, (255.0 - (r + g + b) / 3.0) / (255.0 - ICON[0])))
        c.px[i] = [255.0, 255.0, 255.0, a * ink]
    return c


def menu_icons():
    # 24 x 24 points each: grey on the plain row, white on the chosen (red) row.
    for title, draw in MENU:
        c = Canvas(48, 48)
        draw(c, ICON)
        c.save(title + "@2x.png")
        chosen_from_plain(c).save(title + "点击@2x.png")


def default_header():
    # 80 x 80 points: a pale disc with a grey head and shoulders.
    c = Canvas(160, 160)
    c.circle(80, 80, 78, PALE)
    c.circle(80, 62, 26, LIGHT)
    c.rrect(36, 96, 88, 60, 30, LIGHT)
    c.save("default_header@2x.png")


def delete_badge():
    # 33 x 33 points: a red disc with a white cross, for the tile's top-right corner.
    c = Canvas(66, 66)
    c.circle(33, 33, 24, RED)
    c.line(24, 24, 42, 42, 4.5, WHITE)
    c.line(42, 24, 24, 42, 4.5, WHITE)
    c.save("delete_commodity@2x.png")


def empty_pictures():
    # 120 x 120 points each, on a pale disc: a grey heart (wish list), a clock (history).
    c = Canvas(240, 240)
    c.circle(120, 120, 112, PALE)
    c.circle(96, 104, 30, LIGHT)
    c.circle(144, 104, 30, LIGHT)
    c.line(72, 120, 120, 176, 26, LIGHT)
    c.line(168, 120, 120, 176, 26, LIGHT)
    c.rrect(90, 100, 60, 40, 6, LIGHT)
    c.save("status_nocollection@2x.png")
    for name in ("status_nohistory@2x.png", "wuliulanjilu@2x.png"):
        c = Canvas(240, 240)
        c.circle(120, 120, 112, PALE)
        c.circle(120, 120, 62, LIGHT)
        c.circle(120, 120, 54, WHITE)
        c.line(120, 120, 120, 82, 8, GREY)
        c.line(120, 120, 146, 134, 8, GREY)
        c.save(name)


def warning_pictures():
    # The notice card's 20 x 20 white warning sign for the title band. The notice picture itself
    # carries text, so draw_notice_picture.cpp draws it.
    c = Canvas(40, 40)
    c.line(20, 5, 4, 35, 4, WHITE)
    c.line(20, 5, 36, 35, 4, WHITE)
    c.line(4, 35, 36, 35, 4, WHITE)
    c.line(20, 15, 20, 25, 3.5, WHITE)
    c.circle(20, 30, 2, WHITE)
    c.save("icon_warning@2x.png")


def star(c, cx, cy, r, col, half=False):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    for i in range(10):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % 10]
        if half and (ax > cx + 0.5 or bx > cx + 0.5):
            continue
        c.line(ax, ay, bx, by, 2.0, col)
    step = 0.5
    y = cy - r
    while y <= cy + r:
        x = cx - r
        while x <= (cx if half else cx + r):
            inside = False
            j = 9
            for i in range(10):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if inside:
                c.circle(x, y, 0.8, col)
            x += step * 2
        y += step * 2


def stars():
    # 14 x 14 points: an empty (grey), a full and a half gold star.
    c = Canvas(28, 28)
    star(c, 14, 15, 12, LIGHT)
    c.save("star_blank@2x.png")
    c = Canvas(28, 28)
    star(c, 14, 15, 12, GOLD)
    c.save("star_fill@2x.png")
    c = Canvas(28, 28)
    star(c, 14, 15, 12, LIGHT)
    star(c, 14, 15, 12, GOLD, half=True)
    c.save("star_half@2x.png")


def list_selected():
    # The old list cell's chosen background: a pale 8 x 8 tile.
    c = Canvas(16, 16)
    c.rrect(0, 0, 16, 16, 0, PALE)
    c.save("liebiao_pre@2x.png")


if __name__ == "__main__":
    menu_icons()
    default_header()
    delete_badge()
    empty_pictures()
    warning_pictures()
    stars()
    list_selected()
