#!/usr/bin/env bash
# Where the hot keys reach the program under Wine (the README tells the
# user): Ctrl+Shift+Space registered as a hot key, and the key state the
# program polls, each pressed first while another X program (xlogo) has the
# keyboard focus, then while the program's own window has it. Wine hands
# both only to a program whose window has the focus: the presses over
# xlogo never arrive, the later ones do. That a press did not arrive is
# told by the probe's looks at the key state (it prints each), not by a
# time gone by. A tap as short as xdotool's reaches the registered key (the
# poll may miss it).
. "$(dirname "$0")/lib.sh" "$@"

command -v xlogo >/dev/null || e2e_fail "xlogo missing (x11-apps)"
xlogo -geometry 200x200+600+500 >/dev/null 2>&1 &
other=$!
trap 'xdotool keyup space shift ctrl; kill $other 2>/dev/null; e2e_cleanup' EXIT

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
# Until the probe has looked at the key state $1 more times, counted rather
# than timed: on a busy machine half a second may hold no look. The look
# printed first may have read the keys before this was called, hence one more.
looks() { tr -d '\r' <"$E2E_OUT/probe.out" | sed -n 's/^looked //p' | tail -n 1; }
wait_looks() {
  local from deadline=$((SECONDS + 20))
  from=$(looks)
  until [ "$(looks)" -ge $((${from:-0} + $1 + 1)) ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the probe looked at the keys fewer than $1 times in 20 s"
    sleep 0.05
  done
}

# The registered key: a tap over xlogo, then one over the program; a
# press queued behind the one reported is served once the probe has
# looked twice more.
focus '^xlogo$'
xdotool key ctrl+shift+space
focus '^Kintavo'
xdotool key ctrl+shift+space
e2e_wait_probe pressed 10
wait_looks 2
[ "$(lines pressed)" = 1 ] || e2e_fail "the hot key pressed over xlogo reached the program"

# The polled state: held over xlogo for ten looks, none of which may see it
# (the tap over the program may have been seen: its look is printed by
# then), then over the program until it is seen.
polled=$(lines polled)
focus '^xlogo$'
xdotool keydown ctrl shift space
wait_looks 10
[ "$(lines polled)" = "$polled" ] || e2e_fail "the keys held over xlogo were seen by the program"
xdotool keyup space shift ctrl
focus '^Kintavo'
xdotool keydown ctrl shift space
deadline=$((SECONDS + 10))
until [ "$(lines polled)" -gt "$polled" ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the held keys were not polled"
  sleep 0.05
done
xdotool keyup space shift ctrl
e2e_pass
