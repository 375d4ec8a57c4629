#!/usr/bin/env bash
# Controls on the screen: push buttons, check boxes, radio buttons, labels,
# a text view and an icon, each enabled, disabled or checked; a click on the
# push button and on a check box runs their actions; a pop-up opens over its
# selected item and picks with a release; checking the box opens
# a two-button alert, and a click on its second button answers 0.
. "$(dirname "$0")/lib.sh" "$@"

e2e_start_probe controls
e2e_wait_probe shown
read -r _ pl pt pr pb <<<"$(grep '^push' "$E2E_OUT/probe.out" | tr -d '\r')"
read -r _ ll lt lr lb <<<"$(grep '^loop' "$E2E_OUT/probe.out" | tr -d '\r')"
e2e_screenshot controls

expect() {
  local got
  got=$(e2e_pixel controls "$1" "$2")
  [ "$got" = "$3" ] || e2e_fail "pixel ($1, $2) is '$got', not '$3' ($4)"
}
# The "Loop" box: 15 pixels at the view's left + 2, centred; framed, empty.
box_top=$((lt + (lb - lt - 15) / 2))
expect $((ll + 2)) $((box_top + 7)) "0 0 0" "the unchecked box's left edge"
expect $((ll + 9)) $((box_top + 7)) "255 255 255" "the unchecked box's inside"
# "Border", 90 pixels to the right, is checked: its cross passes the centre.
expect $((ll + 90 + 9)) $((box_top + 7)) "0 0 0" "the checked box's cross"

xdotool mousemove $(((pl + pr) / 2)) $(((pt + pb) / 2)) click 1
e2e_wait_probe pushed 10
# The pop-up opens over its selected item ("10 fps"): the highlighted row,
# black, lies over the control's text; moving two rows down (past the
# separator) and releasing picks "20 fps".
read -r _ ql qt qr qb <<<"$(grep '^popup' "$E2E_OUT/probe.out" | tr -d '\r')"
qx=$((ql + 3)) qy=$(((qt + qb) / 2))
[ "$(e2e_pixel controls "$qx" "$qy")" != "0 0 0" ] || e2e_fail "the closed pop-up is black at its text"
xdotool mousemove "$qx" "$qy" mousedown 1
e2e_wait_pixel popup_open "$qx" "$qy" "0 0 0" 10
row=$((qb - qt - 3))
xdotool mousemove "$qx" $((qy + row + 4))
e2e_wait_pixel popup_moved "$qx" $((qy + row + 4)) "0 0 0" 10
xdotool mouseup 1
e2e_wait_probe "picked 3" 10

xdotool mousemove $((ll + 9)) $((box_top + 7)) click 1
e2e_wait_probe "checked 1" 10

discard=$(e2e_drive button "Discard" 10000 | tr -d '\r') || e2e_fail "no alert with \"Discard\" appeared"
e2e_drive button "Save" 1000 >/dev/null || e2e_fail "the alert has no \"Save\" button"
e2e_wait_pixel controls_alert $((ll + 9)) $((box_top + 7)) "0 0 0" 10
read -r x y <<<"$discard"
xdotool mousemove "$x" "$y" click 1
e2e_wait_probe "answered 0" 10
e2e_pass
