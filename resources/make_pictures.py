#!/usr/bin/python3
"""Draws the program's pictures, patterns, icon and cursors into
resources/pictures/ and writes resources/pictures.rc, which names them for
windres by the names of resource_names.h (make_resource_names.py writes it
from the numbers given here). Run it again after a change; it writes the same bytes every time.

    /usr/bin/python3 resources/make_pictures.py [output folder] [contact sheet]

The contact sheet (docs/pictures.png by default) shows every picture at 1:1
and 4:1.
"""
import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))

# Fill patterns: 8 rows, top first, bit 7 the leftmost pixel; a 0 bit is the
# foreground colour. Pattern n of 2 to 45 is resource 256 + n, of 51 to 82
# resource n + 78; resource 257 serves 83 and above.
PATTERNS = {
    2: "22 00 88 00 22 00 88 00", 3: "22 88 22 88 22 88 22 88", 4: "55 aa 55 aa 55 aa 55 aa",
    5: "aa 00 aa 00 aa 00 aa 00", 6: "55 55 55 55 55 55 55 55", 7: "11 22 44 88 11 22 44 88",
    8: "77 77 77 77 77 77 77 77", 9: "4e cf fc e4 27 3f f3 72", 10: "7f ef fd df fe f7 bf fb",
    11: "00 77 77 77 00 77 77 77", 12: "00 7f 7f 7f 00 f7 f7 f7", 13: "7f ff ff ff ff ff ff ff",
    14: "7f bf df ff fd fb f7 ff", 15: "7d bb c6 bb 7d fe fe fe", 16: "07 8b dd b8 70 e8 dd 8e",
    17: "aa 5f bf bf aa f5 fb fb", 18: "df af 77 77 77 77 fa fd", 19: "40 ff 40 40 4f 4f 4f 4f",
    20: "ff ff ff ff ff ff ff ff", 21: "7f ff f7 ff 7f ff f7 ff", 22: "77 ff dd ff 77 ff dd ff",
    23: "77 dd 77 dd 77 dd 77 dd", 24: "55 ff 55 ff 55 ff 55 ff", 25: "00 ff 00 ff 00 ff 00 ff",
    26: "ee dd bb 77 ee dd bb 77", 27: "00 ff ff ff 00 ff ff ff", 28: "fe fd fb f7 ef df bf 7f",
    29: "55 ff 7f ff 77 ff 7f ff", 30: "00 7f 7f 7f 7f 7f 7f 7f", 31: "f7 e3 dd 3e 7f fe fd fb",
    32: "77 eb dd be 77 ff 55 ff", 33: "bf 5f ff ff fb f5 ff ff", 34: "fc 7b b7 cf f3 fd fe fe",
    35: "7f 7f be c1 f7 f7 eb 1c", 36: "ef df ab 55 00 fd fb f7", 37: "88 76 70 70 88 67 07 07",
    38: "ff f7 eb d5 aa d5 eb f7", 39: "88 fa 88 af 88 fa 88 af", 40: "00 18 3c 7e fe 7c 38 10",
    41: "bd 3c c3 db db c3 3c bd", 42: "fb 8b df d8 fd 1d bf b1", 43: "1f e7 fb f1 e1 c0 18 3c",
    44: "a9 e7 95 77 59 7e 9a ee", 45: "57 b7 57 e0 07 ea ed ea", 51: "77 77 77 77 77 77 77 77",
    52: "dd dd dd dd dd dd dd dd", 53: "00 ff ff ff 00 ff ff ff", 54: "ff ff 00 ff ff ff 00 ff",
    55: "ee dd bb 77 ee dd bb 77", 56: "bb 77 ee dd bb 77 ee dd", 57: "ee 77 bb dd ee 77 bb dd",
    58: "bb dd ee 77 bb dd ee 77", 59: "77 ff dd ff 77 ff dd ff", 60: "dd ff 77 ff dd ff 77 ff",
    61: "ff 77 ff dd ff 77 ff dd", 62: "ff bb ff ee ff bb ff ee", 63: "bb ff ee ff bb ff ee ff",
    64: "ff dd ff 77 ff dd ff 77", 65: "ff ee ff bb ff ee ff bb", 66: "ee ff bb ff ee ff bb ff",
    67: "55 55 55 55 55 55 55 55", 68: "aa aa aa aa aa aa aa aa", 69: "00 ff 00 ff 00 ff 00 ff",
    70: "ff 00 ff 00 ff 00 ff 00", 71: "77 dd 77 dd 77 dd 77 dd", 72: "dd 77 dd 77 dd 77 dd 77",
    73: "ee bb ee bb ee bb ee bb", 74: "bb ee bb ee bb ee bb ee", 75: "7f fe fd fb f7 ef df bf",
    76: "bf 7f fe fd fb f7 ef df", 77: "df bf 7f fe fd fb f7 ef", 78: "ef df bf 7f fe fd fb f7",
    79: "f7 ef df bf 7f fe fd fb", 80: "fb f7 ef df bf 7f fe fd", 81: "fd fb f7 ef df bf 7f fe",
    82: "fe fd fb f7 ef df bf 7f", 83: "00 00 00 00 00 00 00 00",
}


