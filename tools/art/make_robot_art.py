#!/usr/bin/python3
"""Draws the robot parts sheet and the robot mask sheet of コルバト.

  data-src/pictures/roboto.bmp     288 x 320, 24-bit, nine 32 x 32 cells a row, numbered row by
                                   row; pure white is transparent. The build copies it to
                                   data/roboto of the game folder.
  resources/pictures/robomask.bmp  256 x 320, 1-bit: the silhouette of every frame tile
                                   (black opaque, white transparent) in the cell of the same
                                   number, counting nine cells a row on an eight-column sheet.

The recipes of data-src/kojo.toml say which tile is which pose; this script draws every tile
the recipes name and checks what the compositor needs of them: no frame tile in column 8,
each base tile white at (16, 16) in its picture and that white closed in, at most 40 frames a
kind. Each frame is a robot drawn pixel by pixel with hard edges (white is transparent, so
nothing may blend into it); the coloured body shows through the white left inside the chest.

Run:  /usr/bin/python3 tools/art/make_robot_art.py [--preview PNG]
"""

import argparse
import os
import sys
import tomllib

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

CELL = 32
COLUMNS = 9
ROWS = 10
MASK_COLUMNS = 8
MAX_FRAMES = 40

WHITE = (255, 255, 255)
# The robots' palette, as on the title picture; nothing is pure white.
NAVY = (26, 30, 62)
LIGHT = (236, 240, 246)
MID = (188, 202, 220)
DARK = (128, 146, 172)
VISOR = (34, 46, 82)
EYE = (96, 236, 255)
ACCENT = (246, 146, 38)
ANTENNA = (232, 62, 48)
TREAD = (72, 78, 96)
TREAD_DOT = (150, 158, 176)
PAPER = (244, 236, 206)
PAPER_EDGE = (176, 160, 120)
LABEL = (250, 248, 232)

WORK, CARRIER, UNIVERSAL = 0, 1, 2


class Tile:
    def __init__(self):
        self.img = Image.new("RGB", (CELL, CELL), WHITE)
        self.d = ImageDraw.Draw(self.img)

    def box(self, x0, y0, x1, y1, fill, outline=NAVY):
        """A filled rectangle with a 1-pixel outline, corners included (x1, y1 inclusive)."""
        self.d.rectangle([x0, y0, x1, y1], fill=fill, outline=outline)

    def rbox(self, x0, y0, x1, y1, fill, outline=NAVY):
        """A rectangle with its four corner pixels cut off."""
        self.box(x0, y0, x1, y1, fill, outline)
        for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
            self.d.point((x, y), fill=WHITE)
        for x, y in ((x0 + 1, y0 + 1), (x1 - 1, y0 + 1), (x0 + 1, y1 - 1), (x1 - 1, y1 - 1)):
            self.d.point((x, y), fill=outline)

    def fill(self, x0, y0, x1, y1, colour):
        self.d.rectangle([x0, y0, x1, y1], fill=colour)

    def px(self, x, y, colour):
        self.d.point((x, y), fill=colour)

    def hollow(self, x0, y0, x1, y1):
        """The chest outline with its inside white: the robot's colour shows through there."""
        self.d.rectangle([x0, y0, x1, y1], fill=WHITE, outline=NAVY)

    def mirrored(self):
        t = Tile()
        t.img = self.img.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
        t.d = ImageDraw.Draw(t.img)
        return t


# --------------------------------------------------------------------------------------------
# Humanoids: the work robot and the universal robot.
#
# Front and back: head x 8..23, chest x 10..21 y 14..23 (dy lowers head and chest), arms at the
# sides, legs x 11..14 and 17..20. Side (facing left): chest x 11..20. The right-facing side is
# drawn facing left and mirrored; its chest then lies at x 11..20 as well.

def chest_front(kind, dy=0):
    return (10, 14 + dy, 21, 23 + dy)


def chest_side(kind, dy=0):
    return (11, 14 + dy, 20, 23 + dy)


