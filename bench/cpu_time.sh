# Sourced by the whole-program CPU scripts: CPU time read from /proc.

# utime + stime of a process, in clock ticks.
cpu_ticks() {
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

# The wineserver serving our prefix (another prefix's server is not ours).
prefix_wineserver() {
  local p
  for p in /proc/[0-9]*; do
    case "$(cat "$p/comm" 2>/dev/null)" in wineserver*) ;; *) continue ;; esac
    # A process that ended since the listing has no environment to read.
    { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && { basename "$p"; return; }
  done
}

# Waits up to $2 seconds for the file $1 to be written.
wait_for_file() {
  local i
  for i in $(seq $(( $2 * 20 ))); do [ -s "$1" ] && return 0; sleep 0.05; done
  return 1
}

# run_loop EXE X Y WIDTH HEIGHT PERIOD [ARGS...]: runs a loop program of
# bench/win (the area, the period, $seconds of measuring, a mark directory
# under $work, then ARGS) and prints "fps cpu% program% wineserver%" (the
# whole and its two parts), then "frames seconds save_ms" when the program
# saved a GIF (record-loop with one). The program reports its own
# CPU time (GetProcessTimes, all its threads); the wineserver's is read from
# /proc. Needs $work, $seconds and $hz (getconf CLK_TCK).
run_loop() {
  local exe=$1 x=$2 y=$3 w=$4 h=$5 period=$6
  shift 6
  local dir
  dir="$work/$(basename "$exe")-$period-$*"
  dir=${dir//[^A-Za-z0-9._\/-]/_} # a Windows path among ARGS makes a plain name
  rm -rf "$dir" # an earlier run's marks would be taken for this one's
  mkdir -p "$dir"
  wine "$exe" "$x" "$y" "$w" "$h" "$period" "$seconds" "$(winepath -w "$dir")" "$@" >/dev/null 2>&1 &
  local pid=$!
  wait_for_file "$dir/started" 60 || { echo "$exe did not start" >&2; return 1; }
  local server s0 s1
  server=$(prefix_wineserver)
  s0=$(cpu_ticks "$server")
  wait_for_file "$dir/done" $(( ${seconds%.*} + 30 )) || { echo "$exe did not finish" >&2; return 1; }
  s1=$(cpu_ticks "$server")
  wait "$pid" 2>/dev/null
  local frames elapsed cpu save
  read -r frames elapsed cpu save <"$dir/done"
  awk -v f="$frames" -v e="$elapsed" -v c="$cpu" -v s=$(( s1 - s0 )) -v hz="$hz" -v ms="$save" \
    'BEGIN { printf "%.1f %.1f %.1f %.1f", f / e, 100 * (c + s / hz) / e, 100 * c / e, 100 * s / hz / e
             if (ms != "") printf " %d %.3f %d", f, e, ms; print "" }'
}
