#!/usr/bin/python3
"""Draws the title screen's pictures, the wallpaper tiles, the program icon and
the four mouse cursors of コルバト, and a preview sheet to check them by eye.

Everything is painted from code with Pillow: shapes are drawn at a multiple of
the final size and scaled down, so the pictures get clean soft edges; the
wallpaper tiles and cursors get hard edges, because white is their
transparent colour (tiles) or because a cursor must stay crisp.

Run:  /usr/bin/python3 tools/art/make_title_art.py [--out RESOURCES] [--preview PNG]
"""

import argparse
import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

FONT_CANDIDATES = [
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
]

# The six backdrop colours proposed for wallpapers 1..6 (黄, 青, オレンジ,
# 深緑, ピンク, 緑). The floor's object sheet carries them; they are repeated
# here so the preview shows each tile over its real colour.
WALLPAPER_COLOURS = [
    ("黄", (246, 218, 112)),
    ("青", (112, 160, 216)),
    ("オレンジ", (238, 150, 74)),
    ("深緑", (36, 92, 68)),
    ("ピンク", (238, 164, 186)),
    ("緑", (132, 192, 112)),
]

# Shared palette: the robots wear the same colours everywhere.
NAVY = (26, 30, 62)
ROBOT_LIGHT = (236, 240, 246)
ROBOT_MID = (188, 202, 220)
ROBOT_DARK = (128, 146, 172)
VISOR = (34, 46, 82)
EYE = (96, 236, 255)
ACCENT = (246, 146, 38)
ANTENNA = (232, 62, 48)


def find_font():
    for path in FONT_CANDIDATES:
        if os.path.exists(path):
            return path
    sys.exit("make_title_art: IPA Gothic not found (apt-get install fonts-ipafont-gothic)")


# ---------------------------------------------------------------------------
# Drawing helpers. A Pen draws in final-picture coordinates on a canvas that is
# `s` times larger.


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c1, c2))


def gradient(size, c1, c2, horizontal=False):
    w, h = max(1, size[0]), max(1, size[1])
    ramp = Image.linear_gradient("L")
    if horizontal:
        ramp = ramp.rotate(90, expand=True)
    ramp = ramp.resize((w, h), Image.BILINEAR)
    a = Image.new("RGBA", (w, h), c1 + (255,) if len(c1) == 3 else c1)
    b = Image.new("RGBA", (w, h), c2 + (255,) if len(c2) == 3 else c2)
    return Image.composite(b, a, ramp)


class Pen:
    def __init__(self, img, s):
        self.img = img
        self.s = s
        self.d = ImageDraw.Draw(img)

    def p(self, pts):
        return [(x * self.s, y * self.s) for x, y in pts]

    def b(self, box):
        x0, y0, x1, y1 = box
        return [x0 * self.s, y0 * self.s, x1 * self.s, y1 * self.s]

    def w(self, width):
        return max(1, int(round(width * self.s)))

    def rect(self, box, fill=None, outline=None, width=1):
        self.d.rectangle(self.b(box), fill=fill, outline=outline,
                         width=self.w(width) if outline else 0)

    def rrect(self, box, r, fill=None, outline=None, width=1):
        self.d.rounded_rectangle(self.b(box), radius=r * self.s, fill=fill,
                                 outline=outline, width=self.w(width) if outline else 0)

    def ellipse(self, box, fill=None, outline=None, width=1):
        self.d.ellipse(self.b(box), fill=fill, outline=outline,
                       width=self.w(width) if outline else 0)

    def circle(self, cx, cy, r, fill=None, outline=None, width=1):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def poly(self, pts, fill=None, outline=None, width=1):
        self.d.polygon(self.p(pts), fill=fill)
        if outline:
            pts2 = list(pts) + [pts[0]]
            self.d.line(self.p(pts2), fill=outline, width=self.w(width), joint="curve")

    def line(self, pts, fill, width=1):
        self.d.line(self.p(pts), fill=fill, width=self.w(width), joint="curve")

    def capsule(self, a, b, r, fill, outline=None, width=1.5):
        """A limb: a thick round-ended stroke from a to b, outlined."""
        if outline:
            ro = r + width
            self.line([a, b], outline, ro * 2)
            self.circle(a[0], a[1], ro, fill=outline)
            self.circle(b[0], b[1], ro, fill=outline)
        self.line([a, b], fill, r * 2)
        self.circle(a[0], a[1], r, fill=fill)
        self.circle(b[0], b[1], r, fill=fill)

    def mask(self):
        m = Image.new("L", self.img.size, 0)
        return m, Pen(m, self.s)

    def paint_mask(self, mask, fill):
        """Fills the canvas through a mask with a colour or an RGBA image."""
        if isinstance(fill, Image.Image):
            layer = fill
        else:
            layer = Image.new("RGBA", self.img.size, fill if len(fill) == 4 else fill + (255,))
        self.img.paste(layer, (0, 0), mask)

    def grad_shape(self, shape, box, c1, c2, horizontal=False):
        """Fills `shape` (a function drawing 255 into a Pen) with a gradient over box."""
        m, mp = self.mask()
        shape(mp)
        x0, y0, x1, y1 = [int(v) for v in self.b(box)]
        g = gradient((x1 - x0, y1 - y0), c1, c2, horizontal)
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        layer.paste(g, (x0, y0))
        self.img.paste(layer, (0, 0), ImageChops.multiply(m, self._box_mask(x0, y0, x1, y1)))

    def _box_mask(self, x0, y0, x1, y1):
        m = Image.new("L", self.img.size, 0)
        ImageDraw.Draw(m).rectangle([x0, y0, x1 - 1, y1 - 1], fill=255)
        return m

    def overlay(self):
        """A transparent layer of the same size to draw with alpha, then `merge`."""
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        return layer, Pen(layer, self.s)

    def merge(self, layer, blur=0):
        if blur:
            layer = layer.filter(ImageFilter.GaussianBlur(blur * self.s))
        self.img.alpha_composite(layer)
        self.d = ImageDraw.Draw(self.img)

    def light(self, draw, colour, blur, strength=1.0):
        """Adds warm light: draws 255-shapes into a mask, blurs, screens the colour."""
        m, mp = self.mask()
        draw(mp)
        m = m.filter(ImageFilter.GaussianBlur(blur * self.s))
        if strength != 1.0:
            m = m.point(lambda v: int(min(255, v * strength)))
        layer = Image.new("RGB", self.img.size, colour)
        black = Image.new("RGB", self.img.size, (0, 0, 0))
        lit = Image.composite(layer, black, m)
        rgb = ImageChops.screen(self.img.convert("RGB"), lit)
        alpha = self.img.getchannel("A")
        self.img.paste(rgb)
        self.img.putalpha(alpha)
        self.d = ImageDraw.Draw(self.img)


# ---------------------------------------------------------------------------
# The robot: one design used by the title, the icon and the wallpaper.


