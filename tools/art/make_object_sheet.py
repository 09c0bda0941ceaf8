#!/usr/bin/python3
"""Writes the floor's object sheet, data-src/pictures/object.bmp.

The sheet is a 24-bit BMP of 256 x 160 pixels; white is its transparent colour.
For now it holds only the six backdrop colours of the title screen, one pixel
each at (191 + 2w, 143) for wallpaper w = 1..6; the floor's tiles are painted
into the rest of it when the floor is built.

Plain Python, no libraries: run  /usr/bin/python3 tools/art/make_object_sheet.py [--out FILE]
The output is the same on every run.
"""

import argparse
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

WIDTH, HEIGHT = 256, 160
WHITE = (255, 255, 255)

# Wallpapers 1..6 (黄, 青, オレンジ, 深緑, ピンク, 緑): the colours the tiles were drawn for.
WALLPAPER_COLOURS = [
    (246, 218, 112),
    (112, 160, 216),
    (238, 150, 74),
    (36, 92, 68),
    (238, 164, 186),
    (132, 192, 112),
]


def sheet_pixels():
    rows = [[WHITE] * WIDTH for _ in range(HEIGHT)]
    for w, colour in enumerate(WALLPAPER_COLOURS, start=1):
        rows[143][191 + 2 * w] = colour
    return rows


def bmp_bytes(rows):
    """A bottom-up, uncompressed 24-bit BMP (BITMAPINFOHEADER)."""
    height = len(rows)
    width = len(rows[0])
    stride = (width * 3 + 3) & ~3
    image = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        image += line
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(image), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    return file_header + info_header + bytes(image)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(REPO, "data-src", "pictures", "object.bmp"))
    args = ap.parse_args()
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "wb") as f:
        f.write(bmp_bytes(sheet_pixels()))
    print("wrote", args.out)


if __name__ == "__main__":
    main()
