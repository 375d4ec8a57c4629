#!/usr/bin/env bash
# A file name outside the system's code page, as the user meets it: put
# into the Save File dialog, saved, the titles naming it, listed by the
# dialog, saved over through "File Exists", and found on the Linux side
# under that very name (UTF-8), with no temporary file left; made
# read-only, it is kept and the failed-save alert names it.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"
e2e_use_hooked_build

dialog="Save File"
name="Grüße-日本"
work=$E2E_OUT
chmod -R u+w "$work" 2>/dev/null
rm -rf "$work"/*.gif "$work"/~kintavo* "$work/before"

dlg_start_and_save_untitled
# Put into the field as pasted text: Wine's keyboard table does not take
# keys that xdotool maps on the fly for characters beyond the layout.
e2e_drive set-text "$dialog" 101 "$name.gif" || e2e_fail "the name field took no text"
[ "$(dlg_text "$dialog" 101)" = "$name.gif" ] || e2e_fail "the name field reads '$(dlg_text "$dialog" 101)'"
dlg_focus "$dialog"
xdotool key Return
dlg_gone "$dialog"
wait_file "$work/$name.gif"
[ "$(gif_frames "$work/$name.gif")" = 2 ] || e2e_fail "$name.gif does not decode with 2 frames"
[ "$(main_caption)" = "Kintavo - $name" ] || e2e_fail "main caption '$(main_caption)'"
# The title as the X server has it, which the window manager would show.
main=$(xdotool search --name "^Kintavo - $name\$" | head -n 1)
[ -n "$main" ] || e2e_fail "no X window titled 'Kintavo - $name': $(xdotool search --name '^Kintavo' getwindowname %@ 2>/dev/null | tr '\n' ' ')"

# Save as: the dialog lists the file by its name; chosen and saved over.
frames 1
stamp=$(file_stamp "$work/$name.gif")
e2e_file_menu "$main" a
dlg_wait "$dialog"
[ "$(dlg_items "$dialog" 105)" = "$name.gif" ] || e2e_fail "files listed: $(dlg_items "$dialog" 105 | tr '\n' ' ')"
e2e_screenshot listed
at=$(e2e_drive entry "$dialog" 105 0 | tr -d '\r')
xdotool mousemove $at click 1
deadline=$((SECONDS + 10))
until [ "$(dlg_text "$dialog" 101)" = "$name.gif" ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "a click on the entry gave '$(dlg_text "$dialog" 101)'"
  sleep 0.1
done
dlg_focus "$dialog"
xdotool key Return
dlg_wait "File Exists"
case "$(dlg_text "File Exists" 65535)" in *"'$name.gif'"*) ;; *) e2e_fail "File Exists says '$(dlg_text "File Exists" 65535)'" ;; esac
e2e_screenshot file_exists
dlg_focus "File Exists"
xdotool key y
dlg_gone "File Exists"
dlg_gone "$dialog"
wait_rewritten "$work/$name.gif" "$stamp"
[ "$(gif_frames "$work/$name.gif")" = 3 ] || e2e_fail "the file saved over does not decode with 3 frames"
[ "$(ls -A "$work" | grep -c '\.gif$')" = 1 ] || e2e_fail "files beside it: $(ls -A "$work" | tr '\n' ' ')"
ls -A "$work" | grep -q '^~kintavo' && e2e_fail "a temporary file was left"

# Made read-only (under Wine: no write permission), it is not replaced:
# the alert names it whole, the document stays unsaved.
chmod 0444 "$work/$name.gif"
cp "$work/$name.gif" "$work/before"
frames 1
dlg_focus "Kintavo - $name"
xdotool key ctrl+alt+s
alert_expect "$name.gif'" "could not be replaced" "still unsaved"
e2e_screenshot read_only
alert_answer OK
cmp -s "$work/$name.gif" "$work/before" || e2e_fail "the read-only file was changed"
[ "$(stat -c %a "$work/$name.gif")" = 444 ] || e2e_fail "the read-only file lost its mode"
ls -A "$work" | grep -q '^~kintavo' && e2e_fail "a temporary file was left"
[ "$(main_caption)" = "Kintavo - $name" ] || e2e_fail "main caption '$(main_caption)' after the refused save"

# Quit warns of the unsaved frames.
e2e_close_box
alert_expect "changed without saving"
alert_answer Yes
e2e_expect_exit 0 10
chmod 0644 "$work/$name.gif"
e2e_pass
