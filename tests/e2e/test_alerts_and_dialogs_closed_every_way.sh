#!/usr/bin/env bash
# Every alert and dialog closed by every way a user has of closing a window
# (its close command, as the close box sends it; Alt+F4, which a window
# manager such as openbox takes as its own Close; Escape) gives that
# window's cancelling answer, and the program is
# back where it was, answering and idle: the unsaved-changes warning of New
# and of Quit (No), the stop alert of a failed save (OK), the Save File
# dialog, its Create Directory dialog and the user-name prompt (Cancel), and
# the Save File dialog's own messages (OK; No for File Exists). At the end the
# animation is saved whole: nothing was lost on the way.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"

forget_name() { wine reg delete 'HKCU\Software\Kintavo' /v UserName /f >/dev/null 2>&1; }
trap 'forget_name; e2e_cleanup' EXIT
forget_name
rm -rf "$E2E_OUT"/*.gif "$E2E_OUT/newdir"

e2e_use_hooked_build
e2e_start_at_rest
main=$E2E_MAIN_X

# Closes the window that holds the push button BUTTON by way ROUTE.
close_by() {
  local route=$1 button=$2 window
  window=$(e2e_drive x-window "$button" 10000 | tr -d '\r') || e2e_fail "no window with a button '$button'"
  case $route in
  close) e2e_drive close-of "$button" || e2e_fail "no window with a button '$button' to close" ;;
  alt+F4 | Escape)
    # A window manager closes the window it has made active.
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key "$route"
    ;;
  esac
  local deadline=$((SECONDS + 10))
  while e2e_drive button "$button" 0 >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$route left the window with '$button' open"
    sleep 0.1
  done
}

# The program answers again: its panel's buttons tell their state, keys
# reach the main window (the warning comes again: the animation is still
# unsaved), and it is idle.
back_where_it_was() {
  local case=$1
  [ "$(e2e_drive button-state Grab 2000 | tr -d '\r')" = enabled ] || e2e_fail "$case: the panel's Grab is not enabled"
  e2e_expect_idle 10 500
}

# Each window: how it is opened, the button that finds it, and what must hold
# once it is closed without an answer.
open_new_warning() {
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+alt+n
  alert_expect "Opening a new animation will destroy the current animation."
}
open_quit_warning() {
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+alt+q
  alert_expect "Quitting now will destroy the current animation."
}
no_alert_left() {
  alert_read
  [ -z "$alert_said" ] || e2e_fail "$case: an alert is still up: '$alert_said'"
}
open_save_file() {
  e2e_file_menu "$main" a
  dlg_wait "Save File"
}
nothing_saved() {
  dlg_gone "Save File"
  [ -z "$(ls "$E2E_OUT"/*.gif 2>/dev/null)" ] || e2e_fail "$case: a file was saved"
}
open_create_directory() {
  open_save_file
  dlg_click "Save File" 106
  dlg_wait "Create Directory"
  dlg_focus "Create Directory"
  xdotool type --delay 5 newdir
}
no_directory() {
  dlg_gone "Create Directory"
  dlg_wait "Save File" 1
  [ ! -e "$E2E_OUT/newdir" ] || e2e_fail "$case: the directory was created"
  dlg_click "Save File" 2
  dlg_gone "Save File"
}
open_missing_extension() {
  open_save_file
  dlg_type "Save File" demo
  xdotool key Return
  dlg_wait "Missing Extension"
}
extension_appended() {
  dlg_gone "Missing Extension"
  [ "$(dlg_text "Save File" 101)" = demo.gif ] || e2e_fail "$case: the name reads '$(dlg_text "Save File" 101)'"
  dlg_click "Save File" 2
  dlg_gone "Save File"
}
typed_into_prompt() {
  name_prompt_open "$main"
  xdotool windowfocus --sync "$(e2e_drive x-window OK 1000 | tr -d '\r')"
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 5 Zed
}
name_unchanged() {
  name_prompt_open "$main"
  local name
  name=$(e2e_drive field OK | tr -d '\r')
  [ "$name" = Anonymous ] || e2e_fail "$case: the name became '$name'"
  e2e_click_button Cancel
}
open_file_exists() {
  open_save_file
  dlg_type "Save File" demo.gif
  xdotool key Return
  dlg_wait "File Exists"
}
file_kept() {
  dlg_gone "File Exists"
  dlg_wait "Save File" 1
  cmp -s "$E2E_OUT/demo.gif" "$E2E_OUT/saved.gif" || e2e_fail "$case: demo.gif was overwritten"
  dlg_click "Save File" 2
  dlg_gone "Save File"
}
open_failed_save() {
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+alt+s
  alert_expect "could not be replaced"
}

# The unsaved animation: windows that are up while nothing has been saved.
unsaved_cases=(
  "New's warning|open_new_warning|Yes|no_alert_left"
  "Quit's warning|open_quit_warning|Yes|no_alert_left"
  "Save File|open_save_file|Create Directory|nothing_saved"
  "Create Directory|open_create_directory|Create|no_directory"
  "Missing Extension|open_missing_extension|OK|extension_appended"
  "the user-name prompt|typed_into_prompt|OK|name_unchanged"
)
# Once saved as demo.gif, which then turns into a directory.
saved_cases=(
  "File Exists|open_file_exists|&Yes|file_kept"
)
failed_cases=(
  "the failed save's alert|open_failed_save|OK|no_alert_left"
)

run_cases() {
  local entry name open button check route
  for entry in "$@"; do
    IFS='|' read -r name open button check <<<"$entry"
    for route in close alt+F4 Escape; do
      case="$name by $route"
      echo "case: $case"
      "$open"
      close_by "$route" "$button"
      "$check"
      [ "$(main_caption)" = "$caption" ] || e2e_fail "$case: the caption became '$(main_caption)'"
      back_where_it_was "$case"
    done
  done
}

frames 2
caption=Kintavo
run_cases "${unsaved_cases[@]}"

dlg_save_new demo.gif
cp "$E2E_OUT/demo.gif" "$E2E_OUT/saved.gif"
caption="Kintavo - demo"
frames 1
run_cases "${saved_cases[@]}"

mv "$E2E_OUT/demo.gif" "$E2E_OUT/first.gif"
mkdir "$E2E_OUT/demo.gif"
run_cases "${failed_cases[@]}"

# Nothing lost: all three frames are saved.
rmdir "$E2E_OUT/demo.gif"
xdotool windowfocus --sync "$main"
xdotool key ctrl+alt+s
wait_file "$E2E_OUT/demo.gif"
[ "$(gif_frames "$E2E_OUT/demo.gif")" = 3 ] || e2e_fail "demo.gif does not decode with 3 frames"
e2e_quit_with_closing_picture "$main"
e2e_pass
