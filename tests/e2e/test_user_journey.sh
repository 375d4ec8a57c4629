#!/usr/bin/env bash
# A new user's whole journey with the program alone, as far as the program
# offers it: the program starts, a changing X program (a clock ticking every
# second) lies in the capture area at the screen's top-left corner,
# Ctrl+Alt+Shift starts the recording (the countdown 3, 2, 1 centred in the
# area, then nothing over the area while the clock ticks on), Ctrl+Alt+Shift
# again stops it (so that the next press counts down again), the user
# records more and stops, and Ctrl+Alt+Q quits through the closing picture
# with exit code 0.
. "$(dirname "$0")/lib.sh" "$@"

pictures=$(dirname "$0")/../../resources/pictures
find_picture() { /usr/bin/python3 "$(dirname "$0")/find_picture.py" "$@"; }
command -v xclock >/dev/null || e2e_fail "xclock missing (x11-apps)"
read -r screen_w screen_h < <(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\).*/\1 \2/p')

# The default area is 440 by 330 at the top-left corner; its outline's
# rectangle (one pixel out) centres the 64 by 63 countdown pictures.
pic_x=$(( (-1 + 441 - 64) / 2 )) pic_y=$(( (-1 + 331 - 63) / 2 ))

apps=()
cleanup_apps() { local p; for p in "${apps[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; }
trap 'xdotool keyup ctrl alt shift 2>/dev/null; cleanup_apps; e2e_cleanup' EXIT
xclock -geometry 300x300+40+10 -update 1 -bg white -fg black -hd black -hl black &
apps+=($!)

# Shots NAME until PICTURE shows (or, with "gone", no longer shows) at
# (X, Y), for up to LIMIT s.
wait_picture() {
  local name=$1 picture=$2 x=$3 y=$4 want=$5 limit=$6 deadline found
  deadline=$((SECONDS + limit))
  while :; do
    e2e_screenshot "$name"
    find_picture "$E2E_OUT/$name.png" "$pictures/$picture" "$x" "$y" >/dev/null && found=shown || found=gone
    [ "$found" = "$want" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$picture not $want at ($x, $y) after $limit s"
    kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "the program ended"
    sleep 0.1
  done
}

# Ctrl+Alt+Shift is read from the keyboard's state a few times a second
# (on every recording tick, 333 ms at the default 3 fps): held until the
# countdown shows, or for a second when nothing on the screen answers.
press_start() {
  xdotool keydown ctrl alt shift
  wait_picture "$@"
  xdotool keyup ctrl alt shift
}
# The pause after Stop serves no events for 750 ms: a release and a new
# press both inside it look like a key still held. The user looks at the
# clock for two ticks (over a second) before pressing again.
press_stop() {
  xdotool keydown ctrl alt shift
  sleep 1
  xdotool keyup ctrl alt shift
  e2e_screenshot stopped
  e2e_wait_region tick1 stopped 40 10 300 300 differs 5
  e2e_wait_region tick2 tick1 40 10 300 300 differs 5
}

# Start: the countdown 3, 2, 1 over the area, then the area free of pictures
# while the clock ticks on under the recording.
record() {
  press_start countdown3 countdown_3.bmp "$pic_x" "$pic_y" shown 15
  wait_picture countdown2 countdown_2.bmp "$pic_x" "$pic_y" shown 5
  wait_picture countdown1 countdown_1.bmp "$pic_x" "$pic_y" shown 5
  wait_picture recording countdown_1.bmp "$pic_x" "$pic_y" gone 5
  e2e_wait_region recording_later recording 40 10 300 300 differs 5
}

e2e_start
e2e_wait_main_window
# The clock is on the screen and ticks: two shots of its face differ.
e2e_screenshot clock_before
e2e_wait_region clock_after clock_before 40 10 300 300 differs 5

# The hot keys need a window of the program in front under Wine.
read -r main_left _ < <(echo "$E2E_MAIN_RECT")
[ "$main_left" -lt "$screen_w" ] || e2e_move_main_window $((screen_w - 300)) 400
window=$(xdotool search --onlyvisible --name '^Kintavo' | head -n 1)
[ -n "$window" ] || e2e_fail "no X window named Kintavo"
xdotool windowfocus --sync "$window"
xdotool mousemove $((screen_w - 20)) $((screen_h - 20))

record
press_stop
# Stopped: the next Start counts down again (while recording it would stop).
record
press_stop

# Quit: the closing picture while the program still runs, then exit 0.
xdotool windowfocus --sync "$window"
xdotool key ctrl+alt+q
wait_picture closing closing.bmp $(( (screen_w - 240) / 2 )) $(( (screen_h - 96) / 3 )) shown 10
e2e_expect_exit 0 15
e2e_pass