def draw_robot(pen, ox, oy, k, pose="stand", held=None):
    """A friendly humanoid work robot, feet centred at (ox, oy), about 104*k tall.

    pose "reach": the right arm (viewer's right) lifted to feed a sheet upward;
    pose "carry": both forearms forward holding a stack of books (`held`).
    """
    ow = 1.6

    def T(x, y):
        return (ox + x * k, oy - y * k)

    def B(x0, y0, x1, y1):
        a, b = T(x0, y1), T(x1, y0)
        return (a[0], a[1], b[0], b[1])

    # shadow on the floor
    sh, shp = pen.overlay()
    shp.ellipse((ox - 26 * k, oy - 5 * k, ox + 26 * k, oy + 5 * k), fill=(0, 0, 0, 110))
    pen.merge(sh, blur=2)

    # legs and feet
    for sx in (-1, 1):
        pen.capsule(T(8 * sx, 30), T(9 * sx, 8), 5.2 * k, ROBOT_MID, NAVY, ow)
        pen.circle(*T(8.5 * sx, 19), 3.2 * k, fill=ROBOT_DARK, outline=NAVY, width=1)
        pen.rrect(B(9 * sx - 9, 0, 9 * sx + 9, 8), 3.5 * k, fill=(70, 84, 112), outline=NAVY, width=ow)
        pen.line([T(9 * sx - 6, 6), T(9 * sx + 6, 6)], (110, 126, 156), 1.2 * k)

    def arm(shoulder, elbow, hand, grip=True):
        pen.capsule(shoulder, elbow, 4.6 * k, ROBOT_MID, NAVY, ow)
        pen.capsule(elbow, hand, 4.2 * k, ROBOT_LIGHT, NAVY, ow)
        pen.circle(*elbow, 3.0 * k, fill=ROBOT_DARK, outline=NAVY, width=1)
        pen.circle(*hand, 4.6 * k, fill=(150, 164, 188), outline=NAVY, width=ow)

    # the arm behind the body first
    if pose == "reach":
        arm(T(-18, 58), T(-25, 44), T(-20, 32))

    # torso
    def torso(mp):
        mp.rrect(B(-18, 30, 18, 63), 8 * k, fill=255)
    pen.grad_shape(torso, B(-18, 30, 18, 63), ROBOT_LIGHT, ROBOT_MID, horizontal=True)
    pen.rrect(B(-18, 30, 18, 63), 8 * k, outline=NAVY, width=ow)
    pen.rrect(B(-11, 39, 11, 55), 4 * k, fill=ACCENT, outline=NAVY, width=1.2)
    pen.rrect(B(-8, 47, 8, 53), 2 * k, fill=(255, 206, 120))
    pen.circle(*T(0, 44), 2.6 * k, fill=(255, 244, 200), outline=NAVY, width=0.8)
    pen.rect(B(-18, 30, 18, 34), fill=(90, 104, 136))
    pen.rrect(B(-18, 30, 18, 63), 8 * k, outline=NAVY, width=ow)

    # neck and head
    pen.rect(B(-5, 62, 5, 68), fill=(90, 104, 136), outline=NAVY, width=1)
    pen.line([T(0, 96), T(0, 104)], NAVY, 2.2 * k)
    pen.circle(*T(0, 106), 3.4 * k, fill=ANTENNA, outline=NAVY, width=1.2)
    pen.circle(*T(-1, 107), 1.1 * k, fill=(255, 190, 170))
    for sx in (-1, 1):
        pen.circle(*T(18.5 * sx, 81), 4.4 * k, fill=ACCENT, outline=NAVY, width=ow)

    def head(mp):
        mp.rrect(B(-18, 66, 18, 97), 10 * k, fill=255)
    pen.grad_shape(head, B(-18, 66, 18, 97), (250, 252, 255), ROBOT_MID)
    pen.rrect(B(-18, 66, 18, 97), 10 * k, outline=NAVY, width=ow)
    pen.rrect(B(-13.5, 72, 13.5, 90), 6 * k, fill=VISOR, outline=NAVY, width=1)
    # eyes glow a little beyond the visor
    pen.light(lambda mp: [mp.circle(*T(x, 81), 5 * k, fill=150) for x in (-6, 6)],
              (60, 200, 255), 2.5 * k / 2 + 0.5)
    for x in (-6, 6):
        pen.rrect(B(x - 3, 77, x + 3, 85), 2.6 * k, fill=EYE)
        pen.circle(*T(x - 1, 83), 1.0 * k, fill=(230, 255, 255))
    pen.line([T(-10, 93), T(-3, 94.5)], (255, 255, 255), 1.6 * k)

    if pose == "reach":
        # lifts a folded signature up to the hopper
        arm(T(18, 58), T(26, 72), T(30, 88))
        hx, hy = T(30, 93)
        pen.poly([(hx - 10 * k, hy - 2 * k), (hx + 9 * k, hy - 9 * k), (hx + 12 * k, hy - 3 * k),
                  (hx - 7 * k, hy + 4 * k)], fill=(250, 244, 226), outline=(120, 100, 80), width=1)
        pen.line([(hx - 7 * k, hy + 1 * k), (hx + 10 * k, hy - 5 * k)], (200, 186, 160), 0.8)
        pen.circle(*T(30, 88), 4.6 * k, fill=(150, 164, 188), outline=NAVY, width=ow)
    elif pose == "carry":
        arm(T(-18, 58), T(-23, 42), T(-14, 40))
        arm(T(18, 58), T(23, 42), T(14, 40))
        if held:
            held(T(0, 38))
            for sx in (-1, 1):
                pen.circle(*T(16 * sx, 43), 4.6 * k, fill=(150, 164, 188), outline=NAVY, width=ow)
    else:
        arm(T(18, 58), T(25, 44), T(20, 32))
        if pose == "stand":
            arm(T(-18, 58), T(-25, 44), T(-20, 32))


BOOK_COLOURS = [(176, 52, 46), (46, 92, 160), (58, 132, 88), (212, 150, 40),
                (120, 64, 140), (200, 90, 60), (40, 120, 140)]


