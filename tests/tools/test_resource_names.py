#!/usr/bin/python3
"""resources/resource_names.h is what make_resource_names.py writes from
strings.inc and make_pictures.py today, and it names what they number."""
import filecmp
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.path.join(ROOT, "resources")
HEADER = os.path.join(RESOURCES, "resource_names.h")


def enum_members(text, name):
    """{member: value} of enum class `name` in the header's text."""
    body = re.search(r"enum class %s : [\w:]+ \{\n(.*?)\n\};" % name, text, re.S).group(1)
    return {m: int(v) for m, v in re.findall(r"(\w+) = (\d+),", body)}


class ResourceNamesTest(unittest.TestCase):
    def test_the_committed_header_is_current(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, os.path.join(RESOURCES, "make_resource_names.py"), out], check=True)
            self.assertTrue(filecmp.cmp(os.path.join(out, "resource_names.h"), HEADER, shallow=False),
                            "run resources/make_resource_names.py and commit resources/resource_names.h")

    def test_names_give_the_numbers_of_the_resources(self):
        with open(HEADER) as f:
            text = f.read()
        texts = enum_members(text, "Text")
        self.assertEqual(texts["Untitled"], 1)
        self.assertEqual(texts["Start"], 40)
        self.assertEqual(texts["Size100"], 89)
        self.assertEqual(enum_members(text, "OutOfMemoryText")["MoreInfo"], 2)
        self.assertEqual(enum_members(text, "JResourceString")["FileTypeText"], 200)
        self.assertEqual(enum_members(text, "Picture"),
                         {"Countdown1": 512, "Countdown2": 513, "Countdown3": 514, "About": 515, "Closing": 516,
                          "Pause": 517})
        self.assertEqual(enum_members(text, "AlertPicture")["Stop"], 128)
        self.assertIn("#define PICTURE_PAUSE 517", text)
        self.assertIn("#define ALERT_PICTURE_STOP_1BIT 2128", text)
        self.assertIn("#define CURSOR_RECORD 3", text)

    def test_every_string_has_a_name_of_its_own(self):
        with open(os.path.join(RESOURCES, "strings.inc")) as f:
            lines = [line for line in f if line.startswith("KINTAVO_STRING")]
        names = [re.match(r"KINTAVO_STRING\(\d+, (\w+), ", line).group(1) for line in lines]
        self.assertEqual(len(names), len(lines))
        self.assertEqual(len(set(names)), len(names))


if __name__ == "__main__":
    unittest.main()
