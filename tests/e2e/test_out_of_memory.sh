#!/usr/bin/env bash
# Out of memory in the running program: the heap fails from a chosen moment
# after start (KINTAVO_TEST_HEAP_FAILS_AFTER_MS of the hooked build); the alert
# shows "Out of Memory" with "Ok" and "More Info", "More Info" shows the
# explanation with "Ok", and the program ends with exit code 0.
. "$(dirname "$0")/lib.sh" "$@"
e2e_use_hooked_build

export KINTAVO_TEST_HEAP_FAILS_AFTER_MS=1500
e2e_start
unset KINTAVO_TEST_HEAP_FAILS_AFTER_MS

more=$(e2e_drive button "More Info" 60000 | tr -d '\r') || e2e_fail "no \"More Info\" button appeared"
e2e_drive button "Ok" 1000 >/dev/null || e2e_fail "the first alert has no \"Ok\" button"
e2e_screenshot out_of_memory
read -r x y <<<"$more"
# The alert's white background just above the button, on the black screen.
[ "$(e2e_pixel out_of_memory "$x" $((y - 14)))" = "255 255 255" ] || e2e_fail "no alert around \"More Info\""
xdotool mousemove "$x" "$y" click 1

# The explanation: one button, "Ok", and no "More Info" any more.
ok=""
for i in $(seq 100); do
  if ! e2e_drive button "More Info" 0 >/dev/null; then
    ok=$(e2e_drive button "Ok" 0 | tr -d '\r') && break
  fi
  sleep 0.1
done
[ -n "$ok" ] || e2e_fail "the explanation did not replace the first alert"
e2e_screenshot explanation
read -r x y <<<"$ok"
xdotool mousemove "$x" "$y" click 1
e2e_expect_exit 0 30
e2e_pass
