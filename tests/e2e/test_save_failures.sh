#!/usr/bin/env bash
# Saves that fail, each checked on disk: a disk that fills during the write
# and a directory that turns read-only (a small tmpfs of our own, mapped to
# Wine drive K:), a document that became a directory, and the program
# killed during a save, and the empty temporary a kill at its creation
# leaves removed by the next run's save. The previous file stays byte for
# byte, no temporary file is left, the alert names the file and what
# failed, and the document stays unsaved (Quit still warns).
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"
e2e_use_hooked_build

drive="$WINEPREFIX/dosdevices/k:"
mnt=""
cleanup_mount() {
  [ -L "$drive" ] && rm -f "$drive"
  if [ -n "$mnt" ]; then
    umount "$mnt" 2>/dev/null
    rmdir "$mnt" 2>/dev/null
  fi
}
trap 'cleanup_mount; e2e_cleanup' EXIT

no_temporaries() {
  ls -a "$1" | grep -q '^~kintavo' && e2e_fail "a temporary file was left in $1: $(ls -a "$1" | tr '\n' ' ')"
  return 0
}

# Save (Ctrl+Alt+S) of the current document, which fails: the alert names
# `path` and says `reason`; the document keeps its title.
failing_save() {
  local path=$1 reason=$2
  dlg_focus "Kintavo - demo"
  xdotool key ctrl+alt+s
  alert_expect "'$path'" "$reason" "still unsaved"
  alert_shows alert_stop_4bit.bmp OK
  alert_answer OK
  [ "$(main_caption)" = "Kintavo - demo" ] || e2e_fail "the caption became '$(main_caption)'"
}

# Quit asks while the document is unsaved; No keeps the program running.
quit_still_warns() {
  dlg_focus "Kintavo - demo"
  xdotool key ctrl+alt+q
  alert_expect "changed without saving. Quitting now will destroy the current animation."
  alert_shows alert_caution_4bit.bmp Yes
  xdotool search --name '^Warning!$' >/dev/null || e2e_fail "the warning is not titled Warning!"
  alert_answer No
  kill -0 "$e2e_pid" 2>/dev/null || e2e_fail "the program quit after No"
  [ "$(main_caption)" = "Kintavo - demo" ] || e2e_fail "the caption became '$(main_caption)' after No"
}

rm -rf "$E2E_OUT"/~kintavo* "$E2E_OUT/demo.gif" "$E2E_OUT/previous.gif"
e2e_start
e2e_wait_main_window
e2e_move_main_window 0 0

mnt=$(mktemp -d /tmp/kintavo-e2e-mount.XXXXXX)
if mount -t tmpfs -o size=256k tmpfs "$mnt" 2>/dev/null; then
  ln -sfn "$mnt" "$drive"
  # A first save onto K: through the dialog.
  frames 2
  dlg_focus Kintavo
  xdotool key ctrl+alt+s
  dlg_wait "Save File"
  dlg_type "Save File" 'k:\demo.gif'
  xdotool key Return
  dlg_gone "Save File"
  wait_file "$mnt/demo.gif"
  [ "$(main_caption)" = "Kintavo - demo" ] || e2e_fail "caption '$(main_caption)' after the first save"
  cp "$mnt/demo.gif" "$E2E_OUT/previous.gif"

  # The disk fills during the write: about 400 KB of frames for 256 KB.
  frames 30
  failing_save 'k:\demo.gif' "The disk is full."
  cmp -s "$mnt/demo.gif" "$E2E_OUT/previous.gif" || e2e_fail "demo.gif changed by the save that filled the disk"
  no_temporaries "$mnt"
  quit_still_warns

  # The directory turns read-only: the temporary cannot be created.
  mount -o remount,ro "$mnt" || e2e_fail "could not make the mount read-only"
  failing_save 'k:\demo.gif' "could not be created"
  mount -o remount,rw "$mnt"
  cmp -s "$mnt/demo.gif" "$E2E_OUT/previous.gif" || e2e_fail "demo.gif changed in the read-only directory"
  no_temporaries "$mnt"

  # New, answered Yes: a fresh animation without a document.
  dlg_focus "Kintavo - demo"
  xdotool key ctrl+alt+n
  alert_expect "Opening a new animation will destroy the current animation."
  alert_answer Yes
  [ "$(main_caption)" = "Kintavo" ] || e2e_fail "caption '$(main_caption)' after New"
  rm -f "$E2E_OUT/previous.gif"
