#!/usr/bin/env bash
# A recording that the program does not live to save: 15 s at 10 fps of an
# xterm printing a line every 0.25 s in the default capture area, then the
# program's Wine process is killed (SIGKILL) while it records. Started again
# in the same place it finds the spool it left and offers it: "An unsaved
# animation from ... (N frames, ...) was found. Recover it?" with Recover
# and Discard. Recover makes it the current animation: untitled, unsaved,
# the status line as at the kill (N frames, the same size). Save as writes
# a file that giflib, Pillow and ImageMagick decode alike with every frame
# the status line counted at the kill (the xterm stood still for the last
# second and more before it), its last frame the screenshot of that moment.
# The screen being as it was, recording goes on into it: Grab adds a whole
# frame and Save writes it too. Quit asks nothing more and the spool is gone.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"
e2e_use_hooked_build

command -v xterm >/dev/null || e2e_fail "xterm missing"
x=0 y=0 w=440 h=330

# The xterm prints until the file "still" exists, then stands still.
rm -f "$E2E_OUT/still"
e2e_screenshot before_xterm
xterm -geometry 80x30+0+0 -bg white -fg black -e sh -c \
  'i=0; while [ ! -e "$0/still" ]; do i=$((i + 1)); echo "line $i $(date +%T.%N)"; sleep 0.25; done; exec sleep 600' \
  "$E2E_OUT" &
xterm=$!
trap 'kill $xterm 2>/dev/null; wait $xterm 2>/dev/null; e2e_cleanup' EXIT
e2e_wait_region xterm before_xterm $x $y $w $h differs 10

panel_texts=$E2E_OUT/panel.txt
panel_texts_win=$(winepath -w "$panel_texts")
# The panel's status line, message text and message rectangle (hook 4).
read_panel() {
  rm -f "$panel_texts"
  e2e_drive hook 4 "$panel_texts_win" && [ -s "$panel_texts" ] || e2e_fail "the panel's texts could not be read"
}
counted() { read_panel; sed -n 1p "$panel_texts" | tr -d '\r' | sed 's/ .*//'; }

e2e_start
e2e_wait_main_window
e2e_wait_panel_rest
[ -z "$(e2e_spools)" ] || e2e_fail "a spool before the first frame: $(e2e_spools)"

# "10 fps" lies three rows below "3 fps" in the frame-rate pop-up, the first
# of the panel's two framed pop-up boxes.
window=$(xdotool search --onlyvisible --name '^Kintavo' | head -n 1)
[ -n "$window" ] || e2e_fail "no X window named Kintavo"
eval "$(xdotool getwindowgeometry --shell "$window")"
e2e_screenshot panel
mapfile -t boxes < <(/usr/bin/python3 "$(dirname "$0")/find_boxes.py" "$E2E_OUT/panel.png" \
  "$X" "$Y" $((X + WIDTH - 1)) $((Y + HEIGHT - 1)) 16)
[ "${#boxes[@]}" -eq 2 ] || e2e_fail "found ${#boxes[@]} pop-up controls on the panel: ${boxes[*]}"
read -r l t r b <<<"${boxes[0]}"
e2e_pick_popup frame_rate 3 "${boxes[0]}" "$l $((b + 2)) $((r - l + 1)) 60"

e2e_click_button Start
started=$SECONDS
# 15 s of recording after the countdown's three.
deadline=$((SECONDS + 40))
until [ $((SECONDS - started)) -ge 18 ]; do
  kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "the program ended while recording"
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no recording"
  sleep 0.5
done
[ -n "$(e2e_spools)" ] || e2e_fail "no spool file while recording"

