#!/usr/bin/python3
"""Where a push button's title lies inside the button in a screenshot:

    button_text.py SHOT LEFT TOP RIGHT BOTTOM

LEFT TOP RIGHT BOTTOM is the button's outer rectangle on the screen (right
and bottom exclusive). Looks at the button without its 3-pixel frame for
dark (text) pixels and prints the margins between their bounding box and
the button's edges, and the box's size: "left right top bottom width
height". Exit 1 when the button shows no text."""
import sys

from PIL import Image


def main():
    shot = Image.open(sys.argv[1]).convert("L")
    left, top, right, bottom = map(int, sys.argv[2:6])
    frame = 3
    pixels = shot.load()
    ink = [(x, y) for y in range(top + frame, bottom - frame) for x in range(left + frame, right - frame)
           if pixels[x, y] < 96]
    if not ink:
        return 1
    xs = [x for x, _ in ink]
    ys = [y for _, y in ink]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    print(x0 - left, right - 1 - x1, y0 - top, bottom - 1 - y1, x1 - x0 + 1, y1 - y0 + 1)
    return 0


sys.exit(main())
