#!/usr/bin/env bash
# The About box and the closing picture as the user meets them: "About
# Kintavo..." in the system menu slides the About picture in from the
# screen's left edge; a click during the slide closes it at once and nothing
# moves afterwards (until the program is idle, as it could not be with a
# slide going on); opened again it comes to rest centred, a third of the
# free height down, and a key closes it. Ctrl+Alt+Q shows the closing
# picture centred the same way while the program still runs, then the
# program ends with exit code 0. On a bare display and under a window
# manager (openbox, with the run command's setting). Afterwards the program
# is idle and the capture area's outline stays off.
. "$(dirname "$0")/lib.sh" "$@"

pictures=$(dirname "$0")/../../resources/pictures
find_picture() { /usr/bin/python3 "$(dirname "$0")/find_picture.py" "$@"; }
read -r screen_w screen_h < <(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')

# A plain grey screen of another program under everything.
xlogo -geometry "${screen_w}x${screen_h}+0+0" -fg grey50 -bg grey50 >/dev/null 2>&1 &
backdrop=$!
trap 'kill $backdrop 2>/dev/null; e2e_cleanup' EXIT

# Keys need the main window on the screen: the panel slides it in.
e2e_start_at_rest
window=$E2E_MAIN_X

# The system menu: Alt+Space on a bare display; under a window manager,
# which takes Alt+Space for its own menu, a click on the icon at the left of
# the title, in the frame Wine draws there.
open_system_menu() {
  if [ "${KINTAVO_BARE_DISPLAY:-0}" = 1 ]; then
    xdotool key alt+space
  else
    local left top
    read -r left top _ <<<"$(e2e_drive wait JMainWindow 1000 | tr -d '\r')"
    xdotool mousemove $((left + 12)) $((top + 12)) click 1
  fi
}

open_about() {
  xdotool windowfocus --sync "$window"
  open_system_menu
  e2e_wait_menu
  # Its last item.
  xdotool key Up Return
}

# The About window's content is the picture's 381 by 197 pixels inside a
# one-pixel border: at rest its outer box is centred across and a third of
# the free height down.
about_x=$(( (screen_w - 383) / 2 ))
about_y=$(( (screen_h - 199) / 3 + 1 ))
probe_y=$(( about_y + 100 ))

e2e_wait_pixel before 2 "$probe_y" "127 127 127"
before="127 127 127"

# A click while it slides in: its right edge has crossed the screen's left edge.
open_about
deadline=$((SECONDS + 20))
while :; do
  e2e_screenshot sliding
  [ "$(e2e_pixel sliding 2 "$probe_y")" != "$before" ] && break
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the About box did not slide in from the left"
  sleep 0.1
done
xdotool mousemove 2 "$probe_y" click 1
e2e_wait_pixel closed 2 "$probe_y" "$before" 5
# No slide step after the close: the program comes to rest, which a slide
# step every 40 ms would keep it from, and by then the picture has not
# reached its place nor has anything moved in.
e2e_expect_idle
e2e_screenshot after_close
find_picture "$E2E_OUT/after_close.png" "$pictures/about.bmp" "$about_x" "$about_y" >/dev/null &&
  e2e_fail "the About box went on sliding after the click"
[ "$(e2e_pixel after_close 2 "$probe_y")" = "$before" ] || e2e_fail "something moved in after the click"

# Opened again, it comes to rest and a key closes it.
open_about
deadline=$((SECONDS + 20))
until e2e_screenshot at_rest && find_picture "$E2E_OUT/at_rest.png" "$pictures/about.bmp" "$about_x" "$about_y" >/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the About picture did not come to rest at ($about_x, $about_y)"
  sleep 0.2
done
xdotool key space
deadline=$((SECONDS + 5))
while e2e_screenshot gone && find_picture "$E2E_OUT/gone.png" "$pictures/about.bmp" "$about_x" "$about_y" >/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "a key did not close the About box"
  sleep 0.2
done
# Nothing of it keeps running: the program is idle again, and the capture
# area's outline, hidden while the box was up, stays off ("Show Area" is not
# ticked): its right column, x = 440, shows the backdrop as before.
e2e_expect_idle
e2e_screenshot after_about
[ "$(e2e_region_diff after_about before 440 0 1 330)" = 0 ] || e2e_fail "the area's outline shows after the About box"

# The closing picture, 240 by 96, placed by its content.
xdotool windowfocus --sync "$window"
xdotool key ctrl+alt+q
closing_x=$(( (screen_w - 240) / 2 ))
closing_y=$(( (screen_h - 96) / 3 ))
deadline=$((SECONDS + 10))
until e2e_screenshot closing && find_picture "$E2E_OUT/closing.png" "$pictures/closing.bmp" "$closing_x" "$closing_y" >/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no closing picture at ($closing_x, $closing_y)"
  kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "the program ended without its closing picture"
  sleep 0.1
done
kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "the program ended while its closing picture was up"
e2e_expect_exit 0 15
e2e_pass
