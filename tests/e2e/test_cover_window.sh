#!/usr/bin/env bash
# A window without background erase covering the whole screen over another
# X program: the screen looks unchanged while it is up, and a click at a
# point reaches the window at that point.
. "$(dirname "$0")/lib.sh" "$@"

other_pid=""
trap '[ -n "$other_pid" ] && kill "$other_pid" 2>/dev/null; e2e_cleanup' EXIT

# Another program's picture under the cover: yellow with a red cross.
xlogo -geometry 400x300+100+120 -fg red -bg yellow 2>/dev/null &
other_pid=$!
e2e_wait_pixel before 300 140 "255 255 0"
e2e_wait_pixel before 180 140 "255 0 0" # the cross is drawn

e2e_start_probe cover
e2e_wait_probe shown
e2e_screenshot covered
difference=$(compare -metric AE "$E2E_OUT/before.png" "$E2E_OUT/covered.png" "$E2E_OUT/difference.png" 2>&1)
[ "$difference" = "0" ] || e2e_fail "$difference pixels changed under the covering window"

xdotool mousemove 300 200 click 1
e2e_wait_probe down 10
press=$(grep '^down' "$E2E_OUT/probe.out" | tr -d '\r')
[ "$press" = "down 300 200" ] || e2e_fail "press reported as '$press', not at (300, 200)"
e2e_expect_exit 0
e2e_pass
