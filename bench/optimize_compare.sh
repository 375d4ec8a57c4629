#!/usr/bin/env bash
# Side by side in one run, on every real X screen recording this script makes
# (bench/record_x_screen.sh: the desktop scene at 1280x720 and 1920x1080, a
# typing session at 1280x720; or the PPM files given): kintavo-encode's plain
# GIF, its --optimize GIF and gifsicle -O3 applied to the plain GIF (bytes
# and best-of-three wall-clock time, single-threaded), with a check that the
# optimized GIF shows exactly the plain GIF's frames (giflib and Pillow);
# the time of the pass itself and the bytes with each of its parts turned
# off (kintavo_bench), so the share of each shows; and, when
# KINTAVO_ENCODE_REFERENCE names an earlier build of the tool, its frames per
# second beside today's (plain GIFs compared byte for byte).
# A measuring script, not a timed test.
#
# Usage: bench/optimize_compare.sh [FILE.ppm...]
# KINTAVO_ENCODE overrides the tool's path (default build/host).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${KINTAVO_ENCODE:-$root/build/host/tools/kintavo-encode/kintavo-encode}
bench=${KINTAVO_BENCH:-$root/build/host/kintavo_bench}
fps=10
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
inputs=("$@")
if [ ${#inputs[@]} -eq 0 ]; then
    for scene in "1280x720 desktop" "1920x1080 desktop" "1280x720 typing"; do
        set -- $scene
        inputs+=("$work/$2-$1.ppm")
        bash "$root/bench/record_x_screen.sh" "$1" 80 "$2" >"$work/$2-$1.ppm" 2>/dev/null
    done
fi
cc -O1 -o "$work/gif_frames" "$root/tests/tools/gif_frames.c" -lgif

. "$root/bench/wall_time.sh"

same_frames() { # plain optimized: the frames and delays alike in giflib and Pillow
    "$work/gif_frames" "$1" >"$work/a.txt" && "$work/gif_frames" "$2" >"$work/b.txt" || return 1
    /usr/bin/python3 - "$1" "$2" "$work/a.txt" "$work/b.txt" <<'PY'
import sys
from PIL import Image, ImageSequence
def frames(path):
    with Image.open(path) as im:
        return [(f.info.get("duration"), f.convert("RGB").tobytes()) for f in ImageSequence.Iterator(im)]
def giflib(path):  # each frame's delay and the picture giflib composes, as tests/tools/gif_frames.c prints them
    data, pos, size, out = open(path, "rb").read(), 0, 0, []
    while pos < len(data):
        end = data.index(b"\n", pos)
        fields, pos = data[pos:end].split(), end + 1
        if fields[0] == b"screen":
            size = int(fields[1]) * int(fields[2]) * 3
        elif fields[0] == b"comment":
            pos += int(fields[1]) + 1
        elif fields[0] == b"frame":
            out.append((fields[5], data[pos:pos + size]))
            pos += size
    return out
sys.exit(0 if frames(sys.argv[1]) == frames(sys.argv[2]) and giflib(sys.argv[3]) == giflib(sys.argv[4]) else 1)
PY
}

printf '%-26s %9s %9s %9s %8s %8s %9s %9s %7s\n' "recording" "plain B" "optim. B" "gifsicle" "opt/gs" "opt/pl" "pass ms" "gs ms" "pass/gs"
names=()
for input in "${inputs[@]}"; do
    name=$(basename "$input" .ppm)
    names+=("$name")
    plain_ms=$(best_ms "$tool" --fps "$fps" -o "$work/$name.plain.gif" "$input")
    opt_ms=$(best_ms "$tool" --fps "$fps" --optimize -o "$work/$name.opt.gif" "$input")
    gs_ms=$(best_ms gifsicle -O3 "$work/$name.plain.gif" -o "$work/$name.gs.gif")
    pass_ms=$(KINTAVO_PLAIN_GIF="$work/$name.plain.gif" "$bench" --benchmark_filter='OptimizePass/without:0$' \
        --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ { print $2 }')
    same_frames "$work/$name.plain.gif" "$work/$name.opt.gif" && same=same || same=DIFFERENT
    pb=$(bytes "$work/$name.plain.gif") ob=$(bytes "$work/$name.opt.gif") gb=$(bytes "$work/$name.gs.gif")
    awk -v n="$name" -v pb="$pb" -v ob="$ob" -v gb="$gb" -v p="$pass_ms" -v g="$gs_ms" -v s="$same" 'BEGIN {
        printf "%-26s %9d %9d %9d %8.3f %8.3f %9.1f %9d %7.2f  frames %s\n", n, pb, ob, gb, ob / gb, ob / pb, p, g,
            (g > 0 ? p / g : 0), s }'
    echo "(whole tool: plain $plain_ms ms, --optimize $opt_ms ms)"
done

echo
echo "bytes with each part of the pass turned off (share: how much larger the file gets without it)"
for name in "${names[@]}"; do
    KINTAVO_PLAIN_GIF="$work/$name.plain.gif" "$bench" --benchmark_filter='OptimizePass' 2>/dev/null |
        awk -v n="$name" 'BEGIN { split("all,cut rectangles,code size and index per frame,full table kept,stretches by their colours,all unchanged transparent,all colour", part, ",") }
        /BM_OptimizePass\/without:/ {
            split($1, a, ":"); k = a[2] + 1
            for (i = 1; i <= NF; ++i) if ($i ~ /^bytes=/) { v = $i; sub(/bytes=/, "", v); m = v ~ /k$/ ? 1000 : 1; sub(/k$/, "", v); b[k] = v * m }
        }
        END { printf "%s: all %d;", n, b[1]; for (k = 2; k <= 7; ++k) printf " without %s +%.2f%%;", part[k], 100 * (b[k] / b[1] - 1); print "" }'
done

if [ -n "${KINTAVO_ENCODE_REFERENCE:-}" ]; then
    echo
    for input in "${inputs[@]}"; do
        name=$(basename "$input" .ppm)
        ref_ms=$(best_ms "$KINTAVO_ENCODE_REFERENCE" --fps "$fps" -o "$work/$name.ref.gif" "$input")
        now_ms=$(best_ms "$tool" --fps "$fps" -o "$work/$name.plain.gif" "$input")
        cmp -s "$work/$name.ref.gif" "$work/$name.plain.gif" && same=identical || same=DIFFERENT
        awk -v n="$name" -v r="$ref_ms" -v p="$now_ms" -v s="$same" 'BEGIN {
            printf "tool frames/s on %s: reference %.1f, today %.1f (%.2fx); plain GIFs %s\n", n, 80000 / r, 80000 / p, r / p, s }'
    done
fi
