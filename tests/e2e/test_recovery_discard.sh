#!/usr/bin/env bash
# Spools left behind that the user does not want back. A few frames (the
# test hook's) go into a spool, the program's Wine process is killed, and
# the next start offers them; Discard deletes the spool and leaves an empty
# animation (0 frames, Quit asks nothing). A file in the spool folder that is
# not one of the program's spools is never loaded: the start-up alert says it
# cannot be recovered and offers to delete it; Keep leaves it for the next
# start, Delete removes it.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"
e2e_use_hooked_build

panel_texts=$E2E_OUT/panel.txt
panel_texts_win=$(winepath -w "$panel_texts")
status_line() {
  rm -f "$panel_texts"
  e2e_drive hook 4 "$panel_texts_win" && [ -s "$panel_texts" ] || e2e_fail "the panel's texts could not be read"
  sed -n 1p "$panel_texts" | tr -d '\r'
}
# Until the spool folder holds what `$1` says ("none" or "some").
wait_spools() {
  local deadline=$((SECONDS + 10))
  until { [ "$1" = none ] && [ -z "$(e2e_spools)" ]; } || { [ "$1" = some ] && [ -n "$(e2e_spools)" ]; }; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the spool folder holds '$(e2e_spools)', wanted $1"
    sleep 0.1
  done
}
quit_now() {
  local window
  window=$(xdotool search --onlyvisible --name '^Kintavo' | head -n 1)
  [ -n "$window" ] || e2e_fail "no X window named Kintavo"
  e2e_quit_with_closing_picture "$window"
}

e2e_start
e2e_wait_main_window
frames 3
wait_spools some
spool=$(e2e_spools)
# The frames reach the disk behind the program: until the program says so.
spool_written
kill -KILL "$e2e_pid"
wait "$e2e_pid" 2>/dev/null
e2e_pid=""
[ "$(e2e_spools)" = "$spool" ] || e2e_fail "after the kill the spool folder holds '$(e2e_spools)'"

E2E_KEEP_SPOOLS=1 e2e_start
e2e_wait_main_window
alert_expect "An unsaved animation from" "(3 frames," "Recover it?"
alert_answer Discard
wait_spools none
[ "$(status_line)" = "0 Frames (0 bytes)" ] || e2e_fail "after Discard the status line reads '$(status_line)'"
quit_now

# Not a spool of ours: the alert offers to delete it, and Keep keeps it.
folder=$(e2e_spool_folder)
mkdir -p "$folder"
head -c 5000 /dev/urandom >"$folder/stranger.spool"
E2E_KEEP_SPOOLS=1 e2e_start
e2e_wait_main_window
alert_expect "cannot be recovered" "Delete it?"
alert_answer Keep
[ -e "$folder/stranger.spool" ] || e2e_fail "Keep deleted the file"
[ "$(status_line)" = "0 Frames (0 bytes)" ] || e2e_fail "a foreign spool left the status line at '$(status_line)'"
quit_now
[ -e "$folder/stranger.spool" ] || e2e_fail "the quit deleted a file it was told to keep"

E2E_KEEP_SPOOLS=1 e2e_start
e2e_wait_main_window
alert_expect "cannot be recovered"
alert_answer Delete
wait_spools none
quit_now
e2e_pass
