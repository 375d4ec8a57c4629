#!/usr/bin/env bash
# The recorder's capture pipeline alone in the 32-bit program under Wine
# (kintavo-pipeline-loop: conversion and comparison, reduction, border, LZW
# into the stream, on frames read from a file instead of the screen), in CPU
# milliseconds a frame, cube and exact colours, on the moving test source
# that bench/recording_cpu.sh films (1280x720, played at 60 and taken at 40
# frames a second) and on real X screen recordings (bench/record_x_screen.sh:
# the desktop and typing scenes at 1280x720). With KINTAVO_PIPELINE_REFERENCE
# naming another Windows build directory that has kintavo-pipeline-loop.exe,
# that build runs the same frames side by side and the ratio is printed.
# A measuring script, not a timed test.
# Usage: bash bench/pipeline_cpu.sh [build/win] [passes]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/win}
passes=${2:-10}
reference=${KINTAVO_PIPELINE_REFERENCE:-}
. "$root/scripts/lib/display.sh"
kintavo_ensure_prefix
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

to_bgr() { ffmpeg -loglevel error -y "$@" -pix_fmt bgr24 -f rawvideo -; }
to_bgr -f lavfi -i "testsrc=size=1280x720:rate=60" -vf fps=40 -frames:v 40 >"$work/testsrc.bgr" || exit 1
for scene in desktop typing; do
  bash "$root/bench/record_x_screen.sh" 1280x720 40 "$scene" 2>/dev/null |
    to_bgr -f image2pipe -c:v ppm -i - >"$work/$scene.bgr" || exit 1
done

run() { # BUILD FRAMES COLOURS: ms a frame
  wine "$1/kintavo-pipeline-loop.exe" "$(winepath -w "$2")" 1280 720 "$passes" "--colours=$3" 2>/dev/null | awk '{ print $2 }'
}
for input in testsrc desktop typing; do
  for colours in cube exact; do
    ms=$(run "$build" "$work/$input.bgr" "$colours")
    line="$input, $colours colours: $ms ms a frame"
    if [ -n "$reference" ]; then
      was=$(run "$reference" "$work/$input.bgr" "$colours")
      line="$line; reference $was ms; $(awk -v a="$was" -v b="$ms" 'BEGIN { printf "%.2fx as fast", (b > 0 ? a / b : 0) }')"
    fi
    echo "$line"
  done
done
