#!/usr/bin/env bash
# The program on a 256-colour screen (1024x768x8, an Xvfb of its own) looks
# as it does on a true-colour one: the panel after a grabbed frame (its
# disabled controls grey) differs from the true-colour panel only where the
# palette maps a colour, and at rest its texts and controls stand where they
# do on true colour, none cut or run together (palette_compare.py); the
# outline shows only its stripes, no solid bands; the Save File dialog's
# labels stand on its face.
# Windows are read by their own colormap (import -window), as the screen
# shows them once that colormap is installed; the outline's shape is read
# from the whole screen.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"

here=$(dirname "$0")

# The main window at rest (NAME-rest.png), then after one grabbed frame:
# NAME.png, and NAME.rect with its client area in window coordinates.
panel_after_grab() {
  e2e_start
  e2e_wait_main_window
  e2e_wait_panel_rest
  window=$(xwininfo -root -tree | grep '"Kintavo": ' | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | head -n 1)
  [ -n "$window" ] || e2e_fail "no X window of the main window"
  e2e_settled_window_picture "$window" "$1-rest"
  e2e_click_button Grab
  e2e_wait_button_state "Select Area" disabled
  read -r left top right bottom <<<"$E2E_MAIN_RECT"
  read -r cx cy < <(e2e_drive client JMainWindow | tr -d '\r')
  echo "$((cx - left)) $((cy - top)) $((right - left - 3)) $((bottom - top - 3))" >"$E2E_OUT/$1.rect"
  # Drawn disabled once it stands still and both the button (painted on its
  # own) and the locked boxes below it (painted with the panel) differ from
  # the picture at rest.
  local bl bt br bb deadline=$((SECONDS + 10))
  read -r bl bt br bb < <(e2e_drive button-rect "Select Area" 5000 | tr -d '\r') || e2e_fail "no Select Area"
  bl=$((bl - left)) bt=$((bt - top)) br=$((br - left)) bb=$((bb - top))
  until e2e_settled_window_picture "$window" "$1" &&
    [ "$(e2e_region_diff "$1" "$1-rest" "$bl" "$bt" $((br - bl)) $((bb - bt)))" -gt 0 ] &&
    [ "$(e2e_region_diff "$1" "$1-rest" 0 "$bb" $((right - left)) $((bottom - top - bb)))" -gt 0 ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the panel is not drawn disabled after Grab"
    sleep 0.1
  done
}

stop_program() {
  kill "$e2e_pid" 2>/dev/null
  wait "$e2e_pid" 2>/dev/null
  e2e_pid=""
  # The next start may be on another display: Wine's desktop goes with the server.
  kintavo_stop_wine
}

# True colour: the display given, or one of our own.
panel_after_grab true
stop_program

# 256 colours, on a display of our own.
kintavo_stop_display
unset DISPLAY
KINTAVO_SCREEN=1024x768x8 kintavo_ensure_display || e2e_fail "no 256-colour display"
trap e2e_cleanup EXIT # the display's own trap replaced the harness's
kintavo_ensure_prefix
panel_after_grab palette
/usr/bin/python3 "$here/palette_compare.py" "$E2E_OUT/true.png" "$E2E_OUT/palette.png" \
  $(cat "$E2E_OUT/palette.rect") "$E2E_OUT/true-rest.png" "$E2E_OUT/palette-rest.png" ||
  e2e_fail "the 256-colour panel is not the true-colour one"

# The outline: the screen changes only on its one-pixel bands, never in the
# padding of the layer's windows (32-pixel blocks), which show the screen.
e2e_screenshot no_outline
cx_box=$(( $(cut -d' ' -f1 "$E2E_OUT/palette.rect") + left + 12 ))
read -r l t r b < <(e2e_drive button-rect "Select Area" 5000 | tr -d '\r') || e2e_fail "no Select Area"
xdotool mousemove "$cx_box" $(((t + b) / 2)) click 1
deadline=$((SECONDS + 10))
until e2e_screenshot outline && [ "$(e2e_region_diff outline no_outline 440 0 1 330)" -gt 50 ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no outline on the 256-colour screen"
  sleep 0.2
done
padding=$(( $(e2e_region_diff outline no_outline 0 0 472 362) - $(e2e_region_diff outline no_outline 440 0 1 331) -
  $(e2e_region_diff outline no_outline 0 330 440 1) ))
[ "$padding" -eq 0 ] || e2e_fail "the outline changes $padding pixels off its bands (solid bands)"

# Save File: a label (the file type's description, control 107) stands on
# the dialog's face: the commonest colour right of its text is the face's
# just below the label.
e2e_file_menu "$(xdotool search --name '^Kintavo' | head -n 1)" a
dlg_wait "Save File"
dialog=$(xwininfo -root -tree | grep '"Save File": ' | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | head -n 1)
read -r dl dt dr db < <(e2e_drive dialog "Save File" 1000 | tr -d '\r')
read -r lx ly < <(e2e_drive centre "Save File" 107 | tr -d '\r')
# The label is looked at once the dialog stands still with the label's text
# drawn: dark and light pixels along its left part (test "drawn").
label_test() {
  /usr/bin/python3 - "$E2E_OUT/dialog.png" $((lx - dl)) $((ly - dt)) "$1" <<'PY'
import sys
from collections import Counter
from PIL import Image
shot = Image.open(sys.argv[1]).convert("RGB")
x, y = int(sys.argv[2]), int(sys.argv[3])
if sys.argv[4] == "drawn":
    grey = [sum(shot.getpixel((max(0, x + i), y + j))) // 3 for i in range(-80, 10) for j in range(-4, 5)]
    sys.exit(0 if min(grey) < 64 and max(grey) > 128 else 1)
x += 60
def commonest(y0):
    return Counter(shot.getpixel((x + i, y0 + j)) for i in range(24) for j in range(-1, 2)).most_common(1)[0][0]
label, face = commonest(y), commonest(y + 14)
print("label", label, "face", face)
sys.exit(0 if label == face else 1)
PY
}
deadline=$((SECONDS + 10))
until e2e_settled_window_picture "$dialog" dialog && label_test drawn; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the dialog's label is not drawn"
  sleep 0.1
done
label_test face || e2e_fail "the dialog's label stands on another colour than its face"
dlg_focus "Save File"
xdotool key Escape
dlg_gone "Save File"
e2e_pass
