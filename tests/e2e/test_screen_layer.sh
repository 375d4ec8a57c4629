#!/usr/bin/env bash
# What the program draws on the screen shows in a layer above other programs'
# windows and never touches them: the outline bands show stripes and drawn
# twice leave the screen as it was; a picture saved under, drawn and restored
# leaves the screen as before while the program below goes on changing; a
# read from the desktop gives the real screen. Drives kintavo-screen-probe.exe
# (the framework's screen port) over xlogo (still) and xclock (changing).
. "$(dirname "$0")/lib.sh" "$@"

probe=$(dirname "$e2e_exe")/kintavo-screen-probe.exe
x_pids=()
layer_cleanup() {
  [ -n "${PROBE_PID:-}" ] && kill "$PROBE_PID" 2>/dev/null
  local p
  for p in "${x_pids[@]}"; do kill "$p" 2>/dev/null; done
  e2e_cleanup
}
trap layer_cleanup EXIT

xlogo -geometry 400x300+100+100 >/dev/null 2>&1 &
x_pids+=($!)
xclock -geometry 200x200+600+100 -update 1 >/dev/null 2>&1 &
x_pids+=($!)

coproc PROBE (cd "$E2E_OUT" && exec wine "$probe" 2>"$E2E_OUT/probe.log")
ask() {
  echo "$*" >&"${PROBE[1]}"
  read -r -t 60 -u "${PROBE[0]}" answer || e2e_fail "probe gave no answer to: $*"
  answer=${answer%$'\r'}
  case "$answer" in ok*) ;; *) e2e_fail "probe: $* -> $answer" ;; esac
}
ask layers

# Pixels that differ between two screenshots inside a WxH+X+Y area.
differing() {
  convert "$E2E_OUT/$1.png" -crop "$3" +repage "$E2E_OUT/crop_a.png"
  convert "$E2E_OUT/$2.png" -crop "$3" +repage "$E2E_OUT/crop_b.png"
  compare -metric AE "$E2E_OUT/crop_a.png" "$E2E_OUT/crop_b.png" null: 2>&1 | cut -d' ' -f1
}

# Pixels of the stripe colour in a WxH+X+Y area of a screenshot.
stripe_pixels() {
  convert "$E2E_OUT/$1.png" -crop "$2" +repage txt:- | grep -c 'srgb(255,96,0)\|#FF6000'
}

# Screenshots NAME until `condition` holds, for up to 10 s.
wait_shot() {
  local name=$1 deadline=$((SECONDS + 10))
  shift
  while :; do
    e2e_screenshot "$name"
    "$@" && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# Both X programs are up (their areas are no longer the empty black root).
not_black() { [ "$(e2e_pixel "$1" 300 250)" != "0 0 0" ] && [ "$(e2e_pixel "$1" 700 110)" != "0 0 0" ]; }
wait_shot before not_black before || e2e_fail "xlogo and xclock did not appear"

# The outline of (150, 150)-(450, 350): the stripes show along each band,
# four pixels of every eight.
ask outline 150 150 450 350 0
top_has_stripes() { [ "$(stripe_pixels outline 298x1+151+150)" -ge 140 ]; }
wait_shot outline top_has_stripes || e2e_fail "no stripes on the outline's top band"
striped=$(stripe_pixels outline 298x1+151+150)
for band in 298x1+151+349 1x200+150+150 1x200+449+150; do
  n=$(stripe_pixels outline "$band")
  striped=$((striped + n))
  total=$(( ${band%%x*} * $(echo "$band" | sed 's/^[0-9]*x\([0-9]*\).*/\1/') ))
  [ $((n * 2)) -ge $((total - 8)) ] && [ $((n * 2)) -le $((total + 8)) ] ||
    e2e_fail "band $band has $n stripe pixels of $total"
done
# Only the stripes change: the layer windows show what lies below everywhere
# else, their padding past the bands included.
changed=$(differing before outline 400x300+100+100)
[ "$changed" -eq "$striped" ] || e2e_fail "the outline changed $changed pixels, its stripes are $striped"

ask outline 150 150 450 350 0
same_as_before() { [ "$(differing before "$1" 400x300+100+100)" = 0 ]; }
wait_shot erased same_as_before erased || e2e_fail "drawing the outline twice did not restore the screen"
ask layers
[ "$answer" = "ok 0" ] || e2e_fail "layer windows still shown after the erase: $answer"

# A picture over the still xlogo: saved under, drawn, restored.
ask save 268 218 332 281
ask picture 514 268 218
picture_shows() { [ "$(differing before "$1" 64x63+268+218)" -gt 100 ]; }
wait_shot picture picture_shows picture || e2e_fail "the picture did not show"
ask restore
wait_shot restored same_as_before restored || e2e_fail "restoring the picture did not give the screen back"

# Over the clock's centre: after the restore the clock below shows through and
# keeps changing; a frozen copy would not.
ask save 668 168 732 231
ask picture 513 668 168
clock_covered() { [ "$(differing before "$1" 64x63+668+168)" -gt 100 ]; }
wait_shot covered clock_covered covered || e2e_fail "the picture over the clock did not show"
ask restore
e2e_screenshot live0
ticking() { [ "$(differing live0 "$1" 64x63+668+168)" -gt 0 ]; }
wait_shot live1 ticking live1 || e2e_fail "the clock under the restored picture does not change"
ask layers
[ "$answer" = "ok 0" ] || e2e_fail "layer windows still shown after the restore: $answer"

# The desktop reads the real screen where the layer draws nothing.
e2e_screenshot desktop
ask desktop 120 120 40 40 "desktop.ppm"
convert "$E2E_OUT/desktop.png" -crop 40x40+120+120 +repage "$E2E_OUT/desktop_crop.png"
n=$(compare -metric AE "$E2E_OUT/desktop.ppm" "$E2E_OUT/desktop_crop.png" null: 2>&1 | cut -d' ' -f1)
[ "$n" = 0 ] || e2e_fail "the desktop read differs from the screenshot in $n pixels"

ask quit
e2e_pass
