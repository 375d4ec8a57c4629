"""End-to-end checks of kintavo-encode: synthetic frame sequences go through
the tool, the GIF is decoded by three independent decoders (Pillow,
ImageMagick, and giflib through a small C program built here), and every
displayed frame, delay and rectangle must equal what kintavo_expected works
out from the design's arithmetic. Bad input must give its message, exit code 2 and no file."""

import math
import os
import pty
import random
import re
import resource
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from fractions import Fraction

from PIL import Image, ImageSequence

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import kintavo_expected as model  # noqa: E402
import kintavo_sequences as sequences  # noqa: E402

TOOL = os.path.abspath(os.path.join(os.environ.get("KINTAVO_BINARY_DIR", "build/host"), "tools",
                                    "kintavo-encode", "kintavo-encode"))
COMMENT = b"Created by %s, using Kintavo v1.20."
FRAME_SIZES = {  # varied divisibility by 2 and 3, so the area rule trims some
    "moving_box": (48, 36),
    "scrolling_text": (61, 47),
    "sprite": (50, 40),
    "noise_bursts": (45, 31),
    "repeated": (37, 29),
}

_work = None
_gif_frames = None


def setUpModule():
    global _work, _gif_frames
    _work = tempfile.TemporaryDirectory(prefix="kintavo-encode-test-")
    _gif_frames = os.path.join(_work.name, "gif_frames")
    subprocess.run(["cc", "-O1", "-o", _gif_frames, os.path.join(HERE, "gif_frames.c"), "-lgif"], check=True)


def tearDownModule():
    _work.cleanup()


def run_tool(args, stdin=b"", cwd=None):
    return subprocess.run([TOOL] + args, input=stdin, capture_output=True, timeout=120, cwd=cwd)


def decode_giflib(path):
    out = subprocess.run([_gif_frames, path], capture_output=True, timeout=60)
    if out.returncode != 0:
        raise AssertionError("giflib rejects the GIF: " + out.stderr.decode())
    data, pos = out.stdout, 0
    result = {"loop": None, "comment": None, "frames": []}

    def line():
        nonlocal pos
        end = data.index(b"\n", pos)
        fields = data[pos:end].split()
        pos = end + 1
        return fields

    while pos < len(data):
        fields = line()
        if fields[0] == b"screen":
            result["screen"] = (int(fields[1]), int(fields[2]))
        elif fields[0] == b"loop":
            result["loop"] = int(fields[1])
        elif fields[0] == b"comment":
            n = int(fields[1])
            result["comment"] = data[pos:pos + n]
            pos += n + 1
        elif fields[0] == b"frame":
            left, top, w, h, delay, transparent, index, disposal = map(int, fields[1:])
            size = result["screen"][0] * result["screen"][1] * 3
            result["frames"].append({"rect": (left, top, w, h), "delay": delay, "transparent": transparent,
                                     "index": index, "disposal": disposal, "picture": data[pos:pos + size]})
            pos += size
    return result


def decode_pillow(path):
    with Image.open(path) as im:
        result = {"screen": im.size, "loop": im.info.get("loop"), "comment": im.info.get("comment"),
                  "frames": []}
        for frame in ImageSequence.Iterator(im):
            result["frames"].append({"delay": frame.info.get("duration", 0) // 10,
                                     "picture": frame.convert("RGB").tobytes()})
    return result


# Debian's ImageMagick policy refuses images wider or taller than 16K pixels.
MAGICK_MAX_SIDE = 16384


def decode_magick(path):
    """What ImageMagick shows: every frame coalesced, with its delay (no loop
    or comment: it reports them in its own way)."""
    facts = subprocess.run(["identify", "-format", "%W %H %T\n", path], capture_output=True, check=True,
                           timeout=60).stdout.split()
    width, height = int(facts[0]), int(facts[1])
    rgb = subprocess.run(["convert", path, "-coalesce", "rgb:-"], capture_output=True, check=True,
                         timeout=60).stdout
    size = width * height * 3
    return {"screen": (width, height),
            "frames": [{"delay": int(delay), "picture": rgb[i * size:(i + 1) * size]}
                       for i, delay in enumerate(facts[2::3])]}


