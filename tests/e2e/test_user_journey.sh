#!/usr/bin/env bash
# A new user's whole journey with the program alone, as far as the program
# offers it: the program starts, a changing X program (a clock ticking every
# second) lies in the capture area at the screen's top-left corner,
# Ctrl+Alt+Shift starts the recording (the countdown 3, 2, 1 centred in the
# area, then nothing over the area while the clock ticks on) and stops it,
# "Save as..." in the File menu saves through the Save File dialog under a
# new name (the title then names it), the user records more (the next press
# counts down again) and stops, Save (Ctrl+Alt+S) writes the same file
# again without a dialog, and Ctrl+Alt+Q quits through the closing picture
# with exit code 0. The saved file decodes alike in giflib, Pillow and
# ImageMagick, with more frames than the first save, and its last frame is
# what the pipeline makes of a screenshot of the area.
#
# With KINTAVO_DPI set (ctest's e2e.test_user_journey_144dpi) the display is
# scaled: the panel is first checked against the program at 96 dpi
# (scaled_panel.sh), and the pictures are looked for enlarged.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"
. "$(dirname "$0")/scaled_panel.sh"

command -v xclock >/dev/null || e2e_fail "xclock missing (x11-apps)"
read -r screen_w screen_h < <(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')

# The default area is 440 by 330 at the top-left corner (in the display's
# own pixels at every scale); its outline's rectangle (one pixel out)
# centres the 64 by 63 countdown pictures, enlarged on a scaled display.
f=$e2e_picture_factor
pic_x=$(( (-1 + 441 - 64 * f) / 2 )) pic_y=$(( (-1 + 331 - 63 * f) / 2 ))

apps=()
cleanup_apps() { local p; for p in "${apps[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; }
trap 'xdotool keyup ctrl alt shift 2>/dev/null; cleanup_apps; e2e_cleanup' EXIT
xclock -geometry 300x300+40+10 -update 1 -bg white -fg black -hd black -hl black &
apps+=($!)

# The clock ticks twice (over a second): the user looks before pressing
# Ctrl+Alt+Shift again, past the pause after a Stop.
two_ticks() {
  e2e_screenshot stopped
  e2e_wait_region tick1 stopped 40 10 300 300 differs 5
  e2e_wait_region tick2 tick1 40 10 300 300 differs 5
}

# Start: the countdown 3, 2, 1 over the area, then the area free of pictures
# while the clock ticks on under the recording.
# A press the program did not see (the keys reach it only while one of its
# windows has the focus) is made again, as the user would.
record() {
  local press
  for press in 1 2 3; do
    xdotool windowfocus --sync "$window"
    e2e_press_start_stop e2e_wait_picture countdown3 countdown_3.bmp "$pic_x" "$pic_y" shown 4 try && break
    [ "$press" -lt 3 ] || e2e_fail "Ctrl+Alt+Shift pressed three times: no countdown"
  done
  e2e_wait_picture countdown2 countdown_2.bmp "$pic_x" "$pic_y" shown 5
  e2e_wait_picture countdown1 countdown_1.bmp "$pic_x" "$pic_y" shown 5
  e2e_wait_picture recording countdown_1.bmp "$pic_x" "$pic_y" gone 5
  e2e_wait_region recording_later recording 40 10 300 300 differs 5
}

[ -z "${KINTAVO_DPI:-}" ] || scaled_panel_reference
e2e_start
e2e_wait_main_window
[ -z "${KINTAVO_DPI:-}" ] || scaled_panel_check
# The clock is on the screen and ticks: two shots of its face differ.
e2e_screenshot clock_before
e2e_wait_region clock_after clock_before 40 10 300 300 differs 5

# The hot keys need a window of the program in front under Wine.
read -r main_left _ < <(echo "$E2E_MAIN_RECT")
[ "$main_left" -lt "$screen_w" ] || e2e_move_main_window $((screen_w - 300)) 400
window=$(xdotool search --onlyvisible --name '^Kintavo' | head -n 1)
[ -n "$window" ] || e2e_fail "no X window named Kintavo"
xdotool windowfocus --sync "$window"
xdotool mousemove $((screen_w - 20)) $((screen_h - 20))

# The dialog opens in the program's working directory, $E2E_OUT.
gif=$E2E_OUT/journey.gif
rm -f "$gif"

record
e2e_press_start_stop e2e_wait_button_state Stop disabled
[ "$(main_caption)" = "Kintavo" ] || e2e_fail "before saving the main caption reads '$(main_caption)'"

# Save as through the dialog, to a new name.
xdotool windowfocus --sync "$window"
xdotool key alt+f
xdotool key a
dlg_wait "Save File"
e2e_screenshot save_dialog
dlg_type "Save File" journey.gif
xdotool key Return
dlg_gone "Save File"
wait_file "$gif"
[ "$(main_caption)" = "Kintavo - journey" ] || e2e_fail "after Save as the main caption reads '$(main_caption)'"
first=$(gif_frames "$gif") || e2e_fail "journey.gif does not decode"
[ "$first" -ge 2 ] || e2e_fail "Save as wrote $first frames"

# Stopped: the next Start counts down again (while recording it would stop).
two_ticks
record
# The clock stands still before the last frame: the frame taken with the
# Stop shows what the screenshot shows.
kill -STOP "${apps[0]}"
e2e_screenshot last0
e2e_wait_region last last0 0 0 440 330 same 5
e2e_press_start_stop e2e_wait_button_state Stop disabled
kill -CONT "${apps[0]}"
before=$(file_stamp "$gif")
xdotool windowfocus --sync "$window"
xdotool key ctrl+alt+s
wait_rewritten "$gif" "$before"
dlg_gone "Save File" 1
[ "$(main_caption)" = "Kintavo - journey" ] || e2e_fail "after Save the main caption reads '$(main_caption)'"
count=$(/usr/bin/python3 "$(dirname "$0")/check_recording.py" "$gif" "$E2E_OUT/last.png" 0 0 440 330 100 Anonymous 2>&1) ||
  e2e_fail "the saved animation: $count"
[ "$count" -gt "$first" ] || e2e_fail "Save wrote $count frames, Save as $first"
# Saved as the size pass writes it: the global table holds the colours the
# animation shows, not the recording's whole 256-entry table.
table=$(/usr/bin/python3 -c 'import sys; print(2 << (open(sys.argv[1], "rb").read(11)[10] & 7))' "$gif")
[ "$table" -lt 256 ] || e2e_fail "the saved file has a $table-entry table: not the size pass's file"

# Quit: the closing picture while the program still runs, then exit 0.
e2e_quit_with_closing_picture "$window"
e2e_pass
