#!/usr/bin/env bash
# Start, see the main window, use its close box: the program ends with 0.
. "$(dirname "$0")/lib.sh" "$@"

e2e_start
e2e_wait_main_window
read -r left top right bottom <<<"$E2E_MAIN_RECT"
screen_width=$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x.*/\1/p')
[ "$left" -eq $((screen_width + 10)) ] || e2e_fail "main window at $left, not parked right of the screen"
e2e_screenshot parked

e2e_move_main_window 0 0
e2e_screenshot main_window
# The content shows the application-workspace colour of its class.
pixel=$(e2e_pixel main_window $(((right - left) / 2)) $(((bottom - top) / 2)))
[ "$pixel" = "128 128 128" ] || e2e_fail "main window content is '$pixel', not the workspace grey"

e2e_close_box
e2e_expect_exit 0
e2e_pass
