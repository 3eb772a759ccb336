#!/usr/bin/env python3
"""Draws the pictures of the CMS template pages: the web tool bar's arrows and refresh ring,
the placeholder of a picture-less item, the promotion mark and the template page's header.

Uses the shape canvas of draw_state_pictures.py; writes "@2x" PNGs into resources/images.
The header (cart_nav_bg.jpg) is drawn as a PNG; the committed JPEG was converted from it with
Qt (QImage::save with "JPG", quality 92), or with ImageMagick's `convert` where it is installed. Run it from anywhere: python3 draw_template_pictures.py
"""
import math
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_state_pictures import Canvas, OUT  # noqa: E402

WHITE = (255, 255, 255)
RED = (255, 70, 60)
GREY = (200, 200, 200)
DARK = (60, 60, 60)


def arrows():
    for name, flip in (("web_goback@2x.png", False), ("web_goforward@2x.png", True)):
        c = Canvas(34, 40)
        tip, back = (8, 26) if not flip else (26, 8)
        c.line(back, 6, tip, 20, 4, WHITE)
        c.line(tip, 20, back, 34, 4, WHITE)
        c.save(name)


def refresh_ring():
    c = Canvas(40, 40)
    c.arc(20, 20, 13, 4, -math.pi / 2 + 0.5, 2 * math.pi - 1.2, WHITE)
    # The arrow head at the end of the ring.
    end = -math.pi / 2 + 0.5 + 2 * math.pi - 1.2
    ex, ey = 20 + 13 * math.cos(end), 20 + 13 * math.sin(end)
    c.line(ex, ey, ex + 7, ey - 1, 4, WHITE)
    c.line(ex, ey, ex + 1, ey + 7, 4, WHITE)
    c.save("refresh@2x.png")


def placeholder():
    c = Canvas(200, 200)
    c.rrect(0, 0, 200, 200, 12, (238, 238, 238))
    c.circle(70, 75, 18, GREY)
    c.line(30, 160, 85, 100, 10, GREY)
    c.line(85, 100, 120, 135, 10, GREY)
    c.line(120, 135, 170, 85, 10, GREY)
    c.save("cms_expect@2x.png")


def promotion_mark():
    c = Canvas(80, 36)
    c.rrect(0, 0, 80, 36, 8, RED)
    c.circle(18, 18, 8, WHITE)
    c.line(34, 12, 66, 12, 4, WHITE)
    c.line(34, 24, 58, 24, 4, WHITE)
    c.save("guan_promotions@2x.png")


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_sdf(pts):
    """Signed distance to a closed polygon (negative inside)."""
    def sdf(x, y):
        d = min(math.hypot(*seg_vec(x, y, pts[i], pts[(i + 1) % len(pts)])) for i in range(len(pts)))
        inside = False
        for i in range(len(pts)):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -d if inside else d
    return sdf


def seg_vec(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)))
    return x - ax - t * dx, y - ay - t * dy


def rating_stars():
    """The shop-rating stars of template pages: full, half and empty, 16 points square."""
    gold, pale = (255, 170, 30), (225, 225, 225)
    sdf = star_sdf(star_points(16, 17, 15, 6.5))
    for name, split in (("shangjia_star_on@2x.png", 32), ("shangjia_star_half@2x.png", 16),
                        ("shangjia_star_off@2x.png", 0)):
        c = Canvas(32, 32)
        c.shape(sdf, (0, 0, 32, 32), pale)
        if split:
            c.shape(lambda x, y, s=split: max(sdf(x, y), x - s), (0, 0, split, 32), gold)
        c.save(name)


def coupon_line():
    """The dashed divider between a coupon's amount and its name: 1 by 80 points."""
    c = Canvas(2, 160)
    for y in range(8, 152, 12):
        c.shape(lambda px, py, y0=y: max(abs(px - 1) - 1, abs(py - y0 - 3) - 3), (0, y, 2, y + 6), (255, 255, 255))
    c.save("couponline@2x.png")


def header():
    c = Canvas(64, 98)
    for y in range(98):
        shade = 70 - int(30 * y / 97)
        for x in range(64):
            c.px[y * 64 + x] = [shade + 150, shade / 2 + 20, shade / 2 + 10, 1.0]
    c.save("cart_nav_bg@2x.png")
    png = os.path.join(OUT, "cart_nav_bg@2x.png")
    done = subprocess.run(["convert", png, "-quality", "92", os.path.join(OUT, "cart_nav_bg@2x.jpg")],
                          check=False, capture_output=True) if shutil.which("convert") else None
    if done is not None and done.returncode == 0:
        os.remove(png)


if __name__ == "__main__":
    arrows()
    refresh_ring()
    placeholder()
    promotion_mark()
    header()
    rating_stars()
    coupon_line()
