#!/usr/bin/env python3
"""Draws the pictures of the registration and retrieval screens: the back chevron of their
bars, the terms accept box (ticked and empty) and the close cross of the web sign-in page.
Shapes come from draw_state_pictures' canvas; written as @2x PNGs into resources/images.
Run it from anywhere: python3 draw_account_pictures.py
"""
from draw_state_pictures import Canvas, RED, GREY, DARK, WHITE


def account_pictures():
    c = Canvas(90, 90)
    c.line(52, 30, 36, 45, 4, DARK)
    c.line(36, 45, 52, 60, 4, DARK)
    c.save("left@2x.png")

    c = Canvas(90, 90)
    c.rrect(30, 30, 30, 30, 5, GREY)
    c.rrect(33, 33, 24, 24, 3, WHITE)
    c.save("reg_nonselect_btn@2x.png")

    c = Canvas(90, 90)
    c.rrect(30, 30, 30, 30, 5, RED)
    c.line(37, 45, 43, 52, 4, WHITE)
    c.line(43, 52, 54, 38, 4, WHITE)
    c.save("reg_select_btn@2x.png")

    c = Canvas(60, 60)
    c.line(21, 21, 39, 39, 4, WHITE)
    c.line(21, 39, 39, 21, 4, WHITE)
    c.save("h5login_close@2x.png")


if __name__ == "__main__":
    account_pictures()
