#!/usr/bin/env bash
# Keys in the panel before any selection: each arrow moves the pointer by
# one pixel (and begins no selection); Ctrl+Shift+Space, tapped as quickly
# as a user does, grabs one frame and only that: its Space does not begin
# an area selection. The program is idle after each.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"

e2e_use_hooked_build
e2e_start_at_rest
main=$E2E_MAIN_X
read -r left top right bottom <<<"$E2E_MAIN_RECT"

# Line N of what the panel shows (panel_read): 1 the status line, 4 the
# area selection's state.
panel_line() {
  panel_read
  sed -n "${1}p" "$panel_texts" | tr -d '\r'
}
status_line() { panel_line 1; }
no_selection() {
  [ "$(panel_line 4)" = idle ] || e2e_fail "$1 began an area selection"
}

# The pointer over the panel's lower part, clear of its controls.
x=$(( (left + right) / 2 )) y=$((bottom - 8))
xdotool mousemove "$x" "$y"
xdotool windowfocus --sync "$main"
arrows=(
  "Left -1 0"
  "Up 0 -1"
  "Right 1 0"
  "Down 0 1"
)
for entry in "${arrows[@]}"; do
  read -r key dx dy <<<"$entry"
  x=$((x + dx)) y=$((y + dy))
  xdotool key "$key"
  deadline=$((SECONDS + 5))
  until eval "$(xdotool getmouselocation --shell)" && [ "$X $Y" = "$x $y" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$key left the pointer at $X $Y, not $x $y"
    sleep 0.1
  done
  no_selection "$key"
done
e2e_expect_idle

[ "$(status_line)" = "0 Frames (0 bytes)" ] || e2e_fail "the status line reads '$(status_line)' at start"
xdotool windowfocus --sync "$main"
xdotool key ctrl+shift+space
deadline=$((SECONDS + 5))
until status_line | grep -q '^1 Frame ('; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "Ctrl+Shift+Space grabbed no frame: '$(status_line)'"
  sleep 0.1
done
no_selection "Ctrl+Shift+Space"
e2e_expect_idle
no_selection "Ctrl+Shift+Space"
e2e_pass
