#!/usr/bin/env python3
"""Byte for byte, two builds of kintavo-encode side by side: every synthetic
sequence of the tool's tests (at their sizes, and larger, so that long rows,
full code tables and many sub-blocks occur) and any PPM files given, under
every option set the tests use, cube and exact colours, plain and
--optimize. For a change meant to make the tool faster without changing what
it writes. Prints each differing case and the count; exits 1 when any differs.

Usage: bench/same_bytes.py REFERENCE_TOOL [TOOL] [FILE.ppm...]
TOOL defaults to build/host/tools/kintavo-encode/kintavo-encode."""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "tools"))
import kintavo_sequences as sequences  # noqa: E402

SIZES = [(48, 36), (61, 47), (37, 29), (320, 200), (641, 359)]
OPTION_SETS = [
    [], ["--no-transparency"], ["--size", "44"], ["--size", "25"], ["--size", "44", "--no-transparency"],
    ["--explorer"], ["--explorer", "--size", "25", "--no-transparency"], ["--no-border", "--fps", "7"],
    ["--no-timing"], ["--no-loop"], ["--fps", "1000"], ["--user", "Ada Lovelace"], ["--user", ""],
]
COLOURS = [["--colours", "cube"], ["--colours", "exact"]]


def cases(files):
    named = dict(sequences.SEQUENCES, new_colours=sequences.new_colours,
                 boxes=lambda w, h: sequences.boxes_over_gradient(w, h, 8, seed=w * h))
    for name, make in named.items():
        for width, height in SIZES:
            yield "%s-%dx%d" % (name, width, height), sequences.ppm(make(width, height))
    for path in files:
        with open(path, "rb") as f:
            yield os.path.basename(path), f.read()


def encode(tool, args, data, out):
    result = subprocess.run([tool] + args + ["-o", out], input=data, capture_output=True)
    with open(out, "rb") if result.returncode == 0 else open(os.devnull, "rb") as f:
        return result.returncode, result.stderr, f.read()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    reference = sys.argv[1]
    rest = sys.argv[2:]
    tool = rest.pop(0) if rest and not rest[0].endswith(".ppm") else os.path.join(
        ROOT, "build", "host", "tools", "kintavo-encode", "kintavo-encode")
    compared = differing = 0
    with tempfile.TemporaryDirectory() as work:
        for name, data in cases(rest):
            big = len(data) > 50_000_000  # a real recording: the option sets that matter, not every one
            for options in (OPTION_SETS[:3] if big else OPTION_SETS):
                for colours in COLOURS:
                    for optimize in ([], ["--optimize"]):
                        args = options + colours + optimize
                        want = encode(reference, args, data, os.path.join(work, "a.gif"))
                        got = encode(tool, args, data, os.path.join(work, "b.gif"))
                        compared += 1
                        if want != got:
                            differing += 1
                            print("DIFFERENT: %s %s (%d against %d bytes)" % (name, " ".join(args), len(want[2]),
                                                                             len(got[2])))
    print("%d encodes compared, %d differ" % (compared, differing))
    sys.exit(1 if differing else 0)


if __name__ == "__main__":
    main()
