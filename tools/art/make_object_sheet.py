#!/usr/bin/python3
"""Draws the factory floor's object sheet, data-src/pictures/object.bmp.

The sheet is a 24-bit BMP of 256 x 320 pixels. The floor reads it in three ways:
  - 16 x 16 tiles cut with a white-transparent mask, at the origins data-src/kojo.toml lists
    (a block of nine a row from (0, 128)): bundles, pallets, the place and robot marks;
  - pieces copied through a lime work bitmap (lime is see-through there, white is paper);
  - pieces and colour probes read by pixel, at fixed places:

    (64, 0) 16x16  restart switch            (80, 0) 16x16  status lamp panel (lamp 10..14 x 4..11)
    (96, 0) 48x16  empty pallet / station base         (144, 2) 11x14  bundle on the stack-up pallet
    (16, 16) 11x10, (16, 19) 11x10  what a taken signature bundle leaves on its pallet
    (16, 30) probe: the back windows            (25, 30) probe: the lower aisle's band
    (0|48|96, 32) 48x48  binder of 中綴 | 貼綴 | 糸綴      (0, 80) 48x48  gathering machine
    (144, 112) 16x32  gauge full of sheets (its top rows are the gauge piece)
    (176, 112) 16x32  output table               (192, 80) 21x32  sheet holder
    (200, 86) 16 wide  empty gauge               (192, 128) 11x4  second bundle on the stack-up pallet
    (192, 136) 11x3  what a spot's top bundle leaves (see-through)
    (191 + 2w, 143) w = 1..6  the wallpaper colours the title's backdrop and the hub read
    (224, 128|136|144|152) 20x8  item marks of the status icon: arm, foot, turbo, AI chip
    (208, 160|168|176|184) 40x8  item bars of the robot parts icon: arm, foot, turbo, AI chip

  and below the floor's part, the machine settings' pictures (lime see-through):

    (0|48|96, 256) 48x64  gathering machine of 中綴 | 貼綴 | 糸綴 (its front panel, a closed area
                          around (28, 32), is flood-filled grey when it works no fold)
    (144, 256) 32x21  a mounted sheet holder          (176, 256) 22x19  a holder in stock

Run:  /usr/bin/python3 tools/art/make_object_sheet.py [--out FILE] [--preview PNG]
(Debian's Pillow: apt-get install -y python3-pil). The output is the same on every run.
"""

import argparse
import os
import tomllib

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

W, H = 256, 320
WHITE = (255, 255, 255)
LIME = (0, 255, 0)
BLACK = (0, 0, 0)

OUT = (34, 38, 52)
STEEL = (96, 128, 170)
STEEL_D = (62, 88, 128)
STEEL_L = (150, 180, 214)
MINT = (156, 206, 178)
MINT_D = (104, 156, 130)
MINT_L = (206, 236, 216)
CREAM = (242, 234, 204)
PAPER = (250, 246, 230)
PAPER_EDGE = (196, 186, 156)
WOOD = (198, 144, 84)
WOOD_D = (136, 92, 50)
WOOD_L = (228, 186, 128)
BAND = (204, 62, 48)
BOOK = (58, 92, 170)
BOOK_L = (110, 146, 214)
BOOK_SP = (236, 198, 80)
HAZARD = (240, 196, 40)
BELT = (66, 68, 78)
BELT_L = (112, 116, 128)
ROLLER = (150, 154, 166)
GLASS = (166, 212, 238)
WALKWAY = (150, 156, 150)
# An emptied gauge shows the wall through its glass: the wall's silver, exactly.
GAUGE_EMPTY = (192, 192, 192)
UNLIT = (92, 100, 96)
PANEL = (70, 76, 92)
# A shadow on the floor's lime, in the pieces that stand on it.
SHADOW = (0, 176, 0)
SWITCH = (222, 64, 52)

WALLPAPER_COLOURS = [
    (246, 218, 112),
    (112, 160, 216),
    (238, 150, 74),
    (36, 92, 68),
    (238, 164, 186),
    (132, 192, 112),
]

# Marks: hover, target (running), target (none), task, selected (running), selected (none).
MARK_STYLES = [
    ((255, 255, 160), 1),
    ((40, 200, 240), 2),
    ((150, 150, 150), 2),
    ((250, 140, 30), 2),
    ((230, 40, 40), 2),
    ((110, 110, 110), 2),
]


