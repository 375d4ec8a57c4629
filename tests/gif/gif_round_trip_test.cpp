// Files written by the GIF writer and the LZW encoder, decoded by giflib.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gif/animation_stream.h"
#include "gif/gif_writer.h"
#include "gif/lzw_encoder.h"
#include "tests/gif/gif_check.h"
#include "tests/gif/test_images.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One image to encode: its content and size, its depth in bits per pixel, and rowSkip, the number
// of buffer bytes between the end of one row and the start of the next.
struct RoundTripCase {
    ImageContent content;
    int width;
    int height;
    int bits;
    int rowSkip;
};

// Builds names such as Noise_3x5_4bit_skip7. GoogleTest needs each name in a suite to be unique
// and made of letters, digits and underscores. The kinds array is indexed by the enumerator's
// value, so its order has to follow that of ImageContent.
std::string CaseName(const ::testing::TestParamInfo<RoundTripCase>& info) {
    static const char* const kinds[] = {"Noise", "Flat", "Gradient", "Screen"};
    const RoundTripCase& c = info.param;
    return std::string(kinds[static_cast<int>(c.content)]) + "_" + std::to_string(c.width) + "x" +
           std::to_string(c.height) + "_" + std::to_string(c.bits) + "bit_skip" + std::to_string(c.rowSkip);
}

// Every content at every depth over small and odd sizes, and each content at
// a few depths up to a full 1920 by 1080 screen.
std::vector<RoundTripCase> Cases() {
    const ImageContent contents[] = {ImageContent::Noise, ImageContent::Flat, ImageContent::Gradient,
                                     ImageContent::Screen};
    const int sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {3, 5}, {16, 16}, {33, 17}, {255, 2}, {1000, 1}, {1, 700}, {320, 200}};
    const int skips[] = {0, 1, 7, 300};
    std::vector<RoundTripCase> cases;
    // The running counter hands out the row skips in turn. Each small size takes eight of them,
    // two full rounds, so depths 1 and 5 get skip 0, depths 2 and 6 get 1, depths 3 and 7 get 7,
    // and depths 4 and 8 get 300.
    int n = 0;
    for (auto content : contents)
        for (auto [w, h] : sizes)
            for (int bits = 1; bits <= 8; ++bits) cases.push_back({content, w, h, bits, skips[n++ % 4]});
    for (auto content : contents)
        for (int bits : {2, 5, 8}) {
            cases.push_back({content, 640, 480, bits, skips[n++ % 4]});
            cases.push_back({content, 1920, 1080, bits, skips[n++ % 4]});
        }
    return cases;
}

// Serves the parameterized test as well as the plain TEST_F tests below. The plain ones run once,
// without a parameter, so they must not call GetParam().
class GifRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
protected:
    void SetUp() override {
        LzwAllocate();
        Reset(stream);
    }
    void TearDown() override { Dispose(stream); }

    // Decodes the stream with its trailer and checks the block structure.
    DecodedGif Decode() {
        // The trailer ends the file, so a test calls Decode once, after its last frame. The checks
        // here are EXPECT rather than ASSERT because ASSERT can only return from a void function;
        // callers therefore test the result before they use it.
        GifWriteTrailer(stream);
        const Bytes file = StreamBytes(stream);
        std::string problem;
        EXPECT_FALSE(WalkGifBlocks(file, &problem).empty()) << problem;
        int error = 0;
        DecodedGif gif = DecodeWithGiflib(file, &error);
        EXPECT_TRUE(gif) << "giflib error " << error;
        return gif;
    }

    AnimationStream stream;
};

TEST_P(GifRoundTrip, DecodesToTheWindowsPixels) {
    const RoundTripCase c = GetParam();
    // The seed depends on the size and the depth, so each case is repeatable: 3 by 5 at 4 bits
    // gives 93 + 5 + 4 = 102.
    const TestImage image = MakeTestImage(c.content, c.width, c.height, c.bits, c.rowSkip,
                                          static_cast<std::uint32_t>(c.width * 31 + c.height + c.bits));
    const Bytes table = test_images::DistinctPalette(c.bits);
    const GifScreenDefaults screen = GifWriteScreen(stream, static_cast<std::uint16_t>(c.width),
                                                    static_cast<std::uint16_t>(c.height), 0, 0,
                                                    static_cast<std::uint8_t>(c.bits), table.data());
    // Takes the defaults returned by GifWriteScreen, so the screen has to be written first.
    GifWriteFrameImage(stream, screen, 0, 0, static_cast<std::uint16_t>(c.width), static_cast<std::uint16_t>(c.height),
                       image.Window());
    const DecodedGif gif = Decode();
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->ImageCount, 1);
    const SavedImage& frame = gif->SavedImages[0];
    ASSERT_EQ(frame.ImageDesc.Width, c.width);
    ASSERT_EQ(frame.ImageDesc.Height, c.height);
    // giflib's raster holds one byte per pixel with no gap between rows, so it is compared with
    // the packed pixels and not with the padded buffer. Comparing inside EXPECT_TRUE keeps pixel
    // values out of the failure message.
    EXPECT_TRUE(Bytes(frame.RasterBits, frame.RasterBits + c.width * c.height) == image.pixels);
}

