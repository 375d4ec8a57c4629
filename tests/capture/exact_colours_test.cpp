// Exact colours: recordings that keep the screen's colours, decoded by giflib
// and compared with the screen pixel for pixel.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "capture/capture.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/fake_seam.h"

namespace {

class ExactColoursTest : public CaptureTest {
protected:
    void SetUp() override {
        CaptureTest::SetUp();
        source.colours = ColourMode::Exact;
        options.overlayBorder = 0;
    }

    // The screen's area as a viewer should see it: 0xRRGGBB rows.
    std::vector<std::uint32_t> Area(int width, int height) const {
        std::vector<std::uint32_t> area;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) area.push_back(screen[std::size_t(y) * screenWidth + x]);
        return area;
    }

    // `count` distinct colours, spread over the whole cube of colours.
    static std::vector<std::uint32_t> Colours(int count, std::uint32_t seed) {
        std::vector<std::uint32_t> colours;
        std::set<std::uint32_t> seen;
        for (std::uint32_t v = seed; int(colours.size()) < count; v = v * 1664525u + 1013904223u)
            if (seen.insert(v >> 8).second) colours.push_back(v >> 8);
        return colours;
    }

    // Paints the screen's rows y0 to y1 (exclusive) with `colours` in turn.
    void Paint(int y0, int y1, const std::vector<std::uint32_t>& colours) {
        std::size_t k = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < screenWidth; ++x) Pixel(x, y) = colours[k++ % colours.size()];
    }
};

std::uint32_t Rgb(const std::vector<std::uint8_t>& table, int i) {
    return (std::uint32_t{table[3 * i]} << 16) | (std::uint32_t{table[3 * i + 1]} << 8) | table[3 * i + 2];
}

TEST_F(ExactColoursTest, FrameOfAtMost255ColoursIsWrittenExactlyWithTheGlobalTable) {
    for (int count : {1, 2, 200, 255}) {
        SCOPED_TRACE(count);
        SetUp();
        MakeScreen(32, 40, 30);
        Paint(0, 30, Colours(count, 7));
        Begin();
        ASSERT_TRUE(Frame());
        const DecodedAnimation gif = Decode();
        ASSERT_EQ(gif.frames.size(), 1u);
        EXPECT_TRUE(gif.frames[0].localTable.empty());
        EXPECT_EQ(gif.frames[0].picture, Area(40, 30));
        // The global table holds the colours, in the order they first appear.
        const std::vector<std::uint32_t> colours = Colours(count, 7);
        for (int i = 0; i < count; ++i) EXPECT_EQ(Rgb(gif.colourTable, i), colours[i]) << i;
        TearDown();
    }
}

TEST_F(ExactColoursTest, ColourNewToTheGlobalTableGoesWithALocalTable) {
    MakeScreen(32, 40, 30);
    Paint(0, 30, Colours(100, 3));
    Begin();
    ASSERT_TRUE(Frame());
    // A colour the first frame did not have, among some it had.
    FillRect(5, 5, 15, 9, 0x123456);
    FillRect(5, 9, 15, 12, screen[0]);
    ASSERT_TRUE(Frame());
    // Only colours of the first frame again: the global table serves.
    FillRect(20, 20, 30, 25, screen[1]);
    ASSERT_TRUE(Frame());
    const DecodedAnimation gif = Decode();
    ASSERT_EQ(gif.frames.size(), 3u);
    const ShownFrame& local = gif.frames[1];
    ASSERT_FALSE(local.localTable.empty());
    EXPECT_EQ(local.localTable.size(), 3u * 4) << "two colours and the transparent index: 2 bits";
    EXPECT_EQ(Rgb(local.localTable, 0), 0x123456u);
    EXPECT_TRUE(local.transparent);
    EXPECT_EQ(local.transparentIndex, 2);
    EXPECT_TRUE(gif.frames[2].localTable.empty());
    EXPECT_EQ(gif.frames[2].transparentIndex, 255);
    EXPECT_EQ(gif.frames[2].picture, Area(40, 30));
}

