// The lossless size pass on animations written as the recorder writes
// them: the same frames by Pillow, a file giflib reads, never larger, and
// the plain file left to be written when the heap cannot hold the pass.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gif/animation_optimizer.h"
#include "gif/animation_stream.h"
#include "gif/gif_writer.h"
#include "gif/lzw_encoder.h"
#include "tests/gif/gif_check.h"
#include "tests/gif/pillow_frames.h"
#include "tests/gif/test_images.h"
#include "tests/support/fake_seam.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// How the frames after the first change the picture.
enum class Change { MovingBox, NoiseBurst, TextLine, Nothing };

struct OptimizeCase {
    const char* name;
    ImageContent background;
    int width, height, bits;
    Change change;
    bool transparency; // unchanged pixels of the plain frames as the transparent index
    bool originAtZero;
};

// A plain animation as the recorder writes one: the whole first frame,
// then each frame's changed rectangle, its unchanged pixels transparent
// when asked, the transparent index the last of the table.
Bytes WritePlain(const OptimizeCase& c, AnimationStream& stream) {
    using namespace test_images;
    const int colours = 1 << c.bits;
    const std::uint8_t transparent = static_cast<std::uint8_t>(colours - 1);
    std::vector<std::uint8_t> shown = Content(c.background, c.width, c.height, c.bits, 7);
    for (auto& v : shown) v = static_cast<std::uint8_t>(v % (colours - 1)); // the last index stays free
    const std::vector<std::uint8_t> table = DistinctPalette(c.bits);
    const GifScreenDefaults screen = GifWriteScreen(stream, static_cast<std::uint16_t>(c.width),
                                                    static_cast<std::uint16_t>(c.height), 0, 0,
                                                    static_cast<std::uint8_t>(c.bits), table.data());
    GifWriteLoop(stream, 1);
    GifWriteComment(stream, "Created by Anonymous, using Kintavo v1.20.");
    auto frame = [&](const std::vector<std::uint8_t>& pixels, int left, int top, int w, int h, bool clear) {
        GifWriteGraphicControl(stream, clear ? 1 : 0, 10, transparent);
        const PixelWindow window{pixels.data() + top * c.width + left, static_cast<std::uint16_t>(w),
                                 static_cast<std::int16_t>(c.width - w)};
        GifWriteFrameImage(stream, screen, static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                           static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), window);
    };
    frame(shown, 0, 0, c.width, c.height, false);
    Random random{99};
    for (int i = 1; i < 9; ++i) {
        std::vector<std::uint8_t> now = shown;
        int left = 0, top = 0, right = c.width, bottom = c.height;
        switch (c.change) {
        case Change::MovingBox: {
            const int x = (4 * i) % (c.width - 10), y = (3 * i) % (c.height - 8);
            for (int yy = y; yy < y + 8; ++yy)
                for (int xx = x; xx < x + 10; ++xx) now[yy * c.width + xx] = static_cast<std::uint8_t>(i % (colours - 1));
            break;
        }
        case Change::NoiseBurst:
            for (int k = 0; k < c.width * c.height / 3; ++k)
                now[random.Below(c.width * c.height)] = static_cast<std::uint8_t>(random.Below(colours - 1));
            break;
        case Change::TextLine: {
            const int y = 10 + (i % 4) * 11;
            for (int x = 4; x < c.width - 4; ++x)
                for (int yy = y; yy < y + 7; ++yy)
                    if (random.Below(3) == 0) now[yy * c.width + x] = shown[yy * c.width + x] == 0 ? 1 : 0;
            break;
        }
        case Change::Nothing: break;
        }
        // The changed rectangle of the plain frame (the whole screen when nothing changed).
        if (c.change != Change::Nothing && !c.originAtZero) {
            left = c.width, top = c.height, right = 0, bottom = 0;
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    if (now[y * c.width + x] != shown[y * c.width + x]) {
                        left = std::min(left, x), right = std::max(right, x + 1);
                        top = std::min(top, y), bottom = std::max(bottom, y + 1);
                    }
            if (right == 0) left = top = 0, right = bottom = 1;
        }
        std::vector<std::uint8_t> written = now;
        if (c.transparency)
            for (std::size_t k = 0; k < now.size(); ++k)
                if (now[k] == shown[k]) written[k] = transparent;
        frame(written, left, top, right - left, bottom - top, c.transparency);
        shown = now;
    }
    Bytes file = StreamBytes(stream);
    file.push_back(kGifTrailer);
    return file;
}

Bytes Finished(const AnimationStream& stream) {
    Bytes file = StreamBytes(stream);
    file.push_back(kGifTrailer);
    return file;
}

