#!/usr/bin/env bash
# Colour modes side by side in one run, on real X screen recordings made by
# bench/record_x_screen.sh (scenes "colourful" and "desktop", 1280x720):
# kintavo-encode --colours cube and --colours exact at 100%, 44% and 25%
# (both through --optimize, the lossless size pass) beside ffmpeg's two-pass
# palettegen/paletteuse route: bytes, best-of-three wall-clock time and PSNR
# against the screen (at 44% and 25% against the screen reduced by the same
# block weights, by Pillow). Without the border overlay, which is
# no loss of fidelity. Then the speed of the two modes at 1920x1080 (plain
# encoding, no --optimize) and the ratios the exact mode is held to:
# colourful 100% >= 45 dB at <= 1.7x the cube's bytes; desktop lossless at
# <= 2.2x; time <= 2x the cube's at 1920x1080.
# A measuring script, not a timed test.
#
# Usage: bench/colours_compare.sh [FRAMES]   (default 80)
# KINTAVO_ENCODE overrides the tool's path (default build/host).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${KINTAVO_ENCODE:-$root/build/host/tools/kintavo-encode/kintavo-encode}
frames=${1:-80}
fps=10
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$root/bench/wall_time.sh"

for scene in colourful desktop; do
    bash "$root/bench/record_x_screen.sh" 1280x720 "$frames" "$scene" >"$work/$scene.ppm" 2>/dev/null
done
bash "$root/bench/record_x_screen.sh" 1920x1080 "$frames" colourful >"$work/wide.ppm" 2>/dev/null

# PSNR in dB of a GIF against the PPM frames (reduced to the GIF's size), each
# GIF frame counted for as many input frames as its delay lasts, and the
# number of distinct colours per input frame (least and most); "inf" when
# every frame is exact.
psnr() {
    /usr/bin/python3 - "$1" "$2" "$fps" <<'PY'
import math, re, sys
from PIL import Image, ImageChops, ImageSequence, ImageStat
gif, ppm, fps = sys.argv[1], sys.argv[2], int(sys.argv[3])
data, pos, screen = open(ppm, "rb").read(), 0, []
with Image.open(gif) as im:
    size = im.size
    shown = []
    for frame in ImageSequence.Iterator(im):
        picture = frame.convert("RGB")
        shown += [picture] * max(1, round(frame.info.get("duration", 0) * fps / 1000))
squares, count, colours = 0.0, 0, []
while pos < len(data):
    m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data[pos:pos + 40])
    w, h = int(m[1]), int(m[2])
    pos += m.end()
    source = Image.frombytes("RGB", (w, h), data[pos:pos + 3 * w * h])
    pos += 3 * w * h
    colours.append(len(source.getcolors(1 << 24)))
    if source.size != size:
        # The area rule trims a length that the reduction does not divide:
        # alternately one pixel at the low and the high end.
        # Then 2 by 2 blocks to one pixel, or 3 by 3 blocks to 2 by 2 with
        # the weights 4 2 2 1 (each pixel doubled, then 3 by 3 blocks).
        for den, num in ((2, 1), (3, 2)):
            rw, rh = w % den, h % den
            if ((w - rw) * num // den, (h - rh) * num // den) == size:
                source = source.crop(((rw + 1) // 2, (rh + 1) // 2, w - rw // 2, h - rh // 2))
                if num == 2:
                    source = source.resize((2 * source.width, 2 * source.height), Image.NEAREST)
                source = source.reduce(2 if den == 2 else 3)
                break
        else:
            source = source.resize(size, Image.BOX)
    got = shown[min(count, len(shown) - 1)]
    rms = ImageStat.Stat(ImageChops.difference(source, got)).rms
    squares += sum(r * r for r in rms) / 3
    count += 1
mse = squares / count
print("inf" if mse == 0 else "%.1f" % (10 * math.log10(255 * 255 / mse)), min(colours), max(colours))
PY
}

row() { # label, ms, gif, ppm
    local quality
    quality=$(psnr "$3" "$4")
    printf '%-34s %8s %10s %7s\n' "$1" "$2" "$(bytes "$3")" "${quality%% *}"
}

declare -A size_of ms_of db_of
for scene in colourful desktop; do
    input=$work/$scene.ppm
    echo "$scene: $frames frames of 1280x720 at $fps fps"
    printf '%-34s %8s %10s %7s\n' "" "ms" "bytes" "PSNR dB"
    for percent in 100 44 25; do
        for colours in cube exact; do
            out=$work/$scene-$colours-$percent.gif
            ms=$(best_ms "$tool" --fps "$fps" --size "$percent" --no-border --colours "$colours" --optimize \
                -o "$out" "$input")
            quality=$(psnr "$out" "$input")
            printf '%-34s %8s %10s %7s\n' "kintavo-encode $colours $percent%" "$ms" "$(bytes "$out")" "${quality%% *}"
            size_of[$scene-$colours-$percent]=$(bytes "$out")
            db_of[$scene-$colours-$percent]=${quality%% *}
            if [ "$percent$colours" = 100exact ]; then echo "  (the screen's colours per frame: ${quality#* })"; fi
        done
        scale=""
        # The same trimmed area and block weights as the recorder's.
        if [ "$percent" = 44 ]; then scale="crop=iw-mod(iw\,3):ih-mod(ih\,3),scale=iw*2/3:ih*2/3:flags=area,"; fi
        if [ "$percent" = 25 ]; then scale="crop=iw-mod(iw\,2):ih-mod(ih\,2),scale=iw/2:ih/2:flags=area,"; fi
        out=$work/$scene-ffmpeg-$percent.gif
        ms=$(best_ms ffmpeg -v error -y -threads 1 -filter_threads 1 -f image2pipe -c:v ppm -framerate "$fps" \
            -i "$input" -filter_complex "${scale}split[a][b];[a]palettegen[p];[b][p]paletteuse" -f gif "$out")
        row "ffmpeg palettegen+paletteuse $percent%" "$ms" "$out" "$input"
    done
    echo
done

echo "speed at 1920x1080 ($frames frames, colourful, plain encoding):"
cube_ms=$(best_ms "$tool" --fps "$fps" --colours cube -o "$work/wide-cube.gif" "$work/wide.ppm")
exact_ms=$(best_ms "$tool" --fps "$fps" --colours exact -o "$work/wide-exact.gif" "$work/wide.ppm")
echo "  cube $cube_ms ms, exact $exact_ms ms"
echo
awk -v cb="${size_of[colourful-cube-100]}" -v eb="${size_of[colourful-exact-100]}" -v edb="${db_of[colourful-exact-100]}" \
    -v gcb="${size_of[desktop-cube-100]}" -v geb="${size_of[desktop-exact-100]}" -v gdb="${db_of[desktop-exact-100]}" \
    -v cms="$cube_ms" -v ems="$exact_ms" 'BEGIN {
    printf "colourful 100%%: exact %s dB (target >= 45), bytes exact / cube %.2f (target <= 1.7)\n", edb, eb / cb
    printf "desktop 100%%:   exact %s dB (target inf: lossless), bytes exact / cube %.2f (target <= 2.2)\n", gdb, geb / gcb
    printf "time exact / cube at 1920x1080: %.2f (target <= 2)\n", (cms > 0 ? ems / cms : 0)
}'
