#!/usr/bin/env bash
# A child window and a modal alert appear where the placement puts them: the
# child's content centred on the main window's content, the alert centred
# across and one third down it.
. "$(dirname "$0")/lib.sh" "$@"

e2e_start_probe place
e2e_wait_probe shown
# Client (left top right bottom) and outer rectangles on the screen, as the
# platform reports them.
read -r _ ml mt mr mb _ <<<"$(grep '^main' "$E2E_OUT/probe.out" | tr -d '\r')"
read -r _ cl ct cr cb col cot cor cob <<<"$(grep '^child' "$E2E_OUT/probe.out" | tr -d '\r')"
read -r _ al at ar ab aol aot aor aob <<<"$(grep '^alert' "$E2E_OUT/probe.out" | tr -d '\r')"
[ "$ml $mt $((mr - ml)) $((mb - mt))" = "60 40 700 500" ] || e2e_fail "main content at $ml $mt $mr $mb"
# The child: half the main window's outer size, centred on its content.
read -r _ _ _ _ _ mol mot mor mob <<<"$(grep '^main' "$E2E_OUT/probe.out" | tr -d '\r')"
[ $((cr - cl)) -eq $(((mor - mol) / 2)) ] || e2e_fail "child content width $((cr - cl)), not half of $((mor - mol))"
[ $((cb - ct)) -eq $(((mob - mot) / 2)) ] || e2e_fail "child content height $((cb - ct)), not half of $((mob - mot))"
[ "$col" -eq $((ml + 700 / 2 - (cor - col) / 2)) ] || e2e_fail "child outer left $col is not centred"
[ "$cot" -eq $((mt + 500 / 2 - (cob - cot) / 2)) ] || e2e_fail "child outer top $cot is not centred"
# The alert (a top-level window): its content at the main content's left plus
# half the room its outer width leaves, and its top plus a third of the room.
[ "$al" -eq $((ml + (700 - (aor - aol)) / 2)) ] || e2e_fail "alert content left $al is not centred"
[ "$at" -eq $((mt + (500 - (aob - aot)) / 3)) ] || e2e_fail "alert content top $at is not a third down"

# On the screen: red inside the child's content up to its edges, blue inside
# the alert's, the frames and the workspace grey around them.
e2e_screenshot placed
expect() {
  local got
  got=$(e2e_pixel placed "$1" "$2")
  [ "$got" = "$3" ] || e2e_fail "pixel ($1, $2) is '$got', not '$3' ($4)"
}
expect "$cl" $((cb - 1)) "255 0 0" "child content, bottom-left corner"
expect $((cr - 1)) $((cb - 1)) "255 0 0" "child content, bottom-right corner"
expect $((ml + 2)) $((mb - 2)) "128 128 128" "main window's workspace"
expect "$al" "$at" "0 0 255" "alert content, top-left corner"
expect $((ar - 1)) $((ab - 1)) "0 0 255" "alert content, bottom-right corner"
[ "$(e2e_pixel placed $((al - 1)) $((ab - 1)))" != "0 0 255" ] || e2e_fail "blue left of the alert's content"
[ "$(e2e_pixel placed "$al" "$ab")" != "0 0 255" ] || e2e_fail "blue below the alert's content"
[ "$(e2e_pixel placed $((cl - 1)) $((cb - 1)))" != "255 0 0" ] || e2e_fail "red left of the child's content"
[ "$(e2e_pixel placed "$cl" "$cb")" != "255 0 0" ] || e2e_fail "red below the child's content"
e2e_pass
