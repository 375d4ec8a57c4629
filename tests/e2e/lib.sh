# The end-to-end harness, sourced by every scenario tests/e2e/test_*.sh:
#
#   . "$(dirname "$0")/lib.sh" "$@"    # $1: path of kintavo.exe
#   e2e_use_hooked_build               # kintavo-hooked.exe from here on (the hooks' scenarios)
#   e2e_start [arguments...]           # kintavo.exe under Wine, in the background
#   e2e_spools                         # the spool files the program left, one a line
#   e2e_clear_spools                   # none left (e2e_start does it, unless E2E_KEEP_SPOOLS is set)
#   e2e_wait_main_window               # until its JMainWindow exists
#   e2e_screenshot NAME                # the screen as $E2E_OUT/NAME.png
#   e2e_pixel NAME X Y                 # "R G B" of one pixel of that shot
#   e2e_wait_pixel NAME X Y RGB [S]    # shots NAME until pixel (X, Y) is RGB
#   e2e_settled_screenshot NAME X Y W H  # shot NAME once the rectangle stands still
#   e2e_settled_window_picture WIN NAME  # X window WIN as NAME.png once it stands still
#   e2e_move_main_window X Y           # brings the parked main window into view
#   e2e_drive ARGS...                  # the window driver (tests/e2e/driver.cpp)
#   e2e_start_probe MODE               # the window probe (tests/e2e/window_probe.cpp)
#   e2e_wait_probe LINE [S]            # until the probe has printed LINE...
#   e2e_close_box                      # the main window's close box
#   e2e_quit_with_closing_picture WIN  # Ctrl+Alt+Q in X window WIN: closing picture, exit 0
#   e2e_click_button TEXT              # a click on the push button with that text
#   e2e_wait_button_state TEXT STATE [S]  # until that push button is enabled/disabled
#   e2e_wait_menu                      # until a menu is open
#   e2e_file_menu WIN KEY              # the File menu of main X window WIN by a click, then KEY
#   e2e_pick_popup NAME ROWS BOX REGION # an entry ROWS rows from the selected one of a pop-up control
#   e2e_expect_exit 0                  # waits for the program, checks its exit code
#   e2e_expect_idle [S]                # until it uses under 1% of a core (over 2 s)
#   e2e_start_at_rest                  # e2e_start, the panel at rest; E2E_MAIN_X: its X window
#   e2e_pass                           # last line of a scenario
#
# Any failing helper ends the scenario with exit code 1 and a message. The
# display and Wine prefix come from scripts/lib/display.sh (Xvfb of our own
# when DISPLAY is unset, stopped by pid at exit); a program still running
# at exit is ended by its pid.

set -uo pipefail

e2e_exe=${1:?usage: test_*.sh path/to/kintavo.exe}
e2e_exe=$(cd "$(dirname "$e2e_exe")" && pwd)/$(basename "$e2e_exe")
e2e_driver=$(dirname "$e2e_exe")/kintavo-e2e-driver.exe
e2e_name=$(basename "$0" .sh)
E2E_OUT=${E2E_OUT:-$(dirname "$e2e_exe")/e2e/$e2e_name}
mkdir -p "$E2E_OUT"
# The scenarios' Python checks import their shared readers from here.
export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/display.sh"
kintavo_ensure_display || exit 1
# On a display of the scenario's own, Wine starts afresh: a server still
# serving the prefix from the test command's display (the scenario before
# this one) would hand its programs that display's desktop window, and
# they die of an X error.
if [ -n "$kintavo_xvfb_pid" ]; then
  kintavo_stop_wine
  wineserver -w
fi
kintavo_ensure_prefix

e2e_pid=""
E2E_MAIN_RECT=""
# On a display scaled to KINTAVO_DPI the program enlarges its pictures by the
# nearest whole factor (halves up): 2 at 144 and 192 dpi.
e2e_picture_factor=$(( (${KINTAVO_DPI:-96} + 48) / 96 ))

e2e_cleanup() {
  if [ -n "$e2e_pid" ] && kill -0 "$e2e_pid" 2>/dev/null; then
    kill "$e2e_pid" 2>/dev/null
    wait "$e2e_pid" 2>/dev/null
  fi
  e2e_pid=""
  if [ -n "$kintavo_xvfb_pid" ]; then
    kintavo_stop_wine
    kintavo_stop_display
  fi
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL $e2e_name: $*" >&2
  exit 1
}

