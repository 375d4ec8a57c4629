// The whole capture pipeline (grab, conversion and comparison, reduction,
// border, LZW into the stream) on 1920 by 1080 true-colour screen-like
// frames in which a scrolling picture pane of 5% of the screen changes every frame,
// at 100%, 44% and 25%, single-threaded. Reference, side by side: giflib
// (EGifPutLine) compressing the same changed rectangles from indices that are
// already converted, i.e. the compression alone that any GIF recorder pays.
#include <cstdlib>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include "app/animation_source.h"
#include "app/capture_area.h"
#include "app/recorder_options.h"
#include "capture/capture.h"
#include "core/platform_seam.h"
#include "gif/animation_stream.h"
#include "gif/lzw_encoder.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kFrames = 8;
// The changing pane: 480 by 216 pixels, 5% of the screen.
constexpr int kPaneLeft = 700, kPaneTop = 400, kPaneWidth = 480, kPaneHeight = 216;

struct Rng {
    std::uint32_t state = 2463534242u;
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

struct Screen {
    std::vector<std::vector<std::uint8_t>> frames; // 24-bit bottom-up rows, as the grab image holds them
    int current = 0;
    std::uint32_t tick = 0;
    double changedFraction = 0;
};

void Put(std::vector<std::uint8_t>& rgb, int x, int y, std::uint32_t colour) {
    std::uint8_t* p = &rgb[(std::size_t(y) * kWidth + x) * 3];
    p[0] = std::uint8_t(colour >> 16), p[1] = std::uint8_t(colour >> 8), p[2] = std::uint8_t(colour);
}

void Fill(std::vector<std::uint8_t>& rgb, int x0, int y0, int x1, int y1, std::uint32_t colour) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Put(rgb, x, y, colour);
}

