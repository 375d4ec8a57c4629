#!/usr/bin/env bash
# Recording cost of the colour modes under Wine: the recorder's recording
# path (kintavo-record-loop, the program's own code without its panel)
# films a 1280x720 area at 10 frames per second in cube colours and in exact
# colours, in turn and twice each in one run, while the screen replays a
# colourful X recording (bench/record_x_screen.sh, scene "colourful") in a
# loop. Reports CPU of program + wineserver as % of one core per mode and
# exact / cube. Target: at most 1.3.
# Usage: bash bench/colours_cpu.sh [build/win] [seconds]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win}
seconds=${2:-20}

work=$(mktemp -d)
bash "$root/bench/record_x_screen.sh" 1280x720 100 colourful >"$work/colourful.ppm" 2>/dev/null || exit 1
# A lossless video of it, which the player can loop (a pipe of pictures cannot be rewound).
ffmpeg -v error -f image2pipe -c:v ppm -framerate 10 -i "$work/colourful.ppm" -c:v ffv1 "$work/colourful.mkv" || exit 1

export KINTAVO_SCREEN=${KINTAVO_SCREEN:-1920x1080x24}
. "$root/scripts/lib/display.sh"
kintavo_ensure_display || exit 1
kintavo_ensure_prefix

player=""
cleanup() {
  if [ -n "$player" ] && kill -0 "$player" 2>/dev/null; then kill "$player"; wait "$player" 2>/dev/null; fi
  rm -rf "$work"
  if [ -n "$kintavo_xvfb_pid" ]; then kintavo_stop_wine; kintavo_stop_display; fi
}
trap cleanup EXIT

. "$root/bench/cpu_time.sh"

ffplay -loglevel quiet -noborder -left 0 -top 0 -loop 0 "$work/colourful.mkv" >/dev/null 2>&1 &
player=$!
sleep 2

hz=$(getconf CLK_TCK)
declare -A total=([cube]=0 [exact]=0)
for round in 1 2; do
  for colours in cube exact; do
    read -r fps cpu _ < <(run_loop "$build/kintavo-record-loop.exe" 0 0 1280 720 100 "--colours=$colours") || exit 1
    echo "round $round, $colours colours: $fps frames/s at $cpu% of a core"
    total[$colours]=$(awk -v a="${total[$colours]}" -v b="$cpu" 'BEGIN { print a + b }')
  done
done
awk -v c="${total[cube]}" -v e="${total[exact]}" 'BEGIN {
  printf "10 fps, 1280x720: cube %.1f%%, exact %.1f%% of a core (means of two); exact / cube %.2f (target <= 1.3)\n",
    c / 2, e / 2, (c > 0 ? e / c : 0)
  exit !(c > 0 && e / c <= 1.3)
}'
