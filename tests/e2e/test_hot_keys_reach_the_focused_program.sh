#!/usr/bin/env bash
# Where the hot keys reach the program under Wine (the README tells the
# user): Ctrl+Shift+Space registered as a hot key, and the key state the
# program polls, each pressed first while another X program (xlogo) has the
# keyboard focus, then while the program's own window has it. Wine hands
# both only to a program whose window has the focus: the presses over
# xlogo never arrive, the later ones do. Seen in order, so the earlier
# presses have had their chance when the later ones are reported. A tap
# as short as xdotool's reaches the registered key (the poll may miss it).
. "$(dirname "$0")/lib.sh" "$@"

command -v xlogo >/dev/null || e2e_fail "xlogo missing (x11-apps)"
xlogo -geometry 200x200+600+500 >/dev/null 2>&1 &
other=$!
trap 'kill $other 2>/dev/null; e2e_cleanup' EXIT

e2e_start_probe keys
e2e_wait_probe "registered 1" 60
focus() {
  local id deadline=$((SECONDS + 10))
  until id=$(xdotool search --onlyvisible --name "$1" | head -n 1) && [ -n "$id" ] &&
    xdotool windowfocus --sync "$id" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "could not focus '$1'"
    sleep 0.1
  done
}
lines() { tr -d '\r' <"$E2E_OUT/probe.out" | grep -c "^$1\$"; }

# The registered key: a tap over xlogo, then one over the program.
focus '^xlogo$'
xdotool key ctrl+shift+space
focus '^Kintavo'
xdotool key ctrl+shift+space
e2e_wait_probe pressed 10
[ "$(lines pressed)" = 1 ] || e2e_fail "the hot key pressed over xlogo reached the program"

# The polled state: held over xlogo for several looks, then over the program
# until it is seen (the tap may have been seen already).
polled=$(lines polled)
focus '^xlogo$'
xdotool keydown ctrl shift space
sleep 0.5 # ten looks at the key state
xdotool keyup space shift ctrl
focus '^Kintavo'
xdotool keydown ctrl shift space
deadline=$((SECONDS + 10))
until [ "$(lines polled)" -gt "$polled" ]; do
  [ "$SECONDS" -lt "$deadline" ] || { xdotool keyup space shift ctrl; e2e_fail "the held keys were not polled"; }
  sleep 0.05
done
xdotool keyup space shift ctrl
[ "$(lines polled)" = $((polled + 1)) ] || e2e_fail "the keys held over xlogo were seen by the program"
e2e_pass
