#!/usr/bin/env bash
# Configures and builds the native host build and the Windows cross build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# At most 8 jobs unless KINTAVO_JOBS says otherwise: the machine may be shared.
jobs=${KINTAVO_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
cmake -S "$root" -B "$root/build/host" -G Ninja >/dev/null
cmake --build "$root/build/host" -j "$jobs"
# The program ships without debug information, which halves the cross build.
cmake -S "$root" -B "$root/build/win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$root/build/win" -j "$jobs"
