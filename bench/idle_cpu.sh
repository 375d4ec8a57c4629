#!/usr/bin/env bash
# Idle cost: starts kintavo.exe under Wine, lets it sit idle for 10 s and
# reports the CPU time of the program and of its wineserver as a percentage
# of one core, read from /proc. The target is under 2%.
# Usage: bash bench/idle_cpu.sh [path/to/kintavo.exe] [seconds]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/win/kintavo.exe}
seconds=${2:-10}
driver=$(dirname "$exe")/kintavo-e2e-driver.exe

. "$root/scripts/lib/display.sh"
kintavo_ensure_display || exit 1
kintavo_ensure_prefix

pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null; fi
  if [ -n "$kintavo_xvfb_pid" ]; then kintavo_stop_wine; kintavo_stop_display; fi
}
trap cleanup EXIT

. "$root/bench/cpu_time.sh"

wine "$exe" >/dev/null 2>&1 &
pid=$!
wine "$driver" wait JMainWindow 60000 >/dev/null || { echo "kintavo.exe showed no main window" >&2; exit 1; }
sleep 2 # let start-up settle
server=$(prefix_wineserver)
[ -n "$server" ] || { echo "no wineserver found for $WINEPREFIX" >&2; exit 1; }

hz=$(getconf CLK_TCK)
p0=$(cpu_ticks "$pid"); s0=$(cpu_ticks "$server")
sleep "$seconds"
p1=$(cpu_ticks "$pid"); s1=$(cpu_ticks "$server")

awk -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v hz="$hz" -v t="$seconds" 'BEGIN {
  printf "idle %d s: kintavo.exe %.2f%%, wineserver %.2f%%, together %.2f%% of one core (target < 2%%)\n",
    t, 100 * p / hz / t, 100 * s / hz / t, 100 * (p + s) / hz / t
  exit (100 * (p + s) / hz / t < 2) ? 0 : 1
}'