def pattern_resource(n):
    if 2 <= n <= 45:
        return 256 + n
    if 51 <= n <= 82:
        return n + 78
    return 257


def bmp_bytes(width, height, bits, palette, pixel_rows):
    """A bottom-up BMP of 1, 4 or 8 bits per pixel with `palette` (r, g, b)."""
    stride = ((width * bits + 31) // 32) * 4
    data = bytearray()
    for row in reversed(pixel_rows):
        line = bytearray(stride)
        for x, v in enumerate(row):
            bit = x * bits
            line[bit // 8] |= v << (8 - bits - bit % 8)
        data += line
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835, len(palette), 0)
    return header + info + colours + bytes(data)


MONO_PALETTE = [(0, 0, 0), (255, 255, 255)]


def pattern_picture(rows_hex):
    picture = Image.new("1", (8, 8), 1)
    for y, byte in enumerate(int(h, 16) for h in rows_hex.split()):
        for x in range(8):
            picture.putpixel((x, y), (byte >> (7 - x)) & 1)
    return picture


FONT_DIR = "/usr/share/fonts/truetype/dejavu"


def font(name, size):
    return ImageFont.truetype(os.path.join(FONT_DIR, name), size)


def mono_image(width, height):
    """A white one-bit Pillow image; 0 is black."""
    return Image.new("1", (width, height), 1)


def rows_of(image):
    """Rows of palette indices (one-bit: 0 black, 1 white)."""
    width, height = image.size
    data = list(image.getdata())
    return [[int(bool(v)) if image.mode == "1" else v for v in data[y * width:(y + 1) * width]]
            for y in range(height)]


def image_bmp(image, bits=1, palette=MONO_PALETTE):
    return bmp_bytes(image.size[0], image.size[1], bits, palette, rows_of(image))


def text_at(draw, xy, text, face, anchor="mm", fill=0):
    draw.fontmode = "1"  # no smoothing: clean one-bit edges
    draw.text(xy, text, font=face, fill=fill, anchor=anchor)


# --- countdown and pause: a frame of film, 64 by 63 -------------------------

FRAME_W, FRAME_H = 64, 63


def film_frame():
    """Black film with sprocket holes above and below a white picture area."""
    image = mono_image(FRAME_W, FRAME_H)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, FRAME_W - 1, FRAME_H - 1], fill=0)
    for x in range(3, FRAME_W - 3, 8):  # sprocket holes, 4 by 3
        for y in (2, FRAME_H - 5):
            draw.rectangle([x + 1, y, x + 4, y + 2], fill=1)
    draw.rectangle([4, 8, FRAME_W - 5, FRAME_H - 9], fill=1)  # the picture area, 56 by 47
    draw.point([(4, 8), (FRAME_W - 5, 8), (4, FRAME_H - 9), (FRAME_W - 5, FRAME_H - 9)], fill=0)
    return image, draw


def countdown_digit(digit):
    image, draw = film_frame()
    cx, cy = FRAME_W // 2, 8 + 47 // 2
    draw.ellipse([cx - 21, cy - 21, cx + 21, cy + 21], outline=0, width=2)  # the leader's ring
    text_at(draw, (cx, cy + 1), digit, font("DejaVuSans-Bold.ttf", 34))
    return image