class Sheet:
    def __init__(self):
        self.img = Image.new("RGB", (W, H), WHITE)
        self.d = ImageDraw.Draw(self.img)

    def rect(self, x0, y0, x1, y1, fill):
        """Fills x0..x1-1, y0..y1-1."""
        if x1 > x0 and y1 > y0:
            self.d.rectangle([x0, y0, x1 - 1, y1 - 1], fill=fill)

    def box(self, x0, y0, x1, y1, fill, outline=OUT):
        self.rect(x0, y0, x1, y1, outline)
        self.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)

    def px(self, x, y, c):
        self.img.putpixel((x, y), c)

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1, y + 1, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x + 1, y1, c)

    def paste(self, other, x, y):
        self.img.paste(other, (x, y))


# ---- Small pictures drawn on their own canvases ----------------------------------------

def canvas(w, h, bg):
    img = Image.new("RGB", (w, h), bg)
    return img, ImageDraw.Draw(img)


def r(d, x0, y0, x1, y1, fill):
    if x1 > x0 and y1 > y0:
        d.rectangle([x0, y0, x1 - 1, y1 - 1], fill=fill)


def signature_bundle(d, x, y):
    """Two bundles of folded signatures at one spot of a pallet, 11 x 10 at (x, y): the top
    bundle's 3 rows (its paper top), then the lower bundle's side."""
    r(d, x, y, x + 11, y + 10, OUT)
    pair_top(d, x, y)
    for yy in range(y + 4, y + 9):
        r(d, x + 1, yy, x + 10, yy + 1, PAPER if (yy - y) % 2 else PAPER_EDGE)
    r(d, x + 5, y + 4, x + 6, y + 9, BAND)


def pair_top(d, x, y):
    """The top bundle of a spot: its 3 rows."""
    r(d, x, y, x + 11, y + 3, OUT)
    r(d, x + 1, y + 1, x + 10, y + 3, PAPER)
    r(d, x + 5, y + 1, x + 6, y + 3, BAND)


def full_signature_pallet():
    """The 44 x 24 picture of 24 signature bundles: four stacks, three layers of pairs."""
    img, d = canvas(44, 24, WHITE)
    for y0 in (14, 7, 0):
        for x0 in (0, 11, 22, 33):
            signature_bundle(d, x0, y0)
    return img


