# Helpers for the scenarios that save: sourced after lib.sh. The alert's
# text, the panel's texts and the frames come through the hooked build's
# hooks (e2e_use_hooked_build).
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
#   alert_expect PART...        the framework's alert is up and what it says holds every
#                               PART (any letter case); its text is in $alert_said
#   alert_shows PICTURE BUTTON  the alert holding BUTTON shows PICTURE (a file of
#                               resources/pictures) at its left, as a screenshot named after PICTURE
#   alert_answer BUTTON         clicks the alert's button BUTTON; until the alert is gone
#   main_caption                the main window's caption
#   dlg_save_new NAME           Save (Ctrl+Alt+S) of an untitled animation through the
#                               Save File dialog as NAME; until $E2E_OUT/NAME is written
#   name_prompt_open WINDOW     the user-name prompt, opened by a click on the name
#                               at the top of the panel in main X window WINDOW
#   frames N                    N more frames in the animation (the program's test hook 3)
#   spool_written               everything recorded is in the spool file, which a kill now
#                               leaves whole (the program's test hook 6 answers "written")
#   panel_read                  the panel's status line, message text, message rectangle
#                               "left top width height" and area selection ("idle",
#                               "selecting", "dragging"), one a line, into $panel_texts (hook 4)
#   panel_frames                the frame count the status line shows
#   wait_frames N [S]           until the status line counts at least N frames
#   exact_colours_tick          "ticked" or "unticked": Exact Colours as it stands (hook 4)
#   click_handled X Y           a click at (X, Y), until the program has handled it (hook 7)
#   wait_file PATH [S]          until PATH exists
#   file_stamp PATH; wait_rewritten PATH STAMP   until a save has replaced PATH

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

# Runs test hook N with the program's name for $E2E_OUT/NAME, removed
# first: the hooks that answer write into the file the text names.
hook_out_win=""
hook_into() {
  [ -n "$hook_out_win" ] || hook_out_win=$(winepath -w "$E2E_OUT" 2>/dev/null | tr -d '\r')
  rm -f "$E2E_OUT/$2"
  e2e_drive hook "$1" "$hook_out_win\\$2"
}

# The alert draws its own text: the program's test hook 5 writes it into a
# file (empty while no alert is up).
alert_said=""
alert_read() {
  hook_into 5 alert.txt || e2e_fail "the alert hook did not answer"
  alert_said=$(cat "$E2E_OUT/alert.txt" 2>/dev/null)
}

alert_expect() {
  local deadline=$((SECONDS + 10)) part lower
  alert_read
  until [ -n "$alert_said" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no alert within 10 s"
    sleep 0.1
    alert_read
  done
  lower=${alert_said,,}
  for part in "$@"; do
    case "$lower" in *"${part,,}"*) ;; *) e2e_fail "the alert says '$alert_said', without '$part'" ;; esac
  done
}

alert_shows() {
  local picture=$1 at x y deadline=$((SECONDS + 10)) WINDOW X Y WIDTH HEIGHT SCREEN
  at=$(e2e_drive button "$2" 10000 | tr -d '\r') || e2e_fail "no alert with a button '$2'"
  read -r x y <<<"$at"
  # The X window under the button is the alert's own.
  xdotool mousemove "$x" "$y"
  eval "$(xdotool getmouselocation --shell)"
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  # The picture is 4 pixels in from the left, somewhere in the upper part.
  until e2e_screenshot "${picture%.*}" &&
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/find_picture.py" "$E2E_OUT/${picture%.*}.png" \
      "$(dirname "${BASH_SOURCE[0]}")/../../resources/pictures/$picture" $((X + 4)) $((Y + HEIGHT / 2 - 16)) \
      $((HEIGHT / 2)) >/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the alert at $X,$Y ($WIDTH x $HEIGHT) does not show $picture"
    sleep 0.2
  done
}

