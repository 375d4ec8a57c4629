#include "gif/median_cut.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CutHolder {
    MedianCut* cut = NewMedianCut();
    ~CutHolder() { FreeMedianCut(cut); }
};

// Two colours far apart each get their own entry, exact.
TEST(MedianCut, TwoColoursGetTheirOwnEntries) {
    CutHolder holder;
    std::vector<JColourValue> row(64, 0x102030);
    for (int x = 32; x < 64; ++x) row[x] = 0xF0E0D0;
    std::uint8_t rgb[3 * 255];
    ASSERT_EQ(MedianCutPalette(*holder.cut, {row.data(), 64, 4, 0}, 255, rgb), 2);
    const int dark = NearestColour(*holder.cut, 0x102030), light = NearestColour(*holder.cut, 0xF0E0D0);
    EXPECT_NE(dark, light);
    EXPECT_EQ(rgb[3 * dark], 0x10);
    EXPECT_EQ(rgb[3 * light + 2], 0xD0);
}

// A very large picture of one bright colour (an 8K screen, say) sums more
// than 32 bits of a component in one cell: its colour stays itself.
TEST(MedianCut, ABrightColourOverAVeryLargePictureKeepsItsValue) {
    CutHolder holder;
    std::vector<JColourValue> row(4096, 0xFFFEFD);
    std::uint8_t rgb[3 * 255];
    // Every row the same: 4096 x 4200 pixels, 17.2 million of them.
    ASSERT_EQ(MedianCutPalette(*holder.cut, {row.data(), 4096, 4200, 0}, 255, rgb), 1);
    EXPECT_EQ(rgb[0], 0xFF);
    EXPECT_EQ(rgb[1], 0xFE);
    EXPECT_EQ(rgb[2], 0xFD);
}

} // namespace
