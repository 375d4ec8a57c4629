#!/usr/bin/env bash
# A document named on the command line opens nothing: the program starts as
# usual and still quits with 0 through its close box.
. "$(dirname "$0")/lib.sh" "$@"

document="$E2E_OUT/capture.gif"
printf 'GIF89a' >"$document"

e2e_start "$(winepath -w "$document" 2>/dev/null)"
e2e_wait_main_window
e2e_close_box
e2e_expect_exit 0
e2e_pass
