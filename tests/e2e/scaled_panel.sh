# Sourced by a scenario run on a scaled display (KINTAVO_DPI set: the prefix
# of scripts/lib/display.sh at that dpi), after lib.sh:
#
#   scaled_panel_reference   # before e2e_start: the panel at 96 dpi
#   scaled_panel_check       # after e2e_start: the panel at KINTAVO_DPI
#
# The reference starts the program in the ordinary prefix (96 dpi), measures
# its panel at rest and ends it. The check wants the scenario's program, at
# rest too, to show a panel whose content is the 96-dpi content times the
# scale (its height within 2 pixels and half a pixel for each of the 14 text
# rows, whose font cells are whole pixels; its width within 2 pixels, as
# text keeps the 96-dpi proportions), and push buttons whose titles lie whole and centred in them and are
# as tall as at 96 dpi times the scale, within 2 pixels.

scaled_panel_dir=$(dirname "${BASH_SOURCE[0]}")

# Sets panel_w, panel_h (the main window's content) and panel_ink (the height
# of the Start button's title) of the panel at rest, in screenshot NAME.
scaled_panel_measure() {
  local name=$1 left top right bottom cx cy rect ink
  e2e_wait_panel_rest
  read -r left top right bottom <<<"$E2E_MAIN_RECT"
  read -r cx cy <<<"$(e2e_drive client JMainWindow | tr -d '\r')"
  [ -n "$cy" ] || e2e_fail "no client origin of the main window"
  e2e_screenshot "$name"
  rect=$(e2e_drive button-rect Start 2000 | tr -d '\r') || e2e_fail "no Start button"
  ink=$(/usr/bin/python3 "$scaled_panel_dir/button_text.py" "$E2E_OUT/$name.png" $rect) ||
    e2e_fail "the Start button shows no title in $name"
  # Its frame is as wide on the left, the right and the bottom.
  panel_w=$((right - left - 2 * (cx - left)))
  panel_h=$((bottom - cy - (cx - left)))
  panel_ink=${ink##* }
  panel_outer="$((right - left))x$((bottom - top))"
}

scaled_panel_reference() {
  local dpi=$KINTAVO_DPI prefix=$WINEPREFIX
  export WINEPREFIX=$kintavo_root/build/wineprefix
  unset KINTAVO_DPI
  kintavo_ensure_prefix
  e2e_start
  e2e_wait_main_window
  scaled_panel_measure panel96
  base_w=$panel_w base_h=$panel_h base_ink=$panel_ink base_outer=$panel_outer
  kill "$e2e_pid" 2>/dev/null
  wait "$e2e_pid" 2>/dev/null
  e2e_pid=""
  export KINTAVO_DPI=$dpi WINEPREFIX=$prefix
}

# |$1 - $2| <= $3, in hundredths of a pixel.
scaled_panel_near() {
  local d=$(($1 - $2))
  [ "${d#-}" -le "$3" ]
}

scaled_panel_check() {
  local shot=panel$KINTAVO_DPI b rect ink l r t d
  scaled_panel_measure "$shot"
  echo "panel content ${base_w}x${base_h} at 96 dpi, ${panel_w}x${panel_h} at $KINTAVO_DPI dpi;" \
    "outer $base_outer, $panel_outer"
  # Sizes times the scale, in hundredths of a pixel.
  local sw=$((base_w * KINTAVO_DPI * 100 / 96)) sh=$((base_h * KINTAVO_DPI * 100 / 96))
  scaled_panel_near $((panel_h * 100)) "$sh" $((200 + 14 * 50)) ||
    e2e_fail "panel height $panel_h at $KINTAVO_DPI dpi, $base_h at 96"
  scaled_panel_near $((panel_w * 100)) "$sw" 200 ||
    e2e_fail "panel width $panel_w at $KINTAVO_DPI dpi, $base_w at 96"
  scaled_panel_near $((panel_ink * 100)) $((base_ink * KINTAVO_DPI * 100 / 96)) 200 ||
    e2e_fail "the Start title is $panel_ink pixels high at $KINTAVO_DPI dpi, $base_ink at 96"
  for b in Start Grab "Select Area" "Refresh Screen"; do
    rect=$(e2e_drive button-rect "$b" 2000 | tr -d '\r') || e2e_fail "no '$b' button"
    ink=$(/usr/bin/python3 "$scaled_panel_dir/button_text.py" "$E2E_OUT/$shot.png" $rect) ||
      e2e_fail "the '$b' button shows no title"
    read -r l r t d _ <<<"$ink"
    [ "$l" -ge 4 ] && [ "$r" -ge 4 ] && [ "$t" -ge 4 ] && [ "$d" -ge 4 ] ||
      e2e_fail "the title of '$b' reaches the button's edge (margins $ink)"
    scaled_panel_near "$l" "$r" 2 && scaled_panel_near "$t" "$d" 2 ||
      e2e_fail "the title of '$b' is not centred in the button (margins $ink)"
  done
}
