"""The panel on a 256-colour screen against the same panel on a true-colour
one (both screenshots of the main window, taken by its own colormap).

usage: palette_compare.py TRUE.png PALETTE.png LEFT TOP RIGHT BOTTOM
                          [TRUE_REST.png PALETTE_REST.png]

Inside the rectangle (the client area, window coordinates) the palette
picture may differ from the true-colour one only as a palette maps colours:
- away from text and lines, each 4 by 4 block keeps its mean colour within
  the distance to the nearest of the palette's 20 reserved colours (a
  colour the palette lacks is shown as the nearest one, or dithered);
- no 8 by 8 block is black unless it is black in the true-colour picture;
- what is grey text in the true-colour picture (the disabled controls) is
  grey, not blue or black;
- given the panel at rest on both screens too (the same texts in both), the
  texts and controls keep their places: the windows have one size and, in
  each band of rows holding ink, every column with ink in one picture has
  ink within a pixel of it in the other (glyphs drawn wider than they were
  measured run into their neighbours or are cut at their boxes, and shift
  the words after them).
Exit code 0 when it holds; the reasons otherwise.
"""
import sys

from PIL import Image

RESERVED = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
            (0, 128, 128), (192, 192, 192), (192, 220, 192), (166, 202, 240), (255, 251, 240),
            (160, 160, 164), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
            (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


def nearest_distance(c):
    return min(distance(c, r) for r in RESERVED)


def ink(px, x, y):
    return sum(px[x, y]) < 600  # text, frames, rules: anything not a light face


def misplaced_ink(true_path, pal_path, left, top, right, bottom):
    true = Image.open(true_path).convert("RGB")
    pal = Image.open(pal_path).convert("RGB")
    if true.size != pal.size:
        return [f"the windows at rest differ in size: {true.size} and {pal.size}"]
    t, p = true.load(), pal.load()
    inked = [any(ink(t, x, y) or ink(p, x, y) for x in range(left, right)) for y in range(top, bottom)]
    problems = []
    y = 0
    while y < len(inked):
        if not inked[y]:
            y += 1
            continue
        first = y
        while y < len(inked) and inked[y]:
            y += 1
        rows = range(top + first, top + y)

        def columns(px):
            return {x for x in range(left, right) if any(ink(px, x, r) for r in rows)}

        ct, cp = columns(t), columns(p)

        def alone(a, b):
            return [x for x in sorted(a) if not {x - 1, x, x + 1} & b]

        only_pal, only_true = alone(cp, ct), alone(ct, cp)
        if only_pal or only_true:
            problems.append(f"rows {rows.start}-{rows.stop - 1}: ink only on 256 colours at {only_pal}, "
                            f"only on true colour at {only_true}")
    return problems


def main():
    true = Image.open(sys.argv[1]).convert("RGB")
    pal = Image.open(sys.argv[2]).convert("RGB")
    left, top, right, bottom = (int(v) for v in sys.argv[3:7])
    if true.size != pal.size:
        sys.exit(f"sizes differ: {true.size} and {pal.size}")
    t, p = true.load(), pal.load()
    w, h = right - left, bottom - top

    near_ink = [[False] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            if ink(t, left + x, top + y) or ink(p, left + x, top + y):
                for dy in range(-2, 3):
                    for dx in range(-2, 3):
                        if 0 <= y + dy < h and 0 <= x + dx < w:
                            near_ink[y + dy][x + dx] = True
    problems = []
    for by in range(0, h - 3, 4):
        for bx in range(0, w - 3, 4):
            cells = [(left + bx + i, top + by + j) for j in range(4) for i in range(4)]
            if any(near_ink[c[1] - top][c[0] - left] for c in cells):
                continue
            mt = [sum(t[c][k] for c in cells) / 16 for k in range(3)]
            mp = [sum(p[c][k] for c in cells) / 16 for k in range(3)]
            allowed = max(nearest_distance(t[c]) for c in cells) + 8
            if distance(mt, mp) > allowed:
                problems.append(f"block at {bx},{by}: {tuple(round(v) for v in mt)} shows as "
                                f"{tuple(round(v) for v in mp)}")
    for by in range(0, h - 7, 8):
        for bx in range(0, w - 7, 8):
            cells = [(left + bx + i, top + by + j) for j in range(8) for i in range(8)]
            if all(p[c] == (0, 0, 0) for c in cells) and not all(t[c] == (0, 0, 0) for c in cells):
                problems.append(f"black block at {bx},{by}")
    # Grey text: the commonest pure grey of the true picture's text is the
    # disabled colour; near each such pixel the palette picture shows a grey.
    counts = {}
    for y in range(top, bottom):
        for x in range(left, right):
            c = t[x, y]
            if len(set(c)) == 1 and 130 <= c[0] <= 200:
                counts[c] = counts.get(c, 0) + 1
    if not counts:
        problems.append("no grey text in the true-colour picture")
    else:
        disabled = max(counts, key=counts.get)
        spots = [(x, y) for y in range(top + 2, bottom - 2) for x in range(left + 2, right - 2)
                 if t[x, y] == disabled]
        greys = blues = 0
        for x, y in spots:
            around = [p[x + dx, y + dy] for dy in range(-2, 3) for dx in range(-2, 3)]
            greys += any(abs(r - g) <= 8 and abs(g - b) <= 8 and 90 <= r <= 200 for r, g, b in around)
            blues += any(b > r + 40 and b > g + 40 for r, g, b in around)
        if greys < len(spots) * 0.7 or blues > len(spots) * 0.05:
            problems.append(f"grey text {disabled}: {len(spots)} pixels, {greys} with grey near them, "
                            f"{blues} with blue")
    if len(sys.argv) > 8:
        problems += misplaced_ink(sys.argv[7], sys.argv[8], left, top, right, bottom)
    if problems:
        sys.exit(f"{len(problems)} differences: " + "; ".join(problems[:8]))


main()
