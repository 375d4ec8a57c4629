#!/usr/bin/python3
"""Draws the program's pictures, patterns, icon and cursors into
resources/pictures/ and writes resources/pictures.rc, which names them for
windres. Run it again after a change; it writes the same bytes every time.

    /usr/bin/python3 resources/make_pictures.py [output folder]
"""
import os
import struct
import sys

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


class Mono:
    """A one-bit picture: rows of 0 (black) and 1 (white), white at first."""

    def __init__(self, width, height, fill=1):
        self.width, self.height = width, height
        self.rows = [[fill] * width for _ in range(height)]

    def set(self, x, y, v=0):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = v

    def get(self, x, y):
        return self.rows[y][x]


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


def mono_bmp(picture):
    return bmp_bytes(picture.width, picture.height, 1, MONO_PALETTE, picture.rows)


def pattern_picture(rows_hex):
    picture = Mono(8, 8)
    for y, byte in enumerate(int(h, 16) for h in rows_hex.split()):
        for x in range(8):
            picture.set(x, y, (byte >> (7 - x)) & 1)
    return picture


def build():
    """Every resource as (kind, number, file name, bytes, picture for the sheet)."""
    items = []
    for n in sorted(PATTERNS):
        picture = pattern_picture(PATTERNS[n])
        number = pattern_resource(n)
        items.append(("BITMAP", number, "pattern_%d.bmp" % number, mono_bmp(picture), picture))
    return items


def write(out_dir, items):
    os.makedirs(os.path.join(out_dir, "pictures"), exist_ok=True)
    lines = ["// Generated by make_pictures.py: the program's pictures, patterns, icon and cursors.\n"]
    for kind, number, name, data, _ in items:
        with open(os.path.join(out_dir, "pictures", name), "wb") as f:
            f.write(data)
        lines.append('%d %s "pictures/%s"\n' % (number, kind, name))
    with open(os.path.join(out_dir, "pictures.rc"), "w") as f:
        f.writelines(lines)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else HERE
    write(out_dir, build())


if __name__ == "__main__":
    main()
