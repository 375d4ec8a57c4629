# Sourced by the scripts: a private Wine prefix and, when no display is set,
# an Xvfb display of our own that is stopped (by pid) when the script exits.

kintavo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$kintavo_root/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

kintavo_xvfb_pid=""

kintavo_stop_display() {
  if [ -n "$kintavo_xvfb_pid" ]; then
    kill "$kintavo_xvfb_pid" 2>/dev/null || true
    wait "$kintavo_xvfb_pid" 2>/dev/null || true
    kintavo_xvfb_pid=""
  fi
}

# Starts Xvfb on a free display number unless DISPLAY is already set.
# KINTAVO_SCREEN overrides the screen geometry and depth (WxHxD).
kintavo_ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n=${KINTAVO_DISPLAY_BASE:-90}
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${KINTAVO_SCREEN:-1280x1024x24}" -nolisten tcp >/dev/null 2>&1 &
  kintavo_xvfb_pid=$!
  export DISPLAY=":$n"
  # Tests that read the screen compare with the depth they were given.
  local geometry=${KINTAVO_SCREEN:-1280x1024x24}
  export KINTAVO_SCREEN_DEPTH=${geometry##*x}
  local i
  for i in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  trap 'kintavo_stop_wine; kintavo_stop_display' EXIT
}

# Creates the prefix once; later runs reuse it.
kintavo_ensure_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
}

kintavo_stop_wine() {
  wineserver -k >/dev/null 2>&1 || true
}