// A rectangle of 300 colours gets a median-cut palette of 255: the 255
// colours cut apart from the rest are exact, the others take the nearest.
TEST_F(ExactColoursTest, RectangleOf300ColoursIsQuantisedWithinTheStatedError) {
    MakeScreen(32, 60, 40, 0x808080);
    Begin();
    ASSERT_TRUE(Frame());
    const std::vector<std::uint32_t> colours = Colours(300, 11);
    Paint(10, 30, colours); // 1200 pixels, each colour four times
    ASSERT_TRUE(Frame());
    const DecodedAnimation gif = Decode();
    ASSERT_EQ(gif.frames.size(), 2u);
    const ShownFrame& frame = gif.frames[1];
    ASSERT_EQ(frame.localTable.size(), 3u * 256);
    EXPECT_EQ(frame.transparentIndex, 255);
    int exact = 0, worst = 0;
    double squares = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            const std::uint32_t want = Pixel(x, y), got = frame.picture[std::size_t(y) * 60 + x];
            int error = 0;
            for (int shift : {16, 8, 0}) {
                const int d = int((want >> shift) & 0xFF) - int((got >> shift) & 0xFF);
                error = std::max(error, std::abs(d));
                squares += d * d;
            }
            worst = std::max(worst, error);
            exact += want == got;
            // The nearest colour of the palette, none closer.
            auto distance = [want](std::uint32_t c) {
                int sum = 0;
                for (int shift : {16, 8, 0}) {
                    const int d = int((want >> shift) & 0xFF) - int((c >> shift) & 0xFF);
                    sum += d * d;
                }
                return sum;
            };
            for (int i = 0; i < 255; ++i) ASSERT_LE(distance(got), distance(Rgb(frame.localTable, i)));
        }
    // Stated error: 255 entries for 300 colours leave 45 boxes of two
    // colours at best, so at least 210 colours (840 pixels) are exact; no
    // component is off by more than 16, and the mean squared error stays
    // below 9 (above 38.6 dB).
    EXPECT_GE(exact, 840);
    EXPECT_LE(worst, 16);
    EXPECT_LT(squares / (1200 * 3), 9.0);

}

TEST_F(ExactColoursTest, ReducedBlocksAverageTheEightBitComponents) {
    struct Case {
        RecordingSize size;
        int depth;
        std::uint32_t pixels[9]; // a 2 by 2 or 3 by 3 block, rows top-down (palette indices at depth 8)
        std::uint32_t expected[4];
    } cases[] = {
        {RecordingSize::Quarter, 32, {0x000000, 0x010203, 0x102030, 0xFFFFFF}, {0x44484D}},
        {RecordingSize::Quarter, 32, {0x0A0A0A, 0x0A0A0A, 0x0A0A0A, 0x0B0B0B}, {0x0A0A0A}},
        // red, red, black, black: (127.5, 0, 0) to the nearest
        {RecordingSize::Quarter, 8, {1, 1, 0, 0}, {0x800000}},
        // weights 4 2 2 1 of nine: top-left 4*0 + 2*90 + 2*0 + 9 = 189 -> 21
        {RecordingSize::FourNinths,
         32,
         {0x000000, 0x5A0000, 0x000000, 0x000000, 0x090000, 0x000000, 0x000000, 0x000000, 0x0000FF},
         {0x150000, 0x150000, 0x010000, 0x010071}},
    };
    for (const Case& c : cases) {
        SetUp();
        const int side = c.size == RecordingSize::Quarter ? 2 : 3;
        MakeScreen(c.depth, side, side);
        Fake().palette = TestPalette();
        for (int i = 0; i < side * side; ++i) Pixel(i % side, i / side) = c.pixels[i];
        source.recordingSize = c.size;
        Begin();
        ASSERT_TRUE(Frame());
        const DecodedAnimation gif = Decode();
        ASSERT_EQ(gif.frames.size(), 1u);
        const int outputs = c.size == RecordingSize::Quarter ? 1 : 4;
        for (int i = 0; i < outputs; ++i) EXPECT_EQ(gif.frames[0].picture[i], c.expected[i]) << c.depth << " " << i;
        TearDown();
    }
}

TEST_F(ExactColoursTest, UnchangedPixelsStayTransparentAndTheBorderIsBlack) {
    options.overlayBorder = 1;
    MakeScreen(32, 30, 20, 0x336699);
    FillRect(10, 5, 20, 15, 0xCC9933);
    Begin();
    ASSERT_TRUE(Frame());
    FillRect(12, 7, 14, 9, 0x00FF00);
    ASSERT_TRUE(Frame());
    const DecodedAnimation gif = Decode();
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.frames[1].left, 12);
    EXPECT_EQ(gif.frames[1].width, 2);
    EXPECT_TRUE(gif.frames[1].transparent);
    std::vector<std::uint32_t> want = Area(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            if (x == 0 || y == 0 || x == 29 || y == 19) want[std::size_t(y) * 30 + x] = 0;
    EXPECT_EQ(gif.frames[1].picture, want);
}

TEST_F(ExactColoursTest, PaletteDisplayAtTheFullSizeKeepsItsPalette) {
    MakeScreen(8, 16, 16);
    Fake().palette = TestPalette();
    for (int i = 0; i < 256; ++i) Pixel(i % 16, i / 16) = std::uint32_t(i);
    Begin();
    ASSERT_TRUE(Frame());
    const DecodedAnimation gif = Decode();
    ASSERT_EQ(gif.frames.size(), 1u);
    EXPECT_EQ(gif.colourTable, TestPalette());
    EXPECT_TRUE(gif.frames[0].localTable.empty());
    for (int i = 0; i < 256; ++i) EXPECT_EQ(gif.frames[0].picture[i], Rgb(TestPalette(), i)) << i;
}

} // namespace
