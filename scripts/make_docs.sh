#!/usr/bin/env bash
# Regenerates docs/panel.png, the control panel at rest as the program shows
# it at start, and docs/recording.gif: the program filming itself being used, on
# an 800 by 600 Xvfb display of its own (unless DISPLAY is set). A clock
# ticks in the capture area beside the main window; Ctrl+Alt+Shift starts,
# the File menu is opened and closed, the About box slides in and a key
# closes it, Ctrl+Alt+Shift stops, and Save as writes the animation, which
# is copied to docs/. Builds first when kintavo.exe is missing.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$root/build/win/kintavo.exe
[ -x "$exe" ] || bash "$root/scripts/build.sh" || exit 1
export E2E_OUT=$root/build/docs
export KINTAVO_SCREEN=${KINTAVO_SCREEN:-800x600x24}
# The pictures keep the windows managed: their content without a frame.
export KINTAVO_MANAGED_WINDOWS=1
. "$root/tests/e2e/lib.sh" "$exe"
. "$root/tests/e2e/dialog_lib.sh"

xclock -geometry 150x150+270+20 -update 1 >/dev/null 2>&1 &
clock=$!
trap 'xdotool keyup ctrl alt shift 2>/dev/null; kill $clock 2>/dev/null; e2e_cleanup' EXIT
rm -f "$E2E_OUT/recording.gif"

e2e_start
e2e_wait_main_window
# The panel at rest, 5 pixels from the screen's top and right edges.
e2e_wait_panel_rest
e2e_screenshot panel
# What the X screen shows of the window: its content with the menu bar (no
# window manager draws a frame here).
window=$(xdotool search --onlyvisible --name '^Kintavo' | head -n 1)
[ -n "$window" ] || e2e_fail "no X window named Kintavo"
eval "$(xdotool getwindowgeometry --shell "$window")"
mkdir -p "$root/docs"
convert "$E2E_OUT/panel.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage \
  "$root/docs/panel.png" || e2e_fail "cropping the panel failed"
# The main window inside the default capture area (440 by 330 at the top left).
e2e_move_main_window 10 10
xdotool windowfocus --sync "$window"
xdotool mousemove 700 500

e2e_press_start_stop e2e_wait_picture countdown countdown_3.bmp 188 133 shown 15
e2e_wait_picture countdown countdown_1.bmp 188 133 shown 10
e2e_wait_picture recording countdown_1.bmp 188 133 gone 5
# The File menu drops down inside the main window, left of the clock.
xdotool mousemove 30 25
e2e_screenshot menu_before
xdotool key alt+f
e2e_wait_region menu_open menu_before 12 30 190 100 differs 5
xdotool key Escape Escape
xdotool key alt+space
sleep 0.3
xdotool key Up Return
e2e_wait_picture about about.bmp $(( (800 - 383) / 2 )) $(( (600 - 199) / 3 + 1 )) shown 20
xdotool key space
e2e_wait_picture about_closed about.bmp $(( (800 - 383) / 2 )) $(( (600 - 199) / 3 + 1 )) gone 5
xdotool mousemove 700 500
xdotool windowfocus --sync "$window"
e2e_press_start_stop sleep 1

xdotool key alt+f
xdotool key a
dlg_wait "Save File"
dlg_type "Save File" recording.gif
xdotool key Return
dlg_gone "Save File"
wait_file "$E2E_OUT/recording.gif"
xdotool windowfocus --sync "$window"
xdotool key ctrl+alt+q
e2e_expect_exit 0 15
mkdir -p "$root/docs"
cp "$E2E_OUT/recording.gif" "$root/docs/recording.gif"
echo "wrote docs/recording.gif ($(identify "$root/docs/recording.gif" | wc -l) frames)"
