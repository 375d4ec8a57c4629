#!/usr/bin/env bash
# The standard editing keys in a text field, the user-name prompt's, on an
# international keyboard layout (US international, with dead keys): each
# key or keys after the field's last text gives the text the field then
# holds. Ctrl+Alt+V pastes what another program put on the clipboard after
# editing began. Escape leaves the name as it was; the program is idle.
. "$(dirname "$0")/lib.sh" "$@"
. "$(dirname "$0")/dialog_lib.sh"

# The display is this scenario's own (DISPLAY is emptied for it): the layout
# goes with it.
[ -n "$kintavo_xvfb_pid" ] || e2e_fail "run on a display of its own: the keyboard layout is changed"
setxkbmap -layout us -variant intl || e2e_fail "no US international layout"
forget_name() { wine reg delete 'HKCU\Software\Kintavo' /v UserName /f >/dev/null 2>&1; }
trap 'forget_name; e2e_cleanup' EXIT
forget_name

e2e_start_at_rest
main=$E2E_MAIN_X

field_reads() {
  local deadline=$((SECONDS + 5)) text
  until text=$(e2e_drive field OK | tr -d '\r') && [ "$text" = "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "after $2 the field reads '$text', not '$1'"
    sleep 0.1
  done
}

e2e_drive clipboard || e2e_fail "could not empty the clipboard"
name_prompt_open "$main"
xdotool windowfocus --sync "$(e2e_drive x-window OK 1000 | tr -d '\r')"
field_reads Anonymous "opening"
# The whole name is selected: pasted over.
e2e_drive clipboard Bob || e2e_fail "could not fill the clipboard"
xdotool key ctrl+alt+v
field_reads Bob "Ctrl+Alt+V"

# Keys (xdotool's names) and what the field then reads.
keys=(
  "Home Y|YBob"
  "End a|YBoba"
  "Home Right shift+End Z|YZ"
  "shift+Left shift+Left W|W"
  "ctrl+a A d a|Ada"
  "ctrl+a ctrl+c End ctrl+v|AdaAda"
  "shift+Home ctrl+x|"
  "ctrl+v ctrl+v|AdaAdaAdaAda"
  "ctrl+a dead_acute e|é"
  "dead_diaeresis u dead_grave a|éüà"
)
for entry in "${keys[@]}"; do
  IFS='|' read -r typed expected <<<"$entry"
  # shellcheck disable=SC2086 # one argument a key
  xdotool key --delay 20 $typed
  field_reads "$expected" "'$typed'"
done
e2e_expect_idle

xdotool key Escape
e2e_drive button OK 0 >/dev/null 2>&1 && e2e_fail "Escape left the prompt open"
name_prompt_open "$main"
field_reads Anonymous "Escape"
e2e_click_button Cancel
e2e_expect_idle
e2e_pass
