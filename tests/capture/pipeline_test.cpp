// Whole recordings through the pipeline, every displayed frame decoded by
// giflib and compared with the picture computed here from the screen alone.
#include <cstdio>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "capture/capture.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/fake_seam.h"

namespace {

// The 16 colours of a 16-colour display, as the GIF table holds them.
constexpr std::uint8_t kSixteen[16][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},   {128, 128, 0},
                                          {0, 0, 128},     {128, 0, 128},   {0, 128, 128}, {192, 192, 192},
                                          {128, 128, 128}, {255, 0, 0},     {0, 255, 0},   {255, 255, 0},
                                          {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};

struct Rgb {
    int r, g, b;
};

// Nearest level of the six-level cube for v / step, by rounding.
int Nearest(double v, double step) { return static_cast<int>(v / step + 0.5); }

class PipelineTest : public CaptureTest {
protected:
    // What the display shows for a screen value: its palette entry, or the
    // true colour itself.
    Rgb Native(std::uint32_t v) const {
        switch (depth) {
        case 1:
        case 8: {
            const std::uint8_t* p = &Fake().palette[3 * (depth == 1 ? (v & 1) : (v & 255))];
            return {p[0], p[1], p[2]};
        }
        case 4: return {kSixteen[v & 15][0], kSixteen[v & 15][1], kSixteen[v & 15][2]};
        default: return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)};
        }
    }
    static std::uint32_t Pack(int r, int g, int b) { return std::uint32_t(r << 16 | g << 8 | b); }

    // The recorded picture of the current screen, border included.
    std::vector<std::uint32_t> Expected() const {
        const int size = int(source.recordingSize);
        const int w = areaWidth * (size == 1 ? 2 : 1) / (size == 0 ? 2 : size == 1 ? 3 : 1);
        const int h = areaHeight * (size == 1 ? 2 : 1) / (size == 0 ? 2 : size == 1 ? 3 : 1);
        std::vector<std::uint32_t> picture(std::size_t(w) * h);
        auto at = [&](int x, int y) { return screen[std::size_t(areaTop + y) * screenWidth + areaLeft + x]; };
        // Per component, the cube level of a sample: of its cube colour on a
        // true-colour display, of its native colour otherwise.
        auto levels = [&](std::uint32_t v) {
            const Rgb c = Native(v);
            return Rgb{Nearest(c.r, 51), Nearest(c.g, 51), Nearest(c.b, 51)};
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgb out{};
                if (size == 2) {
                    out = depth >= 16 ? Rgb{levels(at(x, y)).r * 51, levels(at(x, y)).g * 51, levels(at(x, y)).b * 51}
                                      : Native(at(x, y));
                } else if (size == 0) {
                    const std::uint32_t s[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                                at(2 * x + 1, 2 * y + 1)};
                    int sum[3] = {};
                    for (std::uint32_t v : s) {
                        const Rgb c = depth >= 16 ? levels(v) : Native(v);
                        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
                    }
                    auto level = [&](int k) { return depth >= 16 ? (sum[k] + 2) / 4 : Nearest(sum[k] / 4, 51); };
                    out = {level(0) * 51, level(1) * 51, level(2) * 51};
                } else {
                    // Output (x, y) lies in block (x / 2, y / 2); its corner sample
                    // weighs 4, the two neighbours on the block's edges 2, the centre 1.
                    const int bx = x / 2 * 3, by = y / 2 * 3;
                    const int cx = bx + (x % 2 ? 2 : 0), cy = by + (y % 2 ? 2 : 0);
                    const struct {
                        int x, y, weight;
                    } taps[4] = {{cx, cy, 4}, {bx + 1, cy, 2}, {cx, by + 1, 2}, {bx + 1, by + 1, 1}};
                    int sum[3] = {};
                    for (const auto& t : taps) {
                        const Rgb c = levels(at(t.x, t.y));
                        sum[0] += t.weight * c.r, sum[1] += t.weight * c.g, sum[2] += t.weight * c.b;
                    }
                    out = {Nearest(sum[0], 9) * 51, Nearest(sum[1], 9) * 51, Nearest(sum[2], 9) * 51};
                }
                picture[std::size_t(y) * w + x] = Pack(out.r, out.g, out.b);
            }
        if (options.overlayBorder) {
            Rgb border{0, 0, 0};
            if (depth == 1 && size == 2) {
                const Rgb a = Native(0), b = Native(1);
                border = b.r + b.g + b.b < a.r + a.g + a.b ? b : a;
            } else if (depth == 8 && size == 2) {
                border = Native(0);
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) picture[std::size_t(y) * w + x] = Pack(border.r, border.g, border.b);
        }
        return picture;
    }

    std::uint32_t RandomValue() {
        switch (depth) {
        case 1: return random() & 1;
        case 4: return random() & 0x3F; // the high bits are not the display's
        case 8: return random() & 255;
        default: return random() & 0xFFFFFF;
        }
    }

    // A screen-like sequence: a still background, a box that moves, a burst of
    // noise, a scrolling band, and repeated frames.
    void Run() {
        SCOPED_TRACE(testing::Message() << "depth " << depth << " size " << int(source.recordingSize)
                                        << " transparency " << int(options.interframeTransparency)
                                        << " explorer " << int(options.explorerCompatible));
        MakeScreen(depth, areaLeft + areaWidth + 4, areaTop + areaHeight + 3);
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) Pixel(x, y) = (x / 7 + y / 5) % 3 ? RandomValue() : RandomValue() & 0x0F0F0F;
        const std::uint32_t boxColour = RandomValue();
        Begin(areaLeft, areaTop, areaWidth, areaHeight);
        std::vector<std::vector<std::uint32_t>> expected;
        for (int step = 0; step < 24; ++step) {
            const int kind = step == 0 ? -1 : step % 5;
            if (kind == 0) { // box moving one or two pixels
                FillRect(areaLeft + step, areaTop + step / 2, areaLeft + step + 6, areaTop + step / 2 + 4, boxColour);
            } else if (kind == 1) { // noise burst
                const int x0 = int(random() % areaWidth), y0 = int(random() % areaHeight);
                for (int y = y0; y < std::min(areaHeight, y0 + 5); ++y)
                    for (int x = x0; x < std::min(areaWidth, x0 + 9); ++x) Pixel(areaLeft + x, areaTop + y) = RandomValue();
            } else if (kind == 2) { // a band scrolls up by one line
                for (int y = 3; y < 10; ++y)
                    for (int x = 0; x < areaWidth; ++x) Pixel(areaLeft + x, areaTop + y) = Pixel(areaLeft + x, areaTop + y + 1);
            } else if (kind == 3) { // one pixel
                Pixel(areaLeft + int(random() % areaWidth), areaTop + int(random() % areaHeight)) = RandomValue();
            } // kind 4: identical frame
            // A frame is written exactly when the recorded picture changes.
            std::vector<std::uint32_t> picture = Expected();
            const bool changed = expected.empty() || picture != expected.back();
            ASSERT_EQ(Frame(), changed) << "step " << step;
            if (changed) expected.push_back(std::move(picture));
        }
        DecodedAnimation gif = Decode();
        ASSERT_EQ(gif.frames.size(), expected.size());
        for (std::size_t f = 0; f < expected.size(); ++f) {
            const std::vector<std::uint32_t>& shown = gif.frames[f].picture;
            ASSERT_EQ(shown.size(), expected[f].size());
            for (std::size_t i = 0; i < shown.size(); ++i)
                ASSERT_EQ(shown[i], expected[f][i]) << "frame " << f << " pixel " << i % gif.width << "," << i / gif.width;
        }
    }

    int depth = 32;
    int areaLeft = 5, areaTop = 3, areaWidth = 36, areaHeight = 24;
    std::minstd_rand random{12345};
};

