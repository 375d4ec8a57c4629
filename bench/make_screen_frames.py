#!/usr/bin/env python3
"""Writes a screen-like 1920 by 1080 PPM frame sequence to standard output:
a desktop with windows, title bars, text and a task bar, where a text pane
scrolls and the pointer moves, so that about 5% of the pixels change from
one frame to the next. Deterministic. Usage: make_screen_frames.py [FRAMES]"""

import random
import sys

from PIL import Image, ImageDraw

W, H = 1920, 1080
LINE = 12  # text line height; the pane scrolls one line per frame


def desktop(rng):
    image = Image.new("RGB", (W, H), (0, 110, 120))
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, H - 40, W, H], fill=(200, 200, 200))
    draw.rectangle([4, H - 36, 90, H - 4], outline=(40, 40, 40), fill=(215, 215, 215))
    draw.text((20, H - 27), "Start", fill=(0, 0, 0))
    for i, (x, y, w, h) in enumerate([(60, 50, 700, 500), (820, 90, 1000, 760), (200, 600, 560, 380)]):
        draw.rectangle([x, y, x + w, y + h], fill=(236, 233, 216), outline=(0, 0, 0))
        for k in range(24):  # title bar gradient
            draw.line([x + 1, y + 1 + k, x + w - 1, y + 1 + k], fill=(0, 40 + 3 * k, 160 + 3 * k))
        draw.text((x + 8, y + 6), "Window %d - Kintavo benchmark" % i, fill=(255, 255, 255))
        for line in range(y + 34, y + h - 14, 14):
            words = " ".join(rng.choice(["alpha", "beta", "gamma", "delta", "frame", "pixel", "cube"])
                             for _ in range(rng.randint(3, w // 50)))
            draw.text((x + 10, line), words, fill=(20, 20, 20))
    return image


def text_page(rng, width, height):
    page = Image.new("RGB", (width, height), (255, 255, 250))
    draw = ImageDraw.Draw(page)
    for line in range(0, height, LINE):
        draw.text((6, line), "%5d  " % (line // LINE) + " ".join(
            rng.choice(["int", "frame", "=", "level;", "(x)", "return", "{", "}", "cube[i]"]) for _ in range(22)),
            fill=(rng.randrange(100), rng.randrange(100), 120))
    return page


def main():
    frames = int(sys.argv[1]) if len(sys.argv) > 1 else 30
    rng = random.Random(1920)
    base = desktop(rng)
    pane_x, pane_y, pane_w, pane_h = 840, 130, 960, 600  # its text makes about 5% of the screen change
    page = text_page(rng, pane_w, pane_h + LINE * (frames + 2))
    pointer = Image.new("RGB", (12, 19), (255, 255, 255))
    ImageDraw.Draw(pointer).polygon([(0, 0), (0, 17), (4, 13), (8, 19), (11, 18), (7, 12), (12, 12)],
                                    fill=(0, 0, 0))
    out = sys.stdout.buffer
    for i in range(frames):
        frame = base.copy()
        frame.paste(page.crop((0, LINE * i, pane_w, LINE * i + pane_h)), (pane_x, pane_y))
        frame.paste(pointer, (300 + 17 * i, 300 + 9 * i))
        out.write(b"P6\n%d %d\n255\n" % (W, H))
        out.write(frame.tobytes())


if __name__ == "__main__":
    main()
