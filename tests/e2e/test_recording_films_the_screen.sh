#!/usr/bin/env bash
# The recorder's recording path (kintavo-record-loop: the program's own
# countdown, ticks, grab, differencing and save, without its panel) films an
# area over other X programs. Decoded by Pillow: the first frame equals a
# screenshot of the area taken at the first frame, and the last shown frame
# a screenshot taken after the content stopped changing, both mapped to the
# colour cube (24-bit screen) or compared as colours (8-bit screen, system
# palette); the one-pixel border overlay is left out.
. "$(dirname "$0")/lib.sh" "$@"

loop=$(dirname "$e2e_exe")/kintavo-record-loop.exe
[ -x "$loop" ] || e2e_fail "no $loop"
command -v xlogo >/dev/null || e2e_fail "xlogo missing (x11-apps)"

x=40 y=30 w=200 h=150
# One pixel of the screen as it is now.
e2e_pixel_now() { e2e_screenshot probe; e2e_pixel probe "$1" "$2"; }
apps=()
cleanup_apps() { local p; for p in "${apps[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; }
trap 'cleanup_apps; e2e_cleanup' EXIT

xlogo -geometry 300x200+0+0 -fg red -bg white &
apps+=($!)
# The pointer stays outside the area, so the cursor overlay draws nothing there.
xdotool mousemove 700 500
for i in $(seq 100); do
  [ "$(e2e_pixel_now 60 40)" != "0 0 0" ] && break
  sleep 0.1
done

marks="$E2E_OUT/marks"
rm -rf "$marks"; mkdir -p "$marks"
gif="$E2E_OUT/recording.gif"
rm -f "$gif"
# It records until the stop mark (60 s at most), then takes a last frame.
(cd "$E2E_OUT" && exec wine "$loop" $x $y $w $h 100 60 "$(winepath -w "$marks")" "$(winepath -w "$gif")" --stop-mark) \
  >"$E2E_OUT/loop.log" 2>&1 &
e2e_pid=$!
for i in $(seq 600); do [ -s "$marks/started" ] && break; sleep 0.05; done
[ -s "$marks/started" ] || e2e_fail "no first frame"
e2e_screenshot first

# New content over the area: a second program's window.
xlogo -geometry 120x90+100+80 -fg blue -bg yellow &
apps+=($!)
for i in $(seq 100); do
  [ "$(e2e_pixel_now 160 120)" != "$(e2e_pixel first 160 120)" ] && break
  sleep 0.1
done
[ "$(e2e_pixel probe 160 120)" != "$(e2e_pixel first 160 120)" ] || e2e_fail "the second window did not appear"
e2e_settled_screenshot last $x $y $w $h
: >"$marks/stop"
e2e_expect_exit 0 60
[ -s "$gif" ] || e2e_fail "no animation saved"

/usr/bin/python3 - "$gif" "$E2E_OUT/first.png" "$E2E_OUT/last.png" $x $y $w $h "${KINTAVO_SCREEN_DEPTH:-24}" <<'PY' ||
import sys
from PIL import Image
from gif_frames import rgb_frames
gif, first, last = sys.argv[1:4]
x, y, w, h, depth = map(int, sys.argv[4:9])

def cube(v):
    return (10 * v + 255) // 510 * 51

def expected(path):
    shot = Image.open(path).convert("RGB").crop((x, y, x + w, y + h))
    if depth == 8:
        return shot
    return Image.eval(shot, cube)

def compare(frame, shot, name):
    bad = [(i, j) for j in range(1, h - 1) for i in range(1, w - 1)
           if frame.getpixel((i, j)) != shot.getpixel((i, j))]
    if bad:
        i, j = bad[0]
        print(f"{name}: {len(bad)} pixels differ, first at ({i}, {j}): "
              f"{frame.getpixel((i, j))} != {shot.getpixel((i, j))}")
        return False
    return True

anim = Image.open(gif)
assert anim.size == (w, h), anim.size
table = anim.getpalette()
cube_entry_1 = [0, 0, 51]
if depth == 8 and table[3:6] == cube_entry_1:
    print("an 8-bit screen recorded with the colour cube, not the system palette")
    sys.exit(1)
if depth != 8 and table[3:6] != cube_entry_1:
    print(f"a true-colour screen recorded without the colour cube: entry 1 is {table[3:6]}")
    sys.exit(1)
_, frames = rgb_frames(gif)
print(f"{len(frames)} frames")
ok = compare(frames[0], expected(first), "first frame")
ok = compare(frames[-1], expected(last), "last frame") and ok
ok = ok and len(frames) >= 2
sys.exit(0 if ok else 1)
PY
  e2e_fail "the animation does not show the screen"
e2e_pass
