#!/usr/bin/env bash
# The panel as a Windows user expects it, in one run of the program. By
# click: each pop-up opened by a click stays open (the pointer then
# highlights another entry); a click on an entry picks it; Escape, and a
# click elsewhere (on the Show Area box, which stays unticked), close it
# with the choice unchanged. By keyboard alone: Tab to the frame-rate
# pop-up, Alt+Down, Down to "10 fps", Return; Shift+Tab to Show Area, Space
# ticks it, Space again; Shift+Tab on to Start, Space: the countdown and the
# recording; Tab to Stop, Space, and Space once more on the disabled Stop
# (no area selection begins); Alt+Ctrl+S, a name typed, Return. The saved
# GIF decodes and its frames last 10 fps's period. The focus marks
# (dotted, as the platform draws them) and the spaced controls are left as
# screenshots: focus_*.png, panel.png, save_dialog.png.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"
e2e_use_hooked_build

# Something that changes all the time inside the capture area (440 by 330
# at the screen's top-left), so that every frame is taken.
counter=""
trap '[ -n "$counter" ] && { kill "$counter"; wait "$counter"; } 2>/dev/null; e2e_cleanup' EXIT
xterm -geometry 24x3+40+40 -e sh -c 'i=0; while :; do i=$((i + 1)); printf "\r%s" "$i"; done' &
counter=$!

gif=$E2E_OUT/keys.gif
rm -f "$gif"
e2e_start_at_rest
window=$E2E_MAIN_X
eval "$(xdotool getwindowgeometry --shell "$window")"
content="$X $Y $WIDTH $HEIGHT"
e2e_screenshot panel
mapfile -t boxes < <(/usr/bin/python3 "$(dirname "$0")/find_boxes.py" "$E2E_OUT/panel.png" \
  "$X" "$Y" $((X + WIDTH - 1)) $((Y + HEIGHT - 1)) 16)
[ "${#boxes[@]}" -eq 2 ] || e2e_fail "found ${#boxes[@]} pop-up controls on the panel: ${boxes[*]}"
read -r fl ft fr fb <<<"${boxes[0]}" # the frame rate
read -r sl st sr sb <<<"${boxes[1]}" # the recording size
step=$((fb - ft + 1 - 3)) # an entry's height and the pixel between rows

# The menu of the control at L T R B is open with the row ROWS rows from the
# selected one highlighted (a black band).
wait_highlighted() {
  e2e_wait_row_black "$1" $(($2 + 3)) $(($3 + 2 + $6 * step)) $(($4 - $2 - 5))
}
# Until the rectangle of screenshot NAME differs from REF in more than MIN
# pixels (a focus mark is a few dozen).
wait_changed() { e2e_wait_region "$1" "$2" "$3" "$4" "$5" "$6" differs 10 "$7"; }
# A click on the control at L T R B, which opens its menu; it stays open
# when the pointer then highlights the entry ROWS away.
click_open() {
  local name=$1 l=$2 t=$3 r=$4 b=$5 rows=$6 cx=$(( ($2 + $4) / 2 )) cy=$(( ($3 + $5) / 2 ))
  xdotool mousemove "$cx" "$cy" click 1
  wait_highlighted "${name}_open" "$l" "$t" "$r" "$b" 0
  xdotool mousemove "$cx" $((cy + rows * step))
  wait_highlighted "${name}_hovered" "$l" "$t" "$r" "$b" "$rows"
}
# Until the panel looks as screenshot REF does (no menu, nothing changed).
panel_as() { e2e_wait_region "$1" "$2" $content same 10; }

# Escape, then a click on Show Area, each with another entry highlighted:
# the menu goes, the rate and the box stay as they were.
click_open rate_escape "$fl" "$ft" "$fr" "$fb" 3
xdotool key Escape
panel_as rate_escaped panel
click_open rate_outside "$fl" "$ft" "$fr" "$fb" 3
at=$(e2e_drive button "Select Area" 10000 | tr -d '\r') || e2e_fail "no Select Area button"
read -r ax ay <<<"$at"
xdotool mousemove $((ax - 60)) "$ay" click 1 # the Show Area box, left of the button
panel_as rate_outside_closed panel
# A click on "5 fps", two rows down, and on "44%", one row up, picks them.
click_open rate_pick "$fl" "$ft" "$fr" "$fb" 2
xdotool click 1
wait_changed rate_picked panel "$fl" "$ft" $((fr - fl + 1)) $((fb - ft + 1)) 10
click_open size_pick "$sl" "$st" "$sr" "$sb" -1
xdotool click 1
wait_changed size_picked rate_picked "$sl" "$st" $((sr - sl + 1)) $((sb - st + 1)) 10
e2e_wait_region clicked size_picked $content same 10 # every menu gone