def head_front(t, kind, dy, face):
    if kind == WORK:
        t.fill(15, 0 + dy, 16, 1 + dy, ANTENNA)
        t.fill(15, 2 + dy, 16, 3 + dy, NAVY)
        t.rbox(8, 3 + dy, 23, 13 + dy, LIGHT)
        t.fill(9, 12 + dy, 22, 12 + dy, MID)
        if face:
            t.rbox(10, 6 + dy, 21, 11 + dy, VISOR, VISOR)
            t.fill(12, 7 + dy, 13, 9 + dy, EYE)
            t.fill(18, 7 + dy, 19, 9 + dy, EYE)
        else:
            for y in (6, 8, 10):
                t.fill(11, y + dy, 20, y + dy, MID)
        t.fill(6, 7 + dy, 7, 9 + dy, ACCENT)     # ear bolts
        t.fill(24, 7 + dy, 25, 9 + dy, ACCENT)
    else:
        t.fill(9, 0 + dy, 10, 2 + dy, ACCENT)    # two horns
        t.fill(21, 0 + dy, 22, 2 + dy, ACCENT)
        t.box(8, 2 + dy, 23, 13 + dy, LIGHT)
        t.fill(9, 12 + dy, 22, 12 + dy, MID)
        if face:
            t.box(9, 6 + dy, 22, 10 + dy, VISOR, VISOR)
            t.fill(10, 7 + dy, 21, 8 + dy, EYE)   # one visor band
        else:
            t.box(11, 5 + dy, 20, 10 + dy, MID)  # the tool pack's top
        t.fill(15, 3 + dy, 16, 4 + dy, ANTENNA)


def head_side(t, kind, dy):
    """Facing left."""
    if kind == WORK:
        t.fill(15, 0 + dy, 16, 1 + dy, ANTENNA)
        t.fill(15, 2 + dy, 16, 3 + dy, NAVY)
        t.rbox(9, 3 + dy, 22, 13 + dy, LIGHT)
        t.fill(10, 12 + dy, 21, 12 + dy, MID)
        t.rbox(9, 6 + dy, 15, 11 + dy, VISOR, VISOR)
        t.fill(10, 7 + dy, 11, 9 + dy, EYE)
        t.fill(18, 7 + dy, 19, 9 + dy, ACCENT)   # ear bolt
    else:
        t.fill(17, 0 + dy, 18, 2 + dy, ACCENT)
        t.box(9, 2 + dy, 22, 13 + dy, LIGHT)
        t.fill(10, 12 + dy, 21, 12 + dy, MID)
        t.box(9, 6 + dy, 14, 10 + dy, VISOR, VISOR)
        t.fill(9, 7 + dy, 12, 8 + dy, EYE)
        t.box(20, 4 + dy, 24, 20 + dy, DARK)     # the tool pack on its back


def legs_front(t, kind, left_up, right_up):
    boot = ACCENT if kind == UNIVERSAL else NAVY
    t.box(11, 24, 20, 25, DARK)                  # hips
    for x, up in ((11, left_up), (17, right_up)):
        t.box(x, 26 - 0, x + 3, 29 - up, MID)
        t.box(x - (1 if x == 11 else 0), 29 - up, x + 3 + (1 if x == 17 else 0), 31 - up, boot)


def legs_side(t, kind, stride):
    """Facing left; stride -2..2 moves the front leg forward (left) and the back leg back."""
    boot = ACCENT if kind == UNIVERSAL else NAVY
    t.box(12, 24, 19, 25, DARK)
    for x in (14 - stride, 14 + stride):
        t.box(x, 26, x + 3, 29, MID)
        t.box(x - 1, 29, x + 3, 31, boot)


def arm(t, x, y0, y1, hand=True):
    t.box(x, y0, x + 3, y1, LIGHT)
    if hand:
        t.box(x, y1, x + 3, y1 + 2, MID)


def shoulders(t, kind, dy=0):
    if kind == UNIVERSAL:
        t.box(5, 14 + dy, 10, 17 + dy, DARK)
        t.box(21, 14 + dy, 26, 17 + dy, DARK)


def chest(t, kind, box, back=False):
    x0, y0, x1, y1 = box
    t.hollow(*box)
    t.fill(x0 + 1, y1 - 1, x1 - 1, y1 - 1, DARK)   # belt
    if not back:
        t.fill(x1 - 3, y0 + 2, x1 - 2, y0 + 3, ACCENT)  # status lamp
    elif kind == WORK:
        t.fill(x0 + 3, y0 + 3, x1 - 3, y0 + 3, NAVY)    # back vent


def bundle(t, x0, y0):
    t.box(x0, y0, x0 + 9, y0 + 4, PAPER, PAPER_EDGE)
    t.fill(x0 + 1, y0 + 2, x0 + 8, y0 + 2, PAPER_EDGE)


