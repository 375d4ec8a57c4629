#!/usr/bin/python3
"""Finds framed boxes (a pop-up menu's closed control) in a screenshot:

    find_boxes.py SHOT LEFT TOP RIGHT BOTTOM MIN_HEIGHT

Prints "left top right bottom" (inclusive) of every rectangle inside the
region whose left and top edges are black lines, the left one at least
MIN_HEIGHT pixels tall, top to bottom. Text and check boxes are shorter."""
import sys

from PIL import Image


def main():
    shot = Image.open(sys.argv[1]).convert("L")
    left, top, right, bottom, min_height = map(int, sys.argv[2:7])
    pixels = shot.load()
    dark = lambda x, y: pixels[x, y] < 64  # noqa: E731
    boxes = []
    for x in range(left, right + 1):
        y = top
        while y <= bottom:
            if not dark(x, y):
                y += 1
                continue
            start = y
            while y <= bottom and dark(x, y):
                y += 1
            end = y - 1
            if end - start + 1 >= min_height and not any(b[1] == start and b[0] < x <= b[2] for b in boxes):
                edge = x
                while edge + 1 <= right and dark(edge + 1, start):
                    edge += 1
                if edge - x >= min_height:
                    boxes.append((x, start, edge, end))
    for box in sorted(boxes, key=lambda b: b[1]):
        print(*box)


if __name__ == "__main__":
    main()
