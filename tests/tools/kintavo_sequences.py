"""Synthetic frame sequences for the kintavo-encode tests, each a list of
(width, height, rgb bytes) frames, deterministic for a given size."""

import random

from PIL import Image, ImageDraw

from kintavo_expected import level_of_8


def _frame(image):
    return (image.width, image.height, image.tobytes())


def _gradient(width, height):
    image = Image.new("RGB", (width, height))
    image.putdata([((x * 255) // max(1, width - 1), (y * 255) // max(1, height - 1), (x + y) * 3 % 256)
                   for y in range(height) for x in range(width)])
    return image


def moving_box(width, height, count=9):
    """A box crossing a flat background, pausing once (a repeated frame)."""
    frames = []
    for i in range(count):
        step = min(i, count - 3) if i != 4 else 3  # frames 3 and 4 are the same
        image = Image.new("RGB", (width, height), (120, 130, 140))
        draw = ImageDraw.Draw(image)
        x, y = 2 + 4 * step, 1 + 2 * step
        draw.rectangle([x, y, x + width // 4, y + height // 4], fill=(230, 40, 25))
        frames.append(_frame(image))
    return frames


def scrolling_text(width, height, count=8):
    """Lines of text scrolling up two pixels per frame."""
    page = Image.new("RGB", (width, height + 2 * count + 40), (250, 250, 245))
    draw = ImageDraw.Draw(page)
    for line in range(0, page.height, 11):
        draw.text((2, line), "Kintavo %d: abc XYZ 0123" % line, fill=(20, 20, 90))
    return [_frame(page.crop((0, 2 * i, width, 2 * i + height))) for i in range(count)]


def sprite_over_background(width, height, count=10):
    """A small patterned sprite moving diagonally over a still gradient."""
    background = _gradient(width, height)
    sprite = Image.new("RGB", (7, 6))
    sprite.putdata([((37 * i) % 256, (91 * i) % 256, (53 * i) % 256) for i in range(42)])
    frames = []
    for i in range(count):
        image = background.copy()
        image.paste(sprite, ((3 * i) % max(1, width - 6), (2 * i) % max(1, height - 5)))
        frames.append(_frame(image))
    return frames


def boxes_over_gradient(width, height, count=8, seed=0):
    """A few boxes of their own colours moving over a still gradient."""
    rng = random.Random(seed)
    background = _gradient(width, height)
    boxes = [(rng.randrange(width), rng.randrange(height), rng.randint(2, max(2, width // 3)),
              rng.randint(2, max(2, height // 3)), rng.choice([-3, -1, 2, 4]), rng.choice([-2, 1, 3]),
              (rng.randrange(256), rng.randrange(256), rng.randrange(256))) for _ in range(rng.randint(1, 3))]
    frames = []
    for i in range(count):
        image = background.copy()
        draw = ImageDraw.Draw(image)
        for x, y, w, h, dx, dy, colour in boxes:
            left, top = (x + dx * i) % width, (y + dy * i) % height
            draw.rectangle([left, top, left + w, top + h], fill=colour)
        frames.append(_frame(image))
    return frames


def noise_bursts(width, height, count=9):
    """A still picture with bursts of random noise in random rectangles."""
    rng = random.Random(width * 1000 + height)
    base = _gradient(width, height)
    frames = []
    image = base.copy()
    for i in range(count):
        if i % 3 == 1:
            w, h = rng.randint(1, width), rng.randint(1, height)
            x, y = rng.randint(0, width - w), rng.randint(0, height - h)
            noise = Image.frombytes("RGB", (w, h), bytes(rng.randrange(256) for _ in range(w * h * 3)))
            image = base.copy()
            image.paste(noise, (x, y))
        elif i % 3 == 2:
            image = base.copy()  # the burst is over
        frames.append(_frame(image))
    return frames


def repeated_frames(width, height):
    """Runs of identical frames, and changes too small to leave the colour
    cube level (so they must not add a frame either)."""
    a = _gradient(width, height)
    b = a.copy()
    ImageDraw.Draw(b).rectangle([1, 1, width // 2, height // 2], fill=(0, 200, 255))
    # Every component moved but kept its cube level: 0..25 -> level 0 etc.
    c = b.copy()
    c.putdata([tuple(v + 1 if v < 255 and level_of_8(v + 1) == level_of_8(v) else v for v in p)
               for p in b.getdata()])
    d = b.copy()
    ImageDraw.Draw(d).point([(width - 1, height - 1)], fill=(255, 0, 0))
    return [_frame(f) for f in (a, a, a, b, b, c, c, a, d, d)]


def new_colours(width, height, count=6):
    """Stripes of 200 colours, then cards in colours the first frame did not
    have, each frame's colours at most 255."""
    palette = [((37 * i) % 256, (91 * i + 40) % 256, (53 * i + 7) % 256) for i in range(200)]
    image = Image.new("RGB", (width, height))
    image.putdata([palette[(x // 2 + y * 7) % 200] for y in range(height) for x in range(width)])
    frames = [_frame(image)]
    for i in range(1, count):
        draw = ImageDraw.Draw(image)
        x, y = (5 * i) % max(1, width - 8), (3 * i) % max(1, height - 6)
        draw.rectangle([x, y, x + 7, y + 5], fill=(i * 40 % 256, 255 - i * 30, 128 + i))
        frames.append(_frame(image))
    return frames


SEQUENCES = {
    "moving_box": moving_box,
    "scrolling_text": scrolling_text,
    "sprite": sprite_over_background,
    "noise_bursts": noise_bursts,
    "repeated": repeated_frames,
}


def ppm(frames):
    """The frames as concatenated binary PPM images."""
    return b"".join(b"P6\n%d %d\n255\n" % (w, h) + rgb for w, h, rgb in frames)
