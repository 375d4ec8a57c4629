// The recorder's capture pipeline alone (conversion and comparison,
// reduction, border, LZW into the stream) in the 32-bit program under Wine,
// on frames read from a file instead of the screen: what a recording costs
// above its screen reads, without the screen's noise.
//   pipeline-loop FRAMES WIDTH HEIGHT PASSES [--colours=cube|exact]
// FRAMES holds raw 24-bit frames, blue, green, red, top line first (ffmpeg's
// bgr24). Takes every frame in turn PASSES times, at 40 frames a second of
// recording clock, and prints "frames cpu_ms_per_frame bytes_per_frame".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/animation_source.h"
#include "app/capture_area.h"
#include "app/recorder_options.h"
#include "bench/frames_seam.h"
#include "capture/capture.h"
#include "gif/animation_stream.h"
#include "gif/lzw_encoder.h"

namespace {

struct Frames {
    std::vector<std::vector<std::uint8_t>> images; // bottom line first, as the grab image holds them
    std::size_t current = 0;
    std::uint32_t tick = 0;
};

bool ReadFrames(const char* path, int width, int height, Frames& frames) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    const std::size_t row = std::size_t(width) * 3, padded = (row + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> top(row * height);
    while (std::fread(top.data(), 1, top.size(), f) == top.size()) {
        std::vector<std::uint8_t> image(padded * height);
        for (int y = 0; y < height; ++y) std::memcpy(&image[padded * (height - 1 - y)], &top[row * y], row);
        frames.images.push_back(std::move(image));
    }
    std::fclose(f);
    return !frames.images.empty();
}

bool Grab(void* user, int, int, bool, JDibImage* image) {
    const Frames& frames = *static_cast<Frames*>(user);
    const std::vector<std::uint8_t>& now = frames.images[frames.current];
    std::memcpy(image->pixels, now.data(), now.size());
    return true;
}


double ThreadCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto value = [](FILETIME t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e7; };
    return value(kernel) + value(user);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: pipeline-loop FRAMES WIDTH HEIGHT PASSES [--colours=cube|exact]\n");
        return 2;
    }
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]), passes = std::atoi(argv[4]);
    const bool exact = argc == 6 && std::string(argv[5]) == "--colours=exact";
    static Frames frames;
    if (width <= 0 || height <= 0 || passes <= 0 || !ReadFrames(argv[1], width, height, frames)) {
        std::fprintf(stderr, "pipeline-loop: no frames of %dx%d in %s\n", width, height, argv[1]);
        return 1;
    }
    InstallFramesSeam(frames, Grab);
    InitCaptureTables();
    LzwAllocate();
    ResetRecorderOptions();
    SetCaptureArea(JRectFromSize(0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)));
    CheckRecordingDepth();
    AnimationStream stream{};
    Reset(stream);
    AnimationSource source = CurrentAnimationSource();
    source.colours = exact ? ColourMode::Exact : ColourMode::Cube;
    BeginAnimationCapture(stream, source);
    const FrameOptions options = CurrentFrameOptions();
    CaptureFrame(stream, options, true, false);
    const StreamSize header = Size(stream);
    std::uint64_t bytes = 0;
    long taken = 0;
    const double start = ThreadCpuSeconds();
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < frames.images.size(); ++i) {
            frames.current = (frames.current + 1) % frames.images.size();
            frames.tick += 25;
            CaptureFrame(stream, options, false, false);
            bytes += Size(stream) - header;
            ++taken;
            // The stream stays at the header, so the run stays in memory.
            TruncateTo(stream, header);
        }
    }
    const double cpu = ThreadCpuSeconds() - start;
    std::printf("%ld %.3f %.0f\n", taken, 1000 * cpu / double(taken), double(bytes) / double(taken));
    EndAnimationCapture();
    Dispose(stream);
    return 0;
}