class AnimationOptimizerTest : public ::testing::TestWithParam<OptimizeCase> {
protected:
    void SetUp() override {
        LzwAllocate();
        Reset(plain);
        Reset(optimized);
    }
    void TearDown() override {
        Dispose(plain);
        Dispose(optimized);
    }
    AnimationStream plain{}, optimized{};
};

TEST_P(AnimationOptimizerTest, ShowsTheSameFramesInNoMoreBytes) {
    const OptimizeCase& c = GetParam();
    const Bytes plainFile = WritePlain(c, plain);
    const OptimizeResult result = OptimizeAnimation(plain, c.originAtZero, optimized);
    ASSERT_TRUE(result == OptimizeResult::Smaller || result == OptimizeResult::NotSmaller);
    ASSERT_TRUE(result == OptimizeResult::Smaller || result == OptimizeResult::NotSmaller);
    // Not smaller, the plain file is written; what the pass wrote must still be right.
    const Bytes file = Finished(optimized);
    if (result == OptimizeResult::Smaller) EXPECT_LT(file.size(), plainFile.size());
    else EXPECT_GE(file.size(), plainFile.size());
    std::string problem;
    EXPECT_FALSE(WalkGifBlocks(file, &problem).empty()) << problem;
    int error = 0;
    const DecodedGif gif = DecodeWithGiflib(file, &error);
    ASSERT_TRUE(gif) << "giflib error " << error;
    if (c.originAtZero)
        for (int i = 0; i < gif->ImageCount; ++i) {
            EXPECT_EQ(gif->SavedImages[i].ImageDesc.Left, 0);
            EXPECT_EQ(gif->SavedImages[i].ImageDesc.Top, 0);
        }
    EXPECT_EQ(PillowFrames(file), PillowFrames(plainFile));
}

// Pictures of few and of all colours, changes that leave most pixels
// alone and that fill the code table, rectangles from 0, 0.
const OptimizeCase kCases[] = {
    {"BoxOverGradient", ImageContent::Gradient, 64, 48, 8, Change::MovingBox, true, false},
    {"BoxOverGradientOpaque", ImageContent::Gradient, 64, 48, 8, Change::MovingBox, false, false},
    {"BoxOverScreenAtOrigin", ImageContent::Screen, 160, 120, 3, Change::MovingBox, true, true},
    {"NoiseFillsTheTable", ImageContent::Noise, 200, 150, 8, Change::NoiseBurst, true, false},
    {"TextOnScreen", ImageContent::Screen, 320, 200, 4, Change::TextLine, true, false},
    {"TextOnFlatFewColours", ImageContent::Flat, 120, 64, 2, Change::TextLine, false, false},
};

INSTANTIATE_TEST_SUITE_P(Animations, AnimationOptimizerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OptimizeCase>& info) { return std::string(info.param.name); });

TEST_F(AnimationOptimizerTest, FramesThatChangeNothingLengthenTheFrameBefore) {
    WritePlain({"NothingChanges", ImageContent::Screen, 90, 70, 5, Change::Nothing, true, false}, plain);
    ASSERT_EQ(OptimizeAnimation(plain, false, optimized), OptimizeResult::Smaller);
    const DecodedGif gif = DecodeWithGiflib(Finished(optimized));
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->ImageCount, 1);
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), 0, &control), GIF_OK);
    EXPECT_EQ(control.DelayTime, 90); // nine frames of 10 hundredths
}

TEST_F(AnimationOptimizerTest, AHeapThatCannotHoldThePassLeavesThePlainFile) {
    WritePlain(kCases[4], plain);
    const Bytes before = StreamBytes(plain);
    const StreamSize emptySize = Size(optimized);
    // Room for less than one picture of the screen: the pass takes several.
    Fake().heapCap = Fake().heapBytes + 320 * 200;
    const long held = Fake().heapBytes;
    EXPECT_EQ(OptimizeAnimation(plain, false, optimized), OptimizeResult::NoMemory);
    EXPECT_EQ(Fake().heapBytes, held) << "the pass gave back what it took";
    EXPECT_EQ(StreamBytes(plain), before);
    EXPECT_GE(Size(optimized), emptySize);
}

TEST_F(AnimationOptimizerTest, AStreamThatIsNoAnimationIsUnreadable) {
    const char junk[] = "GIF87a and then nothing of the recorder's";
    Append(plain, sizeof junk, junk);
    EXPECT_EQ(OptimizeAnimation(plain, false, optimized), OptimizeResult::Unreadable);
}

} // namespace
