#!/usr/bin/env bash
# A new user's whole journey with the mouse on the panel: the program started
# with the README's command (scripts/run.sh), "Select Area" clicked and an
# area dragged over a ticking clock, "10 fps" and "44%" picked from the two
# pop-up menus, Start clicked (the countdown, then the recording), Stop
# clicked, "Save as..." from the File menu through the Save File dialog to
# a new name (the title names it), a frame grabbed with Grab and more
# recorded with Start and Stop, Save from the File menu, Quit from the File
# menu (the closing picture, exit code 0). The saved file decodes alike in
# giflib, Pillow and ImageMagick, at 44% of the dragged area, the frame
# before the grabbed one lasts the period of 10 fps, and its first and last
# frames are what the pipeline makes of screenshots of the area.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"

root=$(cd "$(dirname "$0")/../.." && pwd)
command -v xclock >/dev/null || e2e_fail "xclock missing (x11-apps)"
read -r screen_w screen_h < <(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')

clock=""
trap '[ -n "$clock" ] && { kill -CONT "$clock"; kill "$clock"; wait "$clock"; } 2>/dev/null; e2e_cleanup' EXIT
# A clock in the area's top-left part, clear of the countdown pictures at its
# middle: they stand over the X screen's own background, which the X server
# puts back itself when they go, also while the clock stands still.
xclock -geometry 150x150+40+10 -update 1 -bg white -fg black -hd black -hl black &
clock=$!

# The area the user drags: (50, 20) to (499, 349), both corners included,
# 450 by 330, which 44% keeps (multiples of 3) and records as 300 by 220.
x=50 y=20 w=450 h=330
# The countdown pictures (64 by 63) are centred in the outline's rectangle.
pic_x=$(( (x - 1 + x + w + 1 - 64) / 2 )) pic_y=$(( (y - 1 + y + h + 1 - 63) / 2 ))

# Start: the README's command, in the directory the Save File dialog opens in.
e2e_clear_spools
(cd "$E2E_OUT" && exec bash "$root/scripts/run.sh") >"$E2E_OUT/program.log" 2>&1 &
e2e_pid=$!
e2e_wait_main_window
e2e_wait_panel_rest
e2e_screenshot panel
# The panel's content: the X window named Kintavo (the menu bar, then the panel).
window=$(xdotool search --onlyvisible --name '^Kintavo' | head -n 1)
[ -n "$window" ] || e2e_fail "no X window named Kintavo"
eval "$(xdotool getwindowgeometry --shell "$window")"
content_x=$X content_y=$Y content_w=$WIDTH content_h=$HEIGHT
# The two pop-up controls, framed boxes taller than any text: the frame rate, then the recording size.
mapfile -t boxes < <(/usr/bin/python3 "$(dirname "$0")/find_boxes.py" "$E2E_OUT/panel.png" \
  "$content_x" "$content_y" $((content_x + content_w - 1)) $((content_y + content_h - 1)) 16)
[ "${#boxes[@]}" -eq 2 ] || e2e_fail "found ${#boxes[@]} pop-up controls on the panel: ${boxes[*]}"

# Select Area, then a drag over the clock.
e2e_click_button "Select Area"
e2e_drive wait JChildWindow-0 10000 >/dev/null || e2e_fail "Select Area opened no selection window"
# The selection window, until its X window (over the whole screen) is off
# the screen too: without a window manager it can outlast its Windows window.
selection_up() {
  e2e_drive wait JChildWindow-0 0 >/dev/null 2>&1 && return 0
  local id
  for id in $(xdotool search --onlyvisible --classname kintavo.exe 2>/dev/null); do
    xdotool getwindowgeometry "$id" | grep -q 'Geometry: 400[0-9]x400[0-9]' && return 0
  done
  return 1
}
# A press the moment the window appears may not reach it under Wine; the
# user sees the area stay put and drags again.
for drag in 1 2 3; do
  xdotool mousemove $x $y mousedown 1 mousemove $((x + 100)) $((y + 100)) mousemove $((x + w - 1)) $((y + h - 1))
  xdotool mouseup 1
  deadline=$((SECONDS + 3))
  while selection_up && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  selection_up || break
done
selection_up && e2e_fail "the selection window stayed after three drags"

# "10 fps" lies three rows below "3 fps"; "44%" one row above "100%". Each
# menu covers check boxes of the panel while it is open.
read -r l t r b <<<"${boxes[0]}"
e2e_pick_popup frame_rate 3 "${boxes[0]}" "$l $((b + 2)) $((r - l + 1)) 60"
read -r l t r b <<<"${boxes[1]}"
e2e_pick_popup recording_size -1 "${boxes[1]}" "$l $((t - 34)) $((r - l + 1)) 30"

# Start, then the countdown 3, 2, 1 over the area; the recording begins
# shortly after the 1 goes. With a name, the clock stands still until the
# panel shows the first frame taken (its count and the locked options, which
# the first frame's tick changes together), so that the first frame shows
# what the screenshot NAME shows.
record() {
  xdotool mousemove $((screen_w - 20)) $((screen_h - 20))
  if [ -n "${1:-}" ]; then
    kill -STOP "$clock"
    e2e_screenshot "${1}0"
    e2e_wait_region "$1" "${1}0" $x $y $w $h same 5
  fi
  e2e_click_button Start
  e2e_wait_picture countdown3 countdown_3.bmp "$pic_x" "$pic_y" shown 5
  e2e_wait_picture countdown1 countdown_1.bmp "$pic_x" "$pic_y" shown 5
  e2e_wait_picture recording countdown_1.bmp "$pic_x" "$pic_y" gone 5
  [ -n "${1:-}" ] &&
    e2e_wait_region first_frame_taken countdown1 "$content_x" "$content_y" "$content_w" "$content_h" differs 10
  kill -CONT "$clock"
  e2e_wait_region recording_later recording $x $y $w $h differs 5
}
# Stop, with the clock standing still for the last frames, so that the last
# one shows what the screenshot LAST shows.
stop() {
  kill -STOP "$clock"
  e2e_screenshot "${1}0"
  e2e_wait_region "$1" "${1}0" $x $y $w $h same 5
  # At 10 fps a frame is taken within 100 ms; two periods make sure.
  e2e_wait_region "${1}_taken" "$1" $x $y $w $h same 5
  e2e_click_button Stop
  [ "$(e2e_drive button-state Start 10000 | tr -d '\r')" = enabled ] || e2e_fail "Start is not enabled after Stop"
  kill -CONT "$clock"
}

gif=$E2E_OUT/journey.gif
rm -f "$gif"
record first
stop stopped
[ "$(main_caption)" = "Kintavo" ] || e2e_fail "before saving the main caption reads '$(main_caption)'"

e2e_file_menu "$window" a
dlg_wait "Save File"
dlg_type "Save File" journey.gif
dlg_click "Save File" 1
dlg_gone "Save File"
wait_file "$gif"
[ "$(main_caption)" = "Kintavo - journey" ] || e2e_fail "after Save as the main caption reads '$(main_caption)'"
first=$(gif_frames "$gif") || e2e_fail "journey.gif does not decode"
[ "$first" -ge 2 ] || e2e_fail "Save as wrote $first frames"

# A frame by Grab once the clock has ticked, then more recorded.
e2e_screenshot saved
e2e_wait_region ticked saved $x $y $w $h differs 5
e2e_click_button Grab
record
stop last
before=$(file_stamp "$gif")
e2e_file_menu "$window" s
wait_rewritten "$gif" "$before"
dlg_gone "Save File" 1
[ "$(main_caption)" = "Kintavo - journey" ] || e2e_fail "after Save the main caption reads '$(main_caption)'"
count=$(/usr/bin/python3 "$(dirname "$0")/check_recording.py" "$gif" "$E2E_OUT/last.png" $x $y $w $h 44 Anonymous \
  "$E2E_OUT/first.png" 2>&1) ||
  e2e_fail "the saved animation: $count"
[ "$count" -gt $((first + 1)) ] || e2e_fail "Save wrote $count frames, Save as $first"
# Each frame lasts until the next is taken: the one before the grabbed frame
# for the period of the chosen rate, 100 ms.
/usr/bin/python3 - "$gif" $((first - 1)) <<'PY' || e2e_fail "the frame before the grab does not last 10 fps's period"
import sys
from PIL import Image
image = Image.open(sys.argv[1])
image.seek(int(sys.argv[2]))
sys.exit(0 if image.info.get("duration") == 100 else f"frame {sys.argv[2]} lasts {image.info.get('duration')} ms")
PY

# Quit: the closing picture while the program still runs, then exit 0.
e2e_file_menu "$window" q
e2e_wait_picture closing closing.bmp $(( (screen_w - 240) / 2 )) $(( (screen_h - 96) / 3 )) shown 10
e2e_expect_exit 0 15
e2e_pass
