#!/usr/bin/env bash
# A user records in exact colours: "Exact Colours" ticked at the end of the
# panel's Capture Options, Start clicked over two windows drawn in smooth
# colours (shades no colour cube holds), a third one opened while recording,
# Stop clicked, the check box then locked, Grab, "Save as..." from the File
# menu through the Save File dialog. Decoded by Pillow: the last frame shows
# the default capture area exactly as the screen does, the windows' colours
# among them (the one-pixel border overlay left out).
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"

command -v xlogo >/dev/null || e2e_fail "xlogo missing (x11-apps)"
apps=()
trap 'for p in "${apps[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; e2e_cleanup' EXIT

# The default capture area: (0, 0) to (439, 329). Two smooth-drawn logos in
# it, away from the countdown pictures at its middle.
x=0 y=0 w=440 h=330
pic_x=$(( (x - 1 + x + w + 1 - 64) / 2 )) pic_y=$(( (y - 1 + y + h + 1 - 63) / 2 ))
xlogo -render -fg '#e0af68' -bg '#24283b' -geometry 150x130+10+10 &
apps+=($!)
xlogo -render -fg '#7dcfff' -bg '#9d174d' -geometry 120x100+300+200 &
apps+=($!)
e2e_wait_pixel logos 80 20 "36 40 59" 10

e2e_use_hooked_build
e2e_start_at_rest
window=$E2E_MAIN_X
read -r screen_w screen_h < <(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')

# The panel draws its check boxes itself. "Exact Colours" is the last row of
# Capture Options, under the "Recording size:" pop-up (the second framed box
# taller than text): its box is the framed square below that.
e2e_screenshot panel
eval "$(xdotool getwindowgeometry --shell "$window")"
mapfile -t popups < <(/usr/bin/python3 "$(dirname "$0")/find_boxes.py" "$E2E_OUT/panel.png" \
  "$X" "$Y" $((X + WIDTH - 1)) $((Y + HEIGHT - 1)) 16)
[ "${#popups[@]}" -eq 2 ] || e2e_fail "found ${#popups[@]} pop-up controls on the panel: ${popups[*]}"
read -r _ _ _ popup_bottom <<<"${popups[1]}"
box=$(/usr/bin/python3 "$(dirname "$0")/find_boxes.py" "$E2E_OUT/panel.png" \
  "$X" $((popup_bottom + 1)) $((X + 40)) $((Y + HEIGHT - 1)) 9 | head -n 1)
[ -n "$box" ] || e2e_fail "no check box under the recording size"
read -r bl bt br bb <<<"$box"
bx=$(( (bl + br) / 2 )) by=$(( (bt + bb) / 2 ))
# Ticked: the box shows its cross (dark at its middle). Enabled: its label
# beside it is drawn in black, disabled in grey.
ticked() { e2e_screenshot "$1"; [ "$(e2e_pixel "$1" $bx $by)" = "0 0 0" ]; }
label_black() {
  [ "$(convert "$E2E_OUT/$1.png" -crop "80x$((bb - bt + 1))+$((br + 4))+$bt" +repage -colorspace gray \
    -format '%[fx:minima]' info:)" = 0 ]
}
ticked unticked && e2e_fail "Exact Colours is ticked at start"
label_black unticked || e2e_fail "Exact Colours is not enabled at start"
xdotool mousemove $bx $by click 1
deadline=$((SECONDS + 5))
until ticked ticked; do [ "$SECONDS" -lt "$deadline" ] || e2e_fail "a click did not tick Exact Colours"; sleep 0.1; done
# The pointer away from the area, so the cursor overlay draws nothing in it.
xdotool mousemove $((screen_w - 20)) $((screen_h - 20))

e2e_click_button Start
e2e_wait_picture countdown1 countdown_1.bmp "$pic_x" "$pic_y" shown 10
e2e_wait_picture recording countdown_1.bmp "$pic_x" "$pic_y" gone 10
wait_frames 1
# A third window after the first frame, in colours the first frame had not.
xlogo -render -fg '#9ece6a' -bg '#1a1b26' -geometry 110x90+200+20 &
apps+=($!)
wait_frames 2
e2e_click_button Stop
# Stop shows the pause picture over the area for 750 ms, then puts back
# what was there.
e2e_wait_picture paused pause.bmp "$pic_x" "$pic_y" shown 5 try
e2e_wait_picture resumed pause.bmp "$pic_x" "$pic_y" gone 10
e2e_wait_button_state Start enabled
# What the last frame must show; Grab then takes the screen as it stands,
# so the animation ends with it whenever the last change came.
e2e_settled_screenshot shown $x $y $w $h
e2e_click_button Grab
# One animation, one colour mode: while it has frames the box is disabled
# (its label grey) and a click leaves it ticked.
locked() { e2e_screenshot "$1"; ! label_black "$1"; }
deadline=$((SECONDS + 5))
until locked locked; do [ "$SECONDS" -lt "$deadline" ] || e2e_fail "Exact Colours is not locked with frames"; sleep 0.1; done
click_handled $bx $by
[ "$(exact_colours_tick)" = ticked ] || e2e_fail "a click unticked Exact Colours while the animation has frames"
ticked still_ticked || e2e_fail "Exact Colours is drawn unticked while the animation has frames"
xdotool mousemove $((screen_w - 20)) $((screen_h - 20))

gif=$E2E_OUT/exact.gif
rm -f "$gif"
e2e_file_menu "$window" a
dlg_wait "Save File"
dlg_type "Save File" exact.gif
dlg_click "Save File" 1
dlg_gone "Save File"
wait_file "$gif"

/usr/bin/python3 - "$gif" "$E2E_OUT/shown.png" $x $y $w $h <<'PY' || e2e_fail "the animation does not keep the screen's colours"
import sys
from PIL import Image
from gif_frames import rgb_frames
gif, shown = sys.argv[1:3]
x, y, w, h = map(int, sys.argv[3:7])
screen = Image.open(shown).convert("RGB").crop((x, y, x + w, y + h))
size, frames = rgb_frames(gif)
if size != (w, h):
    sys.exit(f"the animation is {size}, the area {(w, h)}")
last = frames[-1]
inner = [(i, j) for j in range(1, h - 1) for i in range(1, w - 1)]
bad = [(i, j) for i, j in inner if last.getpixel((i, j)) != screen.getpixel((i, j))]
if bad:
    i, j = bad[0]
    sys.exit(f"{len(bad)} pixels differ from the screen, first at ({i}, {j}): "
             f"{last.getpixel((i, j))} != {screen.getpixel((i, j))}")
colours = {screen.getpixel(p) for p in inner}
cube = {(r, g, b) for r in range(0, 256, 51) for g in range(0, 256, 51) for b in range(0, 256, 51)}
for want in ((0xe0, 0xaf, 0x68), (0x24, 0x28, 0x3b), (0x7d, 0xcf, 0xff), (0x9d, 0x17, 0x4d), (0x9e, 0xce, 0x6a)):
    if want not in colours:
        sys.exit(f"the logos' colour {want} is not in the area")
print(f"{len(frames)} frames; {len(colours)} colours in the area, {len(colours - cube)} of them not in the cube, all kept")
PY
e2e_close_box
e2e_expect_exit 0 15
e2e_pass
