# Helpers for the scenarios that save: sourced after lib.sh.
#
#   dlg_wait TITLE [S]          until dialog or message box TITLE is up
#   dlg_gone TITLE [S]          until it is gone
#   dlg_text TITLE ID           a control's text (65535: a message box's text)
#   dlg_items TITLE ID          a list box's entries, one a line
#   dlg_focus TITLE             gives the dialog's X window the keyboard focus
#   dlg_type TITLE TEXT         replaces the name field's text by typing, as the user does
#   dlg_click TITLE ID          clicks the control's centre with the mouse
#   dlg_expect_message TITLE PART...   the box is up and its text holds every PART (any
#                               letter case); Return closes it
#   main_caption                the main window's caption
#   frames N                    N more frames in the animation (the program's test hook 3)
#   wait_file PATH [S]          until PATH exists

dlg_wait() {
  e2e_drive dialog "$1" $((${2:-10} * 1000)) >/dev/null || e2e_fail "no window '$1' within ${2:-10} s"
}

dlg_gone() {
  e2e_drive gone "$1" $((${2:-10} * 1000)) || e2e_fail "window '$1' still up after ${2:-10} s"
}

dlg_text() { e2e_drive text "$1" "$2" | tr -d '\r'; }
dlg_items() { e2e_drive items "$1" "$2" | tr -d '\r'; }

dlg_focus() {
  local window
  window=$(xdotool search --name "^$1\$" | head -n 1)
  [ -n "$window" ] || e2e_fail "no X window named '$1'"
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
}

dlg_type() {
  dlg_focus "$1"
  xdotool key --clearmodifiers alt+n
  xdotool key --clearmodifiers ctrl+a BackSpace
  [ -z "$2" ] || xdotool type --delay 5 -- "$2"
  local deadline=$((SECONDS + 10))
  until [ "$(dlg_text "$1" 101)" = "$2" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the name field reads '$(dlg_text "$1" 101)', not '$2'"
    sleep 0.1
  done
}

dlg_click() {
  local at
  at=$(e2e_drive centre "$1" "$2" | tr -d '\r') || e2e_fail "no control $2 in '$1'"
  xdotool mousemove $at click 1
}

dlg_expect_message() {
  local title=$1 text part
  shift
  dlg_wait "$title"
  text=$(dlg_text "$title" 65535)
  # Paths compare without regard to case, as the platform does.
  local lower=${text,,}
  for part in "$@"; do
    case "$lower" in *"${part,,}"*) ;; *) e2e_fail "'$title' says '$text', without '$part'" ;; esac
  done
  dlg_focus "$title"
  xdotool key Return
  dlg_gone "$title"
}

main_caption() { e2e_drive caption JMainWindow | tr -d '\r'; }

frames() { e2e_drive hook 3 "$1" || e2e_fail "the test hook took no frames"; }

wait_file() {
  local deadline=$((SECONDS + ${2:-10}))
  until [ -e "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$1 not written within ${2:-10} s"
    sleep 0.1
  done
}

# Frames, trailers and decoding of a saved GIF, checked by Pillow.
gif_frames() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
from PIL import Image
data = open(sys.argv[1], 'rb').read()
assert data[-1:] == b'\x3b', 'no trailer at the end'
image = Image.open(sys.argv[1])
n = 0
try:
    while True:
        image.seek(n)
        image.load()
        n += 1
except EOFError:
    pass
print(n)
PY
}
