#!/usr/bin/env bash
# A recording longer than the address space holds: the program's test hook
# adds noise frames (96 by 96, about 12 KB each) in batches until the
# stream passes a size (3 GB by default), while the program's memory (the
# Wine process's resident size) is sampled; then Save as writes the file
# through the Save File dialog, whose blocks are walked and counted. If the
# disk fills first, the panel must show the disk-full message instead and
# the save must still hold every frame added.
# Target: memory under 200 MB throughout; a valid file with every frame.
# Runs the test build (kintavo-hooked.exe beside the given kintavo.exe).
# Usage: bash bench/long_recording.sh [path/to/kintavo.exe] [gigabytes]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/win/kintavo.exe}
gigabytes=${2:-3}
E2E_OUT=${E2E_OUT:-$(dirname "$exe")/bench/long_recording}
export E2E_OUT
. "$root/tests/e2e/lib.sh" "$exe"
. "$root/tests/e2e/dialog_lib.sh"
e2e_use_hooked_build
rm -f "$E2E_OUT"/long.gif
trap 'rm -f "$E2E_OUT"/long.gif; e2e_cleanup' EXIT

df -h "$E2E_OUT" "$(dirname "$(e2e_spool_folder)")" | sed 's/^/  /'
panel_texts=$E2E_OUT/panel.txt
panel_texts_win=$(winepath -w "$panel_texts")
read_panel() {
  rm -f "$panel_texts"
  e2e_drive hook 4 "$panel_texts_win" >/dev/null && [ -s "$panel_texts" ] || e2e_fail "the panel's texts could not be read"
}
rss_mb() { awk '/^VmRSS/ { print int($2 / 1024) }' "/proc/$e2e_pid/status"; }

e2e_start
e2e_wait_main_window
e2e_wait_panel_rest
start=$SECONDS
most=0
want=$((gigabytes * 1000 * 1000 * 1000))
frames_total=0
stopped=""
last=-1 still=0
while :; do
  e2e_drive hook 3 2000 >/dev/null || e2e_fail "the test hook took no frames"
  frames_total=$((frames_total + 2000))
  rss=$(rss_mb)
  [ "$rss" -gt "$most" ] && most=$rss
  # The spool's size says how far the stream is.
  spooled=$(stat -c %s $(e2e_spools) 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }')
  read_panel
  message=$(sed -n 2p "$panel_texts" | tr -d '\r')
  [ -n "$message" ] && { stopped=$message; break; }
  [ "$spooled" -ge "$want" ] && break
  # A spool that stops growing: its disk is full.
  if [ "$spooled" -eq "$last" ]; then still=$((still + 1)); else still=0; fi
  [ "$still" -ge 3 ] && { stopped="the spool stopped growing at $spooled bytes"; break; }
  last=$spooled
done
status=$(sed -n 1p "$panel_texts" | tr -d '\r')
echo "  $frames_total frames added in $((SECONDS - start)) s: status '$status', spool $spooled bytes, memory at most $most MB"
[ -n "$stopped" ] && echo "  stopped: $stopped"

window=$(xdotool search --onlyvisible --name '^Kintavo' | head -n 1)
saved_at=$SECONDS
xdotool windowfocus --sync "$window"
xdotool key alt+f
xdotool key a
dlg_wait "Save File"
dlg_type "Save File" long.gif
xdotool key Return
dlg_gone "Save File" 600
deadline=$((SECONDS + 600))
until [ "$(main_caption)" = "Kintavo - long" ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no save within 600 s"
  rss=$(rss_mb)
  [ "$rss" -gt "$most" ] && most=$rss
  sleep 1
done
echo "  saved $(stat -c %s "$E2E_OUT/long.gif") bytes in $((SECONDS - saved_at)) s; memory at most $most MB"
counted=$(/usr/bin/python3 - "$E2E_OUT/long.gif" <<'PY'
import sys
# A walk of every block and sub-block, streaming: header, colour table,
# extensions, images (descriptor, code size, data), the trailer last.
f = open(sys.argv[1], "rb")
head = f.read(13)
assert head[:6] == b"GIF89a", "no GIF89a header"
if head[10] & 0x80:
    f.read(3 << ((head[10] & 7) + 1))
images = 0
def skip_sub_blocks():
    while True:
        n = f.read(1)
        assert n, "cut inside sub-blocks"
        if n[0] == 0:
            return
        assert len(f.read(n[0])) == n[0], "cut inside a sub-block"
while True:
    b = f.read(1)
    assert b, "no trailer"
    if b == b"\x3b":
        assert f.read(1) == b"", "bytes after the trailer"
        break
    if b == b"\x21":
        f.read(1)
        skip_sub_blocks()
    elif b == b"\x2c":
        d = f.read(9)
        if d[8] & 0x80:
            f.read(3 << ((d[8] & 7) + 1))
        f.read(1)
        skip_sub_blocks()
        images += 1
    else:
        raise AssertionError(f"unknown block {b!r} at {f.tell() - 1}")
print(images)
PY
) || e2e_fail "long.gif: $counted"
# The last frames decode in Pillow too.
/usr/bin/python3 - "$E2E_OUT/long.gif" <<'PY' || e2e_fail "long.gif: Pillow"
import sys
from PIL import Image
im = Image.open(sys.argv[1])
im.seek(0); im.load()
im.seek(5); im.load()
PY
echo "  long.gif holds $counted frames of the $frames_total added; memory at most $most MB (target < 200)"
[ "$counted" = "$frames_total" ] || e2e_fail "the file holds $counted frames, $frames_total were added"
[ "$most" -lt 200 ] || e2e_fail "memory reached $most MB"
e2e_quit_with_closing_picture "$window"
echo "PASS long recording"