else
  echo "note: no tmpfs could be mounted here; the full disk is covered by the Windows tests' write limit" >&2
fi

# The document turns into a directory: it cannot be replaced.
rm -rf "$E2E_OUT/demo.gif"
frames 2
dlg_save_new demo.gif
rm "$E2E_OUT/demo.gif"
mkdir "$E2E_OUT/demo.gif"
frames 1
failing_save "$(cd "$E2E_OUT" && winepath -w "$E2E_OUT/demo.gif" 2>/dev/null | tr -d '\r')" "could not be replaced"
[ -d "$E2E_OUT/demo.gif" ] || e2e_fail "the directory demo.gif was touched"
no_temporaries "$E2E_OUT"
quit_still_warns
rmdir "$E2E_OUT/demo.gif"
dlg_focus "Kintavo - demo"
xdotool key ctrl+alt+s
wait_file "$E2E_OUT/demo.gif"
[ "$(gif_frames "$E2E_OUT/demo.gif")" = 3 ] || e2e_fail "demo.gif does not decode with 3 frames"
cp "$E2E_OUT/demo.gif" "$E2E_OUT/previous.gif"

# Killed during a save: a large animation, killed while its temporary file
# is being written, by a watcher started before the save (a shell loop is too slow).
frames 2500
/usr/bin/python3 - "$E2E_OUT" "$e2e_pid" >"$E2E_OUT/watcher.out" <<'PY' &
import os, signal, sys, time
directory, pid = sys.argv[1], int(sys.argv[2])

def written(name):
    try:
        return os.path.getsize(os.path.join(directory, name)) > 0
    except OSError:
        return False

print('watching', flush=True)
deadline = time.time() + 30
while time.time() < deadline:
    # Killed while bytes are being written, not in the instant after the
    # temporary's creation, before the program has marked it for removal.
    if any(n.startswith('~kintavo') and written(n) for n in os.listdir(directory)):
        os.kill(pid, signal.SIGKILL)
        print('killed', flush=True)
        sys.exit(0)
sys.exit(1)
PY
watcher=$!
deadline=$((SECONDS + 10))
until grep -q watching "$E2E_OUT/watcher.out"; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the watcher did not start"
  sleep 0.05
done
dlg_focus "Kintavo - demo"
xdotool key ctrl+alt+s
wait "$watcher" || e2e_fail "the program was not killed during its save"
wait "$e2e_pid" 2>/dev/null
e2e_pid=""
cmp -s "$E2E_OUT/demo.gif" "$E2E_OUT/previous.gif" || e2e_fail "demo.gif changed by the killed save"
# The system removes the temporary as the killed program's files are closed.
deadline=$((SECONDS + 10))
while ls -a "$E2E_OUT" | grep -q '^~kintavo'; do
  [ "$SECONDS" -lt "$deadline" ] || no_temporaries "$E2E_OUT"
  sleep 0.1
done

# Killed in the instant its temporary appeared, before the program marked
# it for removal, a save leaves it empty (2 of 15 kills did): such a one is
# removed by the next save into that directory, one in a later run.
leftover="$E2E_OUT/~kintavo-1f2e-3d4c-1.tmp"
: >"$leftover"
dlg_start_and_save_untitled
dlg_type "Save File" demo.gif
xdotool key Return
dlg_wait "File Exists"
dlg_focus "File Exists"
xdotool key y
dlg_gone "Save File"
deadline=$((SECONDS + 10))
until [ "$(gif_frames "$E2E_OUT/demo.gif" 2>/dev/null)" = 2 ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the save after the kill did not write demo.gif"
  sleep 0.2
done
[ -e "$leftover" ] && e2e_fail "the empty temporary a killed save left is still there"
no_temporaries "$E2E_OUT"
e2e_close_box
e2e_expect_exit 0 10
e2e_pass