def humanoid_front(kind, back=False, legs=(0, 0), arms=(0, 0), dy=0, reach=None, raise_=None, carry=None):
    """arms: y offsets of the left and right arm; reach: arms forward down to y (taking,
    stacking); raise_: 'left', 'right', 'both' arms up; carry: a bundle held over the head."""
    t = Tile()
    legs_front(t, kind, *legs)
    if reach is not None:
        arm(t, 6, 15 + dy, reach - 2 + dy)
        arm(t, 22, 15 + dy, reach - 2 + dy)
    else:
        for x, side, off in ((6, "left", arms[0]), (22, "right", arms[1])):
            if raise_ in (side, "both"):
                arm(t, x, 5 + dy, 15 + dy, hand=False)
                t.box(x, 3 + dy, x + 3, 5 + dy, MID)
            else:
                arm(t, x, 15 + dy + off, 21 + dy + off)
    shoulders(t, kind, dy)
    chest(t, kind, chest_front(kind, dy), back)
    t.fill(14, 13 + dy, 17, 13 + dy, DARK)      # neck
    head_front(t, kind, dy, face=not back)
    if carry is not None:
        bundle(t, 11, carry)
    if reach is not None and not back:
        # hands meet in front over the chest's bottom
        t.box(9, reach + dy, 13, reach + 2 + dy, MID)
        t.box(18, reach + dy, 22, reach + 2 + dy, MID)
    return t


def humanoid_side(kind, stride=0, swing=0, forward=False, dy=0):
    """Facing left. swing moves the arm forward (negative) or back; forward: arm held out."""
    t = Tile()
    legs_side(t, kind, stride)
    box = chest_side(kind, dy)
    chest(t, kind, box)
    t.fill(14, 13 + dy, 17, 13 + dy, DARK)
    head_side(t, kind, dy)
    if forward:
        t.box(4, 16 + dy, 15, 19 + dy, LIGHT)
        t.box(2, 15 + dy, 5, 20 + dy, MID)
    else:
        # a slim arm, so that the body's colour shows beside it
        t.box(15 + swing, 15 + dy, 17 + swing, 20 + dy, LIGHT)
        t.box(15 + swing, 20 + dy, 17 + swing, 22 + dy, MID)
    if kind == UNIVERSAL:
        t.box(13, 14 + dy, 18, 16 + dy, DARK)   # shoulder pad
    return t


# --------------------------------------------------------------------------------------------
# The carrier: treads x 5..26 y 25..31, body x 7..24 y 12..24 (its colour), a screen head,
# a lamp, the mast rails at the sides. Side (facing left): body x 10..23, mast in front.

def treads_front(t, phase):
    t.box(4, 25, 12, 31, TREAD)
    t.box(19, 25, 27, 31, TREAD)
    for x0 in (4, 19):
        for y in range(26 + phase, 31, 2):
            t.fill(x0 + 1, y, x0 + 7, y, TREAD_DOT)
    t.box(12, 26, 19, 29, DARK)


def lamp(t, x, y, on):
    t.fill(x, y, x + 1, y + 1, ANTENNA if on else ACCENT)
    t.px(x, y - 1, NAVY)
    t.px(x + 1, y - 1, NAVY)


def carrier_front(back=False, phase=0, lifted=0):
    t = Tile()
    treads_front(t, phase)
    t.box(3, 8, 5, 26, DARK)                    # mast rails
    t.box(26, 8, 28, 26, DARK)
    t.hollow(7, 12, 24, 24)
    t.fill(8, 23, 23, 23, DARK)
    if not back:
        t.box(7, 20 - lifted, 24, 21 - lifted, MID)   # the fork bar
        t.fill(11, 15, 12, 16, ACCENT)
    else:
        t.fill(10, 15, 21, 15, NAVY)
        t.fill(10, 18, 21, 18, NAVY)
    t.rbox(10, 3, 21, 11, LIGHT)
    if not back:
        t.box(11, 5, 20, 9, VISOR, VISOR)
        t.fill(13, 6, 14, 8, EYE)
        t.fill(17, 6, 18, 8, EYE)
    else:
        t.fill(12, 6, 19, 6, MID)
        t.fill(12, 8, 19, 8, MID)
    lamp(t, 15, 1, phase == 1)
    return t