# The xterm stands still; once the screen has stayed the same and the count
# held while the program wrote everything recorded to the spool, every frame
# is taken and on disk, and the last one shows the screen.
touch "$E2E_OUT/still"
e2e_screenshot still0
e2e_wait_region still still0 $x $y $w $h same 5
count=$(counted)
deadline=$((SECONDS + 15))
while :; do
  e2e_screenshot at_kill
  e2e_wait_region at_kill_calm at_kill $x $y $w $h same 5
  spool_written
  now=$(counted)
  [ "$now" = "$count" ] && [ "$(e2e_region_diff at_kill still $x $y $w $h)" = 0 ] && break
  count=$now
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the frame count did not settle: $count"
done
[[ "$count" =~ ^[0-9]+$ ]] && [ "$count" -ge 40 ] || e2e_fail "the status line counts '$count' frames after 15 s"
status_at_kill=$(sed -n 1p "$panel_texts" | tr -d '\r')

kill -KILL "$e2e_pid"
wait "$e2e_pid" 2>/dev/null
e2e_pid=""
spool=$(e2e_spools)
[ "$(echo "$spool" | grep -c .)" -eq 1 ] || e2e_fail "after the kill the spool folder holds: '$spool'"

# The next start offers the spool.
E2E_KEEP_SPOOLS=1 e2e_start
e2e_wait_main_window
alert_expect "An unsaved animation from" "($count frames," "was found. Recover it?"
alert_shows alert_caution_4bit.bmp Recover
alert_answer Recover
# The same frames and bytes as at the kill, and no message.
deadline=$((SECONDS + 10))
until read_panel; [ "$(sed -n 1p "$panel_texts" | tr -d '\r')" = "$status_at_kill" ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "after Recover the panel shows: $(cat "$panel_texts"), at the kill '$status_at_kill'"
  sleep 0.2
done
[ -z "$(sed -n 2p "$panel_texts" | tr -d '\r')" ] || e2e_fail "after Recover the panel says: $(sed -n 2p "$panel_texts")"
[ "$(main_caption)" = "Kintavo" ] || e2e_fail "after Recover the main caption reads '$(main_caption)'"
for button in Start Grab; do
  state=$(e2e_drive button-state "$button" 5000 | tr -d '\r')
  [ "$state" = enabled ] || e2e_fail "$button is '$state' for a recovered animation on the same screen"
done

# Unsaved: Quit asks, and No keeps it.
window=$(xdotool search --onlyvisible --name '^Kintavo' | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key ctrl+alt+q
alert_expect "Quitting now will destroy the current animation."
alert_answer No

# Save as: every frame counted at the kill, the last one the screen then.
gif=$E2E_OUT/recovered.gif
rm -f "$gif"
e2e_file_menu "$window" a
dlg_wait "Save File"
dlg_type "Save File" recovered.gif
xdotool key Return
dlg_gone "Save File"
wait_file "$gif"
[ "$(main_caption)" = "Kintavo - recovered" ] || e2e_fail "after Save as the main caption reads '$(main_caption)'"
check() {
  local saved
  saved=$(/usr/bin/python3 "$(dirname "$0")/check_recording.py" "$gif" "$E2E_OUT/at_kill.png" $x $y $w $h 100 \
    Anonymous 2>&1) || e2e_fail "the recovered animation: $saved"
  [ "$saved" = "$1" ] || e2e_fail "recovered.gif holds $saved frames, wanted $1 (the status line counted $count at the kill)"
}
check "$count"

# Recording goes on into it: Grab adds a whole frame (the xterm as at the
# kill), and Save writes the file again with it.
e2e_click_button Grab
deadline=$((SECONDS + 10))
until [ "$(counted)" = $((count + 1)) ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "Grab added no frame to the recovered animation: $(sed -n 1p "$panel_texts")"
  sleep 0.2
done
before=$(file_stamp "$gif")
e2e_file_menu "$window" s
wait_rewritten "$gif" "$before"
check $((count + 1))

# Saved: Quit asks nothing, and the spool goes with the program.
e2e_quit_with_closing_picture "$window"
[ -z "$(e2e_spools)" ] || e2e_fail "after a normal quit the spool folder holds: $(e2e_spools)"
e2e_pass
