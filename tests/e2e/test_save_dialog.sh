#!/usr/bin/env bash
# The Save File dialog as the user meets it, by keyboard and mouse: the
# extension checks, patterns, moving between directories, Create Directory,
# "File Exists" answered No, a path that is too long, hidden and system
# files left out, the current drive shown, and the name accepted with its
# extension in lower case.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"
e2e_use_hooked_build

dialog="Save File"
work=$E2E_OUT
rm -rf "$work"/*.gif "$work"/.hidden.gif "$work"/sub "$work"/newdir "$work"/other.txt
mkdir -p "$work/sub"
printf 'previous bytes' >"$work/existing.gif"
printf 'hidden' >"$work/.hidden.gif"   # a dot file is hidden under Wine
printf 'system' >"$work/system.gif"
printf 'text' >"$work/other.txt"
(cd "$work" && wine cmd /c attrib +s system.gif) >/dev/null 2>&1
(cd "$work" && wine cmd /c attrib system.gif) | cut -c1-10 | grep -q S || e2e_fail "system.gif did not get the system attribute"

dlg_start_and_save_untitled
e2e_screenshot dialog_open
[ "$(dlg_text "$dialog" 101)" = "*.gif" ] || e2e_fail "the field starts as '$(dlg_text "$dialog" 101)'"
[ "$(dlg_text "$dialog" 107)" = "GIF Files (.GIF)" ] || e2e_fail "type label '$(dlg_text "$dialog" 107)'"
[ "$(dlg_items "$dialog" 105)" = "existing.gif" ] || e2e_fail "files listed: $(dlg_items "$dialog" 105 | tr '\n' ' ')"
[ "$(dlg_items "$dialog" 104 | tr '\n' ' ')" = "[..] [sub] " ] || e2e_fail "directories: $(dlg_items "$dialog" 104 | tr '\n' ' ')"
# The drive the dialog stands on (z: under Wine) is the one selected and seen.
drive=$(e2e_drive selected "$dialog" 103 | tr -d '\r')
[ "$drive" = "[-z-]" ] || e2e_fail "the drive list shows '$drive' selected, not [-z-]"

# Save is disabled exactly while the name is empty.
dlg_type "$dialog" ""
[ "$(e2e_drive enabled "$dialog" 1 | tr -d '\r')" = 0 ] || e2e_fail "Save enabled with an empty name"
dlg_type "$dialog" demo
[ "$(e2e_drive enabled "$dialog" 1 | tr -d '\r')" = 1 ] || e2e_fail "Save disabled with a name"

# No extension: the message, and the field gets .gif.
xdotool key Return
dlg_expect_message "Missing Extension" "(.gif)"
[ "$(dlg_text "$dialog" 101)" = "demo.gif" ] || e2e_fail "after Missing Extension the field reads '$(dlg_text "$dialog" 101)'"

# Another extension: named in the message, replaced by .gif.
dlg_type "$dialog" demo.bmp
xdotool key Return
dlg_expect_message "Mismatched Extension" "(.bmp)" "(to .gif)"
[ "$(dlg_text "$dialog" 101)" = "demo.gif" ] || e2e_fail "after Mismatched Extension the field reads '$(dlg_text "$dialog" 101)'"

# "*.*" lists every file (hidden and system ones still left out).
dlg_type "$dialog" '*.*'
xdotool key Return
deadline=$((SECONDS + 10))
until dlg_items "$dialog" 105 | grep -qx other.txt; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "*.* did not list other.txt"
  sleep 0.1
done
dlg_items "$dialog" 105 | grep -q 'hidden\|system' && e2e_fail "hidden or system files listed"
dlg_items "$dialog" 104 | grep -qx '\[\.\]' && e2e_fail "'.' listed among the directories"
dlg_type "$dialog" '*.gif'
xdotool key Return

# The mouse: one click on [sub] puts it in the field, a double click goes there.
at=$(e2e_drive entry "$dialog" 104 1 | tr -d '\r')
xdotool mousemove $at click 1
deadline=$((SECONDS + 10))
until [ "$(dlg_text "$dialog" 101)" = 'sub\*.gif' ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "a click on [sub] gave '$(dlg_text "$dialog" 101)'"
  sleep 0.1
done
xdotool mousemove $at click --repeat 2 --delay 80 1
deadline=$((SECONDS + 10))
until dlg_text "$dialog" 120 | grep -q 'sub$'; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "a double click did not enter sub: $(dlg_text "$dialog" 120)"
  sleep 0.1
done
[ "$(dlg_text "$dialog" 101)" = "*.gif" ] || e2e_fail "in sub the field reads '$(dlg_text "$dialog" 101)'"

# Two dots and a backslash go back up and show the pattern again.
dlg_type "$dialog" '..\'
xdotool key Return
deadline=$((SECONDS + 10))
until dlg_text "$dialog" 120 | grep -qv 'sub$'; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "..\\ stayed in $(dlg_text "$dialog" 120)"
  sleep 0.1
done
[ "$(dlg_text "$dialog" 101)" = "*.gif" ] || e2e_fail "after ..\\ the field reads '$(dlg_text "$dialog" 101)'"

# Create Directory makes the directory and the list shows it.
dlg_click "$dialog" 106
dlg_wait "Create Directory"
dlg_focus "Create Directory"
xdotool type --delay 5 newdir
xdotool key Return
dlg_gone "Create Directory"
[ -d "$work/newdir" ] || e2e_fail "newdir was not created"
dlg_items "$dialog" 104 | grep -qx '\[newdir\]' || e2e_fail "newdir not listed: $(dlg_items "$dialog" 104 | tr '\n' ' ')"

# "No" to "File Exists" leaves the file as it was and the dialog open.
dlg_type "$dialog" existing.gif
xdotool key Return
dlg_wait "File Exists"
case "$(dlg_text "File Exists" 65535)" in *"'existing.gif'"*) ;; *) e2e_fail "File Exists names no file" ;; esac
e2e_screenshot file_exists
dlg_focus "File Exists"
xdotool key Return    # No is the default
dlg_gone "File Exists"
dlg_wait "$dialog"
[ "$(cat "$work/existing.gif")" = "previous bytes" ] || e2e_fail "existing.gif changed"

# A full path over 143 characters is refused.
long=$(printf 'n%.0s' $(seq 150)).gif
dlg_type "$dialog" "$long"
xdotool key Return
dlg_expect_message "Name Too Long" "143"
dlg_wait "$dialog"

# demo.GIF is accepted as it stands; the file ends in .gif in lower case.
dlg_type "$dialog" demo.GIF
xdotool key Return
dlg_gone "$dialog"
wait_file "$work/demo.gif"
[ "$(main_caption)" = "Kintavo - demo" ] || e2e_fail "main caption '$(main_caption)'"
[ "$(gif_frames "$work/demo.gif")" = 2 ] || e2e_fail "demo.gif does not decode with 2 frames"
ls "$work" | grep -q '^~kintavo' && e2e_fail "a temporary file was left"

# A second Save writes to the same file without a dialog.
frames 1
dlg_focus "Kintavo - demo"
xdotool key ctrl+alt+s
deadline=$((SECONDS + 10))
until [ "$(gif_frames "$work/demo.gif" 2>/dev/null)" = 3 ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the second Save did not write 3 frames"
  sleep 0.2
done
e2e_drive dialog "$dialog" 500 >/dev/null && e2e_fail "the second Save opened the dialog"

e2e_close_box
e2e_expect_exit 0 10
e2e_pass