def draw_book_stack(pen, cx, base, books, seed=0):
    """Books lying flat, each (width, thickness, colour index), from the bottom up."""
    y = base
    for i, (w, t, ci) in enumerate(books):
        col = BOOK_COLOURS[ci % len(BOOK_COLOURS)]
        shift = ((i * 7 + seed * 3) % 5) - 2
        x0, x1 = cx - w / 2 + shift, cx + w / 2 + shift
        pen.rrect((x0, y - t, x1, y), 1.5, fill=col, outline=NAVY, width=1.1)
        # the page block shows on the right end
        pen.rect((x1 - 5, y - t + 1.6, x1 - 1.2, y - 1.6), fill=(246, 238, 214))
        for j in range(1, int(t // 2)):
            pen.line([(x1 - 5, y - t + 1.6 + j * 2), (x1 - 1.2, y - t + 1.6 + j * 2)],
                     (210, 198, 170), 0.5)
        pen.line([(x0 + 3, y - t + 1.8), (x1 - 7, y - t + 1.8)], mix(col, (255, 255, 255), 0.35), 0.9)
        pen.rect((x0 + w * 0.3, y - t + 0.8, x0 + w * 0.3 + 2.2, y - 0.8), fill=mix(col, (255, 220, 120), 0.6))
        y -= t
    return y


def draw_signature_stack(pen, x0, x1, base, n, tilt=0.0):
    """A neat pile of folded signatures (cream sheets) seen from the front."""
    y = base
    for i in range(n):
        dx = math.sin(i * 1.7) * 0.8 + tilt * i
        pen.rect((x0 + dx, y - 2.2, x1 + dx, y), fill=(248, 242, 224) if i % 2 else (236, 228, 206))
        y -= 2.2
    pen.rect((x0, y, x1 + tilt * n, base), outline=(120, 104, 84), width=0.8)
    return y


# ---------------------------------------------------------------------------
# The title picture


def draw_gathering_machine(pen, x, base, w, h, number, font_path):
    top = base - h
    # shadow
    sh, shp = pen.overlay()
    shp.ellipse((x - 6, base - 6, x + w + 10, base + 8), fill=(0, 0, 0, 120))
    pen.merge(sh, blur=3)
    body = (x, top + 30, x + w, base)

    def shape(mp):
        mp.rrect(body, 6, fill=255)
    pen.grad_shape(shape, body, (168, 196, 170), (94, 128, 110))
    # darker right side gives it depth
    pen.rrect((x + w - 10, top + 30, x + w, base), 5, fill=(80, 110, 96))
    pen.rrect(body, 6, outline=NAVY, width=1.6)
    # hopper with the fold's signatures
    hop = [(x + 2, top + 32), (x + w - 2, top + 32), (x + w + 6, top + 6), (x - 6, top + 6)]
    pen.poly(hop, fill=(72, 84, 96), outline=NAVY, width=1.4)
    sx0, sx1 = x + 2, x + w - 2
    ytop = draw_signature_stack(pen, sx0, sx1, top + 27, 7)
    pen.poly([(x - 6, top + 6), (x + w + 6, top + 6), (x + w + 4, top + 12), (x - 4, top + 12)],
             fill=(120, 134, 146), outline=NAVY, width=1.2)
    # front panel with its lamps and number plate
    pan = (x + 7, top + 42, x + w - 15, top + 76)
    pen.rrect(pan, 4, fill=(214, 226, 206), outline=NAVY, width=1.2)
    pen.circle(x + 15, top + 51, 3.2, fill=(90, 230, 110), outline=NAVY, width=0.8)
    pen.circle(x + 25, top + 51, 3.2, fill=(250, 190, 60), outline=NAVY, width=0.8)
    pen.rect((x + 12, top + 60, x + w - 20, top + 63), fill=(150, 166, 150))
    pen.rect((x + 12, top + 67, x + w - 26, top + 70), fill=(150, 166, 150))
    plate = (x + w - 34, top + 45, x + w - 20, top + 57)
    pen.rrect(plate, 2, fill=(250, 236, 170), outline=NAVY, width=1)
    f = ImageFont.truetype(font_path, int(11 * pen.s))
    cx = (plate[0] + plate[2]) / 2 * pen.s
    cy = (plate[1] + plate[3]) / 2 * pen.s
    pen.d.text((cx, cy), str(number), font=f, fill=NAVY, anchor="mm")
    # the feed slot where sheets drop onto the belt
    pen.rrect((x + 6, base - 26, x + w - 14, base - 19), 2, fill=(36, 44, 52))
    # vents
    for i in range(3):
        pen.line([(x + 8, top + 84 + i * 4), (x + 24, top + 84 + i * 4)], (70, 96, 84), 1)
    pen.rect((x - 1, base - 5, x + w + 1, base), fill=(54, 60, 66), outline=NAVY, width=1)
    pen.light(lambda mp: mp.circle(x + 15, top + 51, 5, fill=120), (90, 255, 120), 3)
    return ytop


def draw_binder(pen, x, base, w, h):
    top = base - h
    sh, shp = pen.overlay()
    shp.ellipse((x - 8, base - 7, x + w + 14, base + 9), fill=(0, 0, 0, 130))
    pen.merge(sh, blur=3)
    body = (x, top + 20, x + w, base)

    def shape(mp):
        mp.rrect(body, 8, fill=255)
    pen.grad_shape(shape, body, (96, 132, 170), (46, 66, 96))
    pen.rrect((x + w - 14, top + 22, x + w, base), 7, fill=(42, 60, 88))
    pen.rrect(body, 8, outline=NAVY, width=1.8)
    # glue pot on top
    pen.rrect((x + 16, top, x + 52, top + 22), 4, fill=(170, 120, 70), outline=NAVY, width=1.4)
    pen.ellipse((x + 16, top - 5, x + 52, top + 5), fill=(226, 200, 140), outline=NAVY, width=1.2)
    pen.line([(x + 60, top + 20), (x + 60, top - 8), (x + 80, top - 8)], (70, 80, 96), 3)
    # beacon
    pen.rrect((x + 76, top - 14, x + 88, top + 20), 3, fill=(70, 80, 96), outline=NAVY, width=1)
    pen.circle(x + 82, top - 16, 6, fill=(255, 120, 60), outline=NAVY, width=1.2)
    pen.light(lambda mp: mp.circle(x + 82, top - 16, 12, fill=170), (255, 140, 60), 5)
    # window onto the spine clamp and its gears
    win = (x + 10, top + 32, x + w - 24, top + 82)
    pen.rrect(win, 6, fill=(28, 40, 58), outline=NAVY, width=1.4)
    for gx, gy, gr, col in ((x + 30, top + 58, 15, (200, 170, 90)), (x + 56, top + 50, 10, (170, 180, 196))):
        draw_gear(pen, gx, gy, gr, col, NAVY, teeth=10 if gr > 12 else 8, hole=gr * 0.35)
    pen.line([(win[0] + 6, win[1] + 6), (win[0] + 22, win[1] + 6)], (120, 160, 200), 1.2)
    pen.line([(win[0] + 6, win[1] + 10), (win[0] + 14, win[1] + 10)], (120, 160, 200), 1.2)
    # control dial and buttons
    pen.circle(x + w - 40, top + 100, 9, fill=(230, 236, 240), outline=NAVY, width=1.4)
    pen.line([(x + w - 40, top + 100), (x + w - 35, top + 94)], (200, 50, 40), 1.6)
    for i, c in enumerate(((240, 70, 60), (80, 220, 120), (250, 200, 60))):
        pen.circle(x + 16 + i * 11, top + 100, 3.6, fill=c, outline=NAVY, width=0.9)
    # hazard stripes at the foot
    sm, smp = pen.mask()
    smp.rect((x + 4, base - 16, x + w - 4, base - 8), fill=255)
    stripes, stp = pen.overlay()
    stp.rect((x, base - 16, x + w, base - 8), fill=(250, 204, 40, 255))
    for i in range(-2, int(w / 8) + 2):
        sx = x + i * 8
        stp.poly([(sx, base - 8), (sx + 4, base - 8), (sx + 12, base - 16), (sx + 8, base - 16)],
                 fill=(30, 30, 36, 255))
    pen.img.paste(stripes, (0, 0), ImageChops.multiply(sm, stripes.getchannel("A")))
    pen.d = ImageDraw.Draw(pen.img)
    pen.rect((x + 4, base - 16, x + w - 4, base - 8), outline=NAVY, width=0.8)
    # output chute: finished books slide out to the left
    pen.poly([(x - 2, base - 40), (x + 12, base - 40), (x + 12, base - 26), (x - 2, base - 30)],
             fill=(70, 90, 110), outline=NAVY, width=1.2)
    pen.rect((x - 1, base - 5, x + w + 1, base), fill=(40, 46, 56), outline=NAVY, width=1)


def draw_gear(pen, cx, cy, r, fill, outline, teeth=8, hole=None, width=1.2, depth=0.78, taper=0.18):
    pts = []
    n = teeth * 4
    for i in range(n):
        # tooth tips a little narrower than their roots
        a = ((i + (taper if i % 4 == 0 else -taper if i % 4 == 1 else 0)) / n) * 2 * math.pi
        rr = r if (i % 4) in (0, 1) else r * depth
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    pen.poly(pts, fill=fill, outline=outline, width=width)
    if hole:
        pen.circle(cx, cy, hole, fill=mix(fill, (0, 0, 0), 0.45), outline=outline, width=width * 0.8)


def draw_pendant_lamp(pen, x, y):
    pen.line([(x, 0), (x, y - 10)], (30, 24, 22), 1.4)
    pen.rect((x - 3, y - 12, x + 3, y - 6), fill=(90, 80, 60), outline=NAVY, width=0.8)
    shade = [(x - 6, y - 8), (x + 6, y - 8), (x + 22, y + 10), (x - 22, y + 10)]
    pen.grad_shape(lambda mp: mp.poly(shade, fill=255), (x - 22, y - 8, x + 22, y + 10),
                   (70, 120, 96), (36, 72, 58), horizontal=True)
    pen.poly(shade, outline=NAVY, width=1.2)
    pen.ellipse((x - 22, y + 6, x + 22, y + 14), fill=(255, 236, 170), outline=NAVY, width=1)
    pen.ellipse((x - 8, y + 7, x + 8, y + 15), fill=(255, 252, 230))


def draw_title_letters(font_path, s):
    """"コルバト" in chunky gold letters, each tipped a little, as one RGBA image."""
    size = 94
    font = ImageFont.truetype(font_path, int(size * s))
    # バ is drawn as ハ with two separate ticks: the font's own voicing mark
    # would melt into one blob under strokes this heavy
    ticks = [((30, -53), (34, -37)), ((48, -55), (52, -39))]
    chars = [("コ", 0, []), ("ル", 0, []), ("ハ", -4, ticks), ("ト", 0, [])]
    tilt = [-5, 3, -3, 5]
    lift = [2, -6, 0, -4]
    pad = int(24 * s)
    cells = []
    for i, (ch, dx, marks) in enumerate(chars):
        cw = int(size * 1.3 * s)
        m_sz = (cw + 2 * pad, cw + 2 * pad)

        def mask(stroke, ch=ch, dx=dx, marks=marks, m_sz=m_sz):
            m = Image.new("L", m_sz, 0)
            md = ImageDraw.Draw(m)
            cx, cy = m_sz[0] / 2, m_sz[1] / 2
            md.text((cx + dx * s * size / 100, cy), ch, font=font, fill=255,
                    stroke_width=int(stroke * s), stroke_fill=255, anchor="mm")
            for (x0, y0), (x1, y1) in marks:
                u = s * size / 100
                r = (2.6 * u + stroke * s)
                a, b = (cx + x0 * u, cy + y0 * u), (cx + x1 * u, cy + y1 * u)
                md.line([a, b], fill=255, width=int(2 * r))
                for px, py in (a, b):
                    md.ellipse([px - r, py - r, px + r, py + r], fill=255)
            return m

        m_out = mask(10)
        m_rim = mask(6.5)
        m_fill = mask(3.5)
        cell = Image.new("RGBA", m_sz, (0, 0, 0, 0))
        # soft drop shadow
        shadow = Image.new("RGBA", m_sz, (10, 6, 20, 0))
        shadow.putalpha(m_out.point(lambda v: v * 150 // 255))
        shadow = shadow.filter(ImageFilter.GaussianBlur(3 * s))
        cell.alpha_composite(shadow, (int(5 * s), int(7 * s)))
        cell.paste(Image.new("RGBA", m_sz, NAVY + (255,)), (0, 0), m_out)
        cell.paste(Image.new("RGBA", m_sz, (255, 250, 232, 255)), (0, 0), m_rim)
        bb = m_fill.getbbox()
        g = gradient((m_sz[0], bb[3] - bb[1]), (255, 240, 120), (244, 110, 24))
        fill = Image.new("RGBA", m_sz, (0, 0, 0, 0))
        fill.paste(g, (0, bb[1]))
        cell.paste(fill, (0, 0), m_fill)
        # glossy upper band inside the fill
        gloss = Image.new("L", m_sz, 0)
        gy = bb[1] + (bb[3] - bb[1]) * 0.42
        ImageDraw.Draw(gloss).rectangle([0, 0, m_sz[0], gy], fill=90)
        gloss = ImageChops.multiply(gloss, m_fill.filter(ImageFilter.MinFilter(int(2 * s) * 2 + 1)))
        cell.paste(Image.new("RGBA", m_sz, (255, 255, 240, 255)), (0, 0),
                   gloss)
        cell = cell.rotate(tilt[i], resample=Image.BICUBIC, expand=False)
        cells.append((cell, font.getlength(ch) + (6 * s * size / 100 if marks else 0), lift[i]))
    total = sum(adv for _, adv, _ in cells) * 0.94
    out = Image.new("RGBA", (int(total + 2 * pad + size * 0.4 * s), int(size * 1.3 * s + 2 * pad)), (0, 0, 0, 0))
    x = pad + size * 0.2 * s
    for cell, adv, lf in cells:
        cx = x + adv * 0.47
        out.alpha_composite(cell, (int(cx - cell.width / 2), int(lf * s + out.height / 2 - cell.height / 2)))
        x += adv * 0.94
    return out.crop(out.getbbox())


def outlined_text(pen, xy, text, font, fill, outline, stroke, anchor="mm"):
    x, y = xy[0] * pen.s, xy[1] * pen.s
    pen.d.text((x, y), text, font=font, fill=outline, stroke_width=int(stroke * pen.s),
               stroke_fill=outline, anchor=anchor)
    pen.d.text((x, y), text, font=font, fill=fill, anchor=anchor)


def title_picture(font_path):
    s = 3
    W, H = 640, 480
    img = Image.new("RGBA", (W * s, H * s), (0, 0, 0, 255))
    pen = Pen(img, s)
    FLOOR = 336

    # back wall: warm plaster lit from the lamps, wood wainscot below
    pen.grad_shape(lambda mp: mp.rect((0, 0, W, FLOOR), fill=255), (0, 0, W, FLOOR),
                   (58, 36, 30), (150, 96, 58))
    lay, lp = pen.overlay()
    for i in range(0, W, 40):
        lp.line([(i, 22), (i, 250)], (40, 22, 14, 40), 1)
    pen.merge(lay)
    pen.grad_shape(lambda mp: mp.rect((0, 256, W, FLOOR), fill=255), (0, 256, W, FLOOR),
                   (104, 62, 36), (76, 44, 28))
    pen.rect((0, 250, W, 258), fill=(140, 92, 52), outline=(60, 34, 22), width=1)
    for i in range(0, W + 80, 80):
        pen.rrect((i + 6, 266, i + 74, FLOOR - 8), 3, outline=(58, 34, 20), width=1)
    # ceiling beam
    pen.grad_shape(lambda mp: mp.rect((0, 0, W, 22), fill=255), (0, 0, W, 22), (40, 24, 20), (70, 44, 30))
    pen.rect((0, 20, W, 24), fill=(30, 18, 14))

    # a window on the right: evening sky over the near-future town
    win = (552, 44, 628, 196)
    pen.grad_shape(lambda mp: mp.rect(win, fill=255), win, (70, 84, 150), (252, 170, 96))
    sky, skp = pen.overlay()
    for bx, bw, bh in ((552, 14, 60), (564, 10, 86), (575, 18, 44), (592, 8, 100), (601, 16, 66), (616, 14, 52)):
        skp.rect((bx, win[3] - bh, bx + bw, win[3]), fill=(60, 52, 92, 255))
        for wy in range(win[3] - bh + 6, win[3] - 4, 8):
            skp.rect((bx + 3, wy, bx + 5, wy + 2), fill=(255, 220, 130, 200))
    skp.circle(602, 70, 9, fill=(255, 236, 190, 230))
    pen.merge(sky)
    pen.rect(win, outline=(60, 36, 24), width=5)
    pen.line([(590, 44), (590, 196)], (60, 36, 24), 3)
    pen.line([(552, 120), (628, 120)], (60, 36, 24), 3)
    pen.rect((546, 194, 634, 202), fill=(130, 84, 48), outline=(60, 34, 22), width=1)
    # sunlight falling in from it
    pen.light(lambda mp: mp.poly([(552, 60), (628, 50), (560, FLOOR + 120), (420, FLOOR + 120)], fill=60),
              (255, 170, 90), 12)

    # shelf of bound books on the wall at the left, above the menu
    pen.rect((18, 196, 170, 203), fill=(120, 74, 40), outline=(52, 30, 18), width=1)
    bx = 24
    heights = [34, 28, 38, 30, 36, 26, 33, 38, 29, 35, 31, 24]
    for i, hgt in enumerate(heights):
        bw = 9 + (i * 5) % 5
        if bx + bw > 164:
            break
        col = BOOK_COLOURS[(i * 3) % len(BOOK_COLOURS)]
        pen.rrect((bx, 196 - hgt, bx + bw, 196), 1.2, fill=col, outline=(40, 26, 24), width=0.9)
        pen.line([(bx + 2, 196 - hgt + 5), (bx + bw - 2, 196 - hgt + 5)], (240, 210, 120), 0.9)
        pen.line([(bx + 2, 196 - 6), (bx + bw - 2, 196 - 6)], (240, 210, 120), 0.9)
        bx += bw + 1
    pen.poly([(bx + 2, 196), (bx + 10, 196), (bx + 26, 164), (bx + 18, 162)], fill=(58, 132, 88),
             outline=(40, 26, 24), width=0.9)

    # the workshop clock
    pen.circle(92, 104, 27, fill=(120, 76, 42), outline=(44, 26, 16), width=1.6)
    pen.circle(92, 104, 22, fill=(250, 242, 218), outline=(70, 44, 26), width=1.2)
    for i in range(12):
        a = i / 12 * 2 * math.pi
        r0 = 17 if i % 3 else 15
        pen.line([(92 + r0 * math.sin(a), 104 - r0 * math.cos(a)), (92 + 19.5 * math.sin(a), 104 - 19.5 * math.cos(a))],
                 (60, 44, 36), 1.4 if i % 3 == 0 else 0.9)
    # a quarter to eight: the floor opens at eight
    hour = 7.75 / 12 * 2 * math.pi
    pen.line([(92, 104), (92 + 11 * math.sin(hour), 104 - 11 * math.cos(hour))], (40, 30, 30), 2.2)
    pen.line([(92, 104), (92 - 15, 104)], (40, 30, 30), 1.4)
    pen.circle(92, 104, 2.2, fill=(200, 60, 40))
    pen.line([(72, 86), (80, 80)], (255, 255, 255), 1.2)

    # floor: warm planks running to the back
    pen.grad_shape(lambda mp: mp.rect((0, FLOOR, W, H), fill=255), (0, FLOOR, W, H),
                   (84, 54, 36), (150, 102, 64))
    lay, lp = pen.overlay()
    vx, vy = 400, 150
    for xb in range(-700, 1500, 46):
        xt = vx + (xb - vx) * (FLOOR - vy) / (H - vy)
        lp.line([(xt, FLOOR), (xb, H)], (50, 30, 18, 90), 1)
    for j, yy in enumerate((346, 360, 380, 408, 444)):
        lp.line([(0, yy), (W, yy)], (50, 30, 18, 40), 0.8)
    pen.merge(lay)
    pen.rect((0, FLOOR - 2, W, FLOOR + 1), fill=(50, 30, 20))

    # lamps' glow on the wall and floor
    lamps = (262, 470)
    for lx in lamps:
        pen.light(lambda mp, lx=lx: mp.ellipse((lx - 120, 150, lx + 120, 330), fill=70), (255, 180, 90), 30)
        pen.light(lambda mp, lx=lx: mp.ellipse((lx - 120, 360, lx + 120, 420), fill=110), (255, 190, 100), 16)

    # the gathering line: four machines and the belt feeding the binder
    xs = [206, 282, 358, 434]
    for i, x in enumerate(xs):
        draw_gathering_machine(pen, x, FLOOR + 2, 66, 128, i + 1, font_path)
    draw_binder(pen, 520, FLOOR + 6, 112, 150)

    belt = (196, 312, 520, 326)
    pen.rrect((belt[0] - 4, belt[1] - 2, belt[2] + 2, belt[3] + 10), 4, fill=(58, 64, 72), outline=NAVY, width=1.4)
    pen.rect((belt[0], belt[1], belt[2], belt[1] + 5), fill=(40, 40, 44))
    for rx in range(belt[0] + 6, belt[2], 14):
        pen.circle(rx, belt[3] + 2, 3.6, fill=(150, 156, 166), outline=NAVY, width=0.8)
    for lx in (200, 360, 510):
        pen.rect((lx, belt[3] + 8, lx + 6, FLOOR + 4), fill=(60, 66, 74), outline=NAVY, width=0.8)
    # gathered sets travelling to the binder
    for sx in (236, 318, 396, 470):
        draw_signature_stack(pen, sx, sx + 22, belt[1] + 1, 3)

    # a finished pile beside the binder's chute
    pen.rrect((488, 360, 548, 368), 2, fill=(120, 80, 46), outline=NAVY, width=1)
    pen.rect((492, 368, 498, 402), fill=(96, 62, 36), outline=NAVY, width=0.8)
    pen.rect((538, 368, 544, 402), fill=(96, 62, 36), outline=NAVY, width=0.8)
    draw_book_stack(pen, 516, 360, [(44, 6, 0), (44, 6, 0), (44, 6, 0), (44, 6, 0)], seed=1)

    # lamps themselves, over the machines
    for lx in lamps:
        draw_pendant_lamp(pen, lx, 174)
        pen.light(lambda mp, lx=lx: mp.circle(lx, 186, 16, fill=200), (255, 220, 140), 6)
        pen.light(lambda mp, lx=lx: mp.poly([(lx - 20, 186), (lx + 20, 186), (lx + 110, 400), (lx - 110, 400)],
                                            fill=60), (255, 214, 140), 10)

    # robots at work
    draw_robot(pen, 300, 420, 1.28, pose="reach")

    def held_books(pt):
        x, y = pt
        draw_book_stack(pen, x, y + 6, [(46, 8, 1), (44, 7, 2), (46, 7, 3), (42, 8, 4), (44, 7, 5)], seed=2)
    draw_robot(pen, 432, 470, 1.42, pose="carry", held=held_books)

    # stacks of books in the right foreground and a pallet of signatures
    pen.rect((540, 468, 640, 478), fill=(150, 110, 62), outline=NAVY, width=1.2)
    pen.rect((540, 476, 640, 480), fill=(90, 60, 34))
    top = draw_book_stack(pen, 566, 468, [(46, 9, 1), (44, 8, 0), (46, 9, 2), (42, 8, 3), (44, 9, 6)], seed=3)
    draw_book_stack(pen, 614, 468, [(44, 9, 5), (42, 9, 2), (44, 8, 1), (40, 9, 0)], seed=4)
    draw_book_stack(pen, 570, top, [(36, 7, 3), (34, 7, 4)], seed=5)

    pen.rect((176, 448, 262, 458), fill=(150, 110, 62), outline=NAVY, width=1.2)
    for px in (180, 214, 250):
        pen.rect((px, 458, px + 9, 466), fill=(110, 76, 42), outline=NAVY, width=0.8)
    draw_signature_stack(pen, 182, 214, 448, 9)
    draw_signature_stack(pen, 220, 254, 448, 7)
    draw_signature_stack(pen, 200, 232, 448 - 20, 5)

    # keep the left side calm and dim under the menu panels
    lay, lp = pen.overlay()
    g = gradient((int(230 * s), int(H * s)), (14, 8, 8, 170), (14, 8, 8, 0), horizontal=True)
    lay.paste(g, (0, 0))
    pen.merge(lay)
    # and a vignette round the edges
    vig = Image.new("L", img.size, 0)
    ImageDraw.Draw(vig).rectangle([0, 0, img.width, img.height], fill=150)
    ImageDraw.Draw(vig).ellipse([-int(80 * s), -int(90 * s), int((W + 80) * s), int((H + 110) * s)], fill=0)
    vig = vig.filter(ImageFilter.GaussianBlur(60 * s))
    img.paste(Image.new("RGBA", img.size, (10, 4, 4, 255)), (0, 0), vig)
    pen.d = ImageDraw.Draw(img)

    # the title and its subtitle
    letters = draw_title_letters(font_path, s)
    tx = int(382 * s - letters.width / 2)
    img.alpha_composite(letters, (tx, int(24 * s)))
    pen.d = ImageDraw.Draw(img)
    sub = "近未来製本作業シミュレーション"
    f = ImageFont.truetype(font_path, int(17 * s))
    tw = f.getlength(sub) / s
    ry = 153
    rib, rp = pen.overlay()
    rp.rrect((382 - tw / 2 - 14, ry - 12, 382 + tw / 2 + 14, ry + 12), 12, fill=(20, 24, 56, 200),
             outline=(255, 214, 120, 255), width=1.4)
    pen.merge(rib)
    outlined_text(pen, (382, ry + 1), sub, f, (255, 248, 226), (20, 24, 56), 2)

    out = img.convert("RGB").resize((W, H), Image.LANCZOS)
    # a faint grain, so the flat fills read as painted rather than filled
    rnd = random.Random(1104)
    grain = Image.frombytes("L", (W, H), bytes(104 + rnd.randrange(48) for _ in range(W * H))).convert("RGB")
    out = Image.blend(out, ImageChops.overlay(out, grain), 0.18)
    return out


# ---------------------------------------------------------------------------
# Hard-edged pictures: wallpaper tiles (white key) and the icon.


def harden(rgba, key=None, threshold=128):
    """Alpha to 0/255; with key, transparent pixels become the key colour and no
    opaque pixel may equal it."""
    px = rgba.load()
    out = Image.new("RGBA" if key is None else "RGB", rgba.size)
    po = out.load()
    for y in range(rgba.height):
        for x in range(rgba.width):
            r, g, b, a = px[x, y]
            if a < threshold:
                po[x, y] = key if key is not None else (0, 0, 0, 0)
            else:
                c = (min(r, 248), min(g, 248), min(b, 248)) if key is not None else (r, g, b, 255)
                po[x, y] = c
    return out


def tile_robot_book():
    """Tile one: a little robot reading an open book, with two gears."""
    s = 6
    img = Image.new("RGBA", (96 * s, 64 * s), (0, 0, 0, 0))
    pen = Pen(img, s)
    ow = 1.3
    # gears
    draw_gear(pen, 76, 19, 12, (244, 178, 62), NAVY, teeth=8, hole=4, width=ow)
    draw_gear(pen, 88, 40, 7, (170, 190, 214), NAVY, teeth=7, hole=2.4, width=ow)
    # sparkle
    for cx, cy, r in ((70, 48, 4.5), (10, 14, 3.5)):
        pen.poly([(cx, cy - r), (cx + r * 0.3, cy - r * 0.3), (cx + r, cy), (cx + r * 0.3, cy + r * 0.3),
                  (cx, cy + r), (cx - r * 0.3, cy + r * 0.3), (cx - r, cy), (cx - r * 0.3, cy - r * 0.3)],
                 fill=(255, 236, 120), outline=NAVY, width=1)
    # robot
    cx = 36
    pen.line([(cx, 10), (cx, 4.5)], NAVY, 1.6)
    pen.circle(cx, 4, 3, fill=ANTENNA, outline=NAVY, width=1)
    for sx in (-1, 1):
        pen.circle(cx + 17 * sx, 22, 3.6, fill=ACCENT, outline=NAVY, width=ow)
    pen.rrect((cx - 13, 35, cx + 13, 56), 6, fill=ROBOT_MID, outline=NAVY, width=ow)
    pen.rrect((cx - 16, 9, cx + 16, 36), 8, fill=ROBOT_LIGHT, outline=NAVY, width=ow)
    pen.rrect((cx - 12, 14, cx + 12, 30), 5, fill=VISOR, outline=NAVY, width=0.8)
    for ex in (-5.5, 5.5):
        pen.rrect((cx + ex - 2.6, 18, cx + ex + 2.6, 26), 2.4, fill=EYE)
    pen.line([(cx - 10, 33), (cx - 4, 34)], (255, 255, 255), 1.1)
    # open book held in front
    cover = [(cx - 24, 40), (cx, 45), (cx + 24, 40), (cx + 24, 57), (cx, 61), (cx - 24, 57)]
    pen.poly(cover, fill=(184, 56, 48), outline=NAVY, width=ow)
    left = [(cx - 22, 39), (cx, 43), (cx, 58), (cx - 22, 54)]
    right = [(cx, 43), (cx + 22, 39), (cx + 22, 54), (cx, 58)]
    pen.poly(left, fill=(250, 244, 226), outline=NAVY, width=1)
    pen.poly(right, fill=(236, 228, 206), outline=NAVY, width=1)
    for i in range(3):
        yy = 45 + i * 3.6
        pen.line([(cx - 18, yy - 1.4 + i * 0.2), (cx - 4, yy + 1.6)], (150, 150, 170), 0.9)
        pen.line([(cx + 4, yy + 1.6), (cx + 18, yy - 1.4 + i * 0.2)], (150, 150, 170), 0.9)
    for sx in (-1, 1):
        pen.circle(cx + 23 * sx, 49, 4, fill=(150, 164, 188), outline=NAVY, width=ow)
    small = img.resize((96, 64), Image.LANCZOS)
    return harden(small, key=(255, 255, 255))


def tile_gear_book():
    """Tile two: a golden gear behind an open book, for the deep green wall."""
    s = 6
    img = Image.new("RGBA", (96 * s, 64 * s), (0, 0, 0, 0))
    pen = Pen(img, s)
    dark = (44, 40, 26)
    draw_gear(pen, 48, 30, 28, (226, 192, 104), dark, teeth=8, width=1.4, depth=0.74, taper=0)
    pen.circle(48, 30, 15, fill=(206, 168, 84), outline=(150, 116, 52), width=1.6)
    pen.circle(48, 30, 6, fill=(150, 116, 52), outline=dark, width=1)
    cx = 48
    cover = [(cx - 30, 36), (cx, 42), (cx + 30, 36), (cx + 30, 54), (cx, 61), (cx - 30, 54)]
    pen.poly(cover, fill=(150, 44, 40), outline=dark, width=1.4)
    left = [(cx - 28, 34), (cx, 40), (cx, 57), (cx - 28, 51)]
    right = [(cx, 40), (cx + 28, 34), (cx + 28, 51), (cx, 57)]
    pen.poly(left, fill=(250, 242, 220), outline=dark, width=1)
    pen.poly(right, fill=(234, 224, 198), outline=dark, width=1)
    for i in range(3):
        yy = 42 + i * 3.8
        pen.line([(cx - 23, yy - 2.2), (cx - 5, yy + 1.8)], (160, 140, 110), 0.9)
        pen.line([(cx + 5, yy + 1.8), (cx + 23, yy - 2.2)], (160, 140, 110), 0.9)
    pen.line([(cx, 40), (cx, 57)], dark, 1)
    # ribbon marker
    pen.poly([(cx + 14, 39), (cx + 18, 38), (cx + 18, 62), (cx + 16, 59), (cx + 14, 62)], fill=(80, 150, 200),
             outline=dark, width=0.9)
    for sx, sy, r in ((14, 12, 4.5), (82, 10, 3.5), (86, 50, 3)):
        pen.poly([(sx, sy - r), (sx + r * 0.3, sy - r * 0.3), (sx + r, sy), (sx + r * 0.3, sy + r * 0.3),
                  (sx, sy + r), (sx - r * 0.3, sy + r * 0.3), (sx - r, sy), (sx - r * 0.3, sy - r * 0.3)],
                 fill=(255, 240, 160), outline=dark, width=0.9)
    small = img.resize((96, 64), Image.LANCZOS)
    return harden(small, key=(255, 255, 255))


def program_icon(size):
    """The robot holding a red book, on a round badge (drawn for 64 x 64 and up)."""
    s = 8
    u = size / 64.0
    img = Image.new("RGBA", (size * s, size * s), (0, 0, 0, 0))
    pen = Pen(img, s)
    ow = 2.2 * u
    L = lambda v: v * u  # noqa: E731

    pen.circle(L(32), L(33), L(30), fill=(58, 128, 176), outline=NAVY, width=ow)
    pen.circle(L(32), L(31), L(25), fill=(96, 176, 220))
    pen.light(lambda mp: mp.ellipse((L(12), L(6), L(44), L(26)), fill=140), (255, 255, 255), 2 * u)
    cx = L(32)
    # antenna and ears
    pen.line([(cx, L(12)), (cx, L(5))], NAVY, max(1.2, 2.2 * u))
    pen.circle(cx, L(5), L(3.6), fill=ANTENNA, outline=NAVY, width=ow * 0.7)
    for sx in (-1, 1):
        pen.circle(cx + L(17.5) * sx, L(24), L(4.2), fill=ACCENT, outline=NAVY, width=ow)
    pen.rrect((cx - L(12), L(36), cx + L(12), L(58)), L(6), fill=ROBOT_MID, outline=NAVY, width=ow)
    pen.rrect((cx - L(17), L(10), cx + L(17), L(38)), L(9), fill=ROBOT_LIGHT, outline=NAVY, width=ow)
    pen.rrect((cx - L(12.5), L(15.5), cx + L(12.5), L(31)), L(5.5), fill=VISOR)
    for ex in (-5.8, 5.8):
        pen.rrect((cx + L(ex - 2.8), L(19), cx + L(ex + 2.8), L(27.5)), L(2.6), fill=EYE)
    # the book, held up in front of the chest
    bk = (cx - L(15), L(38), cx + L(15), L(60))
    pen.rrect(bk, L(2.5), fill=(196, 52, 44), outline=NAVY, width=ow)
    pen.rect((cx + L(9.5), L(40.5), cx + L(13), L(57.5)), fill=(248, 240, 216))
    pen.rect((cx - L(10), L(42.5), cx + L(5), L(48)), fill=(252, 214, 96))
    pen.line([(cx - L(8), L(52)), (cx + L(4), L(52))], (250, 190, 170), 1.2 * u)
    for sx in (-1, 1):
        pen.circle(cx + L(15) * sx, L(49), L(4.4), fill=(160, 174, 198), outline=NAVY, width=ow)
    return img.resize((size, size), Image.LANCZOS)


# At 32 x 32 a scaled-down drawing turns to mush, so the small icon's robot is
# set pixel by pixel over a smooth badge.
ICON_ROBOT = [
    "..........kk..........",
    ".........krrk.........",
    ".........krrk.........",
    "..........kk..........",
    "..........kk..........",
    "....kkkkkkkkkkkkkk....",
    "...kwwwwwwwwwwwwwwk...",
    "..kwWWwwwwwwwwwwwwwk..",
    "..kwvvvvvvvvvvvvvvwk..",
    ".kkwvvvvvvvvvvvvvvwkk.",
    "kakwvvccvvvvvvccvvwkak",
    "kakwvvcCvvvvvvcCvvwkak",
    "kakwvvccvvvvvvccvvwkak",
    "kakwvvccvvvvvvccvvwkak",
    ".kkwvvvvvvvvvvvvvvwkk.",
    "..kwwvvvvvvvvvvvvwwk..",
    "..kgwwwwwwwwwwwwwwgk..",
    "...kggggggggggggggk...",
    "....kkkkkkkkkkkkkk....",
    ".........kddk.........",
    "....kkkkkkkkkkkkkk....",
    "....kRRRRRRRRRRppk....",
    "..kkkRYYYYYYYRRppkkk..",
    ".khhhkYYYYYYYRRpkhhhk.",
    ".khhhkRRRRRRRRRpkhhhk.",
    "..kkkRRRRRRRRRRppkkk..",
    "....kRRRRRRRRRRppk....",
    "....kDDDDDDDDDDppk....",
    "....kkkkkkkkkkkkkk....",
]


def program_icon_small():
    badge = program_badge(32)
    stamp(badge, ICON_ROBOT, 5, 1)
    return badge


def program_badge(size):
    s = 12
    u = size / 64.0
    img = Image.new("RGBA", (size * s, size * s), (0, 0, 0, 0))
    pen = Pen(img, s)
    pen.circle(32 * u, 33 * u, 30 * u, fill=(58, 128, 176), outline=NAVY, width=1.3)
    pen.circle(32 * u, 31 * u, 25 * u, fill=(96, 176, 220))
    pen.light(lambda mp: mp.ellipse((12 * u, 6 * u, 44 * u, 26 * u), fill=140), (255, 255, 255), 2 * u)
    return img.resize((size, size), Image.LANCZOS)


# ---------------------------------------------------------------------------
# Cursors: drawn pixel by pixel from small maps, with a soft shadow in real alpha.

CURSOR_PALETTE = {
    "k": NAVY + (255,),
    "y": (255, 246, 176, 255),
    "Y": (255, 214, 96, 255),
    "o": (246, 156, 46, 255),
    "w": (240, 244, 250, 255),
    "g": (186, 200, 220, 255),
    "d": (128, 146, 172, 255),
    "v": VISOR + (255,),
    "c": EYE + (255,),
    "r": ANTENNA + (255,),
    "a": ACCENT + (255,),
    "p": (250, 244, 226, 255),
    "q": (222, 210, 184, 255),
    "l": (150, 140, 130, 255),
    "G": (70, 200, 90, 255),
    "W": (250, 255, 250, 255),
    "C": (220, 255, 255, 255),
    "R": (200, 54, 44, 255),
    "D": (140, 34, 30, 255),
    "h": (160, 174, 198, 255),
}

ARROW = [
    "k..........",
    "kk.........",
    "kyk........",
    "kyYk.......",
    "kyYYk......",
    "kyYYYk.....",
    "kyYYYYk....",
    "kyYYYYYk...",
    "kyYYYYYok..",
    "kyYYYYYYok.",
    "kyYYYokkkkk",
    "kyYkYok....",
    "kyk.kYok...",
    "kk..kYok...",
    "k....kYok..",
    ".....kYok..",
    "......kk...",
]

ROBOT_HEAD = [
    "......k.......",
    ".....krk......",
    "......k.......",
    "...kkkkkkkk...",
    "..kwwwwwwwwk..",
    "akwwwwwwwwwwka",
    "akwvvvvvvvvwka",
    "akwvcvvvvcvwka",
    "akwvcvvvvcvwka",
    ".kwvvvvvvvvwk.",
    ".kgwwwwwwwwgk.",
    "..kggggggggk..",
    "...kkkkkkkk...",
    ".....kddk.....",
    "..kkkkkkkkkk..",
    ".kgwwaaaawwgk.",
    ".kgwwaaaawwgk.",
    "..kkkkkkkkkk..",
]

SHEET = [
    "kkkkkkkkkk....",
    "kppppppppqk...",
    "kplllllppqqk..",
    "kpppppppkkkkk.",
    "kplllllllpppk.",
    "kpppppppppppk.",
    "kplllllllllpk.",
    "kpppppppppppk.",
    "kplllllllllpk.",
    "kpppppppppppk.",
    "kkkkkkkkkkkkk.",
]

PLUS_BADGE = [
    "..kkkkk..",
    ".kGGGGGk.",
    "kGGGWGGGk",
    "kGGGWGGGk",
    "kGWWWWWGk",
    "kGGGWGGGk",
    "kGGGWGGGk",
    ".kGGGGGk.",
    "..kkkkk..",
]


def stamp(img, pattern, ox, oy):
    width = max(len(r) for r in pattern)
    for y, row in enumerate(pattern):
        for x, ch in enumerate(row.ljust(width, ".")):
            if ch != ".":
                img.putpixel((ox + x, oy + y), CURSOR_PALETTE[ch])


def with_shadow(img):
    """A soft drop shadow under the drawn pixels, kept in the alpha channel."""
    a = img.getchannel("A")
    sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
    sh.putalpha(a.point(lambda v: 90 if v else 0))
    sh = ImageChops.offset(sh, 1, 1)
    sh = sh.filter(ImageFilter.GaussianBlur(0.7))
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(sh)
    out.alpha_composite(img)
    return out


def cursor(extra=None):
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    if extra:
        for pattern, ox, oy in extra:
            stamp(img, pattern, ox, oy)
    stamp(img, ARROW, 0, 0)
    return with_shadow(img)


def cursors():
    return {
        # the game's own pointer
        "NEWCURSOR": (cursor(), (0, 0)),
        # dragging a sheet, a program cell or a machine's fold
        "DRAGCURSOR": (cursor([(SHEET, 13, 17)]), (0, 0)),
        # picking up a robot
        "ROBODRAG": (cursor([(ROBOT_HEAD, 14, 12)]), (0, 0)),
        # a robot over a place that takes it
        "ROBODRAG2": (cursor([(ROBOT_HEAD, 12, 12), (PLUS_BADGE, 22, 22)]), (0, 0)),
    }


# ---------------------------------------------------------------------------
# Preview


def backdrop(size, colour, tile):
    """The backdrop as the title paints it: colour, then the staggered tiles
    with white as the transparent colour."""
    W, H = size
    img = Image.new("RGB", size, colour)
    r, g, b = tile.convert("RGB").split()
    opaque = [ch.point(lambda v: 0 if v == 255 else 255) for ch in (r, g, b)]
    mask = ImageChops.lighter(ImageChops.lighter(opaque[0], opaque[1]), opaque[2])
    for row in range(H // 64 + 1):
        for col in range(W // 96 + 1):
            img.paste(tile, (192 * col - 96 * row, 128 * row), mask)
    return img


def plate(img, zoom, bg, pad=4):
    big = img.resize((img.width * zoom, img.height * zoom), Image.NEAREST)
    out = Image.new("RGB", (big.width + 2 * pad, big.height + 2 * pad), bg)
    out.paste(big, (pad, pad), big if big.mode == "RGBA" else None)
    return out


def preview(path, title, tiles, icons, curs, font_path):
    bw, bh = 420, 270
    sheet = Image.new("RGB", (1360, 1600), (60, 60, 66))
    d = ImageDraw.Draw(sheet)
    f = ImageFont.truetype(font_path, 14)
    panels = Image.new("RGBA", title.size, (0, 0, 0, 0))
    pd = ImageDraw.Draw(panels)
    bold = ImageFont.truetype(font_path, 14)
    # the title screen's menu panels over it, to judge how they read
    for i, t in enumerate(("プロローグ", "ビジネスモード", "トライアルモード", "ロード", "ゲーム終了")):
        y = 250 + i * 26
        pd.rectangle([8, y, 8 + 130, y + 23], fill=(0, 0, 0, 255))
        pd.text((8 + 65, y + 12), t, font=bold, fill=(0, 255, 255), anchor="mm", stroke_width=1,
                stroke_fill=(0, 255, 255))
    with_panels = title.convert("RGBA")
    with_panels.alpha_composite(panels)
    # the game's pointer over the title, at its real size
    with_panels.alpha_composite(curs["NEWCURSOR"][0], (90, 300))
    with_panels.alpha_composite(curs["ROBODRAG"][0], (330, 380))
    sheet.paste(with_panels.convert("RGB"), (20, 20))
    sheet.paste(title, (700, 20))
    for i, (name, col) in enumerate(WALLPAPER_COLOURS):
        tile = tiles[1] if i + 1 == 4 else tiles[0]
        x = 20 + (i % 3) * (bw + 20)
        y = 520 + (i // 3) * (bh + 30)
        sheet.paste(backdrop((bw, bh), col, tile), (x, y))
        d.text((x, y + bh + 4), "%d %s %s" % (i + 1, name, col), font=f, fill=(255, 255, 255))
    y = 1130
    x = 20
    for t in tiles:
        p = plate(t, 2, (128, 128, 128))
        sheet.paste(p, (x, y))
        x += p.width + 12
    for ic in icons:
        for zoom in (1, 3):
            for bg in ((212, 208, 200), (58, 110, 165)):
                p = plate(ic, zoom, bg)
                sheet.paste(p, (x, y))
                x += p.width + 8
    y = 1380
    x = 20
    for name, (cur, hot) in curs.items():
        for bg in ((255, 255, 255), (120, 160, 90)):
            p = plate(cur, 4, bg)
            hx, hy = 4 + hot[0] * 4, 4 + hot[1] * 4
            ImageDraw.Draw(p).rectangle([hx, hy, hx + 3, hy + 3], outline=(255, 0, 0))
            sheet.paste(p, (x, y))
            x += p.width + 6
        d.text((x - 2 * (p.width + 6), y + p.height + 2), name, font=f, fill=(255, 255, 255))
        x += 14
    sheet.save(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(REPO, "resources"), help="resources folder to write into")
    ap.add_argument("--preview", default="/tmp/korvat-art-preview.png", help="preview sheet (PNG) to write")
    args = ap.parse_args()
    font_path = find_font()

    pic = os.path.join(args.out, "pictures")
    cur = os.path.join(args.out, "cursors")
    os.makedirs(pic, exist_ok=True)
    os.makedirs(cur, exist_ok=True)

    title = title_picture(font_path)
    title.save(os.path.join(pic, "title.png"), optimize=True)
    tiles = [tile_robot_book(), tile_gear_book()]
    tiles[0].save(os.path.join(pic, "wallpaper1.png"), optimize=True)
    tiles[1].save(os.path.join(pic, "wallpaper2.png"), optimize=True)
    icons = [program_icon_small(), program_icon(64)]
    icons[0].save(os.path.join(pic, "icon.png"), optimize=True)
    icons[1].save(os.path.join(pic, "icon64.png"), optimize=True)
    curs = cursors()
    with open(os.path.join(cur, "hotspots.txt"), "w", encoding="ascii", newline="\n") as hs:
        for name, (image, (hx, hy)) in curs.items():
            image.save(os.path.join(cur, name + ".png"), optimize=True)
            hs.write("%s %d %d\n" % (name, hx, hy))
    if args.preview:
        preview(args.preview, title, tiles, icons, curs, font_path)
        print("preview:", args.preview)


if __name__ == "__main__":
    main()
