#!/usr/bin/python3
"""Draws the machine salesman's portrait for his visit, resources/pictures/salesman.png
(112 x 128): Mr. Tanaka in a grey suit with his catalogue, before the office's wall.

Run:  /usr/bin/python3 tools/art/make_salesman.py [--out FILE]   (Debian's Pillow)
The output is the same on every run.
"""

import argparse
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

W, H = 112, 128
OUT = (40, 36, 44)
WALL = (226, 216, 190)
WALL_D = (206, 194, 166)
SKIN = (246, 206, 170)
SKIN_D = (222, 174, 138)
HAIR = (52, 44, 40)
SUIT = (104, 112, 128)
SUIT_D = (76, 82, 98)
SUIT_L = (140, 148, 164)
SHIRT = (248, 248, 244)
TIE = (196, 52, 60)
TIE_D = (150, 34, 44)
GLASS = (60, 60, 70)
CAT = (58, 110, 190)
CAT_L = (120, 164, 226)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(REPO, "resources", "pictures", "salesman.png"))
    args = ap.parse_args()
    img = Image.new("RGB", (W, H), WALL)
    d = ImageDraw.Draw(img)
    # the wall's panels and a calendar
    for x in range(0, W, 28):
        d.line([x, 0, x, H], fill=WALL_D)
    d.rectangle([82, 8, 104, 34], fill=(250, 250, 246), outline=OUT)
    d.rectangle([82, 8, 104, 14], fill=(200, 60, 60))
    for i in range(3):
        for j in range(3):
            d.point((86 + 6 * j, 19 + 5 * i), fill=OUT)
    # body: suit with lapels, shirt and tie
    d.polygon([(14, 128), (20, 92), (36, 82), (76, 82), (92, 92), (98, 128)], fill=SUIT, outline=OUT)
    d.polygon([(44, 82), (56, 112), (68, 82)], fill=SHIRT, outline=OUT)
    d.polygon([(53, 86), (59, 86), (61, 104), (56, 112), (51, 104)], fill=TIE, outline=TIE_D)
    d.polygon([(36, 82), (44, 82), (54, 110), (42, 96)], fill=SUIT_L, outline=OUT)
    d.polygon([(76, 82), (68, 82), (58, 110), (70, 96)], fill=SUIT_L, outline=OUT)
    d.line([28, 100, 26, 128], fill=SUIT_D, width=2)
    d.line([84, 100, 86, 128], fill=SUIT_D, width=2)
    # neck and head
    d.rectangle([48, 70, 64, 84], fill=SKIN_D, outline=OUT)
    d.ellipse([34, 24, 78, 76], fill=SKIN, outline=OUT)
    d.ellipse([30, 44, 38, 56], fill=SKIN, outline=OUT)
    d.ellipse([74, 44, 82, 56], fill=SKIN, outline=OUT)
    # neatly parted hair
    d.chord([33, 20, 79, 58], 180, 360, fill=HAIR, outline=OUT)
    d.polygon([(34, 40), (40, 30), (50, 36), (46, 42)], fill=HAIR)
    d.line([50, 22, 48, 36], fill=(90, 80, 74))
    # glasses, eyes, smile
    d.rectangle([40, 46, 53, 55], outline=GLASS, width=2)
    d.rectangle([59, 46, 72, 55], outline=GLASS, width=2)
    d.line([53, 49, 59, 49], fill=GLASS, width=2)
    d.arc([43, 49, 50, 54], 200, 340, fill=OUT, width=2)
    d.arc([62, 49, 69, 54], 200, 340, fill=OUT, width=2)
    d.arc([46, 56, 66, 68], 20, 160, fill=(160, 70, 60), width=2)
    d.ellipse([38, 58, 44, 62], fill=(240, 170, 160))
    d.ellipse([68, 58, 74, 62], fill=(240, 170, 160))
    # the catalogue held up, a gathering machine on its cover
    d.rectangle([64, 96, 98, 124], fill=CAT, outline=OUT)
    d.rectangle([68, 100, 94, 104], fill=CAT_L)
    d.rectangle([72, 107, 90, 121], fill=(156, 206, 178), outline=OUT)
    d.rectangle([76, 110, 86, 116], fill=(192, 192, 192), outline=OUT)
    d.ellipse([58, 108, 70, 120], fill=SKIN, outline=OUT)
    d.rectangle([0, 0, W - 1, H - 1], outline=OUT)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    img.save(args.out)
    img.resize((W * 3, H * 3), Image.NEAREST).save("/tmp/korvat-salesman.png")
    print("wrote", args.out)


if __name__ == "__main__":
    main()
