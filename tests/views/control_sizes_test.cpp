/*
 * Checks the sizes and inner offsets of push buttons, toggles, text fields and scroll bars as pure
 * calculations, with text sizes passed in as numbers instead of measured from a font. Most groups
 * run a table of cases through one layout function, with the case's name or a key value traced so
 * that a failure shows its row. Cases at a higher dpi pin the rounding: the margins scale, while
 * the text size is taken as already measured at that dpi.
 */
#include "views/control_sizes.h"

#include <gtest/gtest.h>

#include "core/display_scale.h"

namespace {

TEST(ControlSizes, PushButtonIsItsTitlePlusNineteenByNineAt96DpiScaledAtOthers) {
    JViewSize size = JPushButtonNaturalSize({41, 13}, kBaseDpi);
    EXPECT_EQ(size.width, 60);
    EXPECT_EQ(size.height, 22);
    // 19 and 9 at 150%: 28.5 and 13.5, rounded up.
    size = JPushButtonNaturalSize({62, 20}, 144);
    EXPECT_EQ(size.width, 62 + 29);
    EXPECT_EQ(size.height, 20 + 14);
}

struct ToggleCase {
    const char* name;
    std::int16_t box;
    JViewSize asked, title;
    bool hasTitle;
    JViewSize size;
    std::int16_t titleY;
};

// An asked size of 0 by 0 takes the natural size: box, title and margins across, the taller of box
// and title plus 4 down. The title is centred with the fraction dropped, so the radio button gives
// (18 - 13) / 2 = 2.
constexpr ToggleCase toggleCases[] = {
    {"check box with a title", kCheckBoxSize, {0, 0}, {50, 13}, true, {15 + 4 + 50 + 4, 15 + 4}, 3},
    {"radio button with a title", kRadioButtonSize, {0, 0}, {50, 13}, true, {14 + 4 + 50 + 4, 14 + 4}, 2},
    {"no title: the box and 4", kCheckBoxSize, {0, 0}, {0, 0}, false, {19, 19}, 9},
    {"a title taller than the box", kCheckBoxSize, {0, 0}, {20, 18}, true, {43, 22}, 2},
    {"an asked size stays", kCheckBoxSize, {100, 30}, {20, 13}, true, {100, 30}, 8},
};

TEST(ControlSizes, ToggleSizeAndTitleOffsets) {
    for (const ToggleCase& c : toggleCases) {
        SCOPED_TRACE(c.name);
        JToggleLayout layout = JLayOutToggle(c.box, c.asked, c.title, c.hasTitle, kBaseDpi);
        EXPECT_EQ(layout.size.width, c.size.width);
        EXPECT_EQ(layout.size.height, c.size.height);
        EXPECT_EQ(layout.titleX, 4);
        EXPECT_EQ(layout.titleY, c.titleY);
    }
}

TEST(ControlSizes, ToggleBoxSitsTwoInAndCentredVertically) {
    // The rectangle is given as top, left, bottom, right, so the box starts at 20 + 2 across and
    // 10 + 3 down.
    JRect box = JToggleBox({10, 20, 31, 120}, kCheckBoxSize, kBaseDpi); // 21 high: (21 - 15) / 2 = 3
    EXPECT_EQ(box.left, 22);
    EXPECT_EQ(box.top, 13);
    EXPECT_EQ(box.right, 37);
    EXPECT_EQ(box.bottom, 28);
}

TEST(ControlSizes, RadioDotInsets) {
    JRadioInsets plain = JRadioDotInsets(false, kBaseDpi), pressed = JRadioDotInsets(true, kBaseDpi);
    EXPECT_EQ(plain.top, 4);
    EXPECT_EQ(plain.left, 4);
    EXPECT_EQ(plain.bottom, 3);
    EXPECT_EQ(plain.right, 3);
    EXPECT_EQ(pressed.top, 2);
    EXPECT_EQ(pressed.right, 2);
}

// The size needed for the same text under one shell flag and dpi.
struct FieldCase {
    bool newShell;
    std::int16_t dpi;
    JViewSize needed;
};

// For a text of 80 by 13 (measured at the dpi already).
constexpr FieldCase fieldCases[] = {
    {true, 96, {85, 18}},  {false, 96, {90, 25}},  {true, 120, {86, 19}},
    {true, 144, {88, 21}}, {false, 144, {95, 31}}, {true, 192, {90, 23}},
};

// The older shell adds 10 and 12 in place of 5 and 5. Each sum is scaled as a whole: at 144 dpi 10
// becomes 15, where rounding 7.5 up twice would give 16.
TEST(ControlSizes, TextFieldNeedsFiveMoreAndMoreOnAnOlderShell) {
    for (const FieldCase& c : fieldCases) {
        SCOPED_TRACE(c.dpi);
        JViewSize needed = JTextFieldNeededSize({80, 13}, c.newShell, c.dpi);
        EXPECT_EQ(needed.width, c.needed.width);
        EXPECT_EQ(needed.height, c.needed.height);
    }
}

struct ResizeCase {
    std::int16_t width, needed, dpi;
    bool wants;
};

constexpr ResizeCase resizeCases[] = {
    {84, 85, 96, true},   {85, 85, 96, false},  {105, 85, 96, false},
    {106, 85, 96, true},  {115, 85, 144, false}, {116, 85, 144, true},
};

// Both ends of the range are tested: at 96 dpi a need of 85 keeps widths 85 to 105. The slack of
// 20 scales with the dpi, so at 144 it is 30 and 115 still stays.
TEST(ControlSizes, TextFieldKeepsItsWidthWithinTwentyOfTheNeed) {
    for (const ResizeCase& c : resizeCases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(JTextFieldWantsResize(c.width, c.needed, c.dpi), c.wants);
    }
}

// A zero in the asked size means that side was not asked for.
struct ScrollCase {
    const char* name;
    JViewSize asked, size;
    bool horizontal;
};

constexpr ScrollCase scrollCases[] = {
    {"nothing asked: 50 long", {0, 0}, {50, 16}, true},
    {"a height only: vertical", {0, 100}, {16, 100}, false},
    {"a width only", {120, 0}, {120, 16}, true},
    {"100 by 16", {100, 16}, {100, 16}, true},
    {"16 by 100", {16, 100}, {16, 100}, false},
    {"square counts as horizontal", {20, 20}, {20, 20}, true},
};

TEST(ControlSizes, ScrollBarSizeAndOrientation) {
    EXPECT_EQ(JScrollBarThickness(true, 96), 16);
    EXPECT_EQ(JScrollBarThickness(false, 96), 21);
    for (const ScrollCase& c : scrollCases) {
        SCOPED_TRACE(c.name);
        // The thickness is passed in and fills a missing side; a size asked in full stays, even 20
        // by 20.
        JViewSize size = JScrollBarSize(c.asked, 16, 96);
        EXPECT_EQ(size.width, c.size.width);
        EXPECT_EQ(size.height, c.size.height);
        // The orientation is read from the finished size, so the defaults must already be filled
        // in.
        EXPECT_EQ(JScrollBarIsHorizontal(size), c.horizontal);
    }
}

TEST(ControlSizes, ScrollBarScalesItsThicknessAndLength) {
    EXPECT_EQ(JScrollBarThickness(true, 144), 24);
    // 21 at 125% is 26.25, rounded to 26.
    EXPECT_EQ(JScrollBarThickness(false, 120), 26);
    EXPECT_EQ(JScrollBarThickness(true, 192), 32);
    // The thickness comes in already scaled; the default length of 50 is scaled inside, to 75.
    JViewSize size = JScrollBarSize({0, 0}, 24, 144);
    EXPECT_EQ(size.width, 75);
    EXPECT_EQ(size.height, 24);
}

} // namespace
