#!/usr/bin/env bash
# A user's journey over a ticking xclock: the capture area chosen with the
# keyboard (Space in the panel, the pointer moved, arrows, Space), recording
# started and stopped with Ctrl+Alt+Shift while a window of the program has
# the focus, the animation saved with Save as through the Save File dialog.
# Decoded by Pillow: the GIF has the selected size, its first frame equals
# the screenshot taken after it while the clock stood still and its last frame
# the screenshot taken after the clock stopped again, mapped to the colour
# cube on a true-colour screen (the one-pixel border overlay left out).
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"
# The status line's frame count through the hooked build's panel hook.
e2e_use_hooked_build

command -v xclock >/dev/null || e2e_fail "xclock missing (x11-apps)"
clock=""
trap '[ -n "$clock" ] && { kill -CONT "$clock"; kill "$clock"; wait "$clock"; } 2>/dev/null; e2e_cleanup' EXIT

# A clock whose seconds change inside the area (plain black on white, no
# smoothing, so a 256-colour screen shows its colours exactly).
xclock -digital -strftime '%H:%M:%S' -update 1 -norender -geometry 200x60+330+230 &
clock=$!

e2e_start
e2e_wait_main_window

# X keyboard focus for one of our windows, found in the window tree by a
# pattern of its line (Wine sees keys only while one of its windows has it).
# A window just shown may not be mapped yet: tried again for up to 5 s.
x_focus() {
  local id deadline=$((SECONDS + 5))
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xwininfo -root -tree | grep -E "$1" | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | head -n 1)
    [ -n "$id" ] && xdotool windowfocus --sync "$id" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# Space in the panel begins the drag at the pointer; the panel keeps the
# keys while the drag follows the pointer.
e2e_wait_panel_rest
x_focus '"Kintavo": ' || e2e_fail "could not focus the main window"
xdotool mousemove 320 220
e2e_screenshot before_drag
xdotool key space
# Whether the drag's outline stands at (X, Y): a 7 x 7 square around it
# differs from the screen before the drag.
outline_at() {
  e2e_screenshot drag
  [ "$(e2e_region_diff drag before_drag $(($1 - 3)) $(($2 - 3)) 7 7)" -gt 0 ]
}
# Until it does (up to 5 s).
wait_outline_at() {
  local i
  for i in $(seq 50); do
    outline_at "$1" "$2" && return 0
    sleep 0.1
  done
  e2e_fail "no drag outline at ($1, $2)"
}
# The drag has begun once its outline stands around the pointer; the pointer
# moves on only then, or the drag would begin where it went. The drag
# follows the pointer, then the arrows, and Space ends it only once the
# outline has followed them. The panel keeps the keys: a drag begun with
# Space has no cover.
wait_outline_at 320 220
xdotool mousemove 455 355
wait_outline_at 455 355
xdotool key --delay 100 Right Right Right Down Down
wait_outline_at 461 360
xdotool key space
# The drag has ended once its outline is gone (Show Area is unticked).
for i in $(seq 50); do outline_at 320 220 || break; sleep 0.1; done
outline_at 320 220 && e2e_fail "the drag did not end with Space"
# Area: (320, 220) to (458, 357), both included.
x=320 y=220 w=139 h=138

xdotool mousemove 1000 900 # the cursor overlay stays out of the area
# The main window in view at the bottom right, away from the area, and focused.
read -r screen_w screen_h < <(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) .*/\1 \2/p')
e2e_move_main_window $((screen_w - 200)) $((screen_h - 150))
x_focus '"Kintavo": ' || e2e_fail "could not focus the main window"
# The clock stands still from before the countdown until the status line
# counts the first frame: the screenshot taken then shows what that frame
# shows (the stopped clock cannot repaint what the countdown covered, so
# that part stays as the countdown left it). Then it ticks for a few frames.
kill -STOP "$clock"
e2e_settled_screenshot stopped $x $y $w $h
# The digits stand over the area's middle for three seconds; the first
# frame is taken a little after the last one goes.
cx=$(( (x - 1 + x + w + 1) / 2 )) cy=$(( (y - 1 + y + h + 1) / 2 ))
calm=$(e2e_pixel stopped $cx $cy)
pixel_now() { e2e_screenshot probe; e2e_pixel probe "$1" "$2"; }
countdown_shown() {
  local i
  for i in $(seq 40); do [ "$(pixel_now $cx $cy)" != "$calm" ] && return 0; sleep 0.1; done
  return 1
}
# Ctrl+Alt+Shift is held until the countdown shows. A press the program did
# not see (the keys reach it only while one of its windows has the X focus)
# is made again, as the user would.
for press in 1 2 3; do
  x_focus '"Kintavo": ' || e2e_fail "could not focus the main window"
  e2e_press_start_stop countdown_shown && break
  [ "$press" -lt 3 ] || e2e_fail "no countdown over the area"
done
for i in $(seq 100); do [ "$(pixel_now $cx $cy)" = "$calm" ] && break; sleep 0.1; done
[ "$(e2e_pixel probe $cx $cy)" = "$calm" ] || e2e_fail "the countdown stayed on the screen"
wait_frames 1
e2e_settled_screenshot first $x $y $w $h
kill -CONT "$clock"
wait_frames 3
kill -STOP "$clock"
e2e_settled_screenshot last $x $y $w $h
# The recording tick that sees the keys takes its frame first: the last
# frame shows the stopped clock. The keys are held until Stop is disabled.
x_focus '"Kintavo": ' || e2e_fail "could not focus the main window"
e2e_press_start_stop e2e_wait_button_state Stop disabled
# The dialog opens in the program's working directory, $E2E_OUT.
rm -f "$E2E_OUT/journey.gif"
x_focus '"Kintavo": '
xdotool key alt+f a
dlg_wait "Save File"
dlg_type "Save File" journey.gif
xdotool key Return
dlg_gone "Save File"
wait_file "$E2E_OUT/journey.gif"
e2e_close_box
e2e_expect_exit 0

/usr/bin/python3 - "$E2E_OUT" $x $y $w $h "${KINTAVO_SCREEN_DEPTH:-24}" <<'PY' || e2e_fail "the animation does not show the screen"
import sys
from PIL import Image
from gif_frames import rgb_frames
out = sys.argv[1]
x, y, w, h, depth = map(int, sys.argv[2:7])

def cube(v):
    return (10 * v + 255) // 510 * 51

def area(path):
    shot = Image.open(path).convert("RGB").crop((x, y, x + w, y + h))
    return shot if depth == 8 else Image.eval(shot, cube)

def differing(frame, shot):
    return sum(frame.getpixel((i, j)) != shot.getpixel((i, j)) for j in range(1, h - 1) for i in range(1, w - 1))

size, frames = rgb_frames(f"{out}/journey.gif")
if size != (w, h):
    sys.exit(f"the animation is {size}, the selection was {(w, h)}")
print(f"{len(frames)} frames")
if len(frames) < 3:
    sys.exit("too few frames for a recording of several seconds")
first = differing(frames[0], area(f"{out}/first.png"))
if first:
    sys.exit(f"the first frame differs from the screen in {first} pixels")
last = differing(frames[-1], area(f"{out}/last.png"))
if last:
    sys.exit(f"the last frame differs from the stopped clock in {last} pixels")
PY
e2e_pass
