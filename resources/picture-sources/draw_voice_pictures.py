#!/usr/bin/env python3
"""Draws the pictures of the voice-search panel: the close mark, the microphone button at
rest, pressed and working (a broken ring that the panel turns), and the microphone icon laid
over the button. Two pixels per point. Run it from anywhere: python3 draw_voice_pictures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas  # noqa: E402

WHITE = (255, 255, 255)
TEAL = (50, 200, 190)
DEEP = (30, 150, 145)


def close_mark():
    """34 x 34 points: a thin white ring with a cross."""
    c = Canvas(68, 68)
    c.arc(34, 34, 30, 3, 0, 2 * math.pi, WHITE)
    c.line(22, 22, 46, 46, 4, WHITE)
    c.line(46, 22, 22, 46, 4, WHITE)
    c.save("closevoice@2x.png")


def button(name, fill, ring, fill_alpha):
    """177 x 177 points: a round button with a ring round its edge."""
    c = Canvas(354, 354)
    c.circle(177, 177, 168, fill, fill_alpha)
    c.arc(177, 177, 168, 8, 0, 2 * math.pi, ring)
    c.save(name)


def working_button():
    """The button while the speech is worked on: three ring pieces that read as turning."""
    c = Canvas(354, 354)
    c.circle(177, 177, 168, DEEP, 0.35)
    for i in range(3):
        c.arc(177, 177, 168, 10, i * 2 * math.pi / 3, math.pi / 2, TEAL)
    c.save("voicegoing@2x.png")


def microphone():
    """25 x 45 points: a white microphone."""
    c = Canvas(50, 90)
    c.rrect(15, 4, 20, 46, 10, WHITE)
    c.arc(25, 38, 19, 4, 0, math.pi, WHITE)
    c.line(25, 58, 25, 76, 4, WHITE)
    c.line(13, 78, 37, 78, 4, WHITE)
    c.save("voiceBtn@2x.png")


if __name__ == "__main__":
    close_mark()
    button("voiceonpress@2x.png", TEAL, WHITE, 0.25)
    button("voicepress@2x.png", TEAL, TEAL, 0.6)
    working_button()
    microphone()
