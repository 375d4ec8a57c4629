# Sourced by the scripts: a private Wine prefix and, when no display is set,
# an Xvfb display of our own that is stopped (by pid) when the script exits.

kintavo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# KINTAVO_DPI=N runs the program on a display scaled to N dpi (the prefix's
# LogPixels), in a prefix of its own (whatever WINEPREFIX said) so that
# every other run keeps 96.
if [ -n "${KINTAVO_DPI:-}" ]; then
  export WINEPREFIX=$kintavo_root/build/wineprefix-${KINTAVO_DPI}dpi
else
  export WINEPREFIX=${WINEPREFIX:-$kintavo_root/build/wineprefix}
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

kintavo_xvfb_pid=""
kintavo_manager_pid=""

kintavo_stop_display() {
  if [ -n "$kintavo_manager_pid" ]; then
    kill "$kintavo_manager_pid" 2>/dev/null || true
    wait "$kintavo_manager_pid" 2>/dev/null || true
    kintavo_manager_pid=""
  fi
  if [ -n "$kintavo_xvfb_pid" ]; then
    kill "$kintavo_xvfb_pid" 2>/dev/null || true
    wait "$kintavo_xvfb_pid" 2>/dev/null || true
    kintavo_xvfb_pid=""
  fi
}

# Starts Xvfb on a free display number unless DISPLAY is already set. Xvfb
# picks the number itself (-displayfd), so runs started side by side never
# share or steal a display. KINTAVO_SCREEN overrides the screen geometry and
# depth (WxHxD); KINTAVO_WINDOW_MANAGER names a window manager (openbox) to
# run on it, as on a user's desktop.
kintavo_ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local geometry=${KINTAVO_SCREEN:-1280x1024x24}
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  kintavo_xvfb_pid=$!
  trap 'kintavo_stop_wine; kintavo_stop_display' EXIT
  local i
  for i in $(seq 100); do
    [ -s "$number_file" ] && break
    kill -0 "$kintavo_xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  local n
  n=$(head -n 1 "$number_file")
  rm -f "$number_file"
  if [ -z "$n" ]; then
    echo "Xvfb did not start (is the xvfb package installed?)" >&2
    kintavo_stop_display
    return 1
  fi
  export DISPLAY=":$n"
  # Tests that read the screen compare with the depth they were given.
  export KINTAVO_SCREEN_DEPTH=${geometry##*x}
  for i in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  if [ -n "${KINTAVO_WINDOW_MANAGER:-}" ]; then
    # Not the bare display a calling script may have had.
    export KINTAVO_BARE_DISPLAY=0
    "$KINTAVO_WINDOW_MANAGER" >/dev/null 2>&1 &
    kintavo_manager_pid=$!
    # Running once it has taken the root window's substructure (a second
    # manager is refused then): its check window stands on the root.
    for i in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
  else
    # No window manager runs on this display (see kintavo_ensure_prefix).
    export KINTAVO_BARE_DISPLAY=1
  fi
}

# Creates the prefix once; later runs reuse it.
# On a display without a window manager Wine waits up to 2 s for one each
# time a window it hands to the manager is hidden; there its windows are
# left unmanaged instead. On a desktop with a manager they are managed as
# usual, so the setting follows the display the prefix is used on.
# KINTAVO_MANAGED_WINDOWS=1 keeps them managed anyway (the docs' pictures
# keep the look of the pictures made so far: the content, no frame).
# Under a window manager Wine draws its windows' frames itself (Decorated
# N): the manager's own frame and menu would replace the system menu, and
# "About Kintavo..." in it, which a click on the frame's icon opens here.
kintavo_ensure_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
  # Wine's own faces (fonts-wine: Marlett, whose letters are the caption
  # buttons' symbols, Tahoma, MS Sans Serif) lie where this Wine does not
  # look; the prefix's Fonts folder, which it reads, links them.
  local font fonts="$WINEPREFIX/drive_c/windows/Fonts"
  for font in /usr/share/wine/fonts/*.ttf; do
    [ -e "$font" ] && [ -d "$fonts" ] && [ ! -e "$fonts/${font##*/}" ] && { ln -s "$font" "$fonts/" 2>/dev/null || true; }
  done
  if [ -n "${KINTAVO_DPI:-}" ] &&
    ! grep -qi "^\"LogPixels\"=dword:$(printf '%08x' "$KINTAVO_DPI")" "$WINEPREFIX/user.reg" 2>/dev/null; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$KINTAVO_DPI" /f >/dev/null 2>&1
    wineserver -w
  fi
  local bare=0
  [ "${KINTAVO_BARE_DISPLAY:-0}" = 1 ] && bare=1
  local unmanaged=0 undecorated=0
  [ $bare = 1 ] && [ "${KINTAVO_MANAGED_WINDOWS:-0}" != 1 ] && unmanaged=1
  [ $bare = 0 ] && undecorated=1
  kintavo_prefix_setting Managed $unmanaged
  kintavo_prefix_setting Decorated $undecorated
}

# The X11 driver's setting NAME is "N" when WANT is 1, absent when 0.
kintavo_prefix_setting() {
  local key='HKCU\Software\Wine\X11 Driver' name=$1 want=$2 has=0
  grep -q "^\"$name\"=\"N\"" "$WINEPREFIX/user.reg" 2>/dev/null && has=1
  if [ "$want" = 1 ] && [ $has = 0 ]; then
    wine reg add "$key" /v "$name" /d N /f >/dev/null 2>&1
    wineserver -w
  elif [ "$want" = 0 ] && [ $has = 1 ]; then
    wine reg delete "$key" /v "$name" /f >/dev/null 2>&1
    wineserver -w
  fi
}

kintavo_stop_wine() {
  wineserver -k >/dev/null 2>&1 || true
}
