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

no_selection() {
  e2e_drive wait JChildWindow-0 0 >/dev/null 2>&1 && e2e_fail "$1 began an area selection"
  return 0
}

# The panel's status line, from the program's test hook 4.
status_file=$(winepath -w "$E2E_OUT/panel.txt" 2>/dev/null | tr -d '\r')
status_line() {
  rm -f "$E2E_OUT/panel.txt"
  e2e_drive hook 4 "$status_file" || e2e_fail "the panel hook did not answer"
  head -n 1 "$E2E_OUT/panel.txt" | tr -d '\r'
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
