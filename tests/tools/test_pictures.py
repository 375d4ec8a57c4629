#!/usr/bin/python3
"""The program's pictures: the generator writes exactly the committed files
(and the contact sheet), and Pillow reads each as the program expects it."""
import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.path.join(ROOT, "resources")


def script_names():
    """{name: number} of the resource scripts' names in resources/resource_names.h."""
    names = {}
    with open(os.path.join(RESOURCES, "resource_names.h")) as f:
        for line in f:
            if line.startswith("#define "):
                _, name, number = line.split()
                names[name] = int(number)
    return names


def resource_files():
    """(number, kind, path) of every line of resources/pictures.rc."""
    entries = []
    names = script_names()
    with open(os.path.join(RESOURCES, "pictures.rc")) as f:
        for line in f:
            if line.startswith("//") or line.startswith("#include") or not line.strip():
                continue
            number, kind, name = line.split()
            number = names[number] if number in names else int(number)
            entries.append((number, kind, os.path.join(RESOURCES, name.strip('"'))))
    return entries


class PicturesTest(unittest.TestCase):
    def test_generator_reproduces_every_file(self):
        with tempfile.TemporaryDirectory() as out:
            sheet = os.path.join(out, "pictures.png")
            subprocess.run([sys.executable, os.path.join(RESOURCES, "make_pictures.py"), out, sheet], check=True)
            self.assertTrue(filecmp.cmp(os.path.join(out, "pictures.rc"), os.path.join(RESOURCES, "pictures.rc"),
                                        shallow=False))
            for _, _, path in resource_files():
                fresh = os.path.join(out, "pictures", os.path.basename(path))
                self.assertTrue(filecmp.cmp(fresh, path, shallow=False), path)
            self.assertTrue(filecmp.cmp(sheet, os.path.join(ROOT, "docs", "pictures.png"), shallow=False))

    def test_every_resource_number_the_program_loads_is_there(self):
        numbers = {n for n, kind, _ in resource_files() if kind == "BITMAP"}
        wanted = set(range(129, 161)) | set(range(257, 302)) | {512, 513, 514, 515, 516, 517}
        wanted |= {4128, 4129, 4130, 4131, 2128, 2129, 2130}
        self.assertEqual(wanted - numbers, set())
        self.assertNotIn(302, numbers)  # patterns 46 to 50 must find nothing
        kinds = {(n, kind) for n, kind, _ in resource_files()}
        self.assertTrue({(1, "ICON"), (1, "CURSOR"), (2, "CURSOR"), (3, "CURSOR")} <= kinds)

    def test_pictures_have_their_sizes_and_depths(self):
        by_number = {n: path for n, kind, path in resource_files() if kind == "BITMAP"}
        cases = [(512, (64, 63), "1"), (513, (64, 63), "1"), (514, (64, 63), "1"), (517, (64, 63), "1"),
                 (515, (381, 197), "1"), (2128, (32, 32), "1"), (2130, (32, 32), "1"),
                 (4128, (32, 32), "P"), (4131, (32, 32), "P"), (153, (8, 8), "1")]
        for number, size, mode in cases:
            with Image.open(by_number[number]) as image:
                self.assertEqual(image.size, size, number)
                self.assertEqual(image.mode, mode, number)
                if mode == "P":
                    self.assertLessEqual(len(image.getpalette()) // 3, 16, number)
                    self.assertEqual(image.info.get("compression", 0), 0)

    def test_stripe_pattern_75_is_one_diagonal(self):
        with Image.open(os.path.join(RESOURCES, "pictures", "pattern_153.bmp")) as image:
            black = {(x, y) for y in range(8) for x in range(8) if image.getpixel((x, y)) == 0}
        self.assertEqual(black, {(x, y) for y in range(8) for x in range(8) if (x + y) % 8 == 0})

    def test_countdown_digits_differ_and_have_a_film_border(self):
        by_number = {n: path for n, kind, path in resource_files() if kind == "BITMAP"}
        images = [Image.open(by_number[n]).convert("L") for n in (512, 513, 514, 517)]
        data = [bytes(im.getdata()) for im in images]
        self.assertEqual(len(set(data)), 4)
        for im in images:
            self.assertEqual(im.getpixel((0, 0)), 0)  # the film's black edge
            self.assertEqual(im.getpixel((63, 62)), 0)
            self.assertEqual(im.getpixel((8, 12)), 255)  # the white picture area

    def test_icon_and_cursors_read_back(self):
        for n, kind, path in resource_files():
            if kind == "ICON":
                with Image.open(path) as icon:
                    self.assertEqual(icon.size, (32, 32))
            if kind == "CURSOR":
                with open(path, "rb") as f:
                    data = f.read()
                self.assertEqual(data[:4], b"\0\0\2\0")  # a cursor file of one image
                self.assertEqual((data[6], data[7]), (32, 32))


if __name__ == "__main__":
    unittest.main()
