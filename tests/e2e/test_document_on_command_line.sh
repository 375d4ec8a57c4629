#!/usr/bin/env bash
# A document named on the command line opens nothing: the program starts as
# usual, leaves the file alone and still quits with 0 through its close box.
# Wine quotes the program's path; a blank in the document's name makes it
# quote the document too, so the program does find a document to ignore.
. "$(dirname "$0")/lib.sh" "$@"

document="$E2E_OUT/my capture.gif"
printf 'GIF89a' >"$document"

e2e_start "$(winepath -w "$document" 2>/dev/null)"
e2e_wait_main_window
e2e_close_box
e2e_expect_exit 0
[ "$(cat "$document")" = "GIF89a" ] || e2e_fail "the document on the command line was changed"
e2e_pass
