"""What a viewer must see in the GIF that Kintavo records from a sequence of
true-colour frames, worked out from the recorder's design arithmetic alone:
the colour cube (or, with exact colours, the frames' own colours), the 25%
and 44% reductions, the area rule, the border, the changed rectangle and the
frame delays.

A frame here is (width, height, rgb) with rgb the bytes of a PPM raster
(red, green, blue, rows top-down)."""

SIZES = {25: (1, 2), 44: (2, 3), 100: (1, 1)}  # percent -> (numerator, denominator)
TRANSPARENT = 216
MAX_DELAY = 65535


def level_of_8(v):
    """The nearest of the six cube levels to an 8-bit component: the level
    whose colour k * 51 lies closest (51 is odd, so there are no ties)."""
    return min(range(6), key=lambda k: abs(51 * k - v))


def level_of_ninths(s):
    """The nearest level to s / 9 for a weighted sum s of nine levels
    (no ties either: 9 is odd)."""
    return min(range(6), key=lambda k: abs(9 * k - s))


def cube_colour(levels):
    """The RGB colour of cube levels (r, g, b)."""
    return tuple(k * 255 // 5 for k in levels)


def cube_index(levels):
    r, g, b = levels
    return 36 * r + 6 * g + b


def fit_axis(lo, hi, lowest, highest, den):
    """The area rule for one axis: grow alternately at the low and the high
    edge until the length divides by den; shrink alternately when neither
    edge can grow."""
    r = (hi - lo) % den
    if r == 0:
        return lo, hi
    while lo > lowest or hi < highest:
        if lo > lowest:
            lo -= 1
            r += 1
            if r == den:
                return lo, hi
        if hi < highest:
            hi += 1
            r += 1
            if r == den:
                return lo, hi
    shrink_low = True
    while r:
        if shrink_low:
            lo += 1
        else:
            hi -= 1
        shrink_low = not shrink_low
        r -= 1
    return lo, hi


class Recording:
    """The capture area inside a frame of the given size, and its recorded
    size, for one recording size."""

    def __init__(self, frame_width, frame_height, percent):
        self.num, self.den = SIZES[percent]
        # The whole frame is the screen: the area cannot grow past it.
        self.left, right = fit_axis(0, frame_width, 0, frame_width, self.den)
        self.top, bottom = fit_axis(0, frame_height, 0, frame_height, self.den)
        self.width = right - self.left
        self.height = bottom - self.top
        self.record_width = self.width * self.num // self.den
        self.record_height = self.height * self.num // self.den

    def levels(self, frame, exact=False):
        """Cube levels (with `exact`, the colours) of every area pixel, rows
        top-down."""
        fw, _, rgb = frame
        lut = list(range(256)) if exact else [level_of_8(v) for v in range(256)]
        rows = []
        for y in range(self.top, self.top + self.height):
            start = (y * fw + self.left) * 3
            row = rgb[start:start + self.width * 3]
            rows.append([(lut[row[i]], lut[row[i + 1]], lut[row[i + 2]]) for i in range(0, len(row), 3)])
        return rows

    def reduce(self, levels, exact=False):
        """The recorded picture's cube levels, or with `exact` its colours:
        the same weighted means on 8-bit components, to the nearest value."""
        if self.den == 1:
            return levels
        out = [[None] * self.record_width for _ in range(self.record_height)]
        if self.den == 2:
            for oy in range(self.record_height):
                for ox in range(self.record_width):
                    block = [levels[2 * oy + dy][2 * ox + dx] for dy in (0, 1) for dx in (0, 1)]
                    # The nearest level to the mean of the four.
                    out[oy][ox] = tuple((sum(p[c] for p in block) + 2) // 4 for c in range(3))
            return out
        # 44%: each 3 by 3 block a..i gives 2 by 2 outputs, weights summing to 9.
        weights = {
            (0, 0): {(0, 0): 4, (1, 0): 2, (0, 1): 2, (1, 1): 1},
            (1, 0): {(1, 0): 2, (2, 0): 4, (2, 1): 2, (1, 1): 1},
            (0, 1): {(0, 1): 2, (0, 2): 4, (1, 2): 2, (1, 1): 1},
            (1, 1): {(2, 1): 2, (2, 2): 4, (1, 2): 2, (1, 1): 1},
        }
        for by in range(self.height // 3):
            for bx in range(self.width // 3):
                for (qx, qy), taps in weights.items():
                    sums = [0, 0, 0]
                    for (sx, sy), w in taps.items():
                        p = levels[3 * by + sy][3 * bx + sx]
                        for c in range(3):
                            sums[c] += w * p[c]
                    nearest = (lambda s: (s + 4) // 9) if exact else level_of_ninths
                    out[2 * by + qy][2 * bx + qx] = tuple(nearest(s) for s in sums)
        return out

    def picture(self, levels, border, exact=False):
        """The RGB bytes a viewer shows for a frame of these area levels (or
        colours)."""
        reduced = self.reduce(levels, exact)
        colour = (lambda v: v) if exact else cube_colour
        w, h = self.record_width, self.record_height
        out = bytearray()
        for y in range(h):
            for x in range(w):
                if border and (x in (0, w - 1) or y in (0, h - 1)):
                    out += bytes((0, 0, 0))  # the darkest cube colour, black
                else:
                    out += bytes(colour(reduced[y][x]))
        return bytes(out)

    def image_rect(self, changed, explorer):
        """The GIF image rectangle (left, top, width, height) for the changed
        pixels' bounding box (x0, y0, x1, y1 inclusive, area coordinates)."""
        x0, y0, x1, y1 = changed
        if explorer:
            x0 = y0 = 0
        left, top, right, bottom = x0, y0, x1 + 1, y1 + 1
        if self.den == 2:
            left, top = left & ~1, top & ~1
            right, bottom = (right + 1) & ~1, (bottom + 1) & ~1
            left, top, right, bottom = left // 2, top // 2, right // 2, bottom // 2
        elif self.den == 3:
            left, top = left // 3 * 3, top // 3 * 3
            right, bottom = (right + 2) // 3 * 3, (bottom + 2) // 3 * 3
            left, top, right, bottom = (2 * v // 3 for v in (left, top, right, bottom))
        return left, top, right - left, bottom - top


def changed_box(before, after):
    """Bounding box of pixels whose cube index (or colour) differs, or None."""
    xs, ys = [], []
    for y, (row_a, row_b) in enumerate(zip(before, after)):
        for x, (a, b) in enumerate(zip(row_a, row_b)):
            if a != b:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs), max(ys)


def rect_colours(picture, width, rect):
    """How many colours the picture holds inside rect."""
    left, top, w, h = rect
    return len({picture[3 * (y * width + x):3 * (y * width + x) + 3]
                for y in range(top, top + h) for x in range(left, left + w)})


def expected_frames(frames, percent=100, fps=3, timing=True, border=True, explorer=False, exact=False):
    """Returns (recording, list of expected GIF frames). Each expected frame
    is a dict: source (input frame number from 0), rect (left, top, width,
    height), delay (hundredths), picture (RGB bytes shown after it). With
    `exact` colours also approximate: per pixel of the picture, whether it
    may be off (last changed by a frame whose rectangle held more than 255
    colours, so that the frame may have been quantised)."""
    fw, fh, _ = frames[0]
    rec = Recording(fw, fh, percent)
    period = 1000 // fps
    taken = lambda i: i * 1000 // fps
    out = []
    previous = None
    approximate = None
    for i, frame in enumerate(frames):
        levels = rec.levels(frame, exact)
        picture = rec.picture(levels, border, exact)
        if previous is None:
            rect = (0, 0, rec.record_width, rec.record_height)
        else:
            box = changed_box(previous, levels)
            previous = levels  # the comparison goes on from this grab, written or not
            if box is None:
                continue  # nothing changed: no frame
            if picture == out[-1]["picture"]:
                continue  # the change vanished in the reduction or lies under the border
            rect = rec.image_rect(box, explorer)
        previous = levels
        if exact:
            w = rec.record_width
            was = out[-1]["picture"] if out else None
            approximate = list(approximate) if approximate else [False] * (w * rec.record_height)
            many = rect_colours(picture, w, rect) > 255
            for y in range(rect[1], rect[1] + rect[3]):
                for x in range(rect[0], rect[0] + rect[2]):
                    p = y * w + x
                    if many:
                        approximate[p] = True
                    elif was is None or was[3 * p:3 * p + 3] != picture[3 * p:3 * p + 3]:
                        approximate[p] = False
        out.append({"source": i, "rect": rect, "picture": picture, "approximate": approximate})
    # A frame stays on screen until the next one was taken; the last one for
    # one frame period. The delays up to any frame add up to its time rounded
    # to the nearest hundredth (halves up): each is rounded with what the
    # ones before it left out. A delay above the largest is held there, and
    # the part cut off is not carried on.
    left_out = 0
    for k, f in enumerate(out):
        if not timing:
            f["delay"] = 0
            continue
        shown = taken(out[k + 1]["source"]) - taken(f["source"]) if k + 1 < len(out) else period
        hundredths = (left_out + shown + 5) // 10
        left_out += shown - 10 * hundredths
        f["delay"] = min(MAX_DELAY, hundredths)
    return rec, out
