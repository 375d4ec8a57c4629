#!/usr/bin/env bash
# Start: the main window slides in from the right edge and rests 5 pixels
# from the screen's top and right edges, its content covered by the control
# panel with Start and Grab enabled and Stop disabled. Its close box ends
# the program with 0.
. "$(dirname "$0")/lib.sh" "$@"

e2e_start
e2e_wait_main_window
e2e_wait_panel_rest
read -r left top right bottom <<<"$E2E_MAIN_RECT"
e2e_screenshot panel_at_start

for button in Start Grab; do
  state=$(e2e_drive button-state "$button" 5000 | tr -d '\r')
  [ "$state" = enabled ] || e2e_fail "$button is '$state', not enabled"
  read -r x y <<<"$(e2e_drive button "$button" 5000 | tr -d '\r')"
  [ "$x" -gt "$left" ] && [ "$x" -lt "$right" ] || e2e_fail "$button at $x, outside the main window"
done
state=$(e2e_drive button-state Stop 5000 | tr -d '\r')
[ "$state" = disabled ] || e2e_fail "Stop is '$state', not disabled"

# The panel covers the main window's content: no workspace grey inside it.
pixel=$(e2e_pixel panel_at_start $(((left + right) / 2)) $((bottom - 12)))
[ "$pixel" != "128 128 128" ] || e2e_fail "the main window's content shows the workspace, not the panel"

e2e_close_box
e2e_expect_exit 0
e2e_pass
