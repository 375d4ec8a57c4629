// The whole capture pipeline (grab, conversion and comparison, reduction,
// border, LZW into the stream) on 1920 by 1080 true-colour screen-like
// frames in which a scrolling picture pane of 1% or 5% of the screen changes
// every frame, at 100%, 44% and 25%, single-threaded, side by side with the
// named reference: the same pipeline with the walk it had before conversion
// and comparison became one pass (each row decoded into a row buffer, then
// compared), kept here as it was. A second reference, giflib (EGifPutLine)
// compressing the same changed rectangles from indices that are already
// converted, is the compression alone that any GIF recorder pays.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include "app/animation_source.h"
#include "app/capture_area.h"
#include "app/recorder_options.h"
#include "bench/frames_seam.h"
#include "capture/capture.h"
#include "core/platform_seam.h"
#include "gif/animation_stream.h"
#include "gif/lzw_encoder.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kFrames = 8;
constexpr int kPaneLeft = 700, kPaneTop = 400;

// The changing pane for a share of the screen in percent: 480 by 216 pixels
// is 5%, 216 by 96 is 1%.
struct Pane {
    int width, height;
};
Pane PaneFor(int percent) { return percent == 1 ? Pane{216, 96} : Pane{480, 216}; }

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
    int width = kWidth, height = kHeight;
    std::vector<std::vector<std::uint8_t>> frames; // 24-bit bottom-up rows, as the grab image holds them
    int current = 0;
    std::uint32_t tick = 0;
    double changedFraction = 0;
};

void Put(std::vector<std::uint8_t>& rgb, int x, int y, std::uint32_t colour, int width = kWidth) {
    std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
    p[0] = std::uint8_t(colour >> 16), p[1] = std::uint8_t(colour >> 8), p[2] = std::uint8_t(colour);
}

void Fill(std::vector<std::uint8_t>& rgb, int x0, int y0, int x1, int y1, std::uint32_t colour) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Put(rgb, x, y, colour);
}

// Red, green, blue rows, the top line first, in the grab image's layout:
// blue, green, red, the bottom line first.
std::vector<std::uint8_t> ToGrabLayout(const std::vector<std::uint8_t>& rgb, int width, int height) {
    std::vector<std::uint8_t> dib(rgb.size());
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = &rgb[std::size_t(y) * width * 3];
        std::uint8_t* to = &dib[std::size_t(height - 1 - y) * width * 3];
        for (int x = 0; x < width; ++x) to[3 * x] = from[3 * x + 2], to[3 * x + 1] = from[3 * x + 1], to[3 * x + 2] = from[3 * x];
    }
    return dib;
}

// A desktop: gradient background, windows with title bars, lines of
// glyph-like text; the pane's text scrolls by one line per frame.
Screen MakeScreen(Pane pane) {
    const int kPaneWidth = pane.width, kPaneHeight = pane.height;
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
        screen.frames.push_back(ToGrabLayout(rgb, kWidth, kHeight));
    }
    screen.changedFraction = double(changed) / (double(kFrames - 1) * kWidth * kHeight);
    return screen;
}

// A moving test picture over a whole 1280 by 720 area, as the recorder's
// CPU measurement films (a test source played at 60 frames a second):
// colour bars with a gradient band moving across them, a counter, and a
// box crossing it, so that every frame changes nearly everywhere.
Screen MakeTestPicture() {
    constexpr int kW = 1280, kH = 720;
    constexpr std::uint32_t kBars[8] = {0xC0C0C0, 0xC0C000, 0x00C0C0, 0x00C000, 0xC000C0, 0xC00000, 0x0000C0, 0x000000};
    Screen screen;
    screen.width = kW;
    screen.height = kH;
    std::vector<std::uint8_t> previous;
    long changed = 0;
    for (int f = 0; f < kFrames; ++f) {
        std::vector<std::uint8_t> rgb(std::size_t(kW) * kH * 3);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const int u = (x + 16 * f) % kW;
                std::uint32_t colour = kBars[u * 8 / kW];
                if (y >= kH * 2 / 3) { // the gradient band
                    const std::uint32_t v = std::uint32_t((u * 255 / kW + y) & 255);
                    colour = v << 16 | ((v * 3) & 255) << 8 | (255 - v);
                }
                if (std::abs(x - (40 + 23 * f) % kW) < 60 && std::abs(y - (60 + 17 * f) % kH) < 60) colour = 0xFFFFFF - colour;
                Put(rgb, x, y, colour, kW);
            }
        if (f) {
            for (std::size_t i = 0; i < rgb.size(); i += 3) changed += std::memcmp(&rgb[i], &previous[i], 3) != 0;
        }
        previous = rgb;
        screen.frames.push_back(ToGrabLayout(rgb, kW, kH));
    }
    screen.changedFraction = double(changed) / (double(kFrames - 1) * kW * kH);
    return screen;
}