TEST_F(PipelineTest, EveryShownFrameIsTheRecordedScreen) {
    for (int d : {32, 8, 4, 1})
        for (int size : {2, 0, 1})
            for (int transparency : {1, 0})
                for (int explorer : {0, 1})
                    for (int border : {1, 0}) {
                        SetUp();
                        depth = d;
                        Fake().palette = TestPalette();
                        if (d == 1) Fake().palette = {250, 250, 240, 10, 20, 30};
                        source.recordingSize = RecordingSize(size);
                        options.interframeTransparency = std::uint8_t(transparency);
                        options.explorerCompatible = std::uint8_t(explorer);
                        options.overlayBorder = std::uint8_t(border);
                        Run();
                        TearDown();
                        if (HasFatalFailure()) return;
                    }
}

// An 8-bit screen that keeps showing the marker colour (77) and the indices
// that become markers after it.
TEST_F(PipelineTest, EightBitMarkerColoursAreShownAtEverySize) {
    for (int size : {2, 0, 1})
        for (int transparency : {1, 0}) {
            SetUp();
            depth = 8;
            Fake().palette = TestPalette();
            source.recordingSize = RecordingSize(size);
            options.interframeTransparency = std::uint8_t(transparency);
            areaLeft = 0, areaTop = 0, areaWidth = 12, areaHeight = 6;
            MakeScreen(8, 12, 6, 77);
            FillRect(0, 0, 6, 3, 0);
            Begin(0, 0, 12, 6);
            std::vector<std::vector<std::uint32_t>> expected;
            for (int step = 0; step < 8; ++step) {
                // Each step paints the current marker colour into a new place.
                if (step) FillRect(step, step % 6, step + 3, step % 6 + 1, captureState.markerIndex);
                if (Frame()) expected.push_back(Expected());
            }
            DecodedAnimation gif = Decode();
            ASSERT_EQ(gif.frames.size(), expected.size());
            for (std::size_t f = 0; f < expected.size(); ++f) ASSERT_EQ(gif.frames[f].picture, expected[f]) << "size " << size << " frame " << f;
            TearDown();
        }
}

} // namespace