alert_answer() {
  local at deadline=$((SECONDS + 10))
  at=$(e2e_drive button "$1" 10000 | tr -d '\r') || e2e_fail "the alert has no button '$1'"
  xdotool mousemove $at click 1
  alert_read
  until [ -z "$alert_said" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the alert is still up after '$1' was clicked"
    sleep 0.1
    alert_read
  done
}

main_caption() { e2e_drive caption JMainWindow | tr -d '\r'; }

dlg_save_new() {
  dlg_focus Kintavo
  xdotool key ctrl+alt+s
  dlg_wait "Save File"
  dlg_type "Save File" "$1"
  xdotool key Return
  dlg_gone "Save File"
  wait_file "$E2E_OUT/$1"
}

# The name's label stands just above the panel's double rule, the first rows
# of the window with two long lines one pixel apart; found once.
name_at=""
name_prompt_open() {
  if [ -z "$name_at" ]; then
    local X Y WIDTH HEIGHT SCREEN rule_y
    eval "$(xdotool getwindowgeometry --shell "$1")"
    e2e_screenshot panel
    rule_y=$(/usr/bin/python3 - "$E2E_OUT/panel.png" "$X" "$Y" "$WIDTH" <<'PY'
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert("L")
x0, y0, w = map(int, sys.argv[2:5])
long_line = lambda y: sum(shot.getpixel((x, y)) < 64 for x in range(x0, x0 + w)) > w * 3 // 4  # noqa: E731
print(next(y for y in range(y0, y0 + 200) if long_line(y) and not long_line(y + 1) and long_line(y + 2)))
PY
    ) || e2e_fail "no double rule on the panel"
    name_at="$((X + WIDTH / 2)) $((rule_y - 8))"
  fi
  xdotool mousemove $name_at click 1
  e2e_drive button OK 10000 >/dev/null || e2e_fail "the click on the name opened no prompt"
}

frames() { e2e_drive hook 3 "$1" || e2e_fail "the test hook took no frames"; }

spool_written() {
  local answer=$E2E_OUT/spool_written.txt
  rm -f "$answer"
  e2e_drive hook 6 "$(winepath -w "$answer" 2>/dev/null | tr -d '\r')" && [ -s "$answer" ] ||
    e2e_fail "the spool hook did not answer"
  [ "$(tr -d '\r\n' <"$answer")" = written ] || e2e_fail "no spool takes the frames: '$(cat "$answer")'"
}

panel_texts=""
panel_read() {
  panel_texts=$E2E_OUT/panel.txt
  hook_into 4 panel.txt && [ -s "$panel_texts" ] || e2e_fail "the panel's texts could not be read"
}

exact_colours_tick() { panel_read; sed -n 5p "$panel_texts" | tr -d '\r'; }

# The left-button releases the program has handled so far.
clicks_taken() {
  hook_into 7 clicks.txt && [ -s "$E2E_OUT/clicks.txt" ] || e2e_fail "the clicks could not be counted"
  tr -d '\r' <"$E2E_OUT/clicks.txt"
}

# A check that a click changed nothing waits for the click to be handled,
# not for a time that a busy machine may not keep.
click_handled() {
  local before deadline=$((SECONDS + 10))
  before=$(clicks_taken)
  xdotool mousemove "$1" "$2" click 1
  until [ "$(clicks_taken)" -gt "$before" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the click at ($1, $2) was not handled within 10 s"
    sleep 0.1
  done
}

# "12 Frames (3.4 KB)": the number before the first blank.
panel_frames() {
  local status
  panel_read
  status=$(sed -n 1p "$panel_texts" | tr -d '\r')
  [[ "${status%% *}" =~ ^[0-9]+$ ]] || e2e_fail "the status line reads '$status'"
  echo "${status%% *}"
}

wait_frames() {
  local deadline=$((SECONDS + ${2:-20}))
  until [ "$(panel_frames)" -ge "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the status line counts fewer than $1 frames after ${2:-20} s"
    sleep 0.1
  done
}

wait_file() {
  local deadline=$((SECONDS + ${2:-10}))
  until [ -e "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$1 not written within ${2:-10} s"
    sleep 0.1
  done
}

# Until PATH is another file than STAMP (file_stamp's answer before the save):
# a save replaces the whole file.
file_stamp() { stat -c "%i %Y %s" "$1"; }
wait_rewritten() {
  local deadline=$((SECONDS + 10))
  until [ "$(file_stamp "$1")" != "$2" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "Save did not write $1 again"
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

# The hooked program started at the screen's top-left with two frames and no
# document yet: Save (Ctrl+Alt+S) then opens the Save File dialog.
dlg_start_and_save_untitled() {
  e2e_start
  e2e_wait_main_window
  e2e_move_main_window 0 0
  frames 2
  dlg_focus Kintavo
  xdotool key ctrl+alt+s
  dlg_wait "Save File"
}
