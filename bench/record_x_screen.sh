#!/usr/bin/env bash
# Records a real X screen as binary PPM frames on standard output: on an
# Xvfb display of its own, a user typing into a text editor (which scrolls
# as the lines fill it), a clock ticking every second and a calculator
# window dragged across, grabbed by ffmpeg's x11grab at 10 frames a second.
# The input of the encoder comparisons (bench/encode_compare.sh).
# Usage: bench/record_x_screen.sh [WIDTHxHEIGHT] [FRAMES] >frames.ppm
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
size=${1:-1280x720}
frames=${2:-80}
width=${size%x*}
height=${size#*x}
unset DISPLAY
export KINTAVO_SCREEN=${size}x24
. "$root/scripts/lib/display.sh"
kintavo_ensure_display >&2

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  kintavo_stop_display
}
trap cleanup EXIT

# The window named `name` of a program just started, waited for with a deadline.
window_of() {
  local name=$1 wid="" i
  for i in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1) && [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || { echo "no window $name" >&2; exit 1; }
  echo "$wid"
}

xsetroot -solid '#3a6ea5' 2>/dev/null || true
xedit -geometry "$((width * 3 / 5))x$((height * 4 / 5))+20+20" >/dev/null 2>&1 &
pids+=($!)
xclock -update 1 -geometry "160x160+$((width - 200))+20" >/dev/null 2>&1 &
pids+=($!)
xcalc -geometry "+$((width - 300))+$((height - 320))" >/dev/null 2>&1 &
pids+=($!)
editor=$(window_of xedit)
calculator=$(window_of Calculator)
window_of xclock >/dev/null

# The user: types lines of code into the editor and drags the calculator.
(
  # A click into the editor's text pane gives it the keyboard.
  xdotool mousemove --window "$editor" 200 300 click 1 2>/dev/null || true
  line=0
  while :; do
    line=$((line + 1))
    xdotool type --delay 25 "for (int x = 0; x < width; ++x) total += frame[$line * width + x]; // line $line"
    xdotool key Return
  done
) &
pids+=($!)
(
  x=$((width - 300)); y=$((height - 320)); dx=-9; dy=-3
  while :; do
    x=$((x + dx)); y=$((y + dy))
    if [ "$x" -lt 20 ] || [ "$x" -gt "$((width - 300))" ]; then dx=$((-dx)); fi
    if [ "$y" -lt 20 ] || [ "$y" -gt "$((height - 320))" ]; then dy=$((-dy)); fi
    xdotool windowmove "$calculator" "$x" "$y" 2>/dev/null || true
    sleep 0.05
  done
) &
pids+=($!)
sleep 1 # the first lines typed
ffmpeg -v error -f x11grab -framerate 10 -video_size "$size" -i "$DISPLAY" -frames:v "$frames" \
  -f image2pipe -vcodec ppm -
