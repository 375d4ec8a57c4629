#!/usr/bin/env bash
# The user's name across two runs: a click on the name at the top of the
# panel opens the prompt, the name typed there and OK store it; Quit. The
# next run reads it: a frame grabbed with Grab and saved with "Save as..."
# from the File menu makes a GIF whose comment, decoded by Pillow, names the
# user. The stored name is taken away again at the end.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"

forget_name() { wine reg delete 'HKCU\Software\Kintavo' /v UserName /f >/dev/null 2>&1; }
trap 'forget_name; e2e_cleanup' EXIT
forget_name

click() { xdotool mousemove "$1" "$2" click 1; }
# The main window's X window: its content, the menu bar and the panel.
start_program() {
  e2e_start_at_rest
  window=$E2E_MAIN_X
}

start_program
name_prompt_open "$window"

# The prompt: the name typed into its field, then OK.
ok=$(e2e_drive button OK 1000 | tr -d '\r') || e2e_fail "no prompt"
eval "$(xdotool mousemove $ok getmouselocation --shell)"
# The whole prompt on the screen, Cancel whole inside it.
read -r cancel_left _ cancel_right _ <<<"$(e2e_drive button-rect Cancel 1000 | tr -d '\r')"
prompt_window=$WINDOW
eval "$(xdotool getwindowgeometry --shell "$prompt_window")"
read -r screen_w _ < <(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')
[ "$X" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_w" ] || e2e_fail "the prompt at $X, $WIDTH wide, is not on the screen"
[ "${cancel_left:-0}" -ge "$X" ] && [ "${cancel_right:-0}" -le $((X + WIDTH)) ] ||
  e2e_fail "Cancel ($cancel_left to $cancel_right) is cut off by the prompt ($X, $WIDTH wide)"
xdotool windowfocus --sync "$prompt_window"
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 5 "Ada Lovelace"
e2e_screenshot prompt
click $ok
deadline=$((SECONDS + 10))
while e2e_drive button OK 0 >/dev/null 2>&1; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the prompt stayed after OK"
  sleep 0.1
done
e2e_quit_with_closing_picture "$window"

# The next run: one frame, saved.
start_program
e2e_click_button Grab
gif=$E2E_OUT/named.gif
rm -f "$gif"
e2e_file_menu "$window" a
dlg_wait "Save File"
dlg_type "Save File" named.gif
dlg_click "Save File" 1
dlg_gone "Save File"
wait_file "$gif"
/usr/bin/python3 - "$gif" <<'PY' || e2e_fail "the comment does not name the user"
import sys
from PIL import Image
comment = Image.open(sys.argv[1]).info.get("comment")
sys.exit(0 if comment == b"Created by Ada Lovelace, using Kintavo v1.20." else f"comment {comment!r}")
PY
e2e_file_menu "$window" q
e2e_expect_exit 0 15
e2e_pass