def carrier_side(phase=0):
    """Facing left."""
    t = Tile()
    t.box(5, 25, 27, 31, TREAD)
    for x in range(7 + 2 * phase, 26, 4):
        t.fill(x, 27, x + 1, 29, TREAD_DOT)
    t.box(3, 6, 6, 25, DARK)                    # the mast in front
    t.box(0, 22, 6, 23, MID)                    # forks
    t.hollow(10, 12, 23, 24)
    t.fill(11, 23, 22, 23, DARK)
    t.fill(19, 15, 20, 16, ACCENT)
    t.rbox(11, 3, 22, 11, LIGHT)
    t.box(11, 5, 16, 9, VISOR, VISOR)
    t.fill(12, 6, 13, 8, EYE)
    lamp(t, 18, 1, phase == 1)
    return t


# --------------------------------------------------------------------------------------------
# Base and overlay tiles: the chest outlines whose inside takes the colour, and the rental tag.

def base_tile(box):
    t = Tile()
    t.d.rectangle(list(box), fill=WHITE, outline=NAVY)
    return t


def overlay_tile(box):
    x0, y0, x1, y1 = box
    cx = (x0 + x1) // 2
    t = Tile()
    # A tag on the chest with an "R": rented for the day.
    t.box(cx - 3, y0 + 2, cx + 3, y0 + 8, LABEL, ACCENT)
    for y in range(y0 + 3, y0 + 8):
        t.px(cx - 1, y, NAVY)
    t.px(cx, y0 + 3, NAVY)
    t.px(cx + 1, y0 + 4, NAVY)
    t.px(cx, y0 + 5, NAVY)
    t.px(cx + 1, y0 + 6, NAVY)
    t.px(cx + 1, y0 + 7, NAVY)
    return t


# --------------------------------------------------------------------------------------------

WALK_LEGS = [(0, 0), (2, 0), (0, 0), (0, 2)]
WALK_ARMS = [(0, 0), (1, -1), (0, 0), (-1, 1)]
SIDE_STRIDE = [0, 2, 0, -2]
SIDE_SWING = [0, -2, 0, 2]


def humanoid_poses(kind):
    """The frames of one humanoid kind, by pose, in frame order."""
    p = {}
    p[0] = [humanoid_front(kind, legs=WALK_LEGS[i], arms=WALK_ARMS[i]) for i in range(4)]
    p[1] = [humanoid_front(kind, back=True, legs=WALK_LEGS[i], arms=WALK_ARMS[i]) for i in range(4)]
    p[2] = [humanoid_side(kind, SIDE_STRIDE[i], SIDE_SWING[i]) for i in range(4)]
    p[3] = [f.mirrored() for f in p[2]]
    if kind == UNIVERSAL:
        p[4] = [humanoid_front(kind, legs=WALK_LEGS[i], raise_="both") for i in (1, 3)]
        p[5] = [humanoid_front(kind, back=True, legs=WALK_LEGS[i], raise_="both") for i in (1, 3)]
        p[6] = [humanoid_side(kind, s, forward=True) for s in (2, -2)]
        p[7] = [f.mirrored() for f in p[6]]
    p[8] = [humanoid_front(kind, dy=1, reach=r) for r in (24, 26)]
    p[9] = [humanoid_front(kind, back=True, legs=WALK_LEGS[i], raise_="both", carry=0) for i in (1, 3)]
    p[10] = [humanoid_front(kind, back=True, raise_=side) for side in ("left", "right")]
    p[11] = [humanoid_front(kind, reach=22)]
    p[12] = [humanoid_front(kind, dy=1, reach=25)]
    p[13] = [humanoid_front(kind), humanoid_front(kind, raise_="right")]
    return p


def carrier_poses():
    p = {}
    p[4] = [carrier_front(phase=i) for i in (0, 1)]
    p[5] = [carrier_front(back=True, phase=i) for i in (0, 1)]
    p[6] = [carrier_side(i) for i in (0, 1)]
    p[7] = [f.mirrored() for f in p[6]]
    p[13] = [carrier_front(phase=0), carrier_front(phase=1, lifted=6)]
    return p


def bases(kind):
    """(front, side) chest boxes: the base and overlay tiles of a kind."""
    if kind == CARRIER:
        return (7, 12, 24, 24), (10, 12, 23, 24)
    return chest_front(kind), chest_side(kind)


def read_recipes():
    with open(os.path.join(REPO, "data-src", "kojo.toml"), "rb") as f:
        doc = tomllib.load(f)
    return doc["robot"]


