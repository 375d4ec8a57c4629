#!/usr/bin/env bash
# Memory runs out while recording (the hooked build's KINTAVO_TEST_HEAP_CAP_BYTES
# caps the heap): a recording of a changing X program (noise pictures in
# turn, filling about one 200000-byte stream block a frame) runs into the
# cap and stops by itself; the panel's message area shows the memory-full
# text and Start, Grab and Stop are disabled; Quit asks about the unsaved
# frames (answered No); Save as through the Save File dialog writes a file
# that giflib and Pillow decode alike with as many frames as the status
# line counts, each a noise picture; then Quit shows the closing picture
# and the program ends with 0. The cap closes at its first refusal, so
# everything after it lives on what the program gives back: the memory
# manager's reserve.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"
e2e_use_hooked_build

command -v animate >/dev/null || e2e_fail "animate missing (imagemagick)"
memory_full="Memory is full: recording stopped. Save the animation to keep it."

# The default capture area, 440 by 330 at the screen's top-left, filled by
# four noise pictures shown in turn every 0.3 s.
rm -f "$E2E_OUT"/noise*.png
/usr/bin/python3 - "$E2E_OUT" <<'PY' || e2e_fail "no noise pictures"
import random, sys
from PIL import Image
rng = random.Random(20)
for i in range(4):
    Image.frombytes("RGB", (440, 330), rng.randbytes(440 * 330 * 3)).save(f"{sys.argv[1]}/noise{i}.png")
PY
e2e_screenshot before_noise
animate -borderwidth 0 -delay 30 -geometry +0+0 "$E2E_OUT"/noise[0-3].png &
noise=$!
trap 'kill $noise 2>/dev/null; wait $noise 2>/dev/null; e2e_cleanup' EXIT
e2e_wait_region noise before_noise 0 0 440 330 differs 10

# At its first frame the program holds about 1.18 MB beyond its start (the
# capture buffers and the stream's first block); the cap lets the stream
# take five more blocks and refuses the next with about 100 KB still free,
# far from any other request's size either way.
export KINTAVO_TEST_HEAP_CAP_BYTES=2084700
e2e_start
unset KINTAVO_TEST_HEAP_CAP_BYTES
e2e_wait_main_window
e2e_wait_panel_rest
read -r main_left main_top _ _ <<<"$E2E_MAIN_RECT"

read -r x y <<<"$(e2e_drive button Start 5000 | tr -d '\r')"
xdotool mousemove "$x" "$y" click 1
# The countdown, then a frame every 333 ms until the heap is full.
deadline=$((SECONDS + 30))
until panel_read; [ "$(sed -n 2p "$panel_texts" | tr -d '\r')" = "$memory_full" ]; do
  kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "the program ended while recording"
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no memory-full message after 30 s; the panel shows: $(cat "$panel_texts")"
  sleep 0.2
done
for button in Start Grab Stop; do
  state=$(e2e_drive button-state "$button" 5000 | tr -d '\r')
  [ "$state" = disabled ] || e2e_fail "$button is '$state' while memory is full"
done
status=$(sed -n 1p "$panel_texts" | tr -d '\r')
recorded=${status%% *}
[[ "$recorded" =~ ^[0-9]+$ ]] && [ "$recorded" -ge 2 ] || e2e_fail "the status line reads '$status'"

# The message area on the screen: its lines of dark text inside the
# rectangle the panel gives it.
read -r mx my mw mh < <(sed -n 3p "$panel_texts" | tr -d '\r')
e2e_screenshot memory_full
lines=$(/usr/bin/python3 - "$E2E_OUT/memory_full.png" $((main_left + mx)) $((main_top + my)) "$mw" "$mh" <<'PY'
import sys
from PIL import Image
shot, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:])
area = Image.open(shot).convert("L").crop((x, y, x + w, y + h))
inked = [any(area.getpixel((i, j)) < 96 for i in range(w)) for j in range(h)]
print(sum(1 for j in range(h) if inked[j] and (j == 0 or not inked[j - 1])))
PY
) || e2e_fail "the message area could not be read from the screenshot"
[ "$mw" -gt 100 ] && [ "$lines" -ge 2 ] || e2e_fail "the message area ($mw by $mh) shows $lines lines of text"

window=$(xdotool search --onlyvisible --name '^Kintavo' | head -n 1)
[ -n "$window" ] || e2e_fail "no X window named Kintavo"

# Quit asks about the unsaved frames; No keeps the program and the frames.
xdotool windowfocus --sync "$window"
xdotool key ctrl+alt+q
alert_expect "Quitting now will destroy the current animation."
alert_answer No
kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "No to the question ended the program"

# Save as through the Save File dialog, which opens in $E2E_OUT.
gif=$E2E_OUT/full.gif
rm -f "$gif"
xdotool windowfocus --sync "$window"
xdotool key alt+f
xdotool key a
dlg_wait "Save File"
dlg_type "Save File" full.gif
xdotool key Return
dlg_gone "Save File"
wait_file "$gif"
[ "$(main_caption)" = "Kintavo - full" ] || e2e_fail "after Save as the main caption reads '$(main_caption)'"
# Every frame shows one of the noise pictures as the pipeline makes it
# (mapped to the colour cube, the border drawn), alike in giflib and Pillow.
saved=$(/usr/bin/python3 - "$gif" "$(dirname "$0")/../tools" "$E2E_OUT"/noise[0-3].png <<'PY'
import sys
from PIL import Image
gif, tools, noise = sys.argv[1], sys.argv[2], sys.argv[3:]
sys.path.insert(0, tools)
import kintavo_expected as model
import test_kintavo_encode as decoders
decoders.setUpModule()
try:
    giflib, pillow = decoders.decode_giflib(gif), decoders.decode_pillow(gif)
finally:
    decoders.tearDownModule()
assert open(gif, "rb").read()[-1:] == b"\x3b", "no trailer at the end"
assert giflib["screen"] == pillow["screen"] == (440, 330), (giflib["screen"], pillow["screen"])
assert len(giflib["frames"]) == len(pillow["frames"]), (len(giflib["frames"]), len(pillow["frames"]))
shown = [model.expected_frames([(440, 330, Image.open(p).convert("RGB").tobytes())])[1][0]["picture"] for p in noise]
for i, (a, b) in enumerate(zip(giflib["frames"], pillow["frames"])):
    assert a["picture"] == b["picture"] and a["delay"] == b["delay"], f"frame {i}: giflib and Pillow differ"
    assert a["picture"] in shown, f"frame {i} shows none of the noise pictures"
print(len(giflib["frames"]))
PY
) || e2e_fail "full.gif: $saved"
[ "$saved" -eq "$recorded" ] || e2e_fail "full.gif holds $saved frames, the status line counts $recorded"

# Saved: Quit asks nothing and shows the closing picture.
e2e_quit_with_closing_picture "$window"
e2e_pass