// A desktop: gradient background, windows with title bars, lines of
// glyph-like text; the pane's text scrolls by one line per frame.
Screen MakeScreen() {
    Screen screen;
    Rng rng;
    std::vector<std::uint8_t> desktop(std::size_t(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) Put(desktop, x, y, 0x204060 + ((y / 4) << 8 & 0x1F00));
    auto text = [&](std::vector<std::uint8_t>& rgb, int x0, int y0, int x1, int y1, std::uint32_t seed) {
        Rng glyphs{seed};
        for (int ty = y0; ty + 9 < y1; ty += 12)
            for (int tx = x0; tx + 6 < x1; tx += 7) {
                const std::uint32_t g = glyphs.Next();
                if (g % 9 == 0) continue; // a blank between words
                for (int k = 0; k < 24; ++k)
                    if (g >> k & 1) Put(rgb, tx + k % 5, ty + k / 5 * 2, 0x101010 + (g >> 24));
            }
    };
    for (int i = 0; i < 12; ++i) {
        const int x0 = int(rng.Next() % 1500), y0 = int(rng.Next() % 800);
        const int x1 = x0 + 200 + int(rng.Next() % 400), y1 = y0 + 120 + int(rng.Next() % 250);
        Fill(desktop, x0, y0, std::min(x1, kWidth), std::min(y1, kHeight), 0x000000);
        Fill(desktop, x0 + 1, y0 + 1, std::min(x1, kWidth) - 1, y0 + 20, 0x3060C0);
        Fill(desktop, x0 + 1, y0 + 20, std::min(x1, kWidth) - 1, std::min(y1, kHeight) - 1, 0xF0F0F0);
        text(desktop, x0 + 4, y0 + 24, std::min(x1, kWidth) - 4, std::min(y1, kHeight) - 4, rng.Next());
    }
    long changed = 0;
    std::vector<std::uint8_t> previous;
    for (int f = 0; f < kFrames; ++f) {
        std::vector<std::uint8_t> rgb = desktop;
        // A picture with a caption scrolling in a browser pane, 5 lines a frame.
        for (int y = 0; y < kPaneHeight; ++y)
            for (int x = 0; x < kPaneWidth; ++x) {
                const int v = y + 5 * f;
                Put(rgb, kPaneLeft + x, kPaneTop + y,
                    std::uint32_t((x * 3 + v * 7) & 255) << 16 | std::uint32_t((v * 11 - x) & 255) << 8 |
                        std::uint32_t((x * v / 64) & 255));
            }
        text(rgb, kPaneLeft + 2, kPaneTop + 2, kPaneLeft + kPaneWidth - 2, kPaneTop + 40, 77 + f);
        if (f) {
            for (std::size_t i = 0; i < rgb.size(); i += 3) changed += std::memcmp(&rgb[i], &previous[i], 3) != 0;
        }
        previous = rgb;
        // To the grab image's layout: blue, green, red, the bottom line first.
        std::vector<std::uint8_t> dib(rgb.size());
        for (int y = 0; y < kHeight; ++y) {
            const std::uint8_t* from = &rgb[std::size_t(y) * kWidth * 3];
            std::uint8_t* to = &dib[std::size_t(kHeight - 1 - y) * kWidth * 3];
            for (int x = 0; x < kWidth; ++x) to[3 * x] = from[3 * x + 2], to[3 * x + 1] = from[3 * x + 1], to[3 * x + 2] = from[3 * x];
        }
        screen.frames.push_back(std::move(dib));
    }
    screen.changedFraction = double(changed) / (double(kFrames - 1) * kWidth * kHeight);
    return screen;
}

Screen& TheScreen() {
    static Screen screen = MakeScreen();
    return screen;
}

bool Grab(void* user, int, int, bool, JDibImage* image) {
    Screen& screen = *static_cast<Screen*>(user);
    std::memcpy(image->pixels, screen.frames[screen.current].data(), screen.frames[screen.current].size());
    return true;
}

void InstallBenchSeam(Screen& screen) {
    JPlatformSeam seam{};
    seam.user = &screen;
    seam.heapAlloc = [](void*, std::size_t n) { return std::malloc(n ? n : 1); };
    seam.heapRealloc = [](void*, void* b, std::size_t n) { return std::realloc(b, n ? n : 1); };
    seam.heapFree = [](void*, void* b) { std::free(b); };
    seam.tick = [](void* user) { return static_cast<Screen*>(user)->tick; };
    seam.loadString = [](void*, unsigned, char* buffer, int capacity) {
        if (capacity > 0) buffer[0] = 0;
        return 0;
    };
    seam.displayDepth = [](void*) { return 32; };
    seam.systemPalette = [](void*, int, int, std::uint8_t*) { return 0; };
    seam.grabScreen = Grab;
    seam.exitProcess = [](void*, int code) { std::exit(code); };
    JInstallPlatformSeam(seam);
}

void BM_CapturePipeline(benchmark::State& state) {
    Screen& screen = TheScreen();
    InstallBenchSeam(screen);
    InitCaptureTables();
    LzwAllocate();
    ResetRecorderOptions();
    recorderOptions.recordingSize = static_cast<RecordingSize>(state.range(0));
    SetCaptureArea(JRect{0, 0, kHeight, kWidth});
    CheckRecordingDepth();
    AnimationStream stream{};
    Reset(stream);
    BeginAnimationCapture(stream, CurrentAnimationSource());
    const FrameOptions options = CurrentFrameOptions();
    screen.current = 0;
    CaptureFrame(stream, options, true, false);
    const StreamSize header = Size(stream);
    std::uint64_t bytes = 0, frames = 0;
    for (auto _ : state) {
        screen.current = (screen.current + 1) % kFrames;
        screen.tick += 25;
        frames += CaptureFrame(stream, options, false, false) == FrameResult::Added;
        bytes += Size(stream) - header;
        // Keep the stream at the header so the measurement stays in memory.
        TruncateTo(stream, header);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes/frame"] = frames ? double(bytes) / double(frames) : 0;
    state.counters["changed%"] = 100 * screen.changedFraction;
    state.SetLabel(state.range(0) == 2 ? "100%" : state.range(0) == 1 ? "44%" : "25%");
    EndAnimationCapture();
    Dispose(stream);
}
BENCHMARK(BM_CapturePipeline)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

int Discard(GifFileType*, const GifByteType*, int count) { return count; }

// The reference: giflib compressing the rectangle our pipeline emits at 100%
// (the pane), from cube indices converted beforehand.
void BM_GiflibCompressesTheChangedRectangle(benchmark::State& state) {
    Screen& screen = TheScreen();
    InitCaptureTables();
    std::vector<std::vector<GifPixelType>> panes;
    for (const auto& dib : screen.frames) {
        std::vector<GifPixelType> pane(std::size_t(kPaneWidth) * kPaneHeight);
        for (int y = 0; y < kPaneHeight; ++y)
            for (int x = 0; x < kPaneWidth; ++x) {
                const std::uint8_t* p = &dib[(std::size_t(kHeight - 1 - (kPaneTop + y)) * kWidth + kPaneLeft + x) * 3];
                pane[std::size_t(y) * kPaneWidth + x] = GifPixelType(36 * levelOf8[p[2]] + 6 * levelOf8[p[1]] + levelOf8[p[0]]);
            }
        panes.push_back(std::move(pane));
    }
    GifColorType colours[256] = {};
    ColorMapObject* map = GifMakeMapObject(256, colours);
    int error = 0;
    GifFileType* gif = EGifOpen(nullptr, Discard, &error);
    EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
    int current = 0;
    for (auto _ : state) {
        current = (current + 1) % kFrames;
        EGifPutImageDesc(gif, kPaneLeft, kPaneTop, kPaneWidth, kPaneHeight, false, nullptr);
        for (int y = 0; y < kPaneHeight; ++y) EGifPutLine(gif, &panes[current][std::size_t(y) * kPaneWidth], kPaneWidth);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
}
BENCHMARK(BM_GiflibCompressesTheChangedRectangle)->Unit(benchmark::kMillisecond);

} // namespace
