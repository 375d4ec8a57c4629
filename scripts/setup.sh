#!/usr/bin/env bash
# Installs the Debian packages that both builds and every test need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

# gcc: cc builds the tests' giflib frame reader; python3: /usr/bin/python3
# runs the Pillow-based tests; x11-apps and xterm: the X programs the scenarios film;
# fonts-dejavu-core: the faces the pictures' generator draws with;
# fonts-wine, fonts-liberation: the faces Wine itself recommends (without
# them the caption buttons show the letters "0 1 r" for their symbols);
# openbox: the window manager some scenarios run under; x11-xkb-utils:
# setxkbmap, for a keyboard layout with dead keys.
packages=(
  cmake ninja-build gcc g++ make python3
  googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  wine wine32:i386 xvfb xdotool imagemagick x11-utils x11-apps xterm fonts-dejavu-core
  fonts-wine fonts-liberation openbox x11-xkb-utils
  libgif-dev giflib-tools gifsicle ffmpeg python3-pil
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# wine32 lives in the i386 architecture; without it 32-bit programs do not start.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