e2e_pass() {
  echo "PASS $e2e_name"
  exit 0
}

# The driver runs under Wine beside the program and sees its windows.
e2e_drive() {
  wine "$e2e_driver" "$@"
}

# The window probe instead of the program; it reports on $E2E_OUT/probe.out.
e2e_start_probe() {
  [ -z "$e2e_pid" ] || e2e_fail "program already started"
  # Emptied here, not by the background start, so no line of an earlier run is read.
  : >"$E2E_OUT/probe.out"
  (cd "$E2E_OUT" && exec wine "$(dirname "$e2e_exe")/kintavo-window-probe.exe" "$@") \
    >>"$E2E_OUT/probe.out" 2>"$E2E_OUT/probe.log" &
  e2e_pid=$!
}

# Waits up to ${2:-60} s for a probe line beginning with $1.
e2e_wait_probe() {
  local deadline=$((SECONDS + ${2:-60}))
  until grep -q "^$1" "$E2E_OUT/probe.out"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the probe printed no '$1' within ${2:-60} s"
    sleep 0.1
  done
}

# The test build beside kintavo.exe, the same program with the hooks the
# driver's "hook N" and the KINTAVO_TEST_HEAP_* variables reach (tests/hooked);
# kintavo.exe itself has none.
e2e_use_hooked_build() {
  e2e_exe=$(dirname "$e2e_exe")/kintavo-hooked.exe
  [ -f "$e2e_exe" ] || e2e_fail "no hooked build at $e2e_exe"
}

