#!/usr/bin/env bash
# Records a real X screen as binary PPM frames on standard output, on an
# Xvfb display of its own, grabbed by ffmpeg's x11grab at 10 frames a second.
# Scene "desktop" (grey, up to 256 colours a frame): a user typing into a
# text editor (which scrolls as the lines fill it), a clock ticking every
# second and a calculator window dragged across. Scene "colourful" (well over
# 255 colours a frame): the same typing into a dark editor in coloured text,
# smooth-drawn clocks and eyes in colours, the eyes following the pointer.
# Scene "typing": a typing session alone, prose typed fast into an editor
# that fills most of the screen.
# The input of the encoder comparisons (bench/encode_compare.sh,
# bench/colours_compare.sh, bench/optimize_compare.sh).
# Usage: bench/record_x_screen.sh [WIDTHxHEIGHT] [FRAMES] [desktop|colourful|typing] >frames.ppm
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
size=${1:-1280x720}
frames=${2:-80}
scene=${3:-desktop}
width=${size%x*}
height=${size#*x}
unset DISPLAY
export KINTAVO_SCREEN=${size}x24
. "$root/scripts/lib/display.sh"
kintavo_ensure_display >&2

pids=()
notes=""
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  kintavo_stop_display
  if [ -n "$notes" ]; then rm -f "$notes"; fi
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

if [ "$scene" = typing ]; then
  xsetroot -solid '#3a6ea5' 2>/dev/null || true
  xedit -geometry "$((width - 60))x$((height - 60))+30+30" >/dev/null 2>&1 &
  pids+=($!)
  editor=$(window_of xedit)
  # The user: types paragraphs of prose, a word at a time, fast.
  (
    xdotool mousemove --window "$editor" 200 300 click 1 2>/dev/null || true
    words=(the frame is compared with the picture the animation shows and only the changed
      rectangle is compressed at once while recording goes on so that saving writes what
      was recorded every option starts from its default and the panel shows the count)
    n=0
    while :; do
      n=$((n + 1))
      xdotool type --delay 12 "${words[$((n % ${#words[@]}))]} "
      if [ $((n % 13)) -eq 0 ]; then xdotool key Return; fi
    done
  ) &
  pids+=($!)
  sleep 1 # the first words typed
  ffmpeg -v error -f x11grab -framerate 10 -video_size "$size" -i "$DISPLAY" -frames:v "$frames" \
    -f image2pipe -vcodec ppm -
  exit
fi

if [ "$scene" = colourful ]; then
  # A smooth-drawn clock in colours: its hands and marks by resource.
  clock() { # geometry, background, hour, minute, second, major, minor
    xclock -render -update 1 -geometry "$1" -bg "$2" -xrm "*hourColor: $3" -xrm "*minuteColor: $4" \
      -xrm "*secondColor: $5" -xrm "*majorColor: $6" -xrm "*minorColor: $7" >/dev/null 2>&1 &
    pids+=($!)
  }
  display -window root "xc:#1e2030" 2>/dev/null || true
  notes=$(mktemp)
  printf '%s\n' "colour modes: cube | exact" "frames: 1637..1752 colours" "median cut, no dither" \
    "global table: first frame" "local table: new colours" >"$notes"
  xedit -bg '#2a1e32' -fg '#ff9e64' -geometry "$((width * 2 / 5))x$((height / 4))+$((width / 2))+$((height * 2 / 3))" \
    "$notes" >/dev/null 2>&1 &
  pids+=($!)
  xedit -bg '#15161e' -fg '#9ece6a' -geometry "$((width * 2 / 5))x$((height * 4 / 5))+20+20" >/dev/null 2>&1 &
  pids+=($!)
  clock "200x200+$((width - 240))+20" '#1a1b26' '#ff9e64' '#7dcfff' '#f7768e' '#c0caf5' '#565f89'
  clock "140x140+$((width - 420))+40" '#24283b' '#e0af68' '#bb9af7' '#9ece6a' '#7aa2f7' '#414868'
  xeyes -render -bg '#414868' -fg '#73daca' -outline '#ff007c' -geometry "180x120+$((width - 300))+$((height - 320))" \
    >/dev/null 2>&1 &
  pids+=($!)
  editor=$(window_of xedit | head -n 1)
  dragged=$(window_of xeyes)
else
  xsetroot -solid '#3a6ea5' 2>/dev/null || true
  xedit -geometry "$((width * 3 / 5))x$((height * 4 / 5))+20+20" >/dev/null 2>&1 &
  pids+=($!)
  xclock -update 1 -geometry "160x160+$((width - 200))+20" >/dev/null 2>&1 &
  pids+=($!)
  xcalc -geometry "+$((width - 300))+$((height - 320))" >/dev/null 2>&1 &
  pids+=($!)
  editor=$(window_of xedit)
  dragged=$(window_of Calculator)
fi
window_of xclock >/dev/null

# The user: types lines of code into the editor and drags a window across.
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
    xdotool windowmove "$dragged" "$x" "$y" 2>/dev/null || true
    sleep 0.05
  done
) &
pids+=($!)
sleep 1 # the first lines typed
ffmpeg -v error -f x11grab -framerate 10 -video_size "$size" -i "$DISPLAY" -frames:v "$frames" \
  -f image2pipe -vcodec ppm -
