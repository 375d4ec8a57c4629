/*
 * Checks how text is cut into lines, measured and drawn, against a fake font whose fixed widths
 * let each expected number be worked out by hand. A table of short texts goes through Break, which
 * lays a text out and hands back plain copies of its lines. The later tests measure texts, or draw
 * them into a box and read back from FakeViews() which runs were drawn, where and in which font.
 * FakeViews() is shared by the tests here, so those that count draws or clips clear the records
 * first.
 */
#include "views/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_view_seam.h"

// The fake font: each character size / 2 pixels wide (6 at the starting size
// 12), line ascent 9 + 1, descent 3 + 1: lines 14 pixels high.
namespace {

// Holds the width next to the text, so that one comparison checks both where a line was cut and
// what it measured.
struct Line {
    std::string text;
    int width;
    bool operator==(const Line&) const = default;
};

// A line is a half-open byte range, start to end, into the layout's own text. Escapes inside the
// range therefore show up in the copied string although they add nothing to the width.
std::vector<Line> Lines(const JTextLayout* layout) {
    std::vector<Line> lines;
    for (std::uint16_t i = 0; i < JTextLineCount(layout); ++i) {
        const JTextLine* l = JTextLineAt(layout, i);
        lines.push_back({std::string(layout->text + l->start, layout->text + l->end), l->width});
    }
    return lines;
}

// The lines are copied into strings before the layout is freed, so the result does not depend on
// the layout's memory.
std::vector<Line> Break(const char* text, JWrapMode mode, std::int16_t limit) {
    JTextLayout* layout = JLayoutText(text, JJustification::Left, mode, limit);
    std::vector<Line> lines = Lines(layout);
    JFreeTextLayout(layout);
    return lines;
}

// One text with its mode and width limit in pixels, and the lines expected from it. The name is
// printed when the case fails.
struct BreakCase {
    const char* name;
    const char* text;
    JWrapMode mode;
    std::int16_t limit;
    std::vector<Line> lines;
};

// The limit is inclusive: "ab cd" is 5 * 6 = 30 and fits in 30. In a limit of 20 three characters
// (18) fit and a fourth (24) does not. With a limit of 3 not even one character fits, yet each
// line still takes one, so the layout always moves on. Blanks before a line feed stay in the
// line's text in both modes, but count in the width with Words (24) and not with Lines (12).
const BreakCase breakCases[] = {
    {"a b wraps to two lines of one word", "a b", JWrapMode::Words, 10, {{"a", 6}, {"b", 6}}},
    {"words fill each line greedily", "ab cd ef", JWrapMode::Words, 30, {{"ab cd", 30}, {"ef", 12}}},
    {"an over-long word breaks between characters", "abcdefgh", JWrapMode::Words, 20,
     {{"abc", 18}, {"def", 18}, {"gh", 12}}},
    {"at least one character per line", "abc", JWrapMode::Words, 3, {{"a", 6}, {"b", 6}, {"c", 6}}},
    {"characters mode breaks anywhere", "ab cd", JWrapMode::Characters, 24, {{"ab c", 24}, {"d", 6}}},
    // The fake font gives each byte its width: the two of ä make 12.
    {"a UTF-8 character is never cut", "a\xC3\xA4" "b", JWrapMode::Characters, 12,
     {{"a", 6}, {"\xC3\xA4", 12}, {"b", 6}}},
    {"lines mode does not wrap", "abcdef ghij", JWrapMode::Lines, 20, {{"abcdef ghij", 66}}},
    {"lines mode breaks at line feeds", "ab  \ncd", JWrapMode::Lines, 20, {{"ab  ", 12}, {"cd", 12}}},
    {"a final line feed adds no line", "ab\n", JWrapMode::Words, 100, {{"ab", 12}}},
    {"two line feeds make a blank line", "ab\n\ncd", JWrapMode::Words, 100, {{"ab", 12}, {"", 0}, {"cd", 12}}},
    {"wrapped lines drop trailing blanks", "ab   ", JWrapMode::Words, 100, {{"ab", 12}}},
    {"a line feed keeps the blanks before it", "ab  \nc", JWrapMode::Words, 100, {{"ab  ", 24}, {"c", 6}}},
    {"blanks at a line's start are skipped", "ab    cd", JWrapMode::Words, 20, {{"ab", 12}, {"cd", 12}}},
    {"an unclosed escape ends the text", "ab\x1bs+4cd", JWrapMode::Words, 100, {{"ab", 12}}},
    {"empty text has no lines", "", JWrapMode::Words, 100, {}},
};

TEST(TextLayout, BreaksLinesByMode) {
    for (const BreakCase& c : breakCases) EXPECT_EQ(Break(c.text, c.mode, c.limit), c.lines) << c.name;
}

// Lines mode leaves the first line at 11 * 6 = 66 although the limit is 20, and the layout reports
// that true width, not the limit. Two lines of 14 give the height of 28.
TEST(TextLayout, LineModeReportsWidthBeyondLimit) {
    JTextLayout* layout = JLayoutText("abcdef ghij\nab", JJustification::Left, JWrapMode::Lines, 20);
    EXPECT_EQ(layout->maxLineWidth, 66);
    EXPECT_EQ(JTextLayoutSize(layout).height, 28);
    JFreeTextLayout(layout);
}

// The least width is half of one line's height, not half of the whole text's: three lines are 42
// high, yet the width stays 12 and does not become 21.
TEST(TextLayout, SizeOfEmptyAndNarrowTexts) {
    struct {
        const char* text;
        JViewSize size;
    } const cases[] = {
        {"", {7, 14}}, // half a line height wide, one line high
        {"a", {7, 14}}, // 6 * 2 < 14
        {"ab", {12, 14}},
        {"ab\n\ncd", {12, 42}}, // the blank line counts
    };
    for (auto c : cases) {
        JViewSize size = JMeasureText(c.text, JJustification::Left, JWrapMode::Words, 100);
        EXPECT_EQ(size.width, c.size.width) << c.text;
        EXPECT_EQ(size.height, c.size.height) << c.text;
    }
}

TEST(TextLayout, SizeEscapeIsRelativeToStartAndResets) {
    // "bb" at 12 + 4 = 16 is 8 per character; "c" is back at 12.
    const char* text = "a\x1bs+4\x1b" "bb\x1bs\x1b" "c";
    // The whole input comes back as one line: the escapes lie within its range but have no width,
    // which leaves 6 + 16 + 6 = 28.
    EXPECT_EQ(Break(text, JWrapMode::Words, 100), (std::vector<Line>{{text, 6 + 16 + 6}}));
    EXPECT_EQ(FakeViews().size, 12); // the layout leaves the font as it found it

    // Forget earlier draws, so that the indices below count the runs of this call.
    FakeViews().drawn.clear();
    JDrawTextBox({0, 0, 50, 100}, text, JJustification::Left, JWrapMode::Words, false);
    // Each change of font starts a new run, hence three draws for one line. The assertion stops
    // the test before the references below could reach past the end.
    ASSERT_EQ(FakeViews().drawn.size(), 3u);
    const DrawnText& a = FakeViews().drawn[0];
    const DrawnText& bb = FakeViews().drawn[1];
    const DrawnText& c = FakeViews().drawn[2];
    EXPECT_EQ(a.size, 12);
    EXPECT_EQ(bb.text, "bb");
    EXPECT_EQ(bb.size, 16);
    EXPECT_EQ(bb.x, 6);
    EXPECT_EQ(c.size, 12);
    EXPECT_EQ(c.x, 6 + 16);
    EXPECT_EQ(FakeViews().size, 12);
    EXPECT_EQ(FakeViews().openClips, 0);
}

// Four runs, one for each of x, y, z and w, show the font after each escape: size 12 - 4 = 8, then
// a known face, an unknown one and an empty name. The string literals are split after some escapes
// because a letter such as f would otherwise be read as another hex digit.
TEST(TextLayout, MinusSizeAndFaceEscapes) {
    FakeViews().drawn.clear();
    JDrawTextBox({0, 0, 50, 100}, "\x1bs-4\x1bx\x1b" "fCourier\x1by\x1b" "fNowhere\x1bz\x1b" "f\x1bw",
                 JJustification::Left, JWrapMode::Characters, false);
    ASSERT_EQ(FakeViews().drawn.size(), 4u);
    EXPECT_EQ(FakeViews().drawn[0].size, 8);
    EXPECT_EQ(FakeViews().drawn[1].face, "Courier");
    EXPECT_EQ(FakeViews().drawn[1].size, 8); // a face change keeps the size
    EXPECT_EQ(FakeViews().drawn[2].face, "Courier"); // an unknown face leaves the font
    EXPECT_EQ(FakeViews().drawn[3].face, "MS Sans Serif"); // empty: the starting face
    EXPECT_EQ(FakeViews().face, "MS Sans Serif");
}

// The rectangle is given as top, left, bottom, right, so the box runs from x 10 to 110. "abc" is
// 18 wide and "d" 6: centred they start at 51 and 57, right-justified at 92 and 104. The y drawn
// at is the baseline, the box's top plus the line's ascent of 10, and one line height of 14 more
// for the second line.
TEST(TextLayout, DrawsLinesByJustificationOnBaselines) {
    struct {
        JJustification justification;
        std::int16_t firstX, secondX;
    } const cases[] = {
        {JJustification::Left, 10, 10},
        {JJustification::Centre, (10 + 110 - 18) / 2, (10 + 110 - 6) / 2},
        {JJustification::Right, 110 - 18, 110 - 6},
    };
    for (auto c : cases) {
        FakeViews().drawn.clear();
        FakeViews().clips.clear();
        JDrawTextBox({20, 10, 80, 110}, "abc\nd", c.justification, JWrapMode::Words, true);
        ASSERT_EQ(FakeViews().drawn.size(), 2u);
        EXPECT_EQ(FakeViews().drawn[0].x, c.firstX);
        EXPECT_EQ(FakeViews().drawn[1].x, c.secondX);
        EXPECT_EQ(FakeViews().drawn[0].y, 20 + 10);
        EXPECT_EQ(FakeViews().drawn[1].y, 20 + 10 + 14);
        EXPECT_TRUE(FakeViews().drawn[0].dimmed);
        // Both lines are drawn inside a single clip, which ends at the box's right edge.
        ASSERT_EQ(FakeViews().clips.size(), 1u);
        EXPECT_EQ(FakeViews().clips[0].right, 110);
    }
}

} // namespace