// The screen of 1920 by 1080 with a pane of `percent` changing; 100: the moving test picture.
constexpr int kTestPicture = 100;
Screen& TheScreen(int percent) {
    static std::map<int, Screen> screens;
    auto found = screens.find(percent);
    if (found == screens.end())
        found = screens.emplace(percent, percent == kTestPicture ? MakeTestPicture() : MakeScreen(PaneFor(percent))).first;
    return found->second;
}

bool Grab(void* user, int, int, bool, JDibImage* image) {
    Screen& screen = *static_cast<Screen*>(user);
    std::memcpy(image->pixels, screen.frames[screen.current].data(), screen.frames[screen.current].size());
    return true;
}


// The reference: the true-colour comparison walk as it was, each row
// decoded into a row buffer by three table lookups per pixel and then
// compared with the reference frame.
struct ReferenceWalk {
    std::uint8_t red[256], green[256], blue[256];
    std::vector<std::uint8_t> row;

    void Init() {
        for (int v = 0; v < 256; ++v) {
            red[v] = std::uint8_t(36 * levelOf8[v]);
            green[v] = std::uint8_t(6 * levelOf8[v]);
            blue[v] = levelOf8[v];
        }
        row.assign(std::size_t(captureState.width), 0);
    }

    void DecodeRow(int y, std::uint8_t* out) const {
        const CaptureState& cs = captureState;
        const JDibImage& image = *cs.grabImage;
        const std::uint8_t* p = image.pixels + std::size_t(image.height - 1 - y) * JDibRowBytes(image);
        for (int x = 0; x < cs.width; ++x, p += 3) out[x] = std::uint8_t(red[p[2]] + green[p[1]] + blue[p[0]]);
    }

