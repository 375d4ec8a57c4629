#!/usr/bin/env bash
# Stop shows the pause picture over the area's middle for its 750 ms, then
# puts back what was there: the picture must reach the screen although the
# wait serves no events.
. "$(dirname "$0")/lib.sh" "$@"

xclock -geometry 300x300+50+50 -update 1 >/dev/null 2>&1 &
clock=$!
trap 'xdotool keyup ctrl alt shift 2>/dev/null; kill $clock 2>/dev/null; e2e_cleanup' EXIT
pic_x=$(( (-1 + 441 - 64) / 2 )) pic_y=$(( (-1 + 331 - 63) / 2 ))

e2e_start
e2e_wait_main_window
# The hot keys reach the program only while one of its windows has the focus.
e2e_move_main_window 980 400
window=$(xdotool search --onlyvisible --name '^Kintavo' | head -n 1)
[ -n "$window" ] || e2e_fail "no X window named Kintavo"
xdotool windowfocus --sync "$window"
e2e_press_start_stop e2e_wait_picture countdown3 countdown_3.bmp "$pic_x" "$pic_y" shown 10
e2e_wait_picture countdown1 countdown_1.bmp "$pic_x" "$pic_y" shown 10
e2e_wait_picture recording countdown_1.bmp "$pic_x" "$pic_y" gone 10

# Small crops, quicker than whole screenshots, while Stop is held.
xdotool keydown ctrl alt shift
deadline=$((SECONDS + 5)) seen=""
while [ "$SECONDS" -lt "$deadline" ]; do
  import -window root -crop "66x65+$((pic_x - 1))+$((pic_y - 1))" "$E2E_OUT/pause.png"
  if /usr/bin/python3 "$(dirname "$0")/find_picture.py" "$E2E_OUT/pause.png" \
      "$(dirname "$0")/../../resources/pictures/pause.bmp" 1 1 1 >/dev/null; then
    seen=yes
    break
  fi
done
xdotool keyup ctrl alt shift
[ -n "$seen" ] || e2e_fail "Stop showed no pause picture"
e2e_wait_picture after pause.bmp "$pic_x" "$pic_y" gone 5
e2e_close_box
e2e_pass
