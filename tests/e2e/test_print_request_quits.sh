#!/usr/bin/env bash
# A print request on the command line ("/p" and a document) runs the quit
# handler once the loop starts, as no print handler is installed: the
# program ends by itself with 0.
. "$(dirname "$0")/lib.sh" "$@"

document="$E2E_OUT/capture.gif"
printf 'GIF89a' >"$document"

e2e_start /p "$(winepath -w "$document" 2>/dev/null)"
e2e_expect_exit 0 60
e2e_pass