def pallet(w=48, h=16, bg=LIME):
    """An empty wooden pallet seen from the front and a little above."""
    img, d = canvas(w, h, bg)
    r(d, 0, 2, w, 9, OUT)
    for i, x in enumerate(range(1, w - 1, 6)):
        r(d, x, 3, min(x + 5, w - 1), 8, WOOD_L if i % 2 else WOOD)
    if bg == LIME:
        r(d, 2, 14, w, 16, SHADOW)
    r(d, 0, 8, w, 14, OUT)
    r(d, 1, 9, w - 1, 10, WOOD_D)
    for x in (1, w // 2 - 4, w - 9):
        r(d, x, 9, x + 8, 13, WOOD)
        r(d, x, 12, x + 8, 13, WOOD_D)
    return img


def finished_bundle_piece():
    """A bundle of bound books on the stack-up pallet, 11 x 14 (side view with its top)."""
    img, d = canvas(11, 14, OUT)
    r(d, 1, 1, 10, 4, BOOK_L)
    for yy in range(4, 13):
        r(d, 1, yy, 10, yy + 1, BOOK if yy % 3 else BOOK_SP)
    r(d, 5, 1, 6, 13, PAPER)
    return img


def second_bundle_piece():
    """Another bundle put on the first: 2 rows of new top over the old one, 11 x 4."""
    img, d = canvas(11, 4, OUT)
    r(d, 1, 1, 10, 2, BOOK_L)
    r(d, 1, 2, 10, 4, BOOK)
    r(d, 0, 2, 1, 4, OUT)
    r(d, 10, 2, 11, 4, OUT)
    r(d, 5, 1, 6, 4, PAPER)
    return img


def output_bundle(bg):
    """A bound bundle on the output table, 10 wide at the tile's right (x 6..15)."""
    img, d = canvas(16, 16, bg)
    r(d, 6, 2, 16, 14, OUT)
    r(d, 7, 3, 15, 5, BOOK_L)
    for yy in range(5, 13):
        r(d, 7, yy, 15, yy + 1, BOOK if yy % 3 else BOOK_SP)
    r(d, 10, 3, 12, 13, PAPER)
    return img


def output_table():
    """16 x 32 of the output table: a belt whose top rows are the same all along."""
    img, d = canvas(16, 32, LIME)
    r(d, 0, 0, 16, 2, OUT)
    r(d, 0, 2, 16, 11, BELT_L)
    r(d, 0, 10, 16, 13, BELT)
    r(d, 0, 13, 16, 14, OUT)
    r(d, 0, 14, 16, 22, STEEL_D)
    d.ellipse([2, 15, 7, 20], fill=ROLLER, outline=OUT)
    d.ellipse([10, 15, 15, 20], fill=ROLLER, outline=OUT)
    r(d, 0, 22, 16, 23, OUT)
    for x in (1, 13):
        r(d, x, 22, x + 2, 31, OUT)
        r(d, x + 1, 23, x + 2, 30, STEEL)
    r(d, 0, 30, 16, 31, OUT)
    r(d, 0, 31, 16, 32, SHADOW)
    return img


def gauge_paper():
    """The gauge full of sheets, 16 x 32 (plus a row): one sheet edge every second row."""
    img, d = canvas(16, 33, GAUGE_EMPTY)
    for y in range(33):
        r(d, 1, y, 15, y + 1, PAPER if y % 2 == 0 else PAPER_EDGE)
    r(d, 0, 0, 1, 33, OUT)
    r(d, 15, 0, 16, 33, OUT)
    r(d, 7, 0, 8, 33, BAND)
    return img


def gauge_empty(h):
    img, d = canvas(16, h, GAUGE_EMPTY)
    r(d, 0, 0, 1, h, OUT)
    r(d, 15, 0, 16, h, OUT)
    r(d, 2, 0, 3, h, (228, 232, 236))
    return img


def holder():
    """A sheet holder, 21 x 32: a clamp arm on the left, the sheets' channel on the right."""
    img, d = canvas(21, 32, LIME)
    r(d, 0, 0, 21, 6, OUT)
    r(d, 1, 1, 20, 5, MINT_L)
    r(d, 1, 4, 20, 5, MINT_D)
    r(d, 2, 6, 8, 32, OUT)
    r(d, 3, 6, 7, 31, MINT)
    r(d, 3, 6, 4, 31, MINT_L)
    for y in (10, 18, 26):
        r(d, 3, y, 7, y + 2, MINT_D)
    r(d, 8, 6, 21, 32, GAUGE_EMPTY)
    return img


def lamp(d, cx, cy, fill):
    """A lamp of 3 x 3 in a black frame that closes it on every side, so that a flood fill from
    its centre stays inside; the frame keeps clear of the gauge (x 16..32)."""
    r(d, cx - 2, cy - 2, cx + 3, cy + 3, BLACK)
    r(d, cx - 1, cy - 1, cx + 2, cy + 2, fill)


def gathering_machine():
    """48 x 48: a mint cabinet with the gauge window in the middle (x 16..32) and its two
    lamps at (10, 6) and (34, 6), each a round spot inside a black ring."""
    img, d = canvas(48, 48, LIME)
    r(d, 2, 0, 46, 46, OUT)
    r(d, 3, 1, 45, 45, MINT)
    r(d, 3, 1, 45, 3, MINT_L)
    r(d, 3, 40, 45, 45, MINT_D)
    # the window the gauge shows in
    r(d, 15, 0, 33, 38, OUT)
    r(d, 16, 0, 32, 37, GAUGE_EMPTY)
    r(d, 17, 0, 18, 37, (228, 232, 236))
    for y in range(21, 37):
        r(d, 17, y, 31, y + 1, PAPER if y % 2 else PAPER_EDGE)
    lamp(d, 10, 6, UNLIT)
    lamp(d, 34, 6, UNLIT)
    # buttons, a vent and the feet
    for x in (6, 36):
        r(d, x, 14, x + 6, 16, OUT)
        r(d, x, 19, x + 6, 21, OUT)
        r(d, x, 24, x + 6, 26, OUT)
    r(d, 6, 30, 12, 36, OUT)
    r(d, 7, 31, 11, 35, HAZARD)
    r(d, 36, 30, 42, 36, OUT)
    r(d, 37, 31, 41, 35, (90, 170, 230))
    r(d, 4, 46, 47, 48, SHADOW)
    r(d, 4, 46, 10, 48, OUT)
    r(d, 38, 46, 44, 48, OUT)
    r(d, 15, 38, 33, 40, OUT)
    return img


def binder(kind):
    """48 x 48: the binder of kind 1 中綴 (stitcher), 2 貼綴 (glue), 3 糸綴 (sewing)."""
    img, d = canvas(48, 48, LIME)
    r(d, 2, 46, 48, 48, SHADOW)
    r(d, 0, 2, 48, 46, OUT)
    r(d, 1, 3, 47, 45, STEEL)
    r(d, 1, 3, 47, 5, STEEL_L)
    r(d, 1, 40, 47, 45, STEEL_D)
    # the press bay in the middle (x 16..32, y 16..32: the press tile moves in it)
    r(d, 15, 15, 33, 33, OUT)
    r(d, 16, 16, 32, 32, (40, 48, 64))
    # hazard stripes along the foot
    for x in range(1, 47):
        if ((x + 0) // 3) % 2 == 0:
            r(d, x, 36, x + 1, 40, HAZARD)
        else:
            r(d, x, 36, x + 1, 40, OUT)
    r(d, 1, 35, 47, 36, OUT)
    # the kind's mark on the upper left and its own machinery on the right
    if kind == 1:
        r(d, 4, 8, 12, 12, OUT)
        r(d, 5, 9, 11, 11, ROLLER)
        r(d, 7, 12, 9, 14, OUT)
        d.ellipse([36, 8, 44, 16], fill=ROLLER, outline=OUT)
        d.ellipse([38, 10, 42, 14], fill=STEEL_D)
    elif kind == 2:
        r(d, 4, 6, 12, 14, OUT)
        r(d, 5, 7, 11, 13, (236, 176, 60))
        r(d, 5, 7, 11, 9, (250, 220, 120))
        r(d, 36, 7, 44, 15, OUT)
        r(d, 37, 8, 43, 14, (210, 90, 60))
    else:
        d.ellipse([3, 6, 13, 16], fill=ROLLER, outline=OUT)
        d.line([8, 6, 8, 16], fill=BAND)
        d.line([3, 11, 13, 11], fill=BAND)
        d.ellipse([35, 6, 45, 16], fill=ROLLER, outline=OUT)
        d.line([40, 6, 40, 16], fill=BAND)
    # a dial and two small lamps
    d.ellipse([4, 20, 12, 28], fill=PAPER, outline=OUT)
    d.line([8, 24, 10, 21], fill=OUT)
    lamp(d, 39, 22, (90, 200, 110))
    lamp(d, 39, 29, HAZARD)
    return img


def press(kind, phase):
    """16 x 16 tile in the binder's bay: the press up (phase 0) or down (phase 1)."""
    img, d = canvas(16, 16, (40, 48, 64))
    head = {1: ROLLER, 2: (236, 176, 60), 3: BAND}[kind]
    y = 1 if phase == 0 else 6
    r(d, 6, 0, 10, y, OUT)
    r(d, 2, y, 14, y + 4, OUT)
    r(d, 3, y + 1, 13, y + 3, head)
    r(d, 1, 12, 15, 16, OUT)
    r(d, 2, 13, 14, 15, PAPER if phase == 0 else CREAM)
    if phase == 1:
        r(d, 3, 10, 13, 12, (120, 130, 150))
    return img


def switch_piece():
    """(64, 0): the restart switch, a red push button on a panel."""
    img, d = canvas(16, 16, LIME)
    r(d, 0, 0, 16, 16, OUT)
    r(d, 1, 1, 15, 15, PANEL)
    d.ellipse([3, 3, 12, 12], fill=OUT)
    d.ellipse([4, 4, 11, 11], fill=SWITCH)
    d.ellipse([5, 5, 7, 7], fill=(250, 150, 140))
    return img


def status_panel():
    """(80, 0): the status lamp panel; the lamp itself is the rectangle 10..14 x 4..11."""
    img, d = canvas(16, 16, LIME)
    r(d, 0, 0, 16, 16, OUT)
    r(d, 1, 1, 15, 15, PANEL)
    r(d, 9, 3, 15, 12, BLACK)
    r(d, 10, 4, 14, 11, UNLIT)
    r(d, 2, 4, 7, 5, (150, 156, 170))
    r(d, 2, 7, 7, 8, (150, 156, 170))
    r(d, 2, 10, 7, 11, (150, 156, 170))
    return img


def corner(style, q):
    """Corner mark q (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right) on a white tile."""
    colour, thick = MARK_STYLES[style]
    img, d = canvas(16, 16, WHITE)
    arm = 7
    x0 = 0 if q in (0, 2) else 16 - thick
    y0 = 0 if q in (0, 1) else 16 - thick
    xs = 0 if q in (0, 2) else 16 - arm
    ys = 0 if q in (0, 1) else 16 - arm
    # a dark rim first so the mark reads on lime, silver and the machines alike
    r(d, max(xs - 1, 0), max(y0 - 1, 0), min(xs + arm + 1, 16), min(y0 + thick + 1, 16), OUT)
    r(d, max(x0 - 1, 0), max(ys - 1, 0), min(x0 + thick + 1, 16), min(ys + arm + 1, 16), OUT)
    r(d, xs, y0, xs + arm, y0 + thick, colour)
    r(d, x0, ys, x0 + thick, ys + arm, colour)
    return img


# A 3 x 5 pixel font for the item marks.
GLYPHS = {
    "A": ["010", "101", "111", "101", "101"],
    "R": ["110", "101", "110", "101", "101"],
    "M": ["101", "111", "111", "101", "101"],
    "F": ["111", "100", "110", "100", "100"],
    "O": ["010", "101", "101", "101", "010"],
    "T": ["111", "010", "010", "010", "010"],
    "U": ["101", "101", "101", "101", "111"],
    "B": ["110", "101", "110", "101", "110"],
    "I": ["111", "010", "010", "010", "111"],
}


def text(d, x, y, s, colour):
    for ch in s:
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(row):
                if bit == "1":
                    d.point((x + gx, y + gy), fill=colour)
        x += 4


ITEMS = [("ARM", (236, 128, 40)), ("FOOT", (70, 130, 220)), ("TURBO", (220, 60, 60)), ("AI", (60, 170, 90))]


def item_mark(i, w):
    """An item's mark, w x 8: a coloured plate with its name."""
    name, colour = ITEMS[i]
    img, d = canvas(w, 8, colour)
    r(d, 0, 7, w, 8, tuple(c * 2 // 3 for c in colour))
    r(d, w - 1, 0, w, 8, tuple(c * 2 // 3 for c in colour))
    width = 4 * len(name) - 1
    text(d, (w - width) // 2, 1, name, (250, 250, 240))
    return img


def stack_up_full():
    """48 x 48 at the stack-up spot: a pallet (y 32..48) with 24 bound bundles."""
    img, d = canvas(48, 48, WHITE)
    img.paste(pallet(bg=WHITE), (0, 32))
    b, s = finished_bundle_piece(), second_bundle_piece()
    for c in range(24):
        if c % 2 == 0:
            img.paste(b, (2 + 11 * (((c + 1) // 2) % 4), 28 - 13 * ((c + 1) // 8)))
        else:
            img.paste(s, (2 + 11 * ((c // 2) % 4), 26 - 13 * (c // 8)))
    return img


# ---- The pet ------------------------------------------------------------------------------
CAT = (236, 150, 60)       # an orange tabby
CAT_D = (170, 92, 30)      # its stripes and outline
CAT_L = (255, 214, 150)    # the light belly and muzzle
CAT_EYE = (40, 40, 40)
CAT_NOSE = (230, 110, 130)


def cat_walking(frame, facing_left=True, running=False):
    """32 x 16: the cat on all fours, 24 wide from x 0, facing left (mirrored when not)."""
    img, d = canvas(32, 16, WHITE)
    # the tail, raised behind
    tail = [(19, 8), (21, 6), (22, 4), (23, 2)] if not running else [(19, 8), (21, 8), (23, 7), (24, 6)]
    for (x, y) in tail:
        r(d, x, y, x + 2, y + 2, CAT_D)
    # the body
    d.ellipse((5, 5, 21, 12), fill=CAT, outline=CAT_D)
    r(d, 8, 10, 18, 12, CAT_L)
    for x in (10, 13, 16):
        r(d, x, 6, x + 1, 9, CAT_D)
    # the legs: two pairs that swing in turn
    swing = [(0, 2), (1, 1), (2, 0), (1, 1)][frame % 4] if not running else [(-1, 3), (3, -1)][frame % 2]
    for base, off in ((7, swing[0]), (16, swing[1])):
        r(d, base - off // 2, 11, base - off // 2 + 2, 15, CAT_D)
        r(d, base + off, 11, base + off + 2, 15, CAT)
        r(d, base + off, 14, base + off + 2, 15, CAT_D)
    # the head with its ears
    d.ellipse((0, 2, 9, 10), fill=CAT, outline=CAT_D)
    d.polygon([(1, 4), (2, 0), (4, 3)], fill=CAT_D)
    d.polygon([(5, 3), (7, 0), (8, 4)], fill=CAT_D)
    r(d, 1, 7, 5, 10, CAT_L)
    r(d, 2, 5, 3, 6, CAT_EYE)
    r(d, 5, 5, 6, 6, CAT_EYE)
    r(d, 3, 7, 4, 8, CAT_NOSE)
    if not facing_left:
        img = img.transpose(Image.FLIP_LEFT_RIGHT)
        # keep the cat within x 0..24 of the strip, as the floor tests it
        img = img.crop((8, 0, 32, 16))
        out, _ = canvas(32, 16, WHITE)
        out.paste(img, (0, 0))
        img = out
    return img


def cat_sitting():
    """32 x 16: the cat sitting up, looking out of the floor, its tail round its feet."""
    img, d = canvas(32, 16, WHITE)
    d.ellipse((7, 5, 19, 16), fill=CAT, outline=CAT_D)
    r(d, 10, 9, 15, 15, CAT_L)
    r(d, 14, 14, 23, 16, CAT_D)
    r(d, 21, 12, 23, 15, CAT_D)
    d.ellipse((4, 0, 14, 8), fill=CAT, outline=CAT_D)
    d.polygon([(5, 2), (5, -1), (8, 1)], fill=CAT_D)
    d.polygon([(10, 1), (13, -1), (13, 2)], fill=CAT_D)
    r(d, 6, 5, 12, 8, CAT_L)
    r(d, 6, 3, 7, 4, CAT_EYE)
    r(d, 10, 3, 11, 4, CAT_EYE)
    r(d, 8, 5, 10, 6, CAT_NOSE)
    for x in (9, 16):
        r(d, x, 6, x + 1, 8, CAT_D)
    return img


def halves(img):
    return img.crop((0, 0, 16, 16)), img.crop((16, 0, 32, 16))


def tiles():
    """The 71 tiles in order."""
    blank = Image.new("RGB", (16, 16), WHITE)
    t = [blank] * 71
    table = output_table()
    # 1: the output table as it shows where a bundle was: floor above, belt below.
    t1, d1 = canvas(16, 16, WHITE)
    r(d1, 6, 0, 16, 3, LIME)
    t1.paste(table.crop((6, 0, 16, 13)), (6, 3))
    t[1] = t1
    # 2: a bundle on the output table, over the same belt.
    t2 = t1.copy()
    b = output_bundle(WHITE)
    t2.paste(b.crop((6, 2, 16, 14)), (6, 2))
    t[2] = t2
    # 3: a carried signature bundle; 4: a carried bound bundle.
    t3, d3 = canvas(16, 16, WHITE)
    signature_bundle(d3, 2, 3)
    t[3] = t3
    t4, d4 = canvas(16, 16, WHITE)
    t4.paste(finished_bundle_piece(), (2, 1))
    t[4] = t4
    # 5..7: an empty pallet; 8..10 the lower row of a full signature pallet over it.
    p = pallet(bg=WHITE)
    for i in range(3):
        t[5 + i] = p.crop((16 * i, 0, 16 * i + 16, 16))
    full = Image.new("RGB", (48, 32), WHITE)
    full.paste(full_signature_pallet(), (2, 0))
    lower = p.copy()
    mask = full.crop((0, 16, 48, 32)).convert("RGB")
    for y in range(16):
        for x in range(48):
            c = mask.getpixel((x, y))
            if c != WHITE:
                lower.putpixel((x, y), c)
    for i in range(3):
        t[8 + i] = lower.crop((16 * i, 0, 16 * i + 16, 16))
    for i in range(6):
        t[16 + i] = full.crop((16 * (i % 3), 16 * (i // 3), 16 * (i % 3) + 16, 16 * (i // 3) + 16))
    for s in range(6):
        for q in range(4):
            t[22 + 4 * s + q] = corner(s, q)
    stack = stack_up_full()
    for i in range(9):
        t[46 + i] = stack.crop((16 * (i % 3), 16 * (i // 3), 16 * (i % 3) + 16, 16 * (i // 3) + 16))
    for k in (1, 2, 3):
        for ph in (0, 1):
            t[55 + 2 * (k - 1) + ph] = press(k, ph)
    # the pet: walking left 61..68, running back right 69, 70 and 13, 14, sitting 11, 12
    for f in range(4):
        t[61 + 2 * f], t[62 + 2 * f] = halves(cat_walking(f))
    t[69], t[70] = halves(cat_walking(0, facing_left=False, running=True))
    t[13], t[14] = halves(cat_walking(1, facing_left=False, running=True))
    t[11], t[12] = halves(cat_sitting())
    return t


def tile_origins():
    with open(os.path.join(REPO, "data-src", "kojo.toml"), "rb") as f:
        return [(e["x"], e["y"]) for e in tomllib.load(f)["tile"]]


FACE = {1: (120, 178, 226), 2: (238, 168, 92), 3: (214, 120, 150)}
FACE_D = {1: (70, 120, 176), 2: (184, 110, 44), 3: (160, 70, 100)}


def form_machine(kind):
    """48 x 64: a gathering machine of the binding kind as the machine settings show it: the
    feed tray on top, the kind's head, and the front panel in the kind's colour."""
    img, d = canvas(48, 64, LIME)
    face, face_d = FACE[kind], FACE_D[kind]
    # feed tray
    r(d, 4, 0, 44, 7, OUT)
    r(d, 5, 1, 43, 6, STEEL_L)
    r(d, 5, 4, 43, 6, STEEL)
    # cabinet
    r(d, 2, 6, 46, 60, OUT)
    r(d, 3, 7, 45, 59, MINT)
    r(d, 3, 7, 45, 9, MINT_L)
    # the kind's head between the tray and the panel
    r(d, 8, 10, 40, 19, OUT)
    r(d, 9, 11, 39, 18, PANEL)
    if kind == 1:  # stitching head with two staples
        for x in (14, 30):
            r(d, x, 12, x + 4, 17, STEEL_L)
            r(d, x + 1, 16, x + 3, 18, HAZARD)
    elif kind == 2:  # glue pot and roller
        r(d, 12, 12, 22, 17, (250, 236, 170))
        r(d, 24, 13, 36, 16, ROLLER)
        r(d, 24, 13, 36, 14, (210, 214, 222))
    else:  # thread spools
        for x in (12, 22, 32):
            r(d, x, 12, x + 5, 17, (236, 236, 228))
            r(d, x + 1, 14, x + 4, 15, BAND)
    # front panel: one closed area of the kind's colour
    r(d, 5, 21, 43, 55, OUT)
    r(d, 6, 22, 42, 54, face)
    r(d, 6, 22, 42, 23, tuple(min(255, c + 40) for c in face))
    # gauge window and lamp, buttons
    r(d, 9, 25, 21, 37, OUT)
    r(d, 10, 26, 20, 36, GLASS)
    r(d, 11, 31, 19, 35, PAPER)
    r(d, 11, 33, 19, 34, PAPER_EDGE)
    r(d, 34, 25, 39, 30, OUT)
    r(d, 35, 26, 38, 29, (90, 220, 110))
    for x in (9, 15, 21):
        r(d, x, 46, x + 4, 50, OUT)
        r(d, x + 1, 47, x + 3, 49, face_d)
    r(d, 33, 44, 40, 51, OUT)
    r(d, 34, 45, 39, 50, SWITCH)
    # plinth and feet
    r(d, 3, 56, 45, 59, MINT_D)
    r(d, 4, 60, 10, 64, OUT)
    r(d, 38, 60, 44, 64, OUT)
    r(d, 10, 60, 38, 62, SHADOW)
    return img


def form_holder():
    """32 x 21: a sheet holder clamped on the feed tray, a stack of sheets in it."""
    img, d = canvas(32, 21, LIME)
    r(d, 0, 15, 32, 21, OUT)
    r(d, 1, 16, 31, 20, MINT_D)
    r(d, 1, 16, 31, 17, MINT_L)
    r(d, 2, 0, 7, 16, OUT)
    r(d, 3, 1, 6, 16, MINT)
    r(d, 25, 0, 30, 16, OUT)
    r(d, 26, 1, 29, 16, MINT)
    r(d, 7, 4, 25, 15, OUT)
    for y in range(5, 15):
        r(d, 8, y, 24, y + 1, PAPER if y % 2 else PAPER_EDGE)
    r(d, 8, 5, 24, 6, BAND)
    return img


def holder_icon():
    """22 x 19: a sheet holder not mounted, as the stock shows it."""
    img, d = canvas(22, 19, LIME)
    r(d, 0, 13, 22, 19, OUT)
    r(d, 1, 14, 21, 18, MINT_D)
    r(d, 1, 14, 21, 15, MINT_L)
    r(d, 1, 0, 5, 14, OUT)
    r(d, 2, 1, 4, 14, MINT)
    r(d, 17, 0, 21, 14, OUT)
    r(d, 18, 1, 20, 14, MINT)
    r(d, 5, 5, 17, 13, OUT)
    r(d, 6, 6, 16, 13, GAUGE_EMPTY)
    return img


def draw_sheet():
    s = Sheet()
    s.paste(switch_piece(), 64, 0)
    s.paste(status_panel(), 80, 0)
    s.paste(pallet(), 96, 0)
    s.paste(finished_bundle_piece(), 144, 2)
    # What a taken signature bundle leaves: (16, 16) 11x10 is see-through (the base shows),
    # (16, 19) 11x10 shows the top of the pair below in its last three rows.
    img, d = canvas(11, 3, WHITE)
    pair_top(d, 0, 0)
    s.paste(img, 16, 26)
    # The colour probes, on small swatches.
    s.rect(14, 30, 20, 32, GLASS)
    s.rect(23, 30, 29, 32, WALKWAY)
    for k in (1, 2, 3):
        s.paste(binder(k), 48 * (k - 1), 32)
    s.paste(gathering_machine(), 0, 80)
    s.paste(gauge_paper(), 144, 112)
    s.paste(output_table(), 176, 112)
    s.paste(holder(), 192, 80)
    s.paste(gauge_empty(42), 200, 86)
    s.paste(second_bundle_piece(), 192, 128)
    # (192, 136) 11x3: what the top bundle of a spot leaves: nothing, the lower one shows.
    for w, colour in enumerate(WALLPAPER_COLOURS, start=1):
        s.px(191 + 2 * w, 143, colour)
    for i in range(4):
        s.paste(item_mark(i, 20), 224, 128 + 8 * i)
        s.paste(item_mark(i, 40), 208, 160 + 8 * i)
    for t, (x, y) in zip(tiles(), tile_origins()):
        s.paste(t, x, y)
    for k in (1, 2, 3):
        s.paste(form_machine(k), 48 * (k - 1), 256)
    s.paste(form_holder(), 144, 256)
    s.paste(holder_icon(), 176, 256)
    return s.img


def bmp_bytes(img):
    """A bottom-up, uncompressed 24-bit BMP (BITMAPINFOHEADER)."""
    import struct
    width, height = img.size
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    px = img.load()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            rr, g, b = px[x, y]
            line += bytes((b, g, rr))
        line += b"\0" * (stride - len(line))
        data += line
    header = 14 + 40
    fh = struct.pack("<2sIHHI", b"BM", header + len(data), 0, 0, header)
    ih = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return fh + ih + bytes(data)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(REPO, "data-src", "pictures", "object.bmp"))
    ap.add_argument("--preview", default="/tmp/korvat-object-sheet.png")
    args = ap.parse_args()
    img = draw_sheet()
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "wb") as f:
        f.write(bmp_bytes(img))
    img.resize((W * 3, H * 3), Image.NEAREST).save(args.preview)
    print("wrote", args.out, "and", args.preview)


if __name__ == "__main__":
    main()