def enclosed_region(img, x, y):
    """The white pixels 4-connected to (x, y); None when the region reaches the edge."""
    if img.getpixel((x, y)) != WHITE:
        return None
    seen = {(x, y)}
    todo = [(x, y)]
    while todo:
        cx, cy = todo.pop()
        for nx, ny in ((cx + 1, cy), (cx - 1, cy), (cx, cy + 1), (cx, cy - 1)):
            if not (0 <= nx < CELL and 0 <= ny < CELL):
                return None
            if (nx, ny) not in seen and img.getpixel((nx, ny)) == WHITE:
                seen.add((nx, ny))
                todo.append((nx, ny))
    return seen


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--preview", default="/tmp/korvat-robot-preview.png")
    args = ap.parse_args()

    recipes = read_recipes()
    if len(recipes) != 3:
        sys.exit("make_robot_art: kojo.toml must have three robots")

    sheet = Image.new("RGB", (COLUMNS * CELL, ROWS * CELL), WHITE)
    mask = Image.new("1", (MASK_COLUMNS * CELL, ROWS * CELL), 1)
    drawn = {}       # tile -> Tile
    role = {}        # tile -> what it is, to refuse two different drawings in one cell
    fill_of = {}     # frame tile -> the coloured region in its pictures

    def put(tile, t, what):
        if tile in role and role[tile] != what:
            sys.exit(f"make_robot_art: tile {tile} would be both {role[tile]} and {what}")
        role[tile] = what
        drawn[tile] = t

    poses = [humanoid_poses(WORK), carrier_poses(), humanoid_poses(UNIVERSAL)]
    for kind, robot in enumerate(recipes):
        front, side = bases(kind)
        entries = robot["entry"]
        frames = sum(e["frames"] for e in entries)
        if frames > MAX_FRAMES:
            sys.exit(f"make_robot_art: robot {kind} has {frames} frames, at most {MAX_FRAMES}")
        for e in entries:
            if e["frames"] == 0:
                continue
            pose = e["pose"]
            # The base's tile is chosen by the recipe; which box it is follows from the view.
            side_view = pose in (2, 3, 6, 7)
            box = side if side_view else front
            put(e["base"], base_tile(box), f"base {kind} {'side' if side_view else 'front'}")
            put(e["overlay"], overlay_tile(box), f"overlay {kind} {'side' if side_view else 'front'}")
            base = drawn[e["base"]].img
            work = Image.new("RGB", (CELL, CELL), WHITE)
            shifted = Image.new("RGB", (CELL, CELL), WHITE)
            shifted.paste(base, (e["dx"], e["dy"]))
            region = enclosed_region(shifted, 16, 16)
            if region is None:
                sys.exit(f"make_robot_art: robot {kind} pose {pose}: (16, 16) is not white and closed in")
            source = poses[kind].get(pose)
            if source is None:
                # A pose this kind shares: the recipe points at another pose's tiles.
                continue
            if len(source) != e["frames"]:
                sys.exit(f"make_robot_art: robot {kind} pose {pose} has {len(source)} drawings, not {e['frames']}")
            for j, frame in enumerate(source):
                tile = e["first"] + j
                if tile % COLUMNS >= MASK_COLUMNS:
                    sys.exit(f"make_robot_art: frame tile {tile} lies in column 8, which has no mask")
                put(tile, frame, f"frame {kind} {pose} {j}")
                fill_of[tile] = region
        del work

    for tile, t in drawn.items():
        sheet.paste(t.img, ((tile % COLUMNS) * CELL, (tile // COLUMNS) * CELL))
    for tile, region in fill_of.items():
        img = drawn[tile].img
        ox, oy = (tile % COLUMNS) * CELL, (tile // COLUMNS) * CELL
        for y in range(CELL):
            for x in range(CELL):
                if img.getpixel((x, y)) != WHITE or (x, y) in region:
                    mask.putpixel((ox + x, oy + y), 0)

    out_sheet = os.path.join(REPO, "data-src", "pictures", "roboto.bmp")
    out_mask = os.path.join(REPO, "resources", "pictures", "robomask.bmp")
    sheet.save(out_sheet)
    mask.save(out_mask)

    # Preview: the sheet and the mask, four times enlarged.
    prev = Image.new("RGB", (sheet.width * 4 + mask.width * 4 + 16, sheet.height * 4), (200, 200, 200))
    prev.paste(sheet.resize((sheet.width * 4, sheet.height * 4), Image.Resampling.NEAREST), (0, 0))
    prev.paste(mask.convert("RGB").resize((mask.width * 4, mask.height * 4), Image.Resampling.NEAREST),
               (sheet.width * 4 + 16, 0))
    prev.save(args.preview)
    print(f"wrote {out_sheet}, {out_mask}; preview {args.preview}")


if __name__ == "__main__":
    main()
