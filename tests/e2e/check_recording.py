#!/usr/bin/python3
"""Checks a GIF the program saved against the screen it filmed:

    check_recording.py GIF SHOT X Y W H PERCENT USER [FIRST_SHOT]

giflib, Pillow and ImageMagick must decode it to the same frames (pictures
and delays), its comment names USER, and its last frame must show what the
pipeline makes of the area (X, Y, W, H) of screenshot SHOT at PERCENT
(reduced, mapped to the colour cube, the border drawn); with FIRST_SHOT,
its first frame that of FIRST_SHOT. Prints the frame count; exit 1 with the
first difference."""
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools"))
import kintavo_expected as model  # noqa: E402
import test_kintavo_encode as decoders  # noqa: E402


def fail(message):
    print(message)
    sys.exit(1)


def check_frame(name, reference, shot, index, x, y, w, h, percent):
    area = Image.open(shot).convert("RGB").crop((x, y, x + w, y + h))
    rec, expected = model.expected_frames([(w, h, area.tobytes())], percent=percent)
    if reference["screen"] != (rec.record_width, rec.record_height):
        fail(f"recorded {reference['screen']}, the area gives {(rec.record_width, rec.record_height)}")
    want, got = expected[0]["picture"], reference["frames"][index]["picture"]
    if want != got:
        rw = rec.record_width
        bad = [i // 3 for i in range(0, len(want), 3) if want[i:i + 3] != got[i:i + 3]]
        i = bad[0]
        fail(f"{name} frame: {len(bad)} pixels differ from the screenshot, first at ({i % rw}, {i // rw}): "
             f"{tuple(got[3 * i:3 * i + 3])} != {tuple(want[3 * i:3 * i + 3])}")


def main():
    gif, shot = sys.argv[1:3]
    x, y, w, h, percent = map(int, sys.argv[3:8])
    user = sys.argv[8]
    decoders.setUpModule()  # builds the giflib decoder
    try:
        decoded = [("giflib", decoders.decode_giflib(gif)), ("Pillow", decoders.decode_pillow(gif)),
                   ("ImageMagick", decoders.decode_magick(gif))]
    finally:
        decoders.tearDownModule()
    _, reference = decoded[0]
    for name, got in decoded[1:]:
        if got["screen"] != reference["screen"]:
            fail(f"{name} sees {got['screen']}, giflib {reference['screen']}")
        if len(got["frames"]) != len(reference["frames"]):
            fail(f"{name} sees {len(got['frames'])} frames, giflib {len(reference['frames'])}")
        for i, (a, b) in enumerate(zip(got["frames"], reference["frames"])):
            if a["picture"] != b["picture"] or a["delay"] != b["delay"]:
                fail(f"frame {i}: {name} and giflib differ")
    comment = decoders.COMMENT % user.encode()
    if reference["comment"] != comment:
        fail(f"comment {reference['comment']!r}, expected {comment!r}")

    check_frame("last", reference, shot, -1, x, y, w, h, percent)
    if len(sys.argv) > 9:
        check_frame("first", reference, sys.argv[9], 0, x, y, w, h, percent)
    print(len(reference["frames"]))


if __name__ == "__main__":
    main()
