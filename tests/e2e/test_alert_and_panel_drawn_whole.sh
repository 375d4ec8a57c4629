#!/usr/bin/env bash
# Small windows drawn whole, checked in screenshots:
# - a user name (62 characters, within the 63 kept) too long for the panel leaves the panel its width and shows
#   cut to the panel's width, while the saved GIF's comment holds it whole;
# - the alert of a save into a missing directory, opened while the outline
#   shows, draws its OK button (not a black box) and is answered by it.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"
e2e_use_hooked_build # the alert says what it says through a hook

name="Maximilian Alexander Bartholomew Featherstonehaugh-Worthington"
forget_name() { wine reg delete 'HKCU\Software\Kintavo' /v UserName /f >/dev/null 2>&1; }
trap 'forget_name; e2e_cleanup' EXIT
wine reg add 'HKCU\Software\Kintavo' /v UserName /d "$name" /f >/dev/null 2>&1 || e2e_fail "could not store the name"

rm -rf "$E2E_OUT/whole.gif" "$E2E_OUT/missing"
e2e_start
e2e_wait_main_window
e2e_wait_panel_rest
read -r left top right bottom <<<"$E2E_MAIN_RECT"
window=$(xdotool search --name '^Kintavo' | head -n 1)
# The column is as wide as its widest control row, about 210 pixels; the
# whole name would make it over 500.
[ $((right - left)) -lt 300 ] || e2e_fail "the panel is $((right - left)) pixels wide with a long name"

# The name's row, just below the menu bar: its dark pixels reach from near
# the column's left edge to near its right edge (cut to fit, not clipped
# past the edge, and not a short centred text).
e2e_screenshot panel
read -r cx cy < <(e2e_drive client JMainWindow | tr -d '\r')
/usr/bin/python3 - "$E2E_OUT/panel.png" "$cx" "$cy" "$right" <<'PY' || e2e_fail "the name does not fill the panel's width"
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert("RGB")
cx, cy, right = (int(v) for v in sys.argv[2:])
dark = [x for y in range(cy + 2, cy + 20) for x in range(cx, right)
        if sum(shot.getpixel((x, y))) < 200]
assert dark, "no name drawn"
print(min(dark) - cx, right - max(dark))
assert min(dark) - cx < 12 and right - max(dark) < 20, (min(dark) - cx, right - max(dark))
PY

# Show Area ticked, so the outline stands on the screen when the alert opens.
read -r l t r b < <(e2e_drive button-rect "Select Area" 5000 | tr -d '\r') || e2e_fail "no Select Area"
xdotool mousemove $((cx + 12)) $(((t + b) / 2)) click 1
e2e_click_button Grab
e2e_file_menu "$window" a
dlg_wait "Save File"
dlg_type "Save File" 'missing\whole.gif'
xdotool key Return
dlg_gone "Save File"
alert_expect "could not be created"
# The OK button: its face and label, no black box.
read -r l t r b < <(e2e_drive button-rect OK 5000 | tr -d '\r') || e2e_fail "the alert has no OK button"
deadline=$((SECONDS + 5))
while :; do
  e2e_screenshot alert
  black=$(convert "$E2E_OUT/alert.png" -crop $((r - l - 4))x$((b - t - 4))+$((l + 2))+$((t + 2)) +repage \
    -fill white +opaque black -format '%[fx:mean==0?100:(1-mean)*100]' info: | cut -d. -f1)
  [ "$black" -lt 25 ] && break
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the alert's OK button is ${black}% black"
  sleep 0.2
done
alert_answer OK

# Saved where it can be: the comment names the user whole.
e2e_file_menu "$window" a
dlg_wait "Save File"
dlg_type "Save File" whole.gif
xdotool key Return
dlg_gone "Save File"
wait_file "$E2E_OUT/whole.gif"
/usr/bin/python3 - "$E2E_OUT/whole.gif" "$name" <<'PY' || e2e_fail "the comment does not hold the whole name"
import sys
from PIL import Image
comment = Image.open(sys.argv[1]).info.get("comment")
want = f"Created by {sys.argv[2]}, using Kintavo v1.20.".encode()
sys.exit(0 if comment == want else f"comment {comment!r}")
PY
e2e_pass
