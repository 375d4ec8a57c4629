// The framework palette: idle on a true-colour display, and with use counts
// and edits on an 8-bit one (the win.display_8bit run).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics/draw_state.h"
#include "platform/graphics/palette.h"
#include "platform/graphics/port_internal.h"
#include "tests/platform/framework_fixture.h"

namespace {

// The depth comes from the environment of the test run, not from the display itself. A variable
// that is unset, or that atoi cannot read as a number, gives 0, which the tests below take as an
// unknown depth and skip.
int XDepth() {
    const char* depth = std::getenv("KINTAVO_SCREEN_DEPTH");
    return depth ? std::atoi(depth) : 0;
}

class PaletteDisplayTest : public FrameworkTest {};

// Multiplying an 8-bit level by 257 repeats its byte in both halves of the 16-bit channel: 12
// becomes 3084, which is 0x0C0C.
constexpr JColour kOdd{12 * 257, 34 * 257, 56 * 257};

TEST_F(PaletteDisplayTest, TrueColourDisplaysTakeNoColours) {
    if (XDepth() == 8 || XDepth() == 0) GTEST_SKIP() << "needs a display of more than 8 bits";
    EXPECT_FALSE(JPaletteDisplay());
    JPaletteEdit* edit = JOpenPaletteEdit();
    // An edit can still be opened, committed and closed here, so callers need no separate path; it
    // just refuses each colour and reports no room.
    EXPECT_FALSE(JPaletteAddColour(edit, kOdd));
    EXPECT_EQ(JPaletteCapacity(edit), 0);
    JCommitPaletteEdit(edit);
    JClosePaletteEdit(edit);
    std::int16_t index = 0;
    EXPECT_FALSE(JNearestPaletteIndex(kOdd, &index));
    EXPECT_EQ(JStates().defaultState->paletteForm, 0);
}

TEST_F(PaletteDisplayTest, UseCountsAndEditsOnAnEightBitDisplay) {
    if (XDepth() != 8) GTEST_SKIP() << "needs an 8-bit display";
    ASSERT_TRUE(JPaletteDisplay());
    EXPECT_EQ(JStates().defaultState->paletteForm, 1);
    // This pointer is kept across both commits below, so the checks rely on the table staying at
    // the same address while its contents change.
    const JColourUseTable* colours = JFrameworkColours();
    ASSERT_NE(colours, nullptr);
    EXPECT_GT(colours->count, 0); // the system colours of the standard states
    JPaletteEdit* edit = JOpenPaletteEdit();
    EXPECT_EQ(JPaletteCapacity(edit), colours->capacity);
    std::int16_t free = JPaletteFreeEntries(edit);
    ASSERT_TRUE(JPaletteAddColour(edit, kOdd));
    ASSERT_TRUE(JPaletteAddColour(edit, kOdd));
    // Free entries count distinct colours, not uses: the second add of kOdd raises its use count
    // and takes no further entry.
    EXPECT_EQ(JPaletteFreeEntries(edit), free - 1);
    EXPECT_TRUE(JPaletteReleaseColour(edit, kOdd)); // one use is left
    EXPECT_EQ(JPaletteFreeEntries(edit), free - 1);
    // Read before the commit, because the edit's changes reach the shared table only then.
    std::int16_t before = colours->count;
    JCommitPaletteEdit(edit);
    JClosePaletteEdit(edit);
    EXPECT_EQ(colours->count, before + 1);
    std::int16_t index = -1;
    ASSERT_TRUE(JNearestPaletteIndex(kOdd, &index));
    EXPECT_EQ(colours->entries[index].colour, kOdd);
    // Two adds less one release leave one use.
    EXPECT_EQ(colours->entries[index].useCount, 1);

    // Releasing the last use frees the entry at the next commit.
    edit = JOpenPaletteEdit();
    EXPECT_TRUE(JPaletteReleaseColour(edit, kOdd));
    JCommitPaletteEdit(edit);
    JClosePaletteEdit(edit);
    EXPECT_EQ(colours->count, before);
}

TEST_F(PaletteDisplayTest, TablesAreAddedWithTheirUseCountsUntilOneDoesNotFit) {
    if (XDepth() != 8) GTEST_SKIP() << "needs an 8-bit display";
    JColourUseTable* extra = JNewColourUseTable(2);
    // Three uses of one colour and one of another fill just two entries, so adding this table must
    // cost 2 free entries and not 4.
    JAddColourUses(extra, kOdd, 3);
    JAddColourUse(extra, JColour{1000, 2000, 3000});
    JPaletteEdit* edit = JOpenPaletteEdit();
    std::int16_t free = JPaletteFreeEntries(edit);
    EXPECT_TRUE(JPaletteAddTable(edit, extra));
    EXPECT_EQ(JPaletteFreeEntries(edit), free - 2);
    // Releasing the table takes back as many uses as adding it gave, 3 and 1, so both entries
    // become free again.
    JPaletteReleaseTable(edit, extra);
    EXPECT_EQ(JPaletteFreeEntries(edit), free);
    // A table larger than what is free stops at the first colour that does not fit.
    JColourUseTable* big = JNewColourUseTable(static_cast<std::int16_t>(free + 1));
    // The loop includes i == free, which makes free + 1 distinct colours, one more than fits; with
    // 3 free, the reds are 1 to 4.
    for (int i = 0; i <= free; ++i) JAddColourUse(big, JColour{static_cast<std::uint16_t>(i + 1), 7, 7});
    EXPECT_FALSE(JPaletteAddTable(edit, big));
    // The colours added before the failure stay in the edit, so a failed add is not undone and the
    // edit is left full.
    EXPECT_EQ(JPaletteFreeEntries(edit), 0);
    JClosePaletteEdit(edit);
    JFreeColourUseTable(big);
    JFreeColourUseTable(extra);
}

TEST_F(PaletteDisplayTest, ColoursComeFromTheReservedEntries) {
    if (XDepth() == 0) GTEST_SKIP() << "needs a known display depth";
    // On 8 bits the key's green of 159 is 96 from 255 but 159 from 0, so cyan is expected rather
    // than blue.
    const COLORREF key = RGB(0, 159, 255), grey = RGB(166, 166, 166);
    HDC dc = GetDC(nullptr);
    if (XDepth() != 8) {
        // With more than 8 bits colours pass through unchanged and there is no special face brush;
        // this branch has to release the DC itself before it returns.
        EXPECT_EQ(JNearestReservedColour(key), key);
        EXPECT_EQ(JNearestReservedColour(grey), grey);
        EXPECT_EQ(JDialogFaceBrush(dc), nullptr);
        ReleaseDC(nullptr, dc);
        return;
    }
    // The nearest of the twenty colours at the palette's two ends.
    EXPECT_EQ(JNearestReservedColour(key), RGB(0, 255, 255));
    EXPECT_EQ(JNearestReservedColour(grey), RGB(160, 160, 164));
    EXPECT_EQ(JNearestReservedColour(RGB(250, 250, 250)), RGB(255, 255, 255));
    // The flag selects the mapping: true gives the nearest reserved colour, false keeps the exact
    // one.
    EXPECT_EQ(JPortColourOf(JColourFromRgb(grey), true), RGB(160, 160, 164));
    EXPECT_EQ(JPortColourOf(JColourFromRgb(grey), false), grey);
    EXPECT_NE(JDialogFaceBrush(dc), nullptr);
    // The brush call is expected to set the DC's background colour too, so this must be read after
    // it.
    EXPECT_EQ(GetBkColor(dc), JNearestReservedColour(GetSysColor(COLOR_3DFACE)));
    ReleaseDC(nullptr, dc);
}

} // namespace
