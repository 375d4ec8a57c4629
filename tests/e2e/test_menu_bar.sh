#!/usr/bin/env bash
# The menu bar as the user meets it: Alt+F opens File, Alt+Space the system
# menu; Escape closes them; Ctrl+Alt+Q quits with exit code 0.
. "$(dirname "$0")/lib.sh" "$@"

e2e_start
e2e_wait_main_window
e2e_wait_panel_rest
e2e_move_main_window 0 0
window=$(xdotool search --name '^Kintavo$' | head -n 1)
[ -n "$window" ] || e2e_fail "no X window named Kintavo"
xdotool windowfocus --sync "$window"

# Below the menu bar, where the open menus cover the panel.
region="10 60 120 80"
e2e_screenshot closed
xdotool key alt+f
e2e_wait_region file_menu_open closed $region differs
xdotool key Escape Escape
e2e_wait_region file_menu_closed closed $region same

xdotool key alt+space
e2e_wait_region system_menu_open closed $region differs
xdotool key Escape Escape
e2e_wait_region system_menu_closed closed $region same

xdotool key ctrl+alt+q
e2e_expect_exit 0
e2e_pass
