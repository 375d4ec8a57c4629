#!/usr/bin/env bash
# The capture area's outline on the screen, as a user sees it, counted in
# screenshots by its stripe colour:
# - a mouse drag with "Show Area" ticked shows one outline, the new one, and
#   the panel's Size and Top Left texts follow the drag while it runs;
# - a drag begun with Space leaves the screen live (a ticking clock goes on
#   changing) and the program's memory flat;
# - while Save File is up no outline pixel stays on the screen;
# - a Save as with "Show Area" unticked leaves no outline behind, and the
#   check box still shows and hides it afterwards.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"

clock=""
trap '[ -n "$clock" ] && kill "$clock" 2>/dev/null; e2e_cleanup' EXIT
xclock -digital -strftime '%H:%M:%S' -update 1 -norender -geometry 200x60+700+600 &
clock=$!

rm -f "$E2E_OUT/plain.gif"
e2e_start
e2e_wait_main_window
e2e_wait_panel_rest
window=$(xdotool search --name '^Kintavo' | head -n 1)

# Pixels of the stripe colour inside WxH+X+Y of screenshot NAME.
stripes() {
  convert "$E2E_OUT/$1.png" -crop "$2" +repage txt:- | grep -c 'srgb(255,96,0)\|#FF6000'
}
# Screenshots NAME until the stripes inside AREA are "none" or "some".
wait_stripes() {
  local name=$1 area=$2 want=$3 deadline=$((SECONDS + ${4:-5})) n
  while :; do
    e2e_screenshot "$name"
    n=$(stripes "$name" "$area")
    { [ "$want" = none ] && [ "$n" -eq 0 ]; } || { [ "$want" = some ] && [ "$n" -gt 0 ]; } && return 0
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$name: $n stripe pixels in $area, wanted $want"
    sleep 0.2
  done
}
whole=$(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*x[0-9]*\) .*/\1/p')+0+0

# "Show Area" is the check box left of "Select Area" in the same row.
show_area_box() {
  local cx cy l t r b
  read -r cx cy < <(e2e_drive client JMainWindow | tr -d '\r')
  read -r l t r b < <(e2e_drive button-rect "Select Area" 5000 | tr -d '\r') || e2e_fail "no Select Area"
  xdotool mousemove $((cx + 12)) $(((t + b) / 2)) click 1
}

# The default area, 440 by 330 at the top left: its outline's right column.
old_band=1x330+440+0
show_area_box
wait_stripes ticked "$old_band" some

# A drag from (100, 60) to (300, 200), held there: the old outline goes, the
# new one shows (its right column x = 301), and the texts name the new area.
e2e_click_button "Select Area"
# The press waits for the selection's cover (4000 by 4000) on the X screen.
deadline=$((SECONDS + 10))
until xwininfo -root -tree | grep -q ' 400[0-9]x400[0-9]+'; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no selection window"
  sleep 0.1
done
# The outline comes back over the cover once the cover is ready.
wait_stripes selecting "$old_band" some
xdotool mousemove 100 60 mousedown 1
xdotool mousemove 200 130
xdotool mousemove 300 200
new_band=1x140+301+61
wait_stripes dragging "$new_band" some
[ "$(stripes dragging "$old_band")" -eq 0 ] || e2e_fail "the old outline stays beside the new one during the drag"
# The size and position texts, 140 to 180 pixels below the panel's top.
read -r left top right bottom < <(e2e_drive wait JMainWindow 1000 | tr -d '\r')
xdotool mouseup 1
deadline=$((SECONDS + 10))
while e2e_drive wait JChildWindow-0 0 >/dev/null 2>&1; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the selection window stayed after the release"
  sleep 0.1
done
e2e_wait_region released dragging "$left" $((top + 140)) $((right - left)) 40 same 5
wait_stripes released "$new_band" some

# A drag begun with Space over the clock: the screen stays live and the
# memory flat while it runs.
rss() { sed -n 's/^VmRSS: *\([0-9]*\) kB/\1/p' "/proc/$e2e_pid/status"; }
xdotool windowfocus --sync "$window"
xdotool mousemove 650 560
before=$(rss)
xdotool key space
deadline=$((SECONDS + 5))
until e2e_screenshot kdrag && [ "$(stripes kdrag 3x3+649+559)" -gt 0 ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no outline at the pointer after Space"
  sleep 0.1
done
xdotool mousemove 920 700 # the drag now spans the clock, which ticks every second
e2e_screenshot live0
deadline=$((SECONDS + 3))
until e2e_screenshot live1 && [ "$(e2e_region_diff live1 live0 700 600 200 60)" -gt 0 ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the clock under the drag did not change in 3 s"
  sleep 0.2
done
sleep 8 # ten seconds of dragging in all
after=$(rss)
[ $((after - before)) -lt 5120 ] || e2e_fail "memory grew from $before kB to $after kB during the drag"
xdotool key space
e2e_drive wait JMainWindow 1000 >/dev/null

# While Save File is up no outline pixel is on the screen; Cancel brings it back.
e2e_click_button Grab
e2e_file_menu "$window" a
dlg_wait "Save File"
wait_stripes dialog "$whole" none 3
dlg_focus "Save File"
xdotool key Escape
dlg_gone "Save File"
wait_stripes cancelled "$whole" some

# "Show Area" unticked, Save as a new name: no outline stays, and the box
# still shows and hides it.
show_area_box
wait_stripes unticked "$whole" none
e2e_file_menu "$window" a
dlg_wait "Save File"
dlg_type "Save File" plain.gif
xdotool key Return
dlg_gone "Save File"
wait_file "$E2E_OUT/plain.gif"
e2e_screenshot saved
[ "$(stripes saved "$whole")" -eq 0 ] || e2e_fail "an outline stays after Save as: $(stripes saved "$whole") pixels"
show_area_box
wait_stripes ticked_again "$whole" some
show_area_box
wait_stripes unticked_again "$whole" none
e2e_pass
