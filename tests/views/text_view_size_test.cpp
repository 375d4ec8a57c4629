/*
 * Checks how a text view picks a size when its caller leaves one or both sides open as 0. The
 * pieces are tested from the inside out: the integer square root, the trial size computed from a
 * text's area, then the final size, which comes from laying the text out at a trial width and
 * adding the frame. The expected layouts come from JMeasureText, so these tests check the choice
 * of width rather than the line breaking. Label items, which are measured on one line, are covered
 * last.
 */
#include "views/text_view_size.h"

#include <gtest/gtest.h>

#include "tests/views/view_fixture.h"
#include "views/item_adapter.h"
#include "views/text_layout.h"

namespace {

// The root is rounded down, and a negative number gives 0. The cases sit on both sides of a
// perfect square: 55 * 55 = 3025, so 3024 still gives 54.
TEST(TextViewSize, IntegerSquareRoot) {
    EXPECT_EQ(JIntegerSquareRoot(0), 0);
    EXPECT_EQ(JIntegerSquareRoot(-5), 0);
    EXPECT_EQ(JIntegerSquareRoot(3000), 54);
    EXPECT_EQ(JIntegerSquareRoot(3025), 55);
    EXPECT_EQ(JIntegerSquareRoot(3024), 54);
    // Three times the largest 16-bit width times the largest 16-bit height is 3221028867, too big
    // for a signed 32-bit integer, so the argument has to be 64 bits wide.
    EXPECT_EQ(JIntegerSquareRoot(std::int64_t{3} * 32767 * 32767), 56754);
}

// A side of 0 in the asked size is open and gets computed; a side that was given must come back
// unchanged in the trial.
struct TrialCase {
    const char* name;
    JViewSize asked;
    JViewSize trial;
};

// The one-line text of extent 100 by 15: A = 1500.
constexpr TrialCase trialCases[] = {
    {"nothing asked: sqrt(3000) + 6, then (1500 / 54) * 5 / 4 + 6", {0, 0}, {60, 39}},
    {"a height of 6 or less: A + 6", {0, 5}, {1506, 5}},
    {"a height of 36: 1500 / 30 + 6", {0, 36}, {56, 36}},
    {"a width of 6 or less: A * 5 / 4 + 6", {4, 0}, {4, 1881}},
    {"a width of 106: (1500 / 100) * 5 / 4 + 6", {106, 0}, {106, 24}},
};

// Each division drops its remainder before the next step. With nothing asked, 1500 / 54 is 27, 27
// * 5 / 4 is 33, and the margin of 6 makes 39. Doing the multiplication first would give 34 and
// then 40.
TEST(TextViewSize, TrialSizeOfTheHundredByFifteenText) {
    for (const TrialCase& c : trialCases) {
        SCOPED_TRACE(c.name);
        JViewSize trial = JTextViewTrialSize(c.asked, {100, 15});
        EXPECT_EQ(trial.width, c.trial.width);
        EXPECT_EQ(trial.height, c.trial.height);
    }
}

using TextViewLayout = ViewTest;

// The fake font: 6 pixels a character, 14 a line.
TEST_F(TextViewLayout, OneLineTextTakesTheLaidOutSizeAtTheTrialWidth) {
    // 30 characters: 180 by 14, A = 2520, width sqrt(5040) + 6 = 76, which
    // wraps "aaaa ..." words of 4 and a blank (30 pixels) two to a line.
    const char* text = "aaaa bbbb cccc dddd eeee ffff";
    // Two words with their blank take 9 * 6 = 54 pixels and three would take 14 * 6 = 84, so at 76
    // the six words fill three lines.
    JViewSize laidOut = JMeasureText(text, JJustification::Left, JWrapMode::Words, 76);
    JViewSize size = JTextViewSize(text, {0, 0}, false, 96);
    EXPECT_EQ(size.width, laidOut.width);
    EXPECT_EQ(size.height, laidOut.height);
    EXPECT_EQ(size.height, 3 * 14);
    // The frame goes around the finished layout, 2 pixels on each side, and does not narrow the
    // width at which the text was wrapped.
    JViewSize framed = JTextViewSize(text, {0, 0}, true, 96);
    EXPECT_EQ(framed.width, laidOut.width + 4);
    EXPECT_EQ(framed.height, laidOut.height + 4);
    // The frame's inset of 2 is 3 at 144 dpi.
    JViewSize scaled = JTextViewSize(text, {0, 0}, true, 144);
    EXPECT_EQ(scaled.width, laidOut.width + 6);
    EXPECT_EQ(scaled.height, laidOut.height + 6);
}

// With neither side open there is nothing to work out: text, frame and dpi have no influence on
// the result.
TEST_F(TextViewLayout, BothSizesGivenAreTakenAsTheyAre) {
    JViewSize size = JTextViewSize("anything at all", {33, 44}, true, 192);
    EXPECT_EQ(size.width, 33);
    EXPECT_EQ(size.height, 44);
}

TEST_F(TextViewLayout, TextWithLineBreaksIsNarrowedWhenFlat) {
    // Two lines of 40 characters: 240 by 28; 56 < 240, so wrapped again at
    // sqrt(3 * 240 * 28) = 141.
    const char* text = "aaaaaaa aaaaaaa aaaaaaa aaaaaaa aaaaaaa\nbbbbbbb bbbbbbb bbbbbbb bbbbbbb bbbbbbb";
    // Three words of seven take 23 * 6 = 138 and fit in 141, a fourth would need 186. Each input
    // line is thus broken once, into three words and two.
    JViewSize expected = JMeasureText(text, JJustification::Left, JWrapMode::Words, 141);
    JViewSize size = JTextViewSize(text, {0, 0}, false, 96);
    EXPECT_EQ(size.width, expected.width);
    EXPECT_EQ(size.height, expected.height);
    // Holds only if the text was really wrapped again and did not keep its own lines.
    EXPECT_LT(size.width, 240);
}

// Twice the height is 84, not below the width of 12, so this text is not flat and its line feeds
// alone decide the lines.
TEST_F(TextViewLayout, TallTextWithLineBreaksKeepsItsLines) {
    const char* text = "ab\ncd\nef";
    JViewSize size = JTextViewSize(text, {0, 0}, false, 96);
    EXPECT_EQ(size.width, 12);
    EXPECT_EQ(size.height, 3 * 14);
}

// The text may be null, which is a different case from an empty one: null is 3 high, empty has the
// height of a line of text.
struct LabelCase {
    const char* name;
    const char* text;
    bool framed;
    std::int16_t dpi;
    JViewSize size;
};

// The fake font's ascent + descent is 12.
constexpr LabelCase labelCases[] = {
    {"no text at all", nullptr, false, 96, {0, 3}},
    {"no text at all, framed", nullptr, true, 96, {4, 7}},
    {"the empty text: extent 0, ascent + descent", "", false, 96, {0, 12}},
    {"four characters, framed", "abcd", true, 96, {28, 16}},
    {"framed at 120 dpi: an inset of 3", "abcd", true, 120, {30, 18}},
    {"framed at 192 dpi: an inset of 4", "abcd", true, 192, {32, 20}},
    {"unframed at 192 dpi: no inset", "abcd", false, 192, {24, 12}},
};

// Follows one item through its life: made from the text, measured, turned into a label size,
// freed. A frame adds its inset twice in each direction; at 120 dpi the inset of 2 becomes 2.5 and
// is rounded to 3, so 24 by 12 grows to 30 by 18.
TEST_F(TextViewLayout, LabelItemSizes) {
    for (const LabelCase& c : labelCases) {
        SCOPED_TRACE(c.name);
        void* item = JMakeTextItem(nullptr, c.text);
        // Starts from values that no measurement here gives, so a side left unwritten would show
        // up in the size.
        std::int16_t w = -1, h = -1;
        JMeasureTextItem(nullptr, item, &w, &h);
        JViewSize size = JLabelNaturalSize(w, h, c.framed, c.dpi);
        EXPECT_EQ(size.width, c.size.width);
        EXPECT_EQ(size.height, c.size.height);
        // An empty text can still be selected; just the item made from null cannot.
        EXPECT_EQ(JIsTextItemSelectable(nullptr, item), c.text != nullptr);
        JFreeTextItem(nullptr, item);
    }
}

} // namespace
