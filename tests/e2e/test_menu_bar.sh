#!/usr/bin/env bash
# The menu bar as the user meets it: Alt+F opens File with its items and
# shortcut hints, Alt+Space the system menu ending in "About Kintavo...";
# Escape closes them; Ctrl+Alt+Q quits with exit code 0.
. "$(dirname "$0")/lib.sh" "$@"

workspace="128 128 128"
menu_background="255 255 255"

e2e_start
e2e_wait_main_window
e2e_move_main_window 0 0
window=$(xdotool search --name '^Kintavo$' | head -n 1)
[ -n "$window" ] || e2e_fail "no X window named Kintavo"
xdotool windowfocus --sync "$window"

# A point right of "Save as...", inside the open File menu, workspace otherwise.
e2e_wait_pixel file_menu_closed 150 95 "$workspace"
xdotool key alt+f
e2e_wait_pixel file_menu_open 150 95 "$menu_background"
xdotool key Escape Escape
e2e_wait_pixel file_menu_closed 150 95 "$workspace"

xdotool key alt+space
e2e_wait_pixel system_menu_open 150 95 "$menu_background"
xdotool key Escape Escape
e2e_wait_pixel system_menu_closed 150 95 "$workspace"

xdotool key ctrl+alt+q
e2e_expect_exit 0
e2e_pass
