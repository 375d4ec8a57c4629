#!/usr/bin/env bash
# kintavo-encode.exe under Wine: frames on standard input and as files give
# the same GIF as the native tool, byte for byte (plain and --optimize),
# Pillow reads every frame, the output goes through a temporary file of its
# own (or to standard output for -o -) and is opened before the first frame
# is read, a read-only file is refused, and bad input leaves no file. Usage: windows_encode_check.sh kintavo-encode.exe
# native-tool. Without the native tool the check fails: a missing build must
# not pass as a match.
set -uo pipefail
exe=$(realpath "$1")
native=${2:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "$native" ] && [ -x "$native" ] || fail "no native kintavo-encode to compare with at '$native' (build build/host first)"

# Five 64x48 frames of a box moving over a grey field, one PPM file each.
/usr/bin/python3 - "$work" <<'PY'
import sys
w, h = 64, 48
for n in range(5):
    px = bytearray([90, 90, 90] * (w * h))
    for y in range(10, 20):
        for x in range(8 * n, 8 * n + 12):
            px[3 * (y * w + x):3 * (y * w + x) + 3] = bytes([230, 40, 20])
    with open(f"{sys.argv[1]}/f{n}.ppm", "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, h) + px)
PY
cat "$work"/f?.ppm >"$work/all.ppm"

run() { bash "$root/scripts/wine-run.sh" "$exe" "$@"; }

# A file of the old fixed temporary name is the user's and stays as it is;
# the second run replaces the GIF it wrote first.
printf 'mine' >"$work/piped.gif.partial"
(cd "$work" && run --fps 10 -o piped.gif <all.ppm) || fail "piped frames: exit $?"
(cd "$work" && run --fps 10 -o piped.gif <all.ppm) || fail "replacing a GIF: exit $?"
[ "$(cat "$work/piped.gif.partial")" = mine ] || fail "the user's piped.gif.partial was changed"
[ "$(cd "$work" && ls | grep -c 'partial$')" = 1 ] || fail "a temporary file was left: $(ls "$work")"
(cd "$work" && run --fps 10 -o - <all.ppm >dash.gif) || fail "-o -: exit $?"
cmp -s "$work/piped.gif" "$work/dash.gif" || fail "-o - does not write the GIF to standard output"
[ ! -e "$work/-" ] || fail "-o - wrote a file named -"
# A device is written in place, not replaced by a file.
(cd "$work" && run --fps 10 -o NUL <all.ppm) || fail "-o NUL: exit $?"
[ "$(cd "$work" && ls | grep -ci 'nul')" = 0 ] || fail "-o NUL left a file: $(ls "$work")"
# A read-only file is refused, as Windows refuses to write it, and stays as
# it was (the file's read-only attribute is its lack of write permission).
printf 'kept' >"$work/locked.gif"
chmod 0444 "$work/locked.gif"
(cd "$work" && run --fps 10 -o locked.gif <all.ppm) 2>"$work/err.txt"
code=$?
[ "$code" -eq 1 ] || fail "read-only target: exit $code, expected 1"
[ "$(cat "$work/locked.gif")" = kept ] || fail "the read-only locked.gif was changed"
grep -q "locked.gif" "$work/err.txt" || fail "message does not name the file: $(cat "$work/err.txt")"
[ "$(cd "$work" && ls | grep -c 'partial$')" = 1 ] || fail "a temporary file was left: $(ls "$work")"
# The output is opened before any frame is read: no input at all still
# fails as an unwritable output (1), not as missing frames (2).
(cd "$work" && run -o /nonexistent/dir/x.gif </dev/null) 2>/dev/null
code=$?
[ "$code" -eq 1 ] || fail "unwritable output: exit $code, expected 1"
(cd "$work" && run --fps 10 -o files.gif f0.ppm f1.ppm f2.ppm f3.ppm f4.ppm) || fail "frame files: exit $?"
cmp -s "$work/piped.gif" "$work/files.gif" || fail "standard input and files give different GIFs"

/usr/bin/python3 - "$work/piped.gif" <<'PY' || fail "Pillow does not read the GIF as expected"
import sys
from PIL import Image
im = Image.open(sys.argv[1])
assert im.size == (64, 48), im.size
frames = 0
try:
    while True:
        im.seek(frames)
        frames += 1
except EOFError:
    pass
assert frames == 5, frames
last = im.convert("RGB")
assert last.getpixel((32 + 5, 15)) == (255, 51, 0), last.getpixel((37, 15))
assert last.getpixel((2, 40)) == (102, 102, 102), last.getpixel((2, 40))
PY

"$native" --fps 10 -o "$work/native.gif" <"$work/all.ppm" || fail "native tool: exit $?"
cmp -s "$work/piped.gif" "$work/native.gif" || fail "Windows and native tools write different GIFs"
(cd "$work" && run --fps 10 --optimize -o optimized.gif <all.ppm) || fail "--optimize: exit $?"
"$native" --fps 10 --optimize -o "$work/native-optimized.gif" <"$work/all.ppm" || fail "native --optimize: exit $?"
cmp -s "$work/optimized.gif" "$work/native-optimized.gif" || fail "Windows and native --optimize write different GIFs"

head -c 5000 "$work/all.ppm" >"$work/short.ppm"
(cd "$work" && run -o bad.gif <short.ppm) 2>"$work/err.txt"
code=$?
[ "$code" -eq 2 ] || fail "truncated input: exit $code, expected 2"
[ -z "$(cd "$work" && ls -d bad.gif* 2>/dev/null)" ] || fail "truncated input left a file: $(ls "$work")"
grep -q "frame 1" "$work/err.txt" || fail "message does not name the frame: $(cat "$work/err.txt")"
echo "PASS windows_encode_check"
