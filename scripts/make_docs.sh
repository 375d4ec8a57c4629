#!/usr/bin/env bash
# Regenerates docs/panel.png, the control panel at rest as the program shows
# it at start, docs/controls.png, the framework's controls with an alert over
# them (the window probe), and docs/recording.gif: the program filming itself
# being used, on an 800 by 600 Xvfb display of its own (unless DISPLAY is
# set); then docs/panel-256.png, the panel at rest on a 256-colour Xvfb
# display (1024x768x8) of its own, and docs/panel-144dpi.png, the panel at
# rest on a display scaled to 150% (1280x1024x24, LogPixels 144). A clock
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
# The pictures show Wine's own faces (Marlett's caption-button symbols, not
# letters), which the prefix's set-up links into its Fonts folder.
[ -e "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ] ||
  e2e_fail "the Wine prefix lacks Wine's fonts (fonts-wine)"

xclock -geometry 150x150+270+20 -update 1 >/dev/null 2>&1 &
clock=$!
trap 'xdotool keyup ctrl alt shift 2>/dev/null; kill $clock 2>/dev/null; e2e_cleanup' EXIT
rm -f "$E2E_OUT/recording.gif"

# The panel at rest, 5 pixels from the screen's top and right edges. What
# the X screen shows of the window: its content with the menu bar (no
# window manager draws a frame here), once it stands still.
e2e_start_at_rest
window=$E2E_MAIN_X
eval "$(xdotool getwindowgeometry --shell "$window")"
e2e_settled_screenshot panel "$X" "$Y" "$WIDTH" "$HEIGHT"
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
e2e_wait_menu
xdotool key Up Return
e2e_wait_picture about about.bmp $(( (800 - 383) / 2 )) $(( (600 - 199) / 3 + 1 )) shown 20
xdotool key space
e2e_wait_picture about_closed about.bmp $(( (800 - 383) / 2 )) $(( (600 - 199) / 3 + 1 )) gone 5
xdotool mousemove 700 500
xdotool windowfocus --sync "$window"
e2e_press_start_stop e2e_wait_button_state Stop disabled 10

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

# X window $1 as the screen shows it, by its own colormap, into docs/$2
# once it stands still (drawn again once at rest).
window_picture() {
  e2e_settled_window_picture "$1" "${2%.png}"
  cp "$E2E_OUT/$2" "$root/docs/$2" || e2e_fail "docs/$2 not written"
  echo "wrote docs/$2 ($(identify -format '%wx%h' "$root/docs/$2"))"
}
x_window_named() {
  local id
  id=$(xwininfo -root -tree | grep "\"$1\": " | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | head -n 1)
  [ -n "$id" ] || e2e_fail "no X window named $1"
  echo "$id"
}

# The controls, with the alert that checking "Loop" opens over them.
e2e_start_probe controls
e2e_wait_probe shown
read -r _ ll lt lr lb <<<"$(grep '^loop' "$E2E_OUT/probe.out" | tr -d '\r')"
xdotool mousemove $((ll + 9)) $(((lt + lb) / 2)) click 1
e2e_wait_probe "checked 1" 10
e2e_drive button Discard 10000 >/dev/null || e2e_fail "no alert over the controls"
# The alert's controls paint after its window shows: its picture drawn,
# then the whole standing still.
alert_shows alert_caution_4bit.bmp Discard
xdotool mousemove $((ll + 9)) $(((lt + lb) / 2)) # off the button it looked from
# The probe's main window holds the controls' window on the backdrop, the
# alert stands over it: from the screen, the backdrop trimmed to a margin.
probe_window=$(x_window_named Kintavo)
[ -n "$probe_window" ] || e2e_fail "no X window of the probe"
eval "$(xdotool getwindowgeometry --shell "$probe_window")"
e2e_settled_screenshot controls "$X" "$Y" "$WIDTH" "$HEIGHT"
convert "$E2E_OUT/controls.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -trim +repage \
  -bordercolor "$(convert "$E2E_OUT/controls.png" -format "%[pixel:p{$((X + 2)),$((Y + HEIGHT - 3))}]" info:)" \
  -border 16 "$root/docs/controls.png" || e2e_fail "cropping the controls failed"
echo "wrote docs/controls.png ($(identify -format '%wx%h' "$root/docs/controls.png"))"
kill "$e2e_pid" 2>/dev/null
wait "$e2e_pid" 2>/dev/null
e2e_pid=""

# panel_on SCREEN NAME: the panel at rest on an Xvfb display of SCREEN of its
# own, in docs/NAME. Wine's desktop goes with the server, so both go first.
panel_on() {
  kintavo_stop_wine
  kintavo_stop_display
  unset DISPLAY
  KINTAVO_SCREEN=$1 kintavo_ensure_display || e2e_fail "no display of $1"
  trap 'kill $clock 2>/dev/null; e2e_cleanup' EXIT
  kintavo_ensure_prefix
  e2e_start
  e2e_wait_main_window
  e2e_wait_panel_rest
  local panel
  panel=$(x_window_named Kintavo) || exit 1
  window_picture "$panel" "$2"
  kill "$e2e_pid" 2>/dev/null
  wait "$e2e_pid" 2>/dev/null
  e2e_pid=""
}

# On a 256-colour screen.
panel_on 1024x768x8 panel-256.png
# At 150%: a prefix of its own with LogPixels 144, on a screen tall enough.
export KINTAVO_DPI=144 WINEPREFIX=$root/build/wineprefix-144dpi
panel_on 1280x1024x24 panel-144dpi.png
