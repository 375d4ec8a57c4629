// The lossless size pass on a real recording's plain GIF (the file named by
// KINTAVO_PLAIN_GIF, as bench/optimize_compare.sh writes it): its time, and
// the bytes it writes with all of it and with each part turned off, so that
// the share of each part shows. Without the variable nothing runs.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include "gif/animation_optimizer.h"
#include "gif/animation_stream.h"

namespace {

// The file without its trailer, as the recorder holds it.
bool LoadPlain(AnimationStream& stream) {
    const char* path = std::getenv("KINTAVO_PLAIN_GIF");
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return false;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65535];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    if (bytes.empty() || bytes.back() != 0x3B) return false;
    bytes.pop_back();
    Reset(stream);
    for (std::size_t at = 0; at < bytes.size(); at += 65535)
        Append(stream, static_cast<std::uint16_t>(std::min<std::size_t>(65535, bytes.size() - at)), bytes.data() + at);
    return true;
}

// Arg: 0 all of the pass, then each part off in turn.
void BM_OptimizePass(benchmark::State& state) {
    AnimationStream plain{};
    if (!LoadPlain(plain)) {
        state.SkipWithError("KINTAVO_PLAIN_GIF names no plain GIF");
        return;
    }
    OptimizeChoices choices;
    switch (state.range(0)) {
    case 1: choices.cutRectangles = false; break;
    case 2: choices.fitEachFrame = false; break;
    case 3: choices.keepFullTable = false; break;
    case 4: choices.stretches = false; break;
    case 5: choices.allTransparent = false; break;
    case 6: choices.opaque = false; break;
    default: break;
    }
    StreamSize bytes = 0;
    for (auto _ : state) {
        AnimationStream optimized{};
        Reset(optimized);
        const OptimizeResult result = OptimizeAnimation(plain, false, optimized, choices);
        bytes = (result == OptimizeResult::Unreadable || result == OptimizeResult::NoMemory ? 0 : Size(optimized)) + 1;
        Dispose(optimized);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["plain"] = static_cast<double>(Size(plain) + 1);
    Dispose(plain);
}

BENCHMARK(BM_OptimizePass)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->ArgNames({"without"});

} // namespace
