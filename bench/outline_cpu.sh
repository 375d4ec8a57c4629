#!/usr/bin/env bash
# Cost of the marching capture-area outline: CPU time of the program plus its
# wineserver over 10 s while a 1280×720 outline marches one step every 150 ms
# on a 1920×1080 screen, side by side with the same program sitting idle.
# The program is kintavo-screen-probe.exe (the framework's event loop and
# screen port, stepping the outline as the recorder does). Both ways of
# showing the screen layer are measured: small windows over the bands (what
# the program uses) and one window over the whole screen (the reference).
# Target: the bands under 3% of one core.
# Usage: bash bench/outline_cpu.sh [path/to/kintavo-screen-probe.exe] [seconds]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
probe=${1:-$root/build/win/kintavo-screen-probe.exe}
seconds=${2:-10}

unset DISPLAY
export KINTAVO_SCREEN=1920x1080x24
. "$root/scripts/lib/display.sh"
kintavo_ensure_display || exit 1
kintavo_ensure_prefix

pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null; fi
  kintavo_stop_wine
  kintavo_stop_display
}
trap cleanup EXIT

. "$root/bench/cpu_time.sh"

coproc PROBE (exec wine "$probe" 2>/dev/null)
pid=$PROBE_PID
ask() {
  echo "$*" >&"${PROBE[1]}"
  local answer
  read -r -t 120 -u "${PROBE[0]}" answer || { echo "probe gave no answer to: $*" >&2; exit 1; }
  case "$answer" in ok*) ;; *) echo "probe: $* -> $answer" >&2; exit 1 ;; esac
}
ask layers # started and answering
server=$(prefix_wineserver)
[ -n "$server" ] || { echo "no wineserver found for $WINEPREFIX" >&2; exit 1; }
hz=$(getconf CLK_TCK)

# Percent of one core used by the probe and the server during `seconds`,
# starting one second into what is running.
measure() {
  sleep 1
  local p0 s0 p1 s1
  p0=$(cpu_ticks "$pid"); s0=$(cpu_ticks "$server")
  sleep "$seconds"
  p1=$(cpu_ticks "$pid"); s1=$(cpu_ticks "$server")
  awk -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v hz="$hz" -v t="$seconds" \
    'BEGIN { printf "%.2f %.2f %.2f", 100 * p / hz / t, 100 * s / hz / t, 100 * (p + s) / hz / t }'
}

# The command runs two seconds longer than the measurement.
during() {
  echo "$* $((seconds + 2))" >&"${PROBE[1]}"
  local figures
  figures=$(measure)
  local answer
  read -r -t 120 -u "${PROBE[0]}" answer
  echo "$figures"
}

read -r ip is it <<<"$(during idle)"
read -r bp bs bt <<<"$(during march 320 180 1600 900 150 bands)"
read -r wp ws wt <<<"$(during march 320 180 1600 900 150 whole)"
ask quit

printf 'idle, no outline:        probe %5.2f%%, wineserver %5.2f%%, together %5.2f%% of one core\n' "$ip" "$is" "$it"
printf 'outline, band windows:   probe %5.2f%%, wineserver %5.2f%%, together %5.2f%% (target < 3%%)\n' "$bp" "$bs" "$bt"
printf 'outline, one full layer: probe %5.2f%%, wineserver %5.2f%%, together %5.2f%%\n' "$wp" "$ws" "$wt"
awk -v b="$bt" -v w="$wt" 'BEGIN {
  if (b > 0) printf "full layer / band windows: %.1f times the CPU\n", w / b
  exit (b < 3) ? 0 : 1
}'