INSTANTIATE_TEST_SUITE_P(Images, GifRoundTrip, ::testing::ValuesIn(Cases()), CaseName);

// An animation as the recorder builds it: changed rectangles of one frame
// buffer, read in place, each after its graphic control extension.
TEST_F(GifRoundTrip, AnimationOfChangedRectangles) {
    const int w = 300, h = 200;
    const Bytes table = test_images::DistinctPalette(8);
    const GifScreenDefaults screen = GifWriteScreen(stream, w, h, 0, 0, 8, table.data());
    GifWriteLoop(stream, 1);
    GifWriteComment(stream, "Created by someone, using Kintavo v1.20.");
    struct Rect {
        int left, top, width, height;
    };
    // The whole frame, an inner part, the last pixel alone, one full row, one full column, and
    // everything but a one-pixel border.
    const Rect rects[] = {{0, 0, w, h}, {10, 20, 50, 40}, {299, 199, 1, 1}, {0, 100, w, 1}, {150, 0, 1, h}, {1, 1, 298, 198}};
    std::vector<Bytes> expected;
    std::uint32_t seed = 1;
    for (const Rect r : rects) {
        // The seed is raised after use, so frame i is drawn from seed i + 1, while the delay
        // written below already sees i + 2.
        const TestImage frame = MakeTestImage(ImageContent::Screen, w, h, 8, 0, seed++);
        // Points into the full frame and skips the rest of each row. For the rectangle at 10, 20
        // of 50 by 40 the window starts at 20 * 300 + 10 = 6010 and skips 250 bytes after every
        // 50.
        const PixelWindow window{frame.buffer.data() + r.top * w + r.left, static_cast<std::uint16_t>(r.width),
                                 static_cast<std::int16_t>(w - r.width)};
        GifWriteGraphicControl(stream, 1, static_cast<std::uint16_t>(seed), 0);
        GifWriteFrameImage(stream, screen, static_cast<std::uint16_t>(r.left), static_cast<std::uint16_t>(r.top),
                           static_cast<std::uint16_t>(r.width), static_cast<std::uint16_t>(r.height), window);
        Bytes pixels;
        for (int y = r.top; y < r.top + r.height; ++y)
            pixels.insert(pixels.end(), frame.pixels.begin() + y * w + r.left, frame.pixels.begin() + y * w + r.left + r.width);
        expected.push_back(pixels);
    }
    const DecodedGif gif = Decode();
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->ImageCount, static_cast<int>(std::size(rects)));
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& frame = gif->SavedImages[i];
        EXPECT_EQ(frame.ImageDesc.Left, rects[i].left);
        EXPECT_EQ(frame.ImageDesc.Top, rects[i].top);
        EXPECT_TRUE(Bytes(frame.RasterBits, frame.RasterBits + rects[i].width * rects[i].height) == expected[i]) << i;
        GraphicsControlBlock control;
        // giflib stores the extensions that precede an image with that image, so index i finds the
        // control block written just before frame i.
        ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), i, &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, i + 2);
    }
}

// A bottom-up frame buffer gives a window whose rows run towards lower addresses.
TEST_F(GifRoundTrip, WindowRowsMayRunUpwardsInTheBuffer) {
    const int w = 57, h = 31, stride = 64;
    const TestImage image = MakeTestImage(ImageContent::Gradient, w, h, 8, 0, 4);
    Bytes buffer(stride * h, 0xEE);
    // Image row y goes to buffer row h - 1 - y, which leaves seven bytes of 0xEE after each row.
    // Reading any of them would shift the decoded pixels.
    for (int y = 0; y < h; ++y) std::copy_n(image.pixels.begin() + y * w, w, buffer.begin() + (h - 1 - y) * stride);
    // Starts at the last buffer row, offset 30 * 64 = 1920. After 57 pixels the position is 1977,
    // and the skip of -64 - 57 = -121 takes it to 1856, the start of the row above.
    const PixelWindow window{buffer.data() + (h - 1) * stride, w, static_cast<std::int16_t>(-stride - w)};
    const Bytes table = test_images::DistinctPalette(8);
    const GifScreenDefaults screen = GifWriteScreen(stream, w, h, 0, 0, 8, table.data());
    GifWriteFrameImage(stream, screen, 0, 0, w, h, window);
    const DecodedGif gif = Decode();
    ASSERT_TRUE(gif);
    EXPECT_EQ(Bytes(gif->SavedImages[0].RasterBits, gif->SavedImages[0].RasterBits + w * h), image.pixels);
}

} // namespace
