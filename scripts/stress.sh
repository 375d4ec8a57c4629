#!/usr/bin/env bash
# The Windows-side and end-to-end tests (ctest in build/win, as the test
# command runs them) several times in a row while busy processes load the
# machine: the suite must pass on a loaded machine.
#   bash scripts/stress.sh [RUNS [BUSY]]     defaults: 3 runs, 8 busy processes
# Builds first when build/win is missing; prints one line a run and a summary
# "N runs, F failed, S s", and exits 1 when any run failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3} busy=${2:-8}
[ -f "$root/build/win/CTestTestfile.cmake" ] || bash "$root/scripts/build.sh" || exit 1

. "$root/scripts/lib/display.sh"
kintavo_ensure_display || exit 1
kintavo_ensure_prefix

loaders=()
stop_loaders() {
  local pid
  for pid in "${loaders[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  loaders=()
}
trap 'stop_loaders; kintavo_stop_wine; kintavo_stop_display' EXIT
for i in $(seq "$busy"); do
  sh -c 'while :; do :; done' &
  loaders+=($!)
done

logs="$root/build/stress"
mkdir -p "$logs"
failed=0 start=$SECONDS
for run in $(seq "$runs"); do
  run_start=$SECONDS
  if ctest --test-dir "$root/build/win" --output-on-failure >"$logs/run$run.log" 2>&1; then
    result=passed
  else
    result="FAILED: $(grep -E '^[[:space:]]*[0-9]+ - ' "$logs/run$run.log" | sed 's/^ *[0-9]* - //; s/ (.*//' | tr '\n' ' ')"
    failed=$((failed + 1))
  fi
  echo "run $run of $runs: $result ($((SECONDS - run_start)) s, $(grep -o '[0-9]* tests failed out of [0-9]*\|100% tests passed, 0 tests failed out of [0-9]*' "$logs/run$run.log"); log $logs/run$run.log)"
done
echo "$runs runs, $failed failed, $((SECONDS - start)) s, with $busy busy processes (load $(cut -d' ' -f1-3 /proc/loadavg))"
[ "$failed" -eq 0 ]