class EncodeCase(unittest.TestCase):
    def encode(self, frames, args, via_files=False):
        """Runs the tool on the frames and returns the GIF's path."""
        fd, path = tempfile.mkstemp(suffix=".gif", dir=_work.name)
        os.close(fd)
        os.unlink(path)
        data = sequences.ppm(frames)
        if via_files:
            ppm_path = path + ".ppm"
            with open(ppm_path, "wb") as f:
                f.write(data)
            result = run_tool(args + ["-o", path, ppm_path])
        else:
            result = run_tool(args + ["-o", path], data)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"")
        self.assertEqual([n for n in os.listdir(_work.name) if n.endswith(".partial")], [])
        return path

    def assert_picture(self, expected, got, width, label, approximate=None):
        """The pictures equal; with `approximate`, the pixels it marks may be
        off by the quantisation's error: at most 48 in any component, and
        their mean squared error at most 40 (32 dB)."""
        if expected == got:
            return
        self.assertEqual(len(expected), len(got), label + ": picture size")
        squares, count = 0, 0
        for i in range(0, len(expected), 3):
            if expected[i:i + 3] == got[i:i + 3]:
                continue
            p = i // 3
            where = "%s: pixel (%d, %d) is %s, expected %s" % (
                label, p % width, p // width, tuple(got[i:i + 3]), tuple(expected[i:i + 3]))
            if not (approximate and approximate[p]):
                self.fail(where)
            errors = [abs(a - b) for a, b in zip(expected[i:i + 3], got[i:i + 3])]
            self.assertLessEqual(max(errors), 48, where)
            squares += sum(e * e for e in errors)
        if approximate:
            count = sum(approximate)
            self.assertLessEqual(squares / (3 * count), 40, label + ": mean squared error of the quantised pixels")

    def check(self, frames, percent=100, transparency=True, fps=3, timing=True, border=True,
              explorer=False, loop=True, user=None, via_files=False, exact=False, optimize=False):
        args = ["--size", str(percent), "--fps", str(fps)]
        args += ["--colours", "exact"] if exact else []
        args += ["--optimize"] if optimize else []
        args += [] if transparency else ["--no-transparency"]
        args += [] if timing else ["--no-timing"]
        args += [] if border else ["--no-border"]
        args += ["--explorer"] if explorer else []
        args += [] if loop else ["--no-loop"]
        args += ["--user", user] if user is not None else []
        rec, expected = model.expected_frames(frames, percent=percent, fps=fps, timing=timing, border=border,
                                              explorer=explorer, exact=exact)
        path = self.encode(frames, args, via_files)
        with open(path, "rb") as f:
            self.assertEqual(f.read()[-1:], b"\x3b", "the file ends with the trailer")
        screen = (rec.record_width, rec.record_height)
        comment = COMMENT % (user if user is not None else "Anonymous").encode()
        decoders = [("giflib", decode_giflib(path)), ("Pillow", decode_pillow(path))]
        if max(screen) <= MAGICK_MAX_SIDE:
            decoders.append(("ImageMagick", decode_magick(path)))
        for name, decoded in decoders:
            self.assertEqual(decoded["screen"], screen, name)
            if name != "ImageMagick":
                self.assertEqual(decoded["loop"], 0 if loop else None, name + ": looping block")
                self.assertEqual(decoded["comment"], comment, name)
            self.assertEqual(len(decoded["frames"]), len(expected),
                             "%s: frames %s" % (name, [f["source"] for f in expected]))
            for k, (want, got) in enumerate(zip(expected, decoded["frames"])):
                label = "%s frame %d (input %d)" % (name, k, want["source"])
                self.assertEqual(got["delay"], want["delay"], label + ": delay")
                self.assert_picture(want["picture"], got["picture"], screen[0], label, want.get("approximate"))
                if name == "giflib" and not optimize:
                    self.assertEqual(got["rect"], want["rect"], label + ": image rectangle")
                    self.assertEqual(got["disposal"], 1, label)
                    self.assertEqual(got["transparent"], int(transparency), label + ": transparency flag")
                    if transparency and not exact:  # exact colours: the index of the frame's table
                        self.assertEqual(got["index"], model.TRANSPARENT, label)
        return expected


class SequencesTest(EncodeCase):
    """Every sequence at every size, with and without transparency."""

    def test_sequences(self):
        for name, make in sequences.SEQUENCES.items():
            frames = make(*FRAME_SIZES[name])
            for percent in (25, 44, 100):
                for transparency in (True, False):
                    with self.subTest(sequence=name, size=percent, transparency=transparency):
                        self.check(frames, percent=percent, transparency=transparency)

    def test_identical_frames_add_no_frame(self):
        frames = sequences.repeated_frames(*FRAME_SIZES["repeated"])
        self.assertNotEqual(frames[5][2], frames[3][2], "c's pixels differ from b's")
        expected = self.check(frames)
        # a a a b b c c a d d: c differs from b only within cube levels.
        self.assertEqual([f["source"] for f in expected], [0, 3, 7, 8])


class ExactColoursTest(EncodeCase):
    """--colours exact: every sequence at every size, with and without
    transparency, shows the frames' own colours (8-bit means at 25% and 44%),
    exactly wherever a frame's rectangle holds at most 255 colours; and
    --optimize shows the very same frames."""

    def test_sequences(self):
        named = dict(sequences.SEQUENCES, new_colours=sequences.new_colours)
        for name, make in named.items():
            frames = make(*FRAME_SIZES.get(name, (40, 30)))
            for percent in (25, 44, 100):
                for transparency in (True, False):
                    with self.subTest(sequence=name, size=percent, transparency=transparency):
                        self.check(frames, percent=percent, transparency=transparency, exact=True)

    def test_optimized_frames_are_the_plain_frames(self):
        named = dict(sequences.SEQUENCES, new_colours=sequences.new_colours)
        for name, make in named.items():
            frames = make(*FRAME_SIZES.get(name, (40, 30)))
            for args in (["--size", "100"], ["--size", "44", "--no-transparency"]):
                with self.subTest(sequence=name, args=args):
                    plain = self.encode(frames, args + ["--colours", "exact"])
                    optimized = self.encode(frames, args + ["--colours", "exact", "--optimize"])
                    for decode in (decode_giflib, decode_pillow):
                        want, got = decode(plain), decode(optimized)
                        self.assertEqual([(f["delay"], f["picture"]) for f in got["frames"]],
                                         [(f["delay"], f["picture"]) for f in want["frames"]], decode.__name__)
                    self.assertLessEqual(os.path.getsize(optimized), os.path.getsize(plain))


class OptimizeTest(EncodeCase):
    """--optimize: the same frames (pictures and delays, by giflib and by
    Pillow) in a file no larger, and plain output unchanged by the option's
    existence."""

    def test_optimized_frames_are_the_plain_frames(self):
        for name, make in sequences.SEQUENCES.items():
            frames = make(*FRAME_SIZES[name])
            for args in (["--size", "100"], ["--size", "25"], ["--size", "44", "--no-transparency"],
                         ["--no-border", "--fps", "7"], ["--explorer"]):
                with self.subTest(sequence=name, args=args):
                    plain = self.encode(frames, args)
                    optimized = self.encode(frames, args + ["--optimize"])
                    for decode in (decode_giflib, decode_pillow):
                        want, got = decode(plain), decode(optimized)
                        self.assertEqual(got["screen"], want["screen"])
                        self.assertEqual(got["loop"], want["loop"])
                        self.assertEqual(got["comment"], want["comment"])
                        self.assertEqual([(f["delay"], f["picture"]) for f in got["frames"]],
                                         [(f["delay"], f["picture"]) for f in want["frames"]], decode.__name__)
                    if "--explorer" in args:
                        self.assertTrue(all(f["rect"][:2] == (0, 0) for f in decode_giflib(optimized)["frames"]))
                    self.assertLessEqual(os.path.getsize(optimized), os.path.getsize(plain))

    def test_random_encodes_are_never_larger(self):
        """Gradients crossed by boxes, at random sizes and options: a frame the
        pass cannot shorten keeps its plain encoding, and a file it cannot
        shorten is written plain."""
        rng = random.Random(27)
        cases = [(64, 48, 8, ["--size", "100"])]  # the earlier pass made this one larger
        for _ in range(24):
            options = rng.choice([[], ["--no-transparency"], ["--explorer"], ["--size", "44"], ["--size", "25"],
                                  ["--no-border", "--fps", "10"]])
            cases.append((rng.randint(16, 80), rng.randint(12, 60), rng.randint(2, 9), options))
        for width, height, count, args in cases:
            with self.subTest(size=(width, height), frames=count, args=args):
                frames = sequences.boxes_over_gradient(width, height, count, seed=width * height + count)
                plain = self.encode(frames, args)
                optimized = self.encode(frames, args + ["--optimize"])
                self.assertLessEqual(os.path.getsize(optimized), os.path.getsize(plain))
                for decode in (decode_giflib, decode_pillow):
                    self.assertEqual([(f["delay"], f["picture"]) for f in decode(optimized)["frames"]],
                                     [(f["delay"], f["picture"]) for f in decode(plain)["frames"]], decode.__name__)


class OptionsTest(EncodeCase):
    """The panel's options, each against the same expectations."""

    CASES = [
        dict(border=False),
        dict(explorer=True),
        dict(explorer=True, percent=44),
        dict(explorer=True, percent=25, transparency=False),
        dict(timing=False),
        dict(loop=False),
        dict(fps=10),
        dict(fps=40, percent=25),
        dict(fps=1000),  # a 1 ms period: one delay in ten is 1, the others 0
        dict(fps=30),
        dict(fps=60, percent=44),
        dict(user="Ada Lovelace"),
        dict(user=""),
        dict(border=False, percent=44, fps=7),
        dict(via_files=True),
    ]

    def test_options(self):
        frames = sequences.sprite_over_background(*FRAME_SIZES["sprite"])
        for case in self.CASES:
            with self.subTest(**case):
                self.check(frames, **case)

    def test_delays_add_up_to_the_time_the_frames_were_taken(self):
        # 300 frames, each differing from the one before (one pixel turns
        # white, then black again, in turn).
        frames, pixels = [], bytearray(8 * 8 * 3)
        for i in range(300):
            pixels[3 * (i % 64):3 * (i % 64) + 3] = bytes([255 if i // 64 % 2 == 0 else 0] * 3)
            frames.append((8, 8, bytes(pixels)))
        for fps in (30, 60, 1000):
            with self.subTest(fps=fps):
                # Without the border, which would hide the changes on the edge.
                path = self.encode(frames, ["--fps", str(fps), "--no-border"])
                for name, decoded in (("giflib", decode_giflib(path)), ("Pillow", decode_pillow(path))):
                    delays = [f["delay"] for f in decoded["frames"]]
                    self.assertEqual(len(delays), 300, name)
                    # Up to every frame: the time it was taken, rounded to the nearest hundredth.
                    for k in range(301):
                        taken = Fraction(k * 1000, fps) / 10
                        self.assertEqual(sum(delays[:k]), math.floor(taken + Fraction(1, 2)),
                                         "%s: the delays before frame %d" % (name, k))
                    self.assertLessEqual(abs(sum(delays) - Fraction(300 * 100, fps)), 1, name + ": 300 periods")

    def test_long_pause_is_held_at_the_largest_delay(self):
        a = (2, 2, bytes(12))
        b = (2, 2, bytes([255] * 12))
        frames = [a] * 700 + [b]  # 700 s without change at 1 fps
        expected = self.check(frames, fps=1, border=False)  # a 2 by 2 border would hide the change
        self.assertEqual([f["delay"] for f in expected], [65535, 100])

    def test_change_under_the_border_adds_no_frame(self):
        a = bytes([200]) * (6 * 5 * 3)
        edge = bytearray(a)
        edge[(2 * 6 + 5) * 3] = 0  # (5, 2): the right-hand column, under the border
        middle = bytearray(edge)
        middle[(2 * 6 + 2) * 3] = 0
        frames = [(6, 5, a), (6, 5, bytes(edge)), (6, 5, bytes(middle))]
        expected = self.check(frames, fps=2)
        self.assertEqual([f["source"] for f in expected], [0, 2])
        self.assertEqual([f["delay"] for f in expected], [100, 50])

    def test_extreme_sizes(self):
        # The widest grab row holds 21844 pixels; 21845 is trimmed to 21844 at 25%.
        for w, h, percent in ((1, 1, 100), (21844, 1, 100), (21845, 2, 25), (2, 1200, 25)):
            with self.subTest(size=(w, h)):
                self.check([(w, h, bytes(range(256)) * (w * h * 3 // 256) + bytes(w * h * 3 % 256)),
                            (w, h, bytes([200]) * (w * h * 3))], percent=percent)

    def test_header_comments_and_whitespace_between_images(self):
        frames = sequences.moving_box(12, 9, count=3)
        plain = run_tool([], sequences.ppm(frames))
        spaced = run_tool([], b"\n".join(b"P6 # width, height, maxval follow\n%d\t%d # size\n\n255\n" % (w, h) + rgb
                                         for w, h, rgb in frames) + b"\n\n")
        self.assertEqual(plain.returncode, 0, plain.stderr)
        self.assertEqual(spaced.returncode, 0, spaced.stderr)
        self.assertTrue(plain.stdout.startswith(b"GIF89a"))
        self.assertEqual(spaced.stdout, plain.stdout)

    def test_frames_piped_from_ffmpeg(self):
        ppm = subprocess.run(["ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=48x36:rate=5",
                              "-frames:v", "6", "-f", "image2pipe", "-vcodec", "ppm", "-"],
                             capture_output=True, check=True, timeout=60).stdout
        frames, pos = [], 0
        while pos < len(ppm):
            header = re.match(rb"P6\s(\d+)\s(\d+)\s255\s", ppm[pos:pos + 40])
            w, h = int(header[1]), int(header[2])
            pos += header.end()
            frames.append((w, h, ppm[pos:pos + w * h * 3]))
            pos += w * h * 3
        self.assertEqual(len(frames), 6)
        self.check(frames, percent=44, fps=5)

    def test_files_and_standard_input_give_the_same_gif(self):
        frames = sequences.moving_box(*FRAME_SIZES["moving_box"])
        one = os.path.join(_work.name, "one.ppm")
        two = os.path.join(_work.name, "two.ppm")
        with open(one, "wb") as f:
            f.write(sequences.ppm(frames[:4]))
        with open(two, "wb") as f:
            f.write(sequences.ppm(frames[4:]))
        from_files = run_tool([one, "-", two], b"")
        from_stdin = run_tool([], sequences.ppm(frames))
        self.assertEqual(from_files.returncode, 0, from_files.stderr)
        self.assertEqual(from_stdin.returncode, 0, from_stdin.stderr)
        self.assertEqual(from_files.stdout, from_stdin.stdout)
        with open(self.encode(frames, []), "rb") as f:
            self.assertEqual(f.read(), from_stdin.stdout)


def header(w, h, maxval=255, magic=b"P6"):
    return magic + b"\n%d %d\n%d\n" % (w, h, maxval)


GOOD = header(4, 3) + bytes(36)
BAD_INPUT = [
    # (name, args, stdin, words the message must hold)
    ("not P6", [], header(4, 3, magic=b"P3") + b"0 " * 36, ["frame 1", "not a binary PPM"]),
    ("not a PPM", [], b"GIF89a" + bytes(40), ["frame 1", "not a binary PPM"]),
    ("garbage after frames", [], GOOD + GOOD + b"junk", ["frame 3", "not a binary PPM"]),
    ("other maxval", [], GOOD + header(4, 3, 65535) + bytes(72), ["frame 2", "maxval 65535"]),
    ("maxval 1", [], header(4, 3, 1) + bytes(36), ["frame 1", "maxval 1"]),
    ("truncated frame", [], GOOD + GOOD + GOOD[:-5], ["frame 3", "truncated frame"]),
    ("truncated header", [], GOOD + b"P6\n4 ", ["frame 2", "header"]),
    ("frame of another size", [], GOOD + header(3, 4) + bytes(36), ["frame 2", "3x4", "4x3"]),
    ("width 0", [], header(0, 3), ["frame 1", "0x3", "1 to 32767"]),
    ("height 0", [], GOOD + header(4, 0), ["frame 2", "4x0", "1 to 32767"]),
    ("above 32767", [], header(32768, 1) + bytes(3 * 32768), ["frame 1", "32767"]),
    ("huge number", [], header(4, 99999999999999999999), ["frame 1", "32767"]),
    ("no frames", [], b"", ["frame 1", "no PPM frames"]),
    ("too small for 25%", ["--size", "25"], header(1, 5) + bytes(15), ["frame 1", "too small", "25%"]),
    ("too small for 44%", ["--size", "44"], header(5, 2) + bytes(30), ["frame 1", "too small", "44%"]),
    # 3 * 21845 bytes round up to a 65536-byte row, one more than a row holds.
    ("wider than a 24-bit grab row", [], header(21845, 1) + bytes(3 * 21845), ["frame 1", "too large", "21844 pixels"]),
    ("magic number run into the width", [], b"P65 4 255\n" + bytes(60), ["frame 1", "P6 not followed by whitespace"]),
    ("missing file", ["/nonexistent/frames.ppm"], b"", ["frame 1", "/nonexistent/frames.ppm", "cannot open"]),
    # A directory opens but cannot be read: no silent end of the input.
    ("unreadable input", [HERE], b"", ["frame 1", HERE, "read error"]),
    ("unreadable second input", ["-", HERE], GOOD, ["frame 2", HERE, "read error"]),
    ("bad size", ["--size", "50"], GOOD, ["--size", "25, 44 or 100", "50"]),
    ("bad fps", ["--fps", "0"], GOOD, ["--fps", "1 to 1000"]),
    ("fps not a number", ["--fps=3x"], GOOD, ["--fps", "3x"]),
    ("fps missing", ["--fps"], GOOD, ["--fps needs"]),
    ("bad colours", ["--colours", "8"], GOOD, ["--colours", "cube or exact", "'8'"]),
    ("unknown option", ["--palette", "8"], GOOD, ["unknown option", "--palette"]),
    ("flag with value", ["--no-loop=1"], GOOD, ["--no-loop", "no value"]),
]


class BadInputTest(unittest.TestCase):
    def test_bad_input(self):
        for name, args, stdin, words in BAD_INPUT:
            with self.subTest(name):
                out_dir = tempfile.mkdtemp(dir=_work.name)
                out = os.path.join(out_dir, "out.gif")
                result = run_tool(args + ["-o", out], stdin)
                message = result.stderr.decode()
                self.assertEqual(result.returncode, 2, message)
                self.assertEqual(result.stdout, b"")
                self.assertTrue(message.startswith("kintavo-encode: ") and message.count("\n") == 1
                                and message.endswith("\n"), repr(message))
                for word in words:
                    self.assertIn(word, message)
                self.assertEqual(os.listdir(out_dir), [], "no output file")

    def test_bad_input_keeps_an_existing_file(self):
        out = os.path.join(_work.name, "kept.gif")
        with open(out, "wb") as f:
            f.write(b"earlier")
        result = run_tool(["-o", out], GOOD + header(3, 3))
        self.assertEqual(result.returncode, 2)
        with open(out, "rb") as f:
            self.assertEqual(f.read(), b"earlier")
        self.assertEqual(sorted(os.listdir(_work.name)).count("kept.gif.partial"), 0)

    def test_bad_input_writes_nothing_to_standard_output(self):
        result = run_tool([], GOOD + GOOD[:20])
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        self.assertIn("frame 2", result.stderr.decode())

    def test_refuses_a_terminal(self):
        master, slave = pty.openpty()
        try:
            result = subprocess.run([TOOL], input=GOOD, stdout=slave, stderr=subprocess.PIPE, timeout=60)
        finally:
            os.close(slave)
            os.close(master)
        self.assertEqual(result.returncode, 2)
        self.assertIn("terminal", result.stderr.decode())

    def test_failed_writes_exit_1_and_leave_no_file(self):
        with open("/dev/full", "wb") as full:
            result = subprocess.run([TOOL], input=GOOD, stdout=full, stderr=subprocess.PIPE, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot write", result.stderr.decode())
        result = run_tool(["-o", "/nonexistent/dir/out.gif"], GOOD)
        self.assertEqual(result.returncode, 1)
        self.assertIn("/nonexistent/dir/out.gif", result.stderr.decode())

    def test_help(self):
        result = run_tool(["--help"])
        self.assertEqual(result.returncode, 0)
        for option in ("--fps", "--size", "--no-transparency", "--no-timing", "--no-loop", "--no-border",
                       "--explorer", "--user", "-o"):
            self.assertIn(option, result.stdout.decode())


def wait_for(condition, what, seconds=20):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.01)


def default_signals():
    """In the tool: end signals at their default action, whatever the test
    runner ignores."""
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, signal.SIG_DFL)


NOBODY = 65534


def other_user():
    """In the tool, started by root: the unprivileged user nobody."""
    os.setgroups([])
    os.setgid(NOBODY)
    os.setuid(NOBODY)


class OutputTest(unittest.TestCase):
    """Where the GIF goes: standard output, devices and FIFOs in place,
    regular files through a temporary file of a unique name."""

    FRAMES = sequences.ppm(sequences.moving_box(16, 12, count=4))

    @classmethod
    def setUpClass(cls):
        cls.gif = run_tool([], cls.FRAMES).stdout
        assert cls.gif.startswith(b"GIF89a")

    def setUp(self):
        self.dir = tempfile.mkdtemp(dir=_work.name)

    def path(self, name):
        return os.path.join(self.dir, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def encode_to(self, target, *extra):
        result = run_tool(list(extra) + ["-o", target], self.FRAMES)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return result

    def test_dash_is_standard_output(self):
        result = run_tool(["-o", "-"], self.FRAMES, cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout, self.gif)
        self.assertEqual(os.listdir(self.dir), [], "no file named '-'")

    def test_an_output_that_cannot_be_written_fails_before_any_frame_is_read(self):
        # The input never ends: only a tool that opens the output first returns.
        for target, words in (("/nonexistent/dir/out.gif", ["/nonexistent/dir/out.gif", "No such file"]),
                              (self.dir, [self.dir, "directory"])):
            with self.subTest(target):
                tool = subprocess.Popen([TOOL, "-o", target], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
                try:
                    code = tool.wait(timeout=20)
                finally:
                    tool.kill()
                    tool.stdin.close()
                message = tool.stderr.read().decode()
                tool.stdout.close()
                tool.stderr.close()
                self.assertEqual(code, 1, message)
                for word in words:
                    self.assertIn(word, message)
        self.assertEqual(os.listdir(self.dir), [])

    def test_a_fifo_receives_the_gif_and_stays_a_fifo(self):
        fifo = self.path("out.fifo")
        os.mkfifo(fifo)
        received = []

        def read_all():
            with open(fifo, "rb") as f:
                received.append(f.read())

        reader = threading.Thread(target=read_all, daemon=True)
        reader.start()
        self.encode_to(fifo)
        reader.join(timeout=20)
        self.assertEqual(received, [self.gif])
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
        self.assertEqual(os.listdir(self.dir), ["out.fifo"])

    def test_a_device_stays_a_device(self):
        device = self.path("null")
        try:
            os.mknod(device, stat.S_IFCHR | 0o666, os.makedev(1, 3))  # what /dev/null is
        except PermissionError:
            self.skipTest("making a device node needs root")
        self.encode_to(device)
        self.assertTrue(stat.S_ISCHR(os.lstat(device).st_mode))
        self.assertEqual(os.listdir(self.dir), ["null"])

    def test_a_symbolic_link_is_followed_and_stays_a_link(self):
        os.mkdir(self.path("sub"))
        self.write("real.gif", b"earlier")
        os.symlink("real.gif", self.path("link.gif"))        # relative, to an existing file
        os.symlink("link.gif", self.path("chain.gif"))       # a link to a link
        os.symlink("sub/new.gif", self.path("dangling.gif"))  # to a file not there yet
        for link, target in (("link.gif", "real.gif"), ("chain.gif", "real.gif"), ("dangling.gif", "sub/new.gif")):
            with self.subTest(link):
                self.encode_to(self.path(link))
                self.assertTrue(os.path.islink(self.path(link)))
                self.assertEqual(self.read(target), self.gif)
        self.assertEqual(os.readlink(self.path("chain.gif")), "link.gif")
        self.assertEqual(sorted(os.listdir(self.dir)), ["chain.gif", "dangling.gif", "link.gif", "real.gif", "sub"])
        self.assertEqual(os.listdir(self.path("sub")), ["new.gif"])

    def test_files_beside_the_target_are_left_alone(self):
        # The old fixed temporary name, once as a user's file and once as a
        # link to another file of theirs.
        self.write("out.gif.partial", b"mine")
        self.write("victim", b"theirs")
        os.symlink("victim", self.path("two.gif.partial"))
        self.encode_to(self.path("out.gif"))
        self.encode_to(self.path("two.gif"))
        self.assertEqual(self.read("out.gif"), self.gif)
        self.assertEqual(self.read("two.gif"), self.gif)
        self.assertEqual(self.read("out.gif.partial"), b"mine")
        self.assertEqual(self.read("victim"), b"theirs")
        self.assertTrue(os.path.islink(self.path("two.gif.partial")))
        self.assertEqual(sorted(os.listdir(self.dir)), ["out.gif", "out.gif.partial", "two.gif", "two.gif.partial",
                                                        "victim"])

    def test_two_runs_writing_one_file_leave_one_of_their_gifs(self):
        # Two noise inputs differ everywhere, so a file mixing both matches neither.
        inputs = []
        for seed in (1, 2):
            rng = random.Random(seed)
            inputs.append(self.path("in%d.ppm" % seed))
            self.write(inputs[-1], b"".join(header(640, 480) + rng.randbytes(640 * 480 * 3) for _ in range(8)))
        gifs = {run_tool([name]).stdout for name in inputs}
        self.assertEqual(len(gifs), 2)
        out = self.path("out.gif")
        for trial in range(16):
            runs = [subprocess.Popen([TOOL, "-o", out, name], stderr=subprocess.PIPE) for name in inputs]
            for run in runs:
                self.assertEqual(run.wait(timeout=60), 0, run.stderr.read())
                run.stderr.close()
            self.assertIn(self.read("out.gif"), gifs, "trial %d" % trial)
        self.assertEqual(sorted(os.listdir(self.dir)), ["in1.ppm", "in2.ppm", "out.gif"])

    def test_a_gif_that_fills_memory_exits_1_and_writes_nothing(self):
        # 150 noise frames make about 15 MB of GIF; the address space is
        # capped at 12 MB, so the stream's growth fails on the way.
        rng = random.Random(1)
        self.write("in.ppm", b"".join(header(320, 240) + rng.randbytes(320 * 240 * 3) for _ in range(150)))
        self.write("out.gif", b"earlier")
        limit = 12 << 20
        result = subprocess.run([TOOL, "-o", self.path("out.gif"), self.path("in.ppm")], capture_output=True,
                                timeout=120, preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
        message = result.stderr.decode()
        self.assertEqual(result.returncode, 1, message)
        self.assertRegex(message, r"^kintavo-encode: frame \d+ \(.*in\.ppm\): out of memory: the GIF cannot grow "
                                  r"past \d+ bytes\n$")
        self.assertEqual(self.read("out.gif"), b"earlier")
        self.assertEqual(sorted(os.listdir(self.dir)), ["in.ppm", "out.gif"])

    def test_an_ending_signal_removes_the_temporary_file(self):
        self.write("out.gif", b"earlier")
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal.Signals(number).name):
                tool = subprocess.Popen([TOOL, "-o", self.path("out.gif")], stdin=subprocess.PIPE,
                                        stderr=subprocess.PIPE, preexec_fn=default_signals)
                tool.stdin.write(self.FRAMES)
                tool.stdin.flush()  # the input stays open: the tool waits for more frames
                wait_for(lambda: len(os.listdir(self.dir)) == 2, "the temporary file")
                tool.send_signal(number)
                self.assertEqual(tool.wait(timeout=20), -number)
                tool.stdin.close()
                tool.stderr.close()
                self.assertEqual(os.listdir(self.dir), ["out.gif"])
                self.assertEqual(self.read("out.gif"), b"earlier")


    def test_a_replaced_file_keeps_its_mode_owner_and_group(self):
        # Root may give a file to anyone, so its owner is another user's there.
        owner = (NOBODY, NOBODY) if os.geteuid() == 0 else (os.getuid(), os.getgid())
        for mode in (0o600, 0o640, 0o751):
            with self.subTest(oct(mode)):
                self.write("out.gif", b"earlier")
                os.chmod(self.path("out.gif"), mode)
                os.chown(self.path("out.gif"), *owner)
                self.encode_to(self.path("out.gif"))
                status = os.stat(self.path("out.gif"))
                self.assertEqual(oct(stat.S_IMODE(status.st_mode)), oct(mode))
                self.assertEqual((status.st_uid, status.st_gid), owner)
                self.assertEqual(self.read("out.gif"), self.gif)
        self.assertEqual(os.listdir(self.dir), ["out.gif"])

    def test_a_hard_linked_file_is_written_in_place_and_stays_linked(self):
        earlier = b"earlier" * 1000  # longer than the GIF: what follows it must go
        self.write("out.gif", earlier)
        os.chmod(self.path("out.gif"), 0o640)
        os.link(self.path("out.gif"), self.path("other.gif"))
        inode = os.stat(self.path("out.gif")).st_ino
        # Input that ends too early, and an end signal while frames are read,
        # leave the file as it was.
        self.assertEqual(run_tool(["-o", self.path("out.gif")], self.FRAMES[:-5]).returncode, 2)
        tool = subprocess.Popen([TOOL, "-o", self.path("out.gif")], stdin=subprocess.PIPE, stderr=subprocess.PIPE,
                                preexec_fn=default_signals)
        tool.stdin.write(self.FRAMES)
        tool.stdin.flush()
        tool.send_signal(signal.SIGTERM)
        self.assertEqual(tool.wait(timeout=20), -signal.SIGTERM)
        tool.stdin.close()
        tool.stderr.close()
        self.assertEqual(self.read("other.gif"), earlier)
        self.encode_to(self.path("out.gif"))
        status = os.stat(self.path("out.gif"))
        self.assertEqual((status.st_ino, status.st_nlink, stat.S_IMODE(status.st_mode)), (inode, 2, 0o640))
        self.assertEqual(self.read("out.gif"), self.gif)
        self.assertEqual(self.read("other.gif"), self.gif)
        self.assertEqual(sorted(os.listdir(self.dir)), ["other.gif", "out.gif"])

    def test_a_file_the_user_cannot_write_is_refused_and_kept(self):
        # As by a shell's redirect. Root may write any file, so the tool runs
        # as another user there, in a directory that user may write: only the
        # file's own permission refuses.
        self.write("out.gif", b"earlier")
        os.chmod(self.path("out.gif"), 0o444)
        os.chmod(self.dir, 0o777)
        os.chmod(_work.name, 0o755)
        result = subprocess.run([TOOL, "-o", self.path("out.gif")], input=self.FRAMES, capture_output=True,
                                timeout=120, preexec_fn=other_user if os.geteuid() == 0 else None)
        message = result.stderr.decode()
        self.assertEqual(result.returncode, 1, message)
        self.assertEqual(message, "kintavo-encode: cannot write '%s': Permission denied\n" % self.path("out.gif"))
        self.assertEqual(self.read("out.gif"), b"earlier")
        self.assertEqual(stat.S_IMODE(os.stat(self.path("out.gif")).st_mode), 0o444)
        self.assertEqual(os.listdir(self.dir), ["out.gif"])

    def test_standard_output_named_as_a_file_receives_the_gif(self):
        for name in ("/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"):
            with self.subTest(name, into="pipe"):
                result = run_tool(["-o", name], self.FRAMES, cwd=self.dir)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(result.stdout, self.gif)
            with self.subTest(name, into="socket"):
                ours, theirs = socket.socketpair()
                with ours, theirs:
                    result = subprocess.run([TOOL, "-o", name], input=self.FRAMES, stdout=theirs.fileno(),
                                            stderr=subprocess.PIPE, timeout=120, cwd=self.dir)
                    theirs.close()
                    received = b""
                    while chunk := ours.recv(65536):
                        received += chunk
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(received, self.gif)
        self.assertEqual(os.listdir(self.dir), [])


class ModelTest(unittest.TestCase):
    """The expectations themselves against the design's worked examples."""

    def test_design_examples(self):
        self.assertEqual(model.cube_index([model.level_of_8(v) for v in (25, 26, 230)]), 11)
        self.assertEqual([v for v in range(1, 256) if model.level_of_8(v) != model.level_of_8(v - 1)],
                         [26, 77, 128, 179, 230])
        self.assertEqual([s for s in range(1, 46) if model.level_of_ninths(s) != model.level_of_ninths(s - 1)],
                         [5, 14, 23, 32, 41])
        rec = model.Recording(2, 2, 25)
        white = (5, 5, 5)
        self.assertEqual(model.cube_index(rec.reduce([[(0, 0, 0), (0, 0, 0)], [(0, 0, 0), white]])[0][0]), 43)
        # 25% takes the nearest level of the four's mean.
        for levels, nearest in (((2, 3, 3, 3), 3), ((0, 0, 0, 1), 0), ((0, 1, 1, 0), 1)):
            block = [[(levels[0],) * 3, (levels[1],) * 3], [(levels[2],) * 3, (levels[3],) * 3]]
            self.assertEqual(rec.reduce(block)[0][0], (nearest,) * 3, levels)
        # 441 wide at x = 100 stays at 44% and grows on the left at 25%.
        self.assertEqual(model.fit_axis(100, 541, 1, 1279, 3), (100, 541))
        self.assertEqual(model.fit_axis(100, 541, 1, 1279, 2), (99, 541))
        # A one-pixel change at (5, 5) at 25% is the output pixel (2, 2).
        self.assertEqual(model.Recording(20, 20, 25).image_rect((5, 5, 5, 5), False), (2, 2, 1, 1))
        self.assertEqual(model.Recording(300, 300, 44).image_rect((0, 0, 299, 299), False), (0, 0, 200, 200))


if __name__ == "__main__":
    unittest.main(verbosity=2)
