#!/usr/bin/env bash
# Recording cost under Wine: the recorder's recording path (kintavo-record-loop,
# the program's own code without its panel) films a 1280x720 area of a
# changing screen at 10 and at 40 frames per second, and in the same run a
# bare grab loop (kintavo-grab-loop: screen copy and row read only) takes the
# same area at the same rate, and the recording path again with its frames
# spooled to disk as the program spools them (as the program records).
# The three run in turn, in ROUNDS rounds (3 unless set): the machine's
# own cost drifts from minute to minute (the bare loop alone moves by a
# tenth), so each round's ratios are taken between runs a minute apart and
# the medians of the rounds' ratios are the result. Reports CPU of program + wineserver as
# % of one core (and each of the two), the frame rate achieved, the ratios
# to the bare loop, and the spooled recorder's ratio to the unspooled one.
# At 40 fps the first round's recorder then saves its animation as the Save
# command does: the saved delays against the recording's wall-clock length,
# and the save's time; and a recording of 300 frames is saved for the
# save's time alone.
# Targets: at 40 fps at least 39 frames per second, at most 1.25x the bare
# loop's CPU (spooled or not), saved delays within 1% of the wall-clock
# length; at 10 fps under 15% of a core; spooling at most 1.05x.
# Usage: bash bench/recording_cpu.sh [build/win] [seconds]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win}
seconds=${2:-20}
export KINTAVO_SCREEN=${KINTAVO_SCREEN:-1920x1080x24}

. "$root/scripts/lib/display.sh"
kintavo_ensure_display || exit 1
kintavo_ensure_prefix

work=$(mktemp -d)
player=""
cleanup() {
  if [ -n "$player" ] && kill -0 "$player" 2>/dev/null; then kill "$player"; wait "$player" 2>/dev/null; fi
  rm -rf "$work"
  if [ -n "$kintavo_xvfb_pid" ]; then kintavo_stop_wine; kintavo_stop_display; fi
}
trap cleanup EXIT

. "$root/bench/cpu_time.sh"

# A moving test picture over the whole area, 60 frames per second: faster
# than the fastest rate measured, so that every frame the recorder takes has
# changed and is written (the recorder counts the frames it writes).
ffplay -loglevel quiet -noborder -left 0 -top 0 -f lavfi -i "testsrc=size=1280x720:rate=60" >/dev/null 2>&1 &
player=$!
sleep 2

hz=$(getconf CLK_TCK)
# run EXE PERIOD [ARGS...]: prints "fps cpu%", and with a GIF saved then
# "frames seconds save_ms".
run() { run_loop "$1" 0 0 1280 720 "$2" "${@:3}"; }

# The saved delays of GIF in seconds (the last frame's is the frame period,
# as until the next frame), and the frames.
delays_s() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
from PIL import Image, ImageSequence
with Image.open(sys.argv[1]) as im:
    d = [f.info.get("duration", 0) for f in ImageSequence.Iterator(im)]
print("%.3f %d" % (sum(d) / 1000.0, len(d)))
PY
}

rounds=${ROUNDS:-3}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

status=0
for rate in 10 40; do
  period=$((1000 / rate))
  echo "$rate fps, 1280x720, $seconds s a run, $rounds rounds (CPU as % of a core: program + wineserver):"
  : >"$work/rounds"
  for round in $(seq "$rounds"); do
    saving=()
    [ "$rate" -eq 40 ] && [ "$round" -eq 1 ] && saving=("$(winepath -w "$work/forty.gif")" --optimize)
    read -r gfps gcpu gprog gserver < <(run "$build/kintavo-grab-loop.exe" "$period") || exit 1
    read -r rfps rcpu rprog rserver rframes relapsed rsave < <(run "$build/kintavo-record-loop.exe" "$period" "${saving[@]}") || exit 1
    [ ${#saving[@]} -gt 0 ] && saved_run=("$rframes" "$relapsed" "$rsave")
    read -r sfps scpu sprog sserver < <(run "$build/kintavo-record-loop.exe" "$period" --spool) || exit 1
    echo "  round $round: bare grab loop $gcpu% ($gprog + $gserver) at $gfps fps; recorder $rcpu% ($rprog + $rserver) at $rfps fps; spooled $scpu% ($sprog + $sserver) at $sfps fps"
    awk -v g="$gcpu" -v r="$rcpu" -v s="$scpu" -v f="$rfps" -v t="$sfps" \
      'BEGIN { printf "%.4f %.4f %.4f %s %s %s %s\n", r / g, s / g, s / r, f, t, r, s }' >>"$work/rounds"
  done
  ratio=$(cut -d' ' -f1 "$work/rounds" | median)
  sratio=$(cut -d' ' -f2 "$work/rounds" | median)
  spooled=$(cut -d' ' -f3 "$work/rounds" | median)
  slowest=$(cut -d' ' -f4,5 "$work/rounds" | tr ' ' '\n' | sort -g | head -n 1)
  printf "  medians of the rounds: recorder / bare loop %.2f, spooled recorder / bare loop %.2f, spooled / unspooled %.3f; slowest run %s fps\n" \
    "$ratio" "$sratio" "$spooled" "$slowest"
  awk -v q="$spooled" 'BEGIN { exit !(q <= 1.05) }' || { echo "  target missed: spooling <= 1.05x"; status=1; }
  if [ "$rate" -eq 40 ]; then
    awk -v f="$slowest" -v q="$ratio" -v s="$sratio" 'BEGIN { exit !(f >= 39 && q <= 1.25 && s <= 1.25) }' ||
      { echo "  target missed: >= 39 fps and <= 1.25x"; status=1; }
    read -r delays saved < <(delays_s "$work/forty.gif")
    awk -v d="$delays" -v e="${saved_run[1]}" -v n="$saved" -v f="${saved_run[0]}" -v ms="${saved_run[2]}" 'BEGIN {
      printf "  saved (round 1): %d frames (%d recorded), delays %.3f s of %.3f s recorded (%.2f%%); the save took %d ms\n", n, f, d, e, 100 * (d / e - 1), ms
      exit !(d / e > 0.99 && d / e < 1.01) }' || { echo "  target missed: delays within 1% of the recording's length"; status=1; }
  else
    worst=$(cut -d' ' -f6,7 "$work/rounds" | tr ' ' '\n' | sort -g | tail -n 1)
    awk -v c="$worst" 'BEGIN { exit !(c < 15) }' || { echo "  target missed: < 15% of a core (highest run $worst%)"; status=1; }
  fi
done
# The save's time for 300 frames of 1280x720 (7.5 s at 40 fps).
read -r _ _ _ _ sframes _ ssave < <(seconds=7.5 run "$build/kintavo-record-loop.exe" 25 "$(winepath -w "$work/three-hundred.gif")" --optimize) || exit 1
echo "save of $sframes frames of 1280x720 (size pass, then the file): $ssave ms, $(stat -c %s "$work/three-hundred.gif") bytes"
exit $status
