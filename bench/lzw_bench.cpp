// LzwEncode against giflib's encoder (EGifPutLine) on the same 8-bit pixels:
// a screen-like 1920 by 1080 desktop and noise. Each pair runs side by side;
// both names hold "Lzw", so --benchmark_filter=Lzw runs the reference too.
// The "bytes" counter is the compressed data with its sub-block lengths.
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include "gif/animation_stream.h"
#include "gif/lzw_encoder.h"
#include "tests/gif/test_images.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

const TestImage& Image(ImageContent content, int bits = 8) {
    static const TestImage screen = MakeTestImage(ImageContent::Screen, kWidth, kHeight, 8, 0, 42);
    static const TestImage noise = MakeTestImage(ImageContent::Noise, kWidth, kHeight, 8, 0, 42);
    // Eight colours: the table --optimize fits to real screen recordings.
    static const TestImage screen3 = MakeTestImage(ImageContent::Screen, kWidth, kHeight, 3, 0, 42);
    if (bits == 3) return screen3;
    return content == ImageContent::Screen ? screen : noise;
}

void BM_LzwEncode(benchmark::State& state, ImageContent content, int bits) {
    const TestImage& image = Image(content, bits);
    LzwAllocate();
    AnimationStream stream;
    Reset(stream);
    for (auto _ : state) {
        Clear(stream);
        LzwEncode(stream, static_cast<std::uint8_t>(bits), kWidth * kHeight, image.Window());
        benchmark::DoNotOptimize(stream.used);
    }
    state.counters["bytes"] = Size(stream);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    Dispose(stream);
}

int WriteMemory(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

// Bytes of the first image's data sub-blocks (lengths included, terminator
// not) in a file of one 8-bit image with a global table.
std::size_t ImageDataBytes(const std::vector<std::uint8_t>& file) {
    std::size_t at = 13 + 768 + 10 + 1, start = at;
    while (file[at] != 0) at += file[at] + 1u;
    return at - start;
}

void BM_LzwGiflibPutLine(benchmark::State& state, ImageContent content) {
    const TestImage& image = Image(content);
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i) colours[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(i), 0};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    std::vector<std::uint8_t> out;
    out.reserve(4 << 20);
    std::vector<GifPixelType> row(kWidth);
    for (auto _ : state) {
        out.clear();
        int error = 0;
        GifFileType* gif = EGifOpen(&out, WriteMemory, &error);
        EGifSetGifVersion(gif, true);
        bool ok = gif && EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map) == GIF_OK &&
                  EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr) == GIF_OK;
        // EGifPutLine takes a writable row, so each row is handed over as a copy.
        for (int y = 0; ok && y < kHeight; ++y) {
            std::memcpy(row.data(), image.buffer.data() + y * (kWidth + image.rowSkip), kWidth);
            ok = EGifPutLine(gif, row.data(), kWidth) == GIF_OK;
        }
        if (gif) EGifCloseFile(gif, &error);
        if (!ok) state.SkipWithError("giflib failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(ImageDataBytes(out));
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    GifFreeMapObject(map);
}

BENCHMARK_CAPTURE(BM_LzwEncode, Screen1920x1080, ImageContent::Screen, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LzwEncode, Screen1920x1080Bits3, ImageContent::Screen, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LzwGiflibPutLine, Screen1920x1080, ImageContent::Screen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LzwEncode, Noise1920x1080, ImageContent::Noise, 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LzwGiflibPutLine, Noise1920x1080, ImageContent::Noise)->Unit(benchmark::kMillisecond);

} // namespace
