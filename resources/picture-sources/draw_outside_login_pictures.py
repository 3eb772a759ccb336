#!/usr/bin/env python3
"""Draws the pictures of the outside-service sign-in and the authorization screen: the four
service buttons of the sign-in card (QQ, the payment service, Sina Weibo, WeChat: a coloured
disc with a plain white mark each) and the
application icon of the drop-down task message. Shapes come from draw_state_pictures' canvas;
written as PNGs into resources/images. The bars' back chevron ("left") comes from
draw_account_pictures.py. Run it from anywhere: python3 draw_outside_login_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas, WHITE, RED  # noqa: E402

QQ_BLUE = (18, 183, 245)
PAY_BLUE = (0, 160, 233)
SINA_RED = (230, 22, 45)
WECHAT_GREEN = (26, 173, 25)


def service_buttons():
    # 54 x 54 points.
    c = Canvas(108, 108)
    c.circle(54, 54, 52, QQ_BLUE)
    c.circle(54, 50, 22, WHITE)
    c.rrect(38, 64, 32, 18, 9, WHITE)
    c.save("qq_login@2x.png")

    c = Canvas(108, 108)
    c.circle(54, 54, 52, PAY_BLUE)
    c.line(34, 40, 74, 40, 6, WHITE)
    c.line(54, 30, 54, 78, 6, WHITE)
    c.line(36, 78, 72, 56, 6, WHITE)
    c.save("alipay_login@2x.png")

    c = Canvas(108, 108)
    c.circle(54, 54, 52, SINA_RED)
    c.circle(50, 60, 20, WHITE)
    c.circle(54, 62, 7, SINA_RED)
    c.arc(70, 36, 14, 4, 4.4, 1.6, WHITE)
    c.save("sina_login@2x.png")

    c = Canvas(108, 108)
    c.circle(54, 54, 52, WECHAT_GREEN)
    c.circle(46, 50, 20, WHITE)
    c.circle(66, 62, 16, WHITE)
    c.circle(40, 46, 3, WECHAT_GREEN)
    c.circle(52, 46, 3, WECHAT_GREEN)
    c.save("wechat_login@2x.png")


def app_icon():
    # 40 x 40 points: a red rounded square with an open book.
    c = Canvas(80, 80)
    c.rrect(0, 0, 80, 80, 16, RED)
    c.line(20, 28, 40, 34, 4, WHITE)
    c.line(40, 34, 60, 28, 4, WHITE)
    c.line(20, 28, 20, 56, 4, WHITE)
    c.line(60, 28, 60, 56, 4, WHITE)
    c.line(20, 56, 40, 62, 4, WHITE)
    c.line(40, 62, 60, 56, 4, WHITE)
    c.line(40, 34, 40, 62, 3, WHITE)
    c.save("Icon@2x.png")


if __name__ == "__main__":
    service_buttons()
    app_icon()