    // The walk and the changed rectangle, as DifferenceFrame made them.
    void Difference(bool transparency) {
        CaptureState& cs = captureState;
        const int width = cs.width;
        const std::uint8_t marker = cs.markerIndex;
        std::uint8_t* values = row.data();
        int left = width, top = cs.height, right = -1, bottom = -1;
        int previous = -1;
        for (int y = 0; y < cs.height; ++y) {
            DecodeRow(y, values);
            std::uint8_t* reference = cs.referenceFrame + std::size_t(y) * width;
            std::uint8_t* output = cs.outputFrame + std::size_t(y) * width;
            if (std::memcmp(values, reference, width) == 0) {
                if (!transparency) {
                    std::memcpy(output, values, width);
                    if (width) previous = values[width - 1];
                    continue;
                }
                if (previous == marker) {
                    std::memset(output, marker, width);
                    continue;
                }
            }
            for (int x = 0; x < width; ++x) {
                const std::uint8_t v = values[x];
                if (v == reference[x]) {
                    output[x] = (!transparency || previous == v) ? v : marker;
                } else {
                    reference[x] = v;
                    output[x] = v;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
                previous = output[x];
            }
        }
        const int l = left + cs.origin.x, t = top + cs.origin.y, w = right - left + 1, h = bottom - top + 1;
        cs.changedRect = {std::int16_t(l), std::int16_t(t), std::int16_t(l + w), std::int16_t(t + h), std::int16_t(w),
                          std::int16_t(h)};
    }

    // A later frame's CaptureFrame with this walk; every other stage is the pipeline's own.
    FrameResult CaptureFrame(AnimationStream& stream, const FrameOptions& options) {
        CaptureState& cs = captureState;
        GrabCaptureArea();
        const bool transparency = options.interframeTransparency;
        Difference(transparency);
        cs.transparency = transparency;
        if (IsReduced(cs.recordingSize)) ScaleChangedArea();
        if (options.overlayBorder) DrawBorderOverlay(transparency);
        if (cs.changedRect.width <= 0) return FrameResult::Unchanged;
        if (!UpdateShownPicture(transparency)) return FrameResult::Unchanged;
        return EmitFrame(stream, options, transparency, false);
    }
};

// What a pipeline run measures: the cube colours with the walk as it was
// (the reference) or as it is, or exact colours.
enum class PipelineRun { ReferenceWalk, Cube, Exact };

// Pipeline frames per second; range(0) the recording size, range(1) the
// changing share in percent.
void RunPipeline(benchmark::State& state, PipelineRun run) {
    const bool reference = run == PipelineRun::ReferenceWalk;
    Screen& screen = TheScreen(int(state.range(1)));
    InstallFramesSeam(screen, Grab);
    InitCaptureTables();
    LzwAllocate();
    ResetRecorderOptions();
    recorderOptions.recordingSize = static_cast<RecordingSize>(state.range(0));
    SetCaptureArea(JRectFromSize(0, 0, static_cast<std::int16_t>(screen.width), static_cast<std::int16_t>(screen.height)));
    CheckRecordingDepth();
    AnimationStream stream{};
    Reset(stream);
    AnimationSource source = CurrentAnimationSource();
    if (run == PipelineRun::Exact) source.colours = ColourMode::Exact;
    BeginAnimationCapture(stream, source);
    const FrameOptions options = CurrentFrameOptions();
    screen.current = 0;
    CaptureFrame(stream, options, true, false);
    ReferenceWalk walk;
    walk.Init();
    const StreamSize header = Size(stream);
    std::uint64_t bytes = 0, frames = 0;
    for (auto _ : state) {
        screen.current = (screen.current + 1) % kFrames;
        screen.tick += 25;
        const FrameResult result = reference ? walk.CaptureFrame(stream, options) : CaptureFrame(stream, options, false, false);
        frames += result == FrameResult::Added;
        bytes += Size(stream) - header;
        // Keep the stream at the header so the measurement stays in memory.
        TruncateTo(stream, header);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes/frame"] = frames ? double(bytes) / double(frames) : 0;
    state.counters["changed%"] = 100 * screen.changedFraction;
    state.SetLabel(std::string(state.range(0) == 2 ? "100%" : state.range(0) == 1 ? "44%" : "25%") + ", " +
                   (state.range(1) == kTestPicture ? "1280x720 moving test picture"
                                                   : std::to_string(state.range(1)) + "% changing"));
    EndAnimationCapture();
    Dispose(stream);
}

void BM_CapturePipeline(benchmark::State& state) { RunPipeline(state, PipelineRun::Cube); }
void BM_CapturePipelineReferenceWalk(benchmark::State& state) { RunPipeline(state, PipelineRun::ReferenceWalk); }
// Exact colours on the same frames: the pane is a picture of thousands of
// colours, so every frame is quantised (the hardest case), beside the cube.
void BM_CapturePipelineExactColours(benchmark::State& state) { RunPipeline(state, PipelineRun::Exact); }

// Every case for both, each reference case right before the same case of today's code.
void PipelineCases(benchmark::internal::Benchmark* b) {
    for (int share : {1, 5})
        for (int size : {2, 1, 0}) b->Args({size, share});
    b->Args({2, kTestPicture});
}
BENCHMARK(BM_CapturePipelineReferenceWalk)->Apply(PipelineCases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapturePipeline)->Apply(PipelineCases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CapturePipelineExactColours)->Apply(PipelineCases)->Unit(benchmark::kMillisecond);

int Discard(GifFileType*, const GifByteType*, int count) { return count; }

// The reference: giflib compressing the rectangle our pipeline emits at 100%
// (the pane), from cube indices converted beforehand.
void BM_GiflibCompressesTheChangedRectangle(benchmark::State& state) {
    Screen& screen = TheScreen(5);
    const int kPaneWidth = PaneFor(5).width, kPaneHeight = PaneFor(5).height;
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