def pause_picture():
    image, draw = film_frame()
    cx, cy = FRAME_W // 2, 8 + 47 // 2
    draw.ellipse([cx - 21, cy - 21, cx + 21, cy + 21], outline=0, width=2)
    for left in (cx - 10, cx + 3):
        draw.rectangle([left, cy - 11, left + 7, cy + 11], fill=0)
    return image


# --- the About and closing pictures -----------------------------------------

def camera_emblem(draw, x, y, scale=1):
    """A small cine camera: two reels over a body with a lens, drawn in black."""
    s = scale
    draw.ellipse([x, y, x + 14 * s, y + 14 * s], outline=0, width=2 * s)
    draw.ellipse([x + 16 * s, y, x + 30 * s, y + 14 * s], outline=0, width=2 * s)
    for cx in (x + 7 * s, x + 23 * s):
        draw.ellipse([cx - 2 * s, y + 5 * s, cx + 2 * s, y + 9 * s], fill=0)
    draw.rectangle([x, y + 16 * s, x + 30 * s, y + 32 * s], fill=0)
    draw.polygon([(x + 30 * s, y + 22 * s), (x + 40 * s, y + 17 * s), (x + 40 * s, y + 31 * s),
                  (x + 30 * s, y + 26 * s)], fill=0)
    draw.ellipse([x + 4 * s, y + 20 * s, x + 9 * s, y + 25 * s], fill=1)  # the record light


def about_picture():
    image = mono_image(381, 197)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, 380, 196], outline=0)
    draw.rectangle([3, 3, 377, 193], outline=0)
    camera_emblem(draw, 40, 34, 2)
    text_at(draw, (138, 62), "Kintavo", font("DejaVuSans-Bold.ttf", 44), anchor="lm")
    text_at(draw, (141, 98), "version 1.20", font("DejaVuSans.ttf", 15), anchor="lm")
    # A strip of film across the picture.
    draw.rectangle([4, 124, 376, 141], fill=0)
    for x in range(10, 372, 12):
        draw.rectangle([x, 128, x + 5, 131], fill=1)
        draw.rectangle([x, 134, x + 5, 137], fill=1)
    text_at(draw, (190, 158), "Kintavo v1.20  \u2014  screen to animated GIF", font("DejaVuSans-Bold.ttf", 13))
    text_at(draw, (190, 177), "Recorder, GIF encoder and framework by the Kintavo team",
            font("DejaVuSans.ttf", 11))
    return image


def closing_picture():
    image = mono_image(240, 96)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, 239, 95], outline=0)
    draw.rectangle([3, 3, 236, 92], outline=0)
    camera_emblem(draw, 18, 30)
    text_at(draw, (70, 40), "Kintavo", font("DejaVuSans-Bold.ttf", 26), anchor="lm")
    text_at(draw, (72, 66), "That's a wrap. Goodbye!", font("DejaVuSans.ttf", 12), anchor="lm")
    return image


# --- alert pictures: 32 by 32, four-bit and one-bit --------------------------

