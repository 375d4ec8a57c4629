#!/usr/bin/env bash
# Installs what is needed, builds both builds and runs every test:
# the native unit tests, then the Windows-side and end-to-end tests under Wine.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" || exit 1
bash "$root/scripts/build.sh" || exit 1

. "$root/scripts/lib/display.sh"
kintavo_ensure_display || exit 1
kintavo_ensure_prefix

status=0
ctest --test-dir "$root/build/host" --output-on-failure -j "${KINTAVO_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}" || status=1
ctest --test-dir "$root/build/win" --output-on-failure || status=1
exit $status
