#!/usr/bin/env bash
# While an alert is up it takes all input: clicks aimed at the windows under
# it are dropped, never kept for later. Start clicked on the panel above the
# unsaved-changes warning does not start the countdown once the warning is
# answered No; the File menu clicked while the failed save's alert is up
# does not open Save File after OK. Each time the program is idle again.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"

rm -rf "$E2E_OUT/demo.gif"
e2e_use_hooked_build
e2e_start_at_rest
main=$E2E_MAIN_X
read -r start_x start_y <<<"$(e2e_drive button Start 10000 | tr -d '\r')"
read -r client_x client_y <<<"$(e2e_drive client JMainWindow | tr -d '\r')"

# The program has served every input that came before: a key sent now
# (Ctrl+Alt+N) gets its answer, the warning, only after them.
input_served() {
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+alt+n
  alert_expect "Opening a new animation will destroy the current animation."
  alert_answer No
}

no_countdown() {
  [ "$(e2e_drive button-state Stop 2000 | tr -d '\r')" = disabled ] || e2e_fail "$1: the countdown started"
  [ "$(e2e_drive button-state Start 2000 | tr -d '\r')" = enabled ] || e2e_fail "$1: Start is not enabled"
}

frames 2
# Start on the panel, above the warning: the panel is disabled under it.
xdotool windowfocus --sync "$main"
xdotool key ctrl+alt+n
alert_expect "Opening a new animation will destroy the current animation."
xdotool mousemove "$start_x" "$start_y" click 1
xdotool windowfocus --sync "$(e2e_drive x-window No 1000 | tr -d '\r')"
xdotool key Escape
alert_read
[ -z "$alert_said" ] || e2e_fail "Escape left the warning up"
input_served
no_countdown "Start clicked under the warning"
e2e_expect_idle

# The File menu, clicked while the failed save's alert is up.
dlg_save_new demo.gif
rm "$E2E_OUT/demo.gif"
mkdir "$E2E_OUT/demo.gif"
frames 1
xdotool windowfocus --sync "$main"
xdotool key ctrl+alt+s
alert_expect "could not be replaced"
xdotool mousemove $((client_x + 14)) $((client_y - 9)) click 1
alert_answer OK
input_served
e2e_drive dialog "Save File" 0 >/dev/null && e2e_fail "the File menu clicked under the alert opened Save File"
no_countdown "the File menu clicked under the alert"
e2e_expect_idle
rmdir "$E2E_OUT/demo.gif"
e2e_pass
