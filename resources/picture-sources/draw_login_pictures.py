#!/usr/bin/env python3
"""Draws the pictures of the sign-in card: close cross, history arrow, password eye (open and
struck through), safety-notice strip, captcha reload placeholder, history-row delete cross and
the spinning reload arrow. Shapes come from draw_state_pictures' canvas; written as @2x PNGs
into resources/images. Run it from anywhere: python3 draw_login_pictures.py
"""
import math
import os

from draw_state_pictures import Canvas, OUT, RED, GREY, DARK, WHITE

LIGHT = (169, 169, 169)
CREAM = (255, 246, 230)
AMBER = (240, 160, 40)


def cross(c, cx, cy, half, width, color):
    c.line(cx - half, cy - half, cx + half, cy + half, width, color)
    c.line(cx - half, cy + half, cx + half, cy - half, width, color)


def eye(c, cx, cy, color, struck):
    # Two arcs make the lid, a dot the pupil; a slash when the characters are hidden.
    c.arc(cx, cy + 14, 22, 3, math.pi * 1.2, math.pi * 0.6, color)
    c.arc(cx, cy - 14, 22, 3, math.pi * 0.2, math.pi * 0.6, color)
    c.circle(cx, cy, 6, color)
    if struck:
        c.line(cx - 18, cy + 14, cx + 18, cy - 14, 3, color)


def login_pictures():
    c = Canvas(90, 90)
    cross(c, 45, 45, 12, 4, DARK)
    c.save("login_cancel@2x.png")

    c = Canvas(90, 90)
    c.line(33, 38, 45, 52, 4, GREY)
    c.line(45, 52, 57, 38, 4, GREY)
    c.save("show_login_history@2x.png")

    for name, struck in (("password_secure_yes@2x.png", True), ("password_secure_no@2x.png", False)):
        c = Canvas(90, 90)
        eye(c, 45, 45, GREY, struck)
        c.save(name)

    # The notice strip: a cream band with a warning sign at the left.
    c = Canvas(720, 90)
    c.rrect(0, 0, 720, 90, 8, CREAM)
    c.circle(30, 45, 18, AMBER)
    c.line(30, 34, 30, 48, 4, WHITE)
    c.circle(30, 55, 2.5, WHITE)
    c.save("secure_alert@2x.png")

    c = Canvas(180, 70)
    c.rrect(0, 0, 180, 70, 6, (235, 235, 235))
    c.arc(90, 35, 18, 4, math.pi * 0.1, math.pi * 1.6, GREY)
    c.line(104, 22, 110, 32, 4, GREY)
    c.save("NeedRefresh@2x.png")

    c = Canvas(90, 90)
    c.circle(45, 45, 16, LIGHT)
    cross(c, 45, 45, 6, 3, WHITE)
    c.save("del_history_user@2x.png")

    # The reload arrow of the captcha rows (turned while a new captcha loads).
    c = Canvas(60, 60)
    c.arc(30, 30, 16, 4, math.pi * 0.25, math.pi * 1.5, RED)
    c.line(41, 11, 42, 22, 4, RED)
    c.line(42, 22, 31, 21, 4, RED)
    c.save("reload_captcha@2x.png")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    login_pictures()
