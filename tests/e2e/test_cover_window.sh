#!/usr/bin/env bash
# A window without background erase covering the whole screen over another
# X program: the screen looks unchanged while it is up, and a click at a
# point reaches the window at that point.
. "$(dirname "$0")/lib.sh" "$@"

probe=$(dirname "$e2e_exe")/kintavo-window-probe.exe
other_pid=""
trap '[ -n "$other_pid" ] && kill "$other_pid" 2>/dev/null; e2e_cleanup' EXIT

# Another program's picture under the cover: yellow with a red cross.
xlogo -geometry 400x300+100+120 -fg red -bg yellow 2>/dev/null &
other_pid=$!
e2e_wait_pixel before 300 140 "255 255 0"
e2e_wait_pixel before 180 140 "255 0 0" # the cross is drawn

(cd "$E2E_OUT" && exec wine "$probe" cover) >"$E2E_OUT/probe.out" 2>"$E2E_OUT/probe.log" &
e2e_pid=$!
deadline=$((SECONDS + 60))
until grep -q '^shown' "$E2E_OUT/probe.out"; do
  kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "the probe ended before its window was painted"
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the covering window was not painted within 60 s"
  sleep 0.2
done
e2e_screenshot covered
difference=$(compare -metric AE "$E2E_OUT/before.png" "$E2E_OUT/covered.png" "$E2E_OUT/difference.png" 2>&1)
[ "$difference" = "0" ] || e2e_fail "$difference pixels changed under the covering window"

xdotool mousemove 300 200 click 1
deadline=$((SECONDS + 10))
until grep -q '^down' "$E2E_OUT/probe.out"; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the covering window got no press"
  sleep 0.1
done
press=$(grep '^down' "$E2E_OUT/probe.out" | tr -d '\r')
[ "$press" = "down 300 200" ] || e2e_fail "press reported as '$press', not at (300, 200)"
e2e_expect_exit 0
e2e_pass
