# Sourced by the encoder comparison scripts: wall-clock timing and sizes.

# Best wall-clock milliseconds of three runs of the command.
best_ms() {
    local best="" start end ms
    for _ in 1 2 3; do
        start=$(date +%s%N)
        "$@"
        end=$(date +%s%N)
        ms=$(((end - start) / 1000000))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}

bytes() { stat -c %s "$1"; }