# The keyboard from here on, the pointer out of the way.
xdotool mousemove 5 $((Y + HEIGHT + 100))
xdotool windowfocus --sync "$window"
# Tab: Start, Grab, Show Area, Select Area, Refresh Screen, the frame rate,
# whose focus mark (a few dots round its text) then shows.
xdotool key Tab Tab Tab Tab Tab Tab
wait_changed focus_popup clicked "$fl" "$ft" $((fr - fl + 1)) $((fb - ft + 1)) 8
xdotool key alt+Down
wait_highlighted rate_keys "$fl" "$ft" "$fr" "$fb" 0
xdotool key Down
wait_highlighted rate_down "$fl" "$ft" "$fr" "$fb" 1
xdotool key Return
wait_changed rate_chosen focus_popup "$fl" "$ft" $((fr - fl + 1)) $((fb - ft + 1)) 10
e2e_wait_region rate_closed rate_chosen "$fl" $((fb + 2)) $((fr - fl + 1)) $((2 * step)) same 10
# Shift+Tab back to Show Area (past Refresh Screen and Select Area); Space
# ticks it and Space again takes the tick away.
xdotool key shift+Tab shift+Tab shift+Tab
box="$((ax - 135)) $((ay - 9)) 90 18" # the box and its title, left of Select Area
wait_changed focus_check_box rate_closed $box 8
xdotool key space
wait_changed ticked focus_check_box $box 10
xdotool key space
e2e_wait_region unticked focus_check_box $content same 10
# Shift+Tab: Grab, then Start, which shows the platform's own focus mark.
xdotool key shift+Tab shift+Tab
at=$(e2e_drive button Start 10000 | tr -d '\r') || e2e_fail "no Start button"
read -r bx by <<<"$at"
wait_changed focus_button unticked $((bx - 20)) $((by - 9)) 40 18 8
xdotool key space
e2e_wait_button_state Stop enabled 10
# Recording once the countdown is over: frames come.
deadline=$((SECONDS + 20))
until [ "$(panel_frames)" -ge 4 ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no frames recorded after Start by Space"
  sleep 0.2
done
# Start and Grab are off while recording: one Tab reaches Stop.
xdotool windowfocus --sync "$window"
xdotool key Tab space
e2e_wait_button_state Start enabled 10
# Space again, Stop disabled but holding the focus: no area selection starts.
xdotool key space
xdotool key ctrl+alt+s
dlg_wait "Save File"
e2e_drive wait JChildWindow-0 0 >/dev/null 2>&1 && e2e_fail "Space on the disabled Stop began an area selection"
dlg_focus "Save File"
e2e_screenshot save_dialog
xdotool type --delay 5 keys.gif
deadline=$((SECONDS + 10))
until [ "$(dlg_text "Save File" 101)" = keys.gif ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the name field reads '$(dlg_text "Save File" 101)'"
  sleep 0.1
done
xdotool key Return
wait_file "$gif"
dlg_gone "Save File"
# The last frame lasts the whole period, 100 ms (3 fps would give 330, 5 fps
# 200, 20 fps 50); each other one until the next was taken, on ticks due
# 100 ms apart however late one of them came: half of them about that.
/usr/bin/python3 - "$gif" <<'PY' || e2e_fail "the saved animation's frames do not last 10 fps's period"
import statistics
import sys
from PIL import Image
image = Image.open(sys.argv[1])
durations = []
try:
    while True:
        image.load()
        durations.append(image.info.get("duration"))
        image.seek(image.tell() + 1)
except EOFError:
    pass
print(durations)
ok = len(durations) >= 4 and durations[-1] == 100 and 70 <= statistics.median(durations) <= 150
sys.exit(0 if ok else f"durations {durations}")
PY
e2e_pass
