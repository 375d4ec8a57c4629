#!/usr/bin/env bash
# Side by side in one run on a real X screen recording (bench/record_x_screen.sh,
# or a PPM file given): kintavo-encode's plain GIF, its --optimize GIF and
# gifsicle -O3 applied to the plain GIF (bytes and best-of-three wall-clock
# time, single-threaded), with a check that the optimized GIF shows exactly
# the plain GIF's frames (Pillow); then the tool's frames per second against
# a reference build of it when KINTAVO_ENCODE_REFERENCE names one (and the
# time of its --optimize pass beside today's), and the
# capture pipeline's time per frame before and after the one-pass walk
# (kintavo_bench, the reference walk beside today's) with the ratio.
# A measuring script, not a timed test.
#
# Usage: bench/optimize_compare.sh [WIDTHxHEIGHT [FRAMES]] | [FILE.ppm]
#        (default 1280x720, 80 frames)
# KINTAVO_ENCODE overrides the tool's path (default build/host).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${KINTAVO_ENCODE:-$root/build/host/tools/kintavo-encode/kintavo-encode}
bench=${KINTAVO_BENCH:-$root/build/host/kintavo_bench}
fps=10
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -f "${1:-}" ]; then
    input=$1
else
    input=$work/frames.ppm
    bash "$root/bench/record_x_screen.sh" "${1:-1280x720}" "${2:-80}" >"$input" 2>/dev/null
fi
# Frames and size of the PPM input.
read -r frames size < <(/usr/bin/python3 - "$input" <<'PY'
import re, sys
data, pos, count, size = open(sys.argv[1], "rb").read(), 0, 0, ""
while pos < len(data):
    m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data[pos:pos + 40])
    w, h = int(m[1]), int(m[2])
    pos += m.end() + w * h * 3
    count, size = count + 1, "%dx%d" % (w, h)
print(count, size)
PY
)

. "$root/bench/wall_time.sh"

echo "input: $frames frames of $size at $fps fps"
printf '%-44s %9s %12s\n' "" "ms" "bytes"
plain_ms=$(best_ms "$tool" --fps "$fps" -o "$work/plain.gif" "$input")
printf '%-44s %9s %12s\n' "kintavo-encode (plain)" "$plain_ms" "$(bytes "$work/plain.gif")"
opt_ms=$(best_ms "$tool" --fps "$fps" --optimize -o "$work/optimized.gif" "$input")
printf '%-44s %9s %12s\n' "kintavo-encode --optimize" "$opt_ms" "$(bytes "$work/optimized.gif")"
gifsicle_ms=$(best_ms gifsicle -O3 "$work/plain.gif" -o "$work/gifsicle.gif")
printf '%-44s %9s %12s\n' "gifsicle -O3 of the plain GIF" "$gifsicle_ms" "$(bytes "$work/gifsicle.gif")"
/usr/bin/python3 - "$work/plain.gif" "$work/optimized.gif" <<'PY'
import sys
from PIL import Image, ImageSequence
def frames(path):
    with Image.open(path) as im:
        return [(f.info.get("duration"), f.convert("RGB").tobytes()) for f in ImageSequence.Iterator(im)]
same = frames(sys.argv[1]) == frames(sys.argv[2])
print("optimized frames equal the plain frames (Pillow):", "yes" if same else "NO")
sys.exit(0 if same else 1)
PY
awk -v p="$plain_ms" -v o="$opt_ms" -v g="$gifsicle_ms" -v pb="$(bytes "$work/plain.gif")" \
    -v ob="$(bytes "$work/optimized.gif")" -v gb="$(bytes "$work/gifsicle.gif")" 'BEGIN {
    printf "bytes --optimize / gifsicle -O3: %.3f; --optimize / plain: %.3f; gifsicle -O3 / plain: %.3f\n", ob / gb, ob / pb, gb / pb
    printf "time of the --optimize pass (optimize - plain) / gifsicle -O3: %.2f\n", (g > 0 ? (o - p) / g : 0)
}'
if [ -n "${KINTAVO_ENCODE_REFERENCE:-}" ]; then
    ref_ms=$(best_ms "$KINTAVO_ENCODE_REFERENCE" --fps "$fps" -o "$work/reference.gif" "$input")
    cmp -s "$work/reference.gif" "$work/plain.gif" && same=identical || same=DIFFERENT
    ref_opt_ms=$(best_ms "$KINTAVO_ENCODE_REFERENCE" --fps "$fps" --optimize -o "$work/reference-optimized.gif" "$input")
    awk -v r="$ref_ms" -v p="$plain_ms" -v f="$frames" -v s="$same" -v ro="$ref_opt_ms" -v o="$opt_ms" \
        -v g="$gifsicle_ms" 'BEGIN {
        printf "tool frames/s: reference %.1f, today %.1f (%.2fx); plain GIFs %s\n", f * 1000 / r, f * 1000 / p, r / p, s
        printf "--optimize pass: reference %d ms (%.2f of gifsicle -O3), today %d ms (%.2f)\n", ro - r,
            (g > 0 ? (ro - r) / g : 0), o - p, (g > 0 ? (o - p) / g : 0)
    }'
fi
if [ -x "$bench" ]; then
    echo
    # Repetitions of the two walks interleaved at random, so a change of the
    # machine's load falls on both; medians, and reference / today per case.
    "$bench" --benchmark_filter='CapturePipeline' --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ {
            name = $1; sub(/_median$/, "", name); ms[name] = $2
            for (i = 1; i <= NF; ++i) if ($i ~ /^fps=/) fps[name] = $i
        }
        END {
            split("2 100% 1 44% 0 25%", sizes, " ")
            for (share = 1; share <= 5; share += 4)
                for (k = 1; k <= 6; k += 2) {
                    c = sizes[k] "/" share; ref = "BM_CapturePipelineReferenceWalk/" c; now = "BM_CapturePipeline/" c
                    if (!(ref in ms) || !(now in ms)) continue
                    printf "pipeline %-4s %d%% changing: reference walk %.2f ms, today %.2f ms (%.2fx)\n",
                        sizes[k + 1], share, ms[ref], ms[now], ms[ref] / ms[now]
                }
        }'
fi
