/*
 * Compares the capture's lookup tables, image row sizes, colour count words and colour tables with
 * values worked out here or written down by hand. The first two tests call InitCaptureTables
 * before they read the shared tables. The colour table tests set the fake display's depth and
 * palette, then call UpdateCaptureMode before BuildColourTable, because the table follows the mode
 * which that call leaves in captureState.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "capture/capture.h"
#include "core/text.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/fake_seam.h"

namespace {

// The nearest level of v / step, computed in floating point.
int NearestLevel(double v, double step) { return static_cast<int>(v / step + 0.5); }

TEST(CaptureTables, LevelsAreTheNearestCubeLevel) {
    InitCaptureTables();
    // Both divisors are odd, so no whole number lies halfway between two levels and ties cannot
    // arise: 25 / 51 + 0.5 is 0.99, level 0, while 26 gives 1.01, level 1.
    for (int v = 0; v < 256; ++v) EXPECT_EQ(levelOf8[v], NearestLevel(v, 51)) << v;
    for (int s = 0; s < 46; ++s) EXPECT_EQ(levelOfNinths[s], NearestLevel(s, 9)) << s;
    // The steps the design names.
    for (int step : {26, 77, 128, 179, 230}) EXPECT_EQ(levelOf8[step], levelOf8[step - 1] + 1);
    for (int step : {5, 14, 23, 32, 41}) EXPECT_EQ(levelOfNinths[step], levelOfNinths[step - 1] + 1);
}

TEST(CaptureTables, CubeLanesHoldOneLevelPerByte) {
    InitCaptureTables();
    // Levels 1, 2 and 3 give index 36 + 12 + 3 = 51 and the entry 0x010203.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) EXPECT_EQ(cubeLanes[36 * r + 6 * g + b], std::uint32_t(r << 16 | g << 8 | b));
}

TEST(DibImage, RowLayoutPerDepth) {
    // One-bit rows count units of 32 pixels, four bytes each, so 33 pixels take two. At 8 and 24
    // bits a unit is one byte and the row is padded to a multiple of four: 5 pixels of 3 bytes
    // make 15, padded to 16.
    struct Case {
        int width, bits, rowUnits, rowBytes;
    } cases[] = {{1, 1, 1, 4}, {32, 1, 1, 4}, {33, 1, 2, 8}, {1, 8, 4, 4},  {5, 8, 8, 8},
                 {8, 8, 8, 8}, {1, 24, 4, 4}, {3, 24, 12, 12}, {5, 24, 16, 16}, {0, 24, 0, 0}};
    for (const Case& c : cases) {
        JDibImage* image = JNewDibImage(std::int16_t(c.width), 3, c.bits);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->rowUnits, c.rowUnits) << c.width << " at " << c.bits;
        EXPECT_EQ(JDibRowBytes(*image), std::uint32_t(c.rowBytes));
        EXPECT_EQ(image->bitsPerPixel, c.bits);
        JFreeDibImage(image);
    }
    EXPECT_EQ(JNewDibImage(4, 4, 4), nullptr);
    // 30000 pixels of three bytes need 90000 bytes, past the 65535 that 16 bits can hold.
    EXPECT_EQ(JNewDibImage(30000, 1, 24), nullptr); // rows beyond 16-bit row units
}

TEST(DescribeColourCount, NamesTheModesColours) {
    struct Case {
        CaptureMode mode;
        const char* text;
    } cases[] = {{CaptureMode::OneBit, "2"},     {CaptureMode::TwoBit, "4"},
                 {CaptureMode::FourBit, "16"},   {CaptureMode::EightBit, "256"},
                 {CaptureMode::TrueColour, "millions of"}, {CaptureMode::NoMode, "1"}};
    for (const Case& c : cases) {
        // The caller owns the returned text and gives it back through JStrFree.
        char* text = DescribeColourCount(c.mode);
        EXPECT_STREQ(text, c.text);
        JStrFree(text);
    }
}

class ColourTableTest : public CaptureTest {};

TEST_F(ColourTableTest, FullSizeTablesPerMode) {
    Fake().palette = TestPalette();
    // The result is the table's size in bits. Depths 1 and 4 get one bit more than their colours
    // need, 4 and 32 entries, which leaves indices that no screen colour uses.
    struct Case {
        int depth, bits;
    } cases[] = {{1, 2}, {4, 5}, {8, 8}, {32, 8}};
    for (const Case& c : cases) {
        Fake().depth = c.depth;
        ASSERT_TRUE(UpdateCaptureMode());
        std::uint8_t table[768] = {};
        EXPECT_EQ(BuildColourTable(table, RecordingSize::Full), c.bits) << c.depth;
        const std::uint8_t* palette = Fake().palette.data();
        switch (c.depth) {
        case 1: EXPECT_EQ(0, std::memcmp(table, palette, 6)); break;
        case 4: {
            const std::uint8_t seven[3] = {192, 192, 192}, nine[3] = {255, 0, 0}, last[3] = {255, 255, 255};
            EXPECT_EQ(0, std::memcmp(table + 21, seven, 3));
            EXPECT_EQ(0, std::memcmp(table + 27, nine, 3));
            EXPECT_EQ(0, std::memcmp(table + 45, last, 3));
            for (int i = 48; i < 96; ++i) EXPECT_EQ(table[i], 0) << "entries 16 to 31 are black";
            break;
        }
        case 8: EXPECT_EQ(0, std::memcmp(table, palette, 768)); break;
        default:
            // Entry 11 is red 0, green 11 / 6 % 6 = 1 and blue 5, so its colour is (0, 51, 255).
            for (int i = 0; i < 216; ++i) {
                EXPECT_EQ(table[3 * i], i / 36 * 51);
                EXPECT_EQ(table[3 * i + 1], i / 6 % 6 * 51);
                EXPECT_EQ(table[3 * i + 2], i % 6 * 51);
            }
            for (int i = 3 * 216; i < 768; ++i) EXPECT_EQ(table[i], 0);
        }
    }
}

TEST_F(ColourTableTest, OneBitWithoutPaletteIsBlackAndWhite) {
    Fake().depth = 1; // no palette entries reported
    ASSERT_TRUE(UpdateCaptureMode());
    std::uint8_t table[768] = {};
    EXPECT_EQ(BuildColourTable(table, RecordingSize::Full), 2);
    const std::uint8_t blackWhite[6] = {0, 0, 0, 255, 255, 255};
    EXPECT_EQ(0, std::memcmp(table, blackWhite, 6));
}

TEST_F(ColourTableTest, ReducedSizesUseTheCubeAndKeepTheNativeColours) {
    Fake().palette = TestPalette();
    Fake().depth = 8;
    ASSERT_TRUE(UpdateCaptureMode());
    std::uint8_t table[768] = {};
    EXPECT_EQ(BuildColourTable(table, RecordingSize::FourNinths), 8);
    // Entry 215 is the cube's white and 216 the first black one after it, so the table is not the
    // display's palette.
    EXPECT_EQ(table[3 * 215], 255);
    EXPECT_EQ(table[3 * 216], 0);
    ASSERT_TRUE(captureState.nativeColourTable && captureState.nativeLanes);
    EXPECT_EQ(0, std::memcmp(captureState.nativeColourTable, Fake().palette.data(), 768));
    // The lanes hold the cube levels of each palette colour, one per byte: a pure red (255, 0, 0)
    // becomes 0x050000.
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* rgb = &Fake().palette[3 * i];
        EXPECT_EQ(captureState.nativeLanes[i],
                  std::uint32_t(NearestLevel(rgb[0], 51) << 16 | NearestLevel(rgb[1], 51) << 8 | NearestLevel(rgb[2], 51)));
    }
}

} // namespace