# The folder the program keeps its spools in (the user's local application
# data under Wine); the spool files in it, one a line.
e2e_spool_folder() {
  local found
  found=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local 2>/dev/null | head -n 1)
  [ -n "$found" ] || found=$(ls -d "$WINEPREFIX"/drive_c/users/*/"Local Settings/Application Data" 2>/dev/null | head -n 1)
  echo "${found:-$WINEPREFIX/drive_c/users/$USER/AppData/Local}/Kintavo"
}
e2e_spools() { ls "$(e2e_spool_folder)"/*.spool 2>/dev/null; }
# Every scenario starts without a spool left by an earlier one (which would
# be offered for recovery), unless E2E_KEEP_SPOOLS is set.
e2e_clear_spools() { [ -n "${E2E_KEEP_SPOOLS:-}" ] || rm -f "$(e2e_spool_folder)"/*.spool; }

e2e_start() {
  [ -z "$e2e_pid" ] || e2e_fail "program already started"
  e2e_clear_spools
  (cd "$E2E_OUT" && exec wine "$e2e_exe" "$@") >"$E2E_OUT/program.log" 2>&1 &
  e2e_pid=$!
}

# Waits (first start in a new prefix takes ~20 s) for the main window and
# sets E2E_MAIN_RECT to its outer rectangle "left top right bottom".
e2e_wait_main_window() {
  E2E_MAIN_RECT=$(e2e_drive wait JMainWindow "${1:-60000}" | tr -d '\r') ||
    e2e_fail "no window of class JMainWindow appeared"
  kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "program ended before its window was seen"
}

e2e_screenshot() {
  import -window root "$E2E_OUT/$1.png" || e2e_fail "screenshot $1 failed"
}

# Red green blue of screen pixel (x, y) in screenshot NAME, e.g. "128 128 128".
e2e_pixel() {
  convert "$E2E_OUT/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -n 1
}

# Takes screenshot NAME again and again, for up to ${5:-10} s, until pixel
# (X, Y) reads "R G B".
e2e_wait_pixel() {
  local name=$1 x=$2 y=$3 want=$4 limit=${5:-10} deadline
  deadline=$((SECONDS + limit))
  while :; do
    e2e_screenshot "$name"
    [ "$(e2e_pixel "$name" "$x" "$y")" = "$want" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "pixel ($x, $y) of $name is not '$want' after $limit s"
    sleep 0.2
  done
}

# Screenshot NAME once two shots taken 0.2 s apart show the rectangle
# W x H at (X, Y) alike (up to 5 s): drawing an X program sent before it
# was stopped may still reach the screen after the first of them.
e2e_settled_screenshot() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 i
  for i in $(seq 25); do
    e2e_screenshot "$name.before"
    sleep 0.2
    e2e_screenshot "$name"
    [ "$(e2e_region_diff "$name" "$name.before" "$x" "$y" "$w" "$h")" = 0 ] && return 0
  done
  e2e_fail "the rectangle $w x $h at ($x, $y) did not stand still"
}

# X window WIN by its own colormap (as the screen shows it once that
# colormap is installed) into $E2E_OUT/NAME.png, once two pictures taken
# 0.2 s apart are alike (up to 10 s).
e2e_settled_window_picture() {
  local deadline=$((SECONDS + 10))
  import -window "$1" "$E2E_OUT/$2.png" || e2e_fail "the picture of window $1 failed"
  while :; do
    import -window "$1" "$E2E_OUT/$2.again.png" || e2e_fail "the picture of window $1 failed"
    [ "$(compare -metric AE "$E2E_OUT/$2.png" "$E2E_OUT/$2.again.png" null: 2>&1 | cut -d' ' -f1)" = 0 ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "window $1 does not stand still"
    mv "$E2E_OUT/$2.again.png" "$E2E_OUT/$2.png"
    sleep 0.2
  done
}

# The main window starts parked to the right of the screen; a screenshot of
# it needs it moved into view first.
e2e_move_main_window() {
  # The recorder's panel slides the main window in at start; a move during
  # the slide would be undone by it.
  case "$(basename "$e2e_exe")" in kintavo.exe | kintavo-hooked.exe) e2e_wait_panel_rest ;; esac
  local window X Y WIDTH HEIGHT SCREEN to_x to_y deadline=$((SECONDS + 10)) left top right bottom
  window=$(xdotool search --onlyvisible --name '^Kintavo' | head -n 1)
  [ -n "$window" ] || e2e_fail "no X window named Kintavo"
  E2E_MAIN_RECT=$(e2e_drive wait JMainWindow 1000 | tr -d '\r') || e2e_fail "the main window is gone"
  read -r left top right bottom <<<"$E2E_MAIN_RECT"
  # Where the X window must arrive: moved as far as the window (a window
  # manager's frame, when there is one, lies outside it).
  eval "$(xdotool getwindowgeometry --shell "$window")"
  to_x=$((X + $1 - left)) to_y=$((Y + $2 - top))
  e2e_drive move JMainWindow "$1" "$2" || e2e_fail "could not move the main window"
  until eval "$(xdotool getwindowgeometry --shell "$window")" && [ "$X $Y" = "$to_x $to_y" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the main window's X window is at ($X, $Y), not ($to_x, $to_y)"
    sleep 0.1
  done
  # Then its content, drawn there, stands still.
  e2e_settled_screenshot moved "$X" "$Y" "$WIDTH" "$HEIGHT"
  E2E_MAIN_RECT=$(e2e_drive wait JMainWindow 1000 | tr -d '\r') || e2e_fail "the main window is gone"
}

# The system close command, exactly what the close box sends.
e2e_close_box() {
  e2e_drive close JMainWindow || e2e_fail "no main window to close"
}

# Waits up to ${2:-30} s for the program to end and checks its exit code.
e2e_expect_exit() {
  local want=$1 limit=${2:-30} i
  for i in $(seq $((limit * 10))); do
    kill -0 "$e2e_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$e2e_pid" 2>/dev/null && e2e_fail "program still running after $limit s"
  wait "$e2e_pid"
  local code=$?
  e2e_pid=""
  [ "$code" -eq "$want" ] || e2e_fail "exit code $code, expected $want"
}

# Waits up to ${1:-15} s until the main window has slid in to rest 5 pixels
# from the screen's top and right edges; sets E2E_MAIN_RECT.
e2e_wait_panel_rest() {
  local limit=${1:-15} deadline screen_width left top right bottom
  deadline=$((SECONDS + limit))
  screen_width=$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x.*/\1/p')
  while :; do
    E2E_MAIN_RECT=$(e2e_drive wait JMainWindow 1000 | tr -d '\r') || e2e_fail "the main window is gone"
    read -r left top right bottom <<<"$E2E_MAIN_RECT"
    [ "$right" -eq $((screen_width - 5)) ] && [ "$top" -eq 5 ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "main window at '$E2E_MAIN_RECT', not at rest after $limit s"
    sleep 0.1
  done
}

# The program started and its panel slid in to rest; E2E_MAIN_X is the main
# window's X window (its content: the menu bar and the panel).
e2e_start_at_rest() {
  e2e_start
  e2e_wait_main_window
  e2e_wait_panel_rest
  # Wine may name the X window a moment after it is placed.
  local deadline=$((SECONDS + 10))
  until E2E_MAIN_X=$(xdotool search --onlyvisible --name '^Kintavo' | head -n 1) && [ -n "$E2E_MAIN_X" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no X window named Kintavo"
    sleep 0.1
  done
}

# Number of pixels that differ between screenshots A and B inside the
# rectangle W x H at (X, Y).
e2e_region_diff() {
  local a=$1 b=$2 x=$3 y=$4 w=$5 h=$6
  convert "$E2E_OUT/$a.png" -crop "${w}x${h}+$x+$y" +repage "$E2E_OUT/.region_a.png" &&
    convert "$E2E_OUT/$b.png" -crop "${w}x${h}+$x+$y" +repage "$E2E_OUT/.region_b.png" ||
    e2e_fail "cropping $a or $b failed"
  compare -metric AE "$E2E_OUT/.region_a.png" "$E2E_OUT/.region_b.png" null: 2>&1 | sed 's/[^0-9].*//'
}

# Takes screenshot NAME again and again, for up to ${8:-10} s, until the
# rectangle W x H at (X, Y) differs from screenshot REF in more than
# ${9:-100} pixels ("differs") or in none ("same").
e2e_wait_region() {
  local name=$1 ref=$2 x=$3 y=$4 w=$5 h=$6 want=$7 limit=${8:-10} least=${9:-100} deadline diff
  deadline=$((SECONDS + limit))
  while :; do
    e2e_screenshot "$name"
    diff=$(e2e_region_diff "$name" "$ref" "$x" "$y" "$w" "$h")
    if [ "$want" = differs ]; then [ "${diff:-0}" -gt "$least" ] && return 0
    else [ "${diff:-1}" -eq 0 ] && return 0; fi
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "region of $name vs $ref: $diff pixels differ, wanted '$want' after $limit s"
    sleep 0.2
  done
}

# Takes screenshot NAME again and again, for up to ${6:-10} s, until the
# program's picture PICTURE (a file of resources/pictures) is "shown" at
# (X, Y), give or take 3 pixels, or is "gone" from there. With a seventh
# argument "try", returns 1 instead of failing when the time is up. On a
# scaled display the picture is looked for enlarged by e2e_picture_factor.
e2e_wait_picture() {
  local name=$1 picture=$2 x=$3 y=$4 want=$5 limit=${6:-10} try=${7:-} deadline found
  deadline=$((SECONDS + limit))
  while :; do
    e2e_screenshot "$name"
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/find_picture.py" "$E2E_OUT/$name.png" \
      "$(dirname "${BASH_SOURCE[0]}")/../../resources/pictures/$picture" "$x" "$y" 3 "$e2e_picture_factor" >/dev/null &&
      found=shown || found=gone
    [ "$found" = "$want" ] && return 0
    if [ "$SECONDS" -ge "$deadline" ]; then
      [ "$try" = try ] && return 1
      e2e_fail "$picture not $want at ($x, $y) after $limit s"
    fi
    [ -z "$e2e_pid" ] || kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "the program ended"
    sleep 0.1
  done
}

# Ctrl+Alt+Shift, held while COMMAND... runs: the program reads the keys'
# state a few times a second (on every recording tick while it records),
# so a press lasts until the program has answered (COMMAND waits for the
# answer: a picture shown, a button's state). The pause after Stop
# serves no events for 750 ms; the program looks at the keys inside it, so a
# release and a new press there start again.
e2e_press_start_stop() {
  xdotool keydown ctrl alt shift
  "$@"
  local status=$?
  xdotool keyup ctrl alt shift
  return $status
}

# Ctrl+Alt+Q with X window $1 focused: the closing picture (centred across,
# a third down the screen) while the program still runs, then exit code 0.
e2e_quit_with_closing_picture() {
  local screen_w screen_h
  read -r screen_w screen_h < <(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  xdotool windowfocus --sync "$1"
  xdotool key ctrl+alt+q
  local f=$e2e_picture_factor
  e2e_wait_picture closing closing.bmp $(( (screen_w - 240 * f) / 2 )) $(( (screen_h - 96 * f) / 3 )) shown 10
  e2e_expect_exit 0 15
}

# A click on the centre of the visible push button with exactly TEXT.
e2e_click_button() {
  local at
  at=$(e2e_drive button "$1" 10000 | tr -d '\r') || e2e_fail "no push button '$1'"
  xdotool mousemove $at click 1
}

# Waits up to ${3:-10} s until the visible push button with exactly TEXT is
# STATE ("enabled" or "disabled"): Stop is enabled exactly while recording.
e2e_wait_button_state() {
  local deadline=$((SECONDS + ${3:-10}))
  until [ "$(e2e_drive button-state "$1" 1000 | tr -d '\r')" = "$2" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the button '$1' is not $2 after ${3:-10} s"
    sleep 0.1
  done
}

# Waits up to 5 s for an open menu (the window class of Windows' menus).
e2e_wait_menu() {
  e2e_drive wait "#32768" 5000 >/dev/null || e2e_fail "no menu opened"
}

# The File menu of the main window's X window $1 (its content: the menu bar
# on top) opened by a click on its title, then the item's letter $2.
e2e_file_menu() {
  local x y
  read -r x y < <(e2e_drive client JMainWindow | tr -d '\r') || e2e_fail "no main window"
  xdotool windowfocus --sync "$1"
  # "File", the bar's first title, just above the client area.
  xdotool mousemove $((x + 14)) $((y - 9)) click 1
  # The menu opens under the pointer; its letters choose once it is up.
  e2e_wait_menu
  xdotool key "$2"
}

# True when the row of W pixels at (X, Y) of screenshot NAME is all black.
e2e_row_black() {
  [ "$(convert "$E2E_OUT/$1.png" -crop "${4}x1+$2+$3" +repage -colorspace gray -format '%[fx:maxima]' info:)" = 0 ]
}
e2e_wait_row_black() {
  local deadline=$((SECONDS + 10))
  until e2e_screenshot "$1" && e2e_row_black "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no highlighted menu row at ($2, $3) after 10 s"
    sleep 0.1
  done
}

# The pop-up menu of the closed control BOX ("left top right bottom"): a press
# opens it with the selected row over the control, the pointer goes ROWS rows
# down (up when negative), the release there picks that entry. REGION
# ("x y w h") is a part of the panel the open menu covers, back once it is gone.
e2e_pick_popup() {
  local name=$1 rows=$2 l t r b cx cy step region changed
  read -r l t r b <<<"$3"
  region=$4
  cx=$(( (l + r) / 2 )) cy=$(( (t + b) / 2 ))
  step=$(( b - t + 1 - 3 )) # an item's height and the pixel between rows
  e2e_screenshot "${name}_closed"
  xdotool mousemove "$cx" "$cy" mousedown 1
  # Open: the selected row is highlighted, a black band across the control.
  e2e_wait_row_black "${name}_open" $((l + 3)) $((t + 2)) $((r - l - 5))
  xdotool mousemove "$cx" $((cy + rows * step / 2)) mousemove "$cx" $((cy + rows * step))
  e2e_wait_row_black "${name}_highlighted" $((l + 3)) $((t + 2 + rows * step)) $((r - l - 5))
  xdotool mouseup 1
  e2e_wait_region "${name}_gone" "${name}_closed" $region same 10
  changed=$(e2e_region_diff "${name}_gone" "${name}_closed" "$l" "$t" $((r - l + 1)) $((b - t + 1)))
  [ "${changed:-0}" -gt 0 ] || e2e_fail "the $name control shows the same entry as before ($changed)"
}
# The program's CPU time so far, in nanoseconds, all its threads.
e2e_cpu_ns() {
  cat /proc/"$e2e_pid"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum }'
}

# Until the program has used less than 1% of a core over ${2:-2000} ms
# (within ${1:-10} s): back at idle, not spinning in a loop that waits for
# nothing (such a loop takes a third of a core or more, which half a second
# shows as well).
e2e_expect_idle() {
  local limit=${1:-10} window_ms=${2:-2000} deadline before after
  deadline=$((SECONDS + limit))
  while :; do
    kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "the program ended"
    before=$(e2e_cpu_ns)
    sleep "$(awk -v ms="$window_ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
    after=$(e2e_cpu_ns)
    # 1% of the window, in nanoseconds.
    [ $((after - before)) -lt $((window_ms * 10000)) ] && return 0
    [ "$SECONDS" -lt "$deadline" ] ||
      e2e_fail "the program used $(( (after - before) / (window_ms * 10000) ))% of a core over $window_ms ms, not idle after $limit s"
  done
}