# The sixteen colours of a four-bit display.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
       (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, DARK_RED, GREY, LIGHT_GREY, RED, YELLOW, BLUE, WHITE = 0, 1, 8, 7, 9, 11, 12, 15


def four_bit_image():
    image = Image.new("P", (32, 32), WHITE)
    image.putpalette([c for rgb in VGA for c in rgb])
    return image


def octagon(x0, y0, x1, y1, cut):
    return [(x0 + cut, y0), (x1 - cut, y0), (x1, y0 + cut), (x1, y1 - cut), (x1 - cut, y1), (x0 + cut, y1),
            (x0, y1 - cut), (x0, y0 + cut)]


def alert_canvas(colour, face, mark, mono_face, mono_mark):
    """A 32 by 32 picture with its outline ink, face and mark colours: four-bit
    in `colour`, else one-bit."""
    if colour:
        return four_bit_image(), BLACK, face, mark
    return mono_image(32, 32), 0, mono_face, mono_mark


def stop_alert(colour):
    """A stop sign: an octagon with a white bar across."""
    image, ink, face, mark = alert_canvas(colour, RED, WHITE, 0, 1)
    draw = ImageDraw.Draw(image)
    draw.polygon(octagon(2, 2, 29, 29, 8), fill=face, outline=ink)
    if colour:
        draw.polygon(octagon(4, 4, 27, 27, 7), outline=WHITE)
    draw.rectangle([8, 13, 23, 18], fill=mark)
    return image


def note_alert(colour):
    """A note: a round balloon with an "i"."""
    image, ink, face, mark = alert_canvas(colour, BLUE, WHITE, 1, 0)
    draw = ImageDraw.Draw(image)
    draw.polygon([(8, 24), (5, 31), (15, 26)], fill=face, outline=ink)
    draw.ellipse([2, 1, 29, 27], fill=face, outline=ink)
    draw.line([(8, 24), (5, 31), (15, 26)], fill=ink)
    draw.rectangle([14, 6, 17, 9], fill=mark)
    draw.rectangle([14, 12, 17, 21], fill=mark)
    draw.rectangle([12, 12, 14, 13], fill=mark)
    draw.rectangle([12, 21, 19, 22], fill=mark)
    return image


def caution_alert(colour):
    """Caution: a triangle with an exclamation mark."""
    image, ink, face, _ = alert_canvas(colour, YELLOW, BLACK, 1, 0)
    draw = ImageDraw.Draw(image)
    draw.polygon([(15, 1), (16, 1), (31, 29), (31, 30), (0, 30), (0, 29)], fill=face, outline=ink)
    if not colour:  # a second line keeps the one-bit triangle from looking thin
        draw.polygon([(15, 3), (16, 3), (29, 28), (2, 28)], outline=ink)
    draw.rectangle([14, 10, 17, 21], fill=ink)
    draw.rectangle([14, 24, 17, 27], fill=ink)
    return image


def program_alert():
    """The program's own sign for alerts of its own: the camera on a film frame."""
    image = four_bit_image()
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([0, 3, 31, 28], radius=3, fill=GREY, outline=BLACK)
    for x in range(3, 30, 6):
        draw.rectangle([x, 5, x + 2, 6], fill=WHITE)
        draw.rectangle([x, 25, x + 2, 26], fill=WHITE)
    draw.rectangle([3, 9, 28, 22], fill=WHITE, outline=BLACK)
    draw.ellipse([11, 11, 20, 20], fill=RED, outline=DARK_RED)
    return image


# --- the program icon and cursors --------------------------------------------

def icon_image(size):
    """The program icon: a frame of film with a red recording dot."""
    image = Image.new("P", (size, size), 255)  # 255: transparent
    palette = [c for rgb in VGA for c in rgb] + [0] * (3 * 240)
    image.putpalette(palette)
    draw = ImageDraw.Draw(image)
    k = size / 32
    r = lambda *v: [round(a * k) for a in v]
    draw.rectangle(r(1, 4, 30, 27), fill=BLACK)
    for x in range(3, 30, 6):
        draw.rectangle(r(x, 5.5, x + 2, 7), fill=WHITE)
        draw.rectangle(r(x, 24, x + 2, 25.5), fill=WHITE)
    draw.rectangle(r(3, 9, 28, 22), fill=LIGHT_GREY)
    draw.ellipse(r(10, 10, 21, 21), fill=RED, outline=DARK_RED)
    draw.ellipse(r(12.5, 12, 14.5, 14), fill=WHITE)
    return image


def icon_entry(image):
    """A four-bit icon image: header with doubled height, colours, XOR and AND bits."""
    size = image.size[0]
    pixels = rows_of(image)
    colour_rows = [[0 if v == 255 else v for v in row] for row in pixels]
    mask_rows = [[1 if v == 255 else 0 for v in row] for row in pixels]
    xor = bmp_bytes(size, size, 4, VGA, colour_rows)[14 + 40 + 64:]
    mask = bmp_bytes(size, size, 1, MONO_PALETTE, mask_rows)[14 + 40 + 8:]
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    colours = b"".join(bytes((b, g, rr, 0)) for rr, g, b in VGA)
    return header + colours + xor + mask


def icon_file(images):
    entries = [icon_entry(im) for im in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for im, data in zip(images, entries):
        out += struct.pack("<BBBBHHII", im.size[0], im.size[1], 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(entries)


def cursor_file(shape, hotspot):
    """A 32 by 32 one-bit cursor. `shape` rows use '#' black, '.' white, ' ' clear."""
    xor_rows = [[1 if c == "." else 0 for c in row.ljust(32)] for row in shape]
    and_rows = [[1 if c == " " else 0 for c in row.ljust(32)] for row in shape]
    xor_rows += [[0] * 32 for _ in range(32 - len(shape))]
    and_rows += [[1] * 32 for _ in range(32 - len(shape))]
    xor = bmp_bytes(32, 32, 1, MONO_PALETTE, xor_rows)[14 + 40 + 8:]
    mask = bmp_bytes(32, 32, 1, MONO_PALETTE, and_rows)[14 + 40 + 8:]
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    data = header + bytes((0, 0, 0, 0, 255, 255, 255, 0)) + xor + mask
    return struct.pack("<HHHBBBBHHII", 0, 2, 1, 32, 32, 0, 0, hotspot[0], hotspot[1], len(data), 22) + data


def cursor_picture(shape):
    """The cursor on a light grey ground, for the contact sheet."""
    image = Image.new("RGB", (32, 32), (200, 200, 200))
    for y, row in enumerate(shape):
        for x, c in enumerate(row):
            if c != " ":
                image.putpixel((x, y), (0, 0, 0) if c == "#" else (255, 255, 255))
    return image


# Cursor 1: the capture crosshair, a cross with an open centre.
def crosshair_shape():
    rows = [[" "] * 32 for _ in range(31)]
    for i in range(31):
        if abs(i - 15) > 3:
            for x, y in ((i, 15), (15, i)):
                rows[y][x] = "#"
            for x, y in ((i, 14), (i, 16), (14, i), (16, i)):
                if rows[y][x] == " ":
                    rows[y][x] = "."
    for x, y in ((11, 15), (19, 15), (15, 11), (15, 19)):  # close the ends at the gap
        rows[y][x] = "."
    for d in (-1, 1):  # a dot on the very centre
        rows[15 + d][15] = rows[15][15 + d] = "."
    rows[15][15] = "#"
    return ["".join(r) for r in rows]


# Cursor 2: moving the capture area, four arrow heads round a cross.
def move_shape():
    rows = [[" "] * 32 for _ in range(31)]
    def put(x, y, c):
        if rows[y][x] != "#":
            rows[y][x] = c
    for i in range(3, 28):
        put(i, 15, "#")
        put(15, i, "#")
    for d in range(1, 6):  # arrow heads at the four ends
        for k in range(-d, d + 1):
            put(15 + k, 2 + d, "#")
            put(15 + k, 28 - d, "#")
            put(2 + d, 15 + k, "#")
            put(28 - d, 15 + k, "#")
    for y in range(31):  # a white rim round every black pixel
        for x in range(31):
            if rows[y][x] == "#":
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    if 0 <= x + dx < 32 and 0 <= y + dy < 31 and rows[y + dy][x + dx] == " ":
                        rows[y + dy][x + dx] = "."
    return ["".join(r) for r in rows]


# Cursor 3: recording, the arrow with a record dot beside it.
RECORD_ARROW = [
    "#",
    "##",
    "#.#",
    "#..#",
    "#...#",
    "#....#",
    "#.....#",
    "#......#",
    "#.......#",
    "#........#",
    "#.....#####",
    "#..#..#",
    "#.# #..#",
    "##  #..#",
    "#    #..#      ####",
    "     #..#     ######",
    "      ##     ########",
    "             ########",
    "             ########",
    "             ########",
    "              ######",
    "               ####",
]


# The numbers of the named resources, the one place they are written:
# make_resource_names.py turns them into resource_names.h for the resource
# scripts and the C++ code.
PICTURE_NUMBERS = {"Countdown1": 512, "Countdown2": 513, "Countdown3": 514, "About": 515, "Closing": 516,
                   "Pause": 517}
# An alert's picture number; its four-bit bitmap is 4000 more, its one-bit
# bitmap 2000 more (the program picture has only the four-bit form).
ALERT_PICTURE_NUMBERS = {"Stop": 128, "Note": 129, "Caution": 130, "Program": 131}
ALERT_FOUR_BIT, ALERT_ONE_BIT = 4000, 2000
ICON_NUMBERS = {"Program": 1}
CURSOR_NUMBERS = {"Crosshair": 1, "Move": 2, "Record": 3}


def resource_macro(kind, name):
    """The name a resource script gives resource `name` of `kind`: PICTURE_COUNTDOWN_1."""
    words = []
    for ch in name:
        if ch.isupper() or ch.isdigit() and words and not words[-1][-1].isdigit():
            words.append(ch)
        elif words:
            words[-1] += ch
        else:
            words.append(ch)
    return "_".join([kind] + [w.upper() for w in words])


def build():
    """Every resource as (kind, number, file name, bytes, picture for the sheet)."""
    items = []
    for digit in ("3", "2", "1"):
        picture = countdown_digit(digit)
        items.append(("BITMAP", PICTURE_NUMBERS["Countdown" + digit], "countdown_%s.bmp" % digit, image_bmp(picture),
                      picture))
    for name, draw in (("Pause", pause_picture), ("About", about_picture), ("Closing", closing_picture)):
        picture = draw()
        items.append(("BITMAP", PICTURE_NUMBERS[name], name.lower() + ".bmp", image_bmp(picture), picture))
    alerts = (("Stop", stop_alert), ("Note", note_alert), ("Caution", caution_alert))
    for name, draw in alerts:
        picture = draw(True)
        items.append(("BITMAP", ALERT_FOUR_BIT + ALERT_PICTURE_NUMBERS[name], "alert_%s_4bit.bmp" % name.lower(),
                      image_bmp(picture, 4, VGA), picture))
    picture = program_alert()
    items.append(("BITMAP", ALERT_FOUR_BIT + ALERT_PICTURE_NUMBERS["Program"], "alert_program_4bit.bmp",
                  image_bmp(picture, 4, VGA), picture))
    for name, draw in alerts:
        picture = draw(False)
        items.append(("BITMAP", ALERT_ONE_BIT + ALERT_PICTURE_NUMBERS[name], "alert_%s_1bit.bmp" % name.lower(),
                      image_bmp(picture), picture))
    for n in sorted(PATTERNS):
        picture = pattern_picture(PATTERNS[n])
        number = pattern_resource(n)
        items.append(("BITMAP", number, "pattern_%d.bmp" % number, image_bmp(picture), picture))
    icons = [icon_image(32), icon_image(16)]
    items.append(("ICON", ICON_NUMBERS["Program"], "kintavo.ico", icon_file(icons), icons[0]))
    for name, shape, hotspot in (("Crosshair", crosshair_shape(), (15, 15)), ("Move", move_shape(), (15, 15)),
                                 ("Record", RECORD_ARROW, (0, 0))):
        items.append(("CURSOR", CURSOR_NUMBERS[name], "cursor_%s.cur" % name.lower(), cursor_file(shape, hotspot),
                      cursor_picture(shape)))
    return items


def resource_names():
    """{(kind, number): name} of every named resource, as the resource scripts
    and resource_names.h spell it (PICTURE_COUNTDOWN_1); the patterns have none."""
    names = {("BITMAP", v): resource_macro("PICTURE", n) for n, v in PICTURE_NUMBERS.items()}
    for name, number in ALERT_PICTURE_NUMBERS.items():
        names[("BITMAP", ALERT_FOUR_BIT + number)] = resource_macro("ALERT_PICTURE", name) + "_4BIT"
        if name != "Program":
            names[("BITMAP", ALERT_ONE_BIT + number)] = resource_macro("ALERT_PICTURE", name) + "_1BIT"
    names.update({("ICON", v): resource_macro("ICON", n) for n, v in ICON_NUMBERS.items()})
    names.update({("CURSOR", v): resource_macro("CURSOR", n) for n, v in CURSOR_NUMBERS.items()})
    return names


def as_rgb(picture):
    if picture.mode == "P" and picture.size == (32, 32) or picture.mode == "P":
        rgba = picture.convert("RGBA")
        if picture.getpalette() and len(picture.getpalette()) > 3 * 16:  # the icon: 255 is clear
            clear = [i for i, v in enumerate(picture.getdata()) if v == 255]
            for i in clear:
                rgba.putpixel((i % picture.size[0], i // picture.size[0]), (200, 200, 200, 255))
        return rgba.convert("RGB")
    return picture.convert("RGB")


def contact_sheet(items):
    """Every picture at 1:1 and 4:1, patterns as tiles, on one sheet."""
    label = font("DejaVuSans.ttf", 12)
    heading = font("DejaVuSans-Bold.ttf", 14)
    pictures = [(kind, number, name, as_rgb(picture)) for kind, number, name, _, picture in items
                if not name.startswith("pattern_")]
    patterns = [(number, picture) for _, number, name, _, picture in items if name.startswith("pattern_")]
    width, margin = 1600, 16
    # Lay out rows of pictures that fit side by side, each 1:1 above 4:1.
    rows, row, row_width = [], [], margin
    def cell_width(entry):
        kind, number, name, picture = entry
        text = draw.textlength("%s %d  %s  %dx%d" % (kind.lower(), number, name, *picture.size), font=label)
        return max(picture.size[0] * 4, int(text)) + margin

    draw = ImageDraw.Draw(Image.new("RGB", (1, 1)))
    for entry in pictures:
        w = cell_width(entry)
        if row and row_width + w > width:
            rows.append(row)
            row, row_width = [], margin
        row.append(entry)
        row_width += w
    rows.append(row)
    heights = [max(e[3].size[1] * 5 + 40 for e in r) for r in rows]
    cell = 8 * 4 + 24 + 12
    pattern_rows = (len(patterns) + 19) // 20
    height = margin + 24 + sum(heights) + 30 + pattern_rows * (cell + 24) + margin
    sheet = Image.new("RGB", (width, height), (236, 236, 236))
    draw = ImageDraw.Draw(sheet)
    draw.text((margin, margin), "Kintavo's pictures: each at 1:1 and 4:1", font=heading, fill=(0, 0, 0))
    y = margin + 24
    for r, h in zip(rows, heights):
        x = margin
        for kind, number, name, picture in r:
            w, ph = picture.size
            draw.text((x, y), "%s %d  %s  %dx%d" % (kind.lower(), number, name, w, ph), font=label, fill=(0, 0, 0))
            sheet.paste(picture, (x, y + 18))
            sheet.paste(picture.resize((w * 4, ph * 4), Image.NEAREST), (x, y + 18 + ph + 8))
            x += cell_width((kind, number, name, picture))
        y += h
    draw.text((margin, y), "Fill patterns (resource numbers): tiled at 1:1, one cell at 4:1", font=heading,
              fill=(0, 0, 0))
    y += 30
    for i, (number, picture) in enumerate(patterns):
        px, py = margin + (i % 20) * 78, y + (i // 20) * (cell + 24)
        rgb = picture.convert("RGB")
        tile = Image.new("RGB", (24, 24))
        for ty in range(0, 24, 8):
            for tx in range(0, 24, 8):
                tile.paste(rgb, (tx, ty))
        draw.text((px, py), str(number), font=label, fill=(0, 0, 0))
        sheet.paste(tile, (px, py + 16))
        sheet.paste(rgb.resize((32, 32), Image.NEAREST), (px + 32, py + 16))
    return sheet


def write(out_dir, items):
    os.makedirs(os.path.join(out_dir, "pictures"), exist_ok=True)
    lines = ["// Generated by make_pictures.py: the program's pictures, patterns, icon and cursors.\n",
             '#include "resource_names.h"\n']
    names = resource_names()
    for kind, number, name, data, _ in items:
        with open(os.path.join(out_dir, "pictures", name), "wb") as f:
            f.write(data)
        lines.append('%s %s "pictures/%s"\n' % (names.get((kind, number), str(number)), kind, name))
    with open(os.path.join(out_dir, "pictures.rc"), "w") as f:
        f.writelines(lines)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else HERE
    sheet = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "docs", "pictures.png")
    items = build()
    write(out_dir, items)
    os.makedirs(os.path.dirname(sheet), exist_ok=True)
    contact_sheet(items).save(sheet, optimize=False)


if __name__ == "__main__":
    main()
