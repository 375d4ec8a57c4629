#!/usr/bin/env bash
# Side by side on one PPM input (a screen-like 1920x1080 sequence, about 5%
# of the pixels changing per frame): kintavo-encode against ffmpeg's GIF
# encoder (time and bytes), and our GIF against gifsicle -O3 applied to it
# (bytes). A measuring script, not a timed test; every program runs
# single-threaded, best of three wall-clock runs on a warm page cache.
#
# Usage: bench/encode_compare.sh [FRAMES]   (default 30)
# KINTAVO_ENCODE overrides the tool's path (default build/host).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${KINTAVO_ENCODE:-$root/build/host/tools/kintavo-encode/kintavo-encode}
frames=${1:-30}
fps=10
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input=$work/frames.ppm
/usr/bin/python3 "$root/bench/make_screen_frames.py" "$frames" >"$input"

. "$root/bench/wall_time.sh"

row() { # name, ms, file
    local fps_done
    fps_done=$(awk -v f="$frames" -v ms="$2" 'BEGIN { printf "%.1f", (ms > 0 ? f * 1000 / ms : 0) }')
    printf '%-40s %9s %9s %12s\n' "$1" "$2" "$fps_done" "$(bytes "$3")"
}

ffmpeg_in=(-v error -y -threads 1 -filter_threads 1 -f image2pipe -c:v ppm -framerate "$fps" -i "$input")

echo "input: $frames frames of 1920x1080 at $fps fps, $(bytes "$input") bytes of PPM"
printf '%-40s %9s %9s %12s\n' "encoder" "ms" "frames/s" "bytes"
for size in 100 44 25; do
    ms=$(best_ms "$tool" --fps "$fps" --size "$size" -o "$work/kintavo-$size.gif" "$input")
    row "kintavo-encode --size $size" "$ms" "$work/kintavo-$size.gif"
    eval "ms_$size=$ms"
done
ms=$(best_ms ffmpeg "${ffmpeg_in[@]}" -f gif "$work/ffmpeg.gif")
row "ffmpeg -f gif (its GIF encoder, defaults)" "$ms" "$work/ffmpeg.gif"
ms_ffmpeg=$ms
ms=$(best_ms ffmpeg "${ffmpeg_in[@]}" \
    -filter_complex "split[a][b];[a]palettegen[p];[b][p]paletteuse" -f gif "$work/ffmpeg-palette.gif")
row "ffmpeg palettegen+paletteuse" "$ms" "$work/ffmpeg-palette.gif"
ms=$(best_ms gifsicle -O3 "$work/kintavo-100.gif" -o "$work/gifsicle.gif")
row "gifsicle -O3 of kintavo's 100% GIF" "$ms" "$work/gifsicle.gif"

echo
awk -v k="$ms_100" -v f="$ms_ffmpeg" -v kb="$(bytes "$work/kintavo-100.gif")" \
    -v fb="$(bytes "$work/ffmpeg.gif")" -v gb="$(bytes "$work/gifsicle.gif")" 'BEGIN {
    printf "time  ffmpeg / kintavo-encode (100%%): %.2f\n", (k > 0 ? f / k : 0)
    printf "bytes ffmpeg / kintavo-encode (100%%): %.2f\n", fb / kb
    printf "bytes gifsicle -O3 / kintavo-encode (100%%): %.3f\n", gb / kb
}'
