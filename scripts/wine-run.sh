#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's prefix; ctest's emulator.
set -euo pipefail
. "$(dirname "$0")/lib/display.sh"
kintavo_ensure_display
kintavo_ensure_prefix
wine "$@"
