#!/usr/bin/env bash
# Installs what is needed, builds kintavo.exe and runs it under Wine
# (on an Xvfb display of its own when none is set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
. "$root/scripts/lib/display.sh"
kintavo_ensure_display
kintavo_ensure_prefix
echo "Kintavo is running on display $DISPLAY"
exec wine "$root/build/win/kintavo.exe" "$@"
