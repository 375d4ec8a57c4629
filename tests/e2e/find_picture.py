#!/usr/bin/python3
"""Tells whether a picture of the program's resources shows, pixel for pixel,
in a screenshot near (x, y): exit 0 and "x y" where it was found, exit 1 when
it is not there.

    find_picture.py SCREENSHOT PICTURE X Y [SLACK [FACTOR]]

Black and white pictures are compared as black and white (the screen may show
them in any depth). FACTOR (1 unless given) enlarges the picture by that whole
factor first, each pixel a FACTOR by FACTOR square, as a scaled display shows
it."""
import sys

from PIL import Image


def main():
    shot = Image.open(sys.argv[1]).convert("L")
    picture = Image.open(sys.argv[2]).convert("L")
    x0, y0 = int(sys.argv[3]), int(sys.argv[4])
    slack = int(sys.argv[5]) if len(sys.argv) > 5 else 3
    factor = int(sys.argv[6]) if len(sys.argv) > 6 else 1
    if factor != 1:
        picture = picture.resize((picture.width * factor, picture.height * factor), Image.NEAREST)
    pw, ph = picture.size
    want = [1 if v > 127 else 0 for v in picture.getdata()]
    for dy in range(-slack, slack + 1):
        for dx in range(-slack, slack + 1):
            x, y = x0 + dx, y0 + dy
            if x < 0 or y < 0 or x + pw > shot.width or y + ph > shot.height:
                continue
            got = [1 if v > 127 else 0 for v in shot.crop((x, y, x + pw, y + ph)).getdata()]
            if got == want:
                print(x, y)
                return 0
    return 1


sys.exit(main())
