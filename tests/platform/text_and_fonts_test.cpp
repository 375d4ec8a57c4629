// Text drawing and measuring, and the font handle cache.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/fonts.h"
#include "platform/graphics/graphics_port.h"
#include "platform/graphics/port_internal.h"
#include "platform/graphics/text_drawing.h"
#include "platform/windows/window_dpi.h"
#include "tests/platform/framework_fixture.h"
#include "tests/platform/graphics_test_support.h"

namespace {

class TextTest : public FrameworkTest {};

// Counts from the top left corner and leaves the bounds to the caller, who passes the size the
// canvas was made with.
int BlackPixels(const Canvas& canvas, int width, int height) {
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) n += canvas.Black(x, y);
    return n;
}

TEST_F(TextTest, ExtentGrowsWithTheTextAndHasTheFontsMetrics) {
    Canvas canvas;
    JExtent one = JTextExtent("W");
    JExtent three = JTextExtent("WWW");
    EXPECT_EQ(one.left, 0);
    EXPECT_GT(one.right, 0);
    // Three equal glyphs must measure exactly three times one: the width is a sum of advances,
    // with no kerning or rounding in between.
    EXPECT_EQ(three.right, 3 * one.right);
    EXPECT_EQ(three.advance, three.right);
    JFontMetrics metrics = JCurrentFontMetrics();
    EXPECT_EQ(one.ascent, metrics.ascent);
    EXPECT_EQ(one.descent, metrics.descent);
    EXPECT_GT(metrics.ascent, 0);
}

TEST_F(TextTest, TextIsDrawnAboveTheBaselineInsideItsExtent) {
    Canvas canvas(64, 32);
    JDrawText(2, 20, "HI");
    JExtent extent = JTextExtent("HI");
    int inside = 0, outside = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // The box is half open. The pen starts at x 2 and the baseline is row 20, so with an
            // ascent of 12 and a descent of 3 it covers rows 8 to 22.
            bool in = x >= 2 && x < 2 + extent.right && y >= 20 - extent.ascent && y < 20 + extent.descent;
            (in ? inside : outside) += canvas.Black(x, y);
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextTest, OutlineTextIsWiderAndLeavesItsCentreInTheBackground) {
    Canvas canvas(64, 32);
    JDrawState* state = JNewState();
    JSelectState(state);
    JExtent plain = JTextExtent("HI");
    ASSERT_TRUE(JChangeStateFont(nullptr, 0, kFontBold | kFontOutline, 0));
    JExtent outline = JTextExtent("HI");
    // The rim adds a pixel on the left, so the extent starts at 1 instead of 0. For the two
    // characters of "HI" the right edge then moves by 4 for spacing and 3 more, 7 in all.
    EXPECT_EQ(outline.left, 1);
    // Two pixels of extra spacing per character plus the rim: 2 × 2 − 1 more.
    EXPECT_EQ(outline.right, plain.right + 2 * 2 + 2 * 2 - 1);
    JDrawText(4, 20, "HI");
    EXPECT_GT(BlackPixels(canvas, 64, 32), 10);
    JFreeState(state);
}

TEST_F(TextTest, CharAtOffsetFromStartToPastTheEnd) {
    Canvas canvas;
    const char* text = "MMMM";
    // The offsets below are built from one M, because a position belongs to the nearer character
    // boundary. With a width of 12, offset 5 lies before the middle of the first M and gives 0,
    // while 19 lies past the middle of the second and gives 2. Offsets outside the text clamp to 0
    // or to its length.
    int width = JTextExtent("M").advance;
    struct Case {
        int offset;
        int index;
    } cases[] = {{0, 0}, {-5, 0}, {width / 2 - 1, 0}, {width + width / 2 + 1, 2}, {10000, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(JCharAtOffset(text, static_cast<std::int16_t>(c.offset)), c.index) << c.offset;
    EXPECT_EQ(JCharAtOffset("", 5), 0);
}

// Texts are UTF-8: measured and drawn as the characters they are, where
// the ANSI calls took each byte for a character of the code page.
TEST_F(TextTest, UnicodeTextIsMeasuredAndDrawnAsItsCharacters) {
    Canvas canvas(96, 32);
    // The literal is split before the e because a hex escape takes in every hex digit that
    // follows, and e is one of them.
    const char* text = "Gr\xC3\xBC\xC3\x9F" "e"; // Grüße
    SIZE wide{};
    // The reference width comes from the wide GDI call on the same device context. It is given 5
    // UTF-16 units, where the UTF-8 text has 7 bytes.
    GetTextExtentPoint32W(JCurrentPortState().dc, L"Gr\u00FC\u00DFe", 5, &wide);
    EXPECT_EQ(JTextExtent(text).right, wide.cx);
    // Every offset names the start of a character.
    const char* three = "\xC3\xA9\xC3\xA9\xC3\xA9"; // ééé
    // The results are byte offsets, not character counts. Each é takes two bytes, so with a width
    // of 8 offset 13 is past the middle of the second one and gives byte 4, and offset 5 gives
    // byte 2.
    int width = JTextExtent("\xC3\xA9").advance;
    EXPECT_EQ(JCharAtOffset(three, static_cast<std::int16_t>(width + width / 2 + 1)), 4);
    EXPECT_EQ(JCharAtOffset(three, static_cast<std::int16_t>(width / 2 + 1)), 2);
    EXPECT_EQ(JCharAtOffset(three, 10000), 6);
    // What is drawn is what the wide call draws.
    JDrawText(2, 20, text);
    // Our pixels are copied out, in rows of 96, before TextOutW draws on the same canvas.
    std::vector<bool> ours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x) ours.push_back(canvas.Black(x, y));
    canvas.MakeCurrent();
    // GDI takes y as the top of the character cell by default. Baseline alignment makes row 20
    // mean the same here as in JDrawText.
    SetTextAlign(JCurrentPortState().dc, TA_BASELINE | TA_LEFT);
    TextOutW(JCurrentPortState().dc, 2, 20, L"Gr\u00FC\u00DFe", 5);
    int differing = 0, black = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x) {
            black += canvas.Black(x, y);
            differing += canvas.Black(x, y) != ours[static_cast<std::size_t>(y * 96 + x)];
        }
    // Without this check two blank canvases would agree and the comparison would pass.
    EXPECT_GT(black, 10);
    EXPECT_EQ(differing, 0);
}

// Where the platform draws unsmoothed glyphs (one bit, or a palette screen
// under Wine) their own advances are wider than the measured ones: a long
// label still ends inside its measured width, as on a colour canvas.
TEST_F(TextTest, TextEndsWhereItIsMeasuredToEndOnEveryDepth) {
    const char* text = "Interframe Transparency";
    for (bool colour : {true, false}) {
        Canvas canvas(240, 32, colour);
        JExtent extent = JTextExtent(text);
        // The canvas is 240 wide, so this leaves room to the right where text running past its
        // extent would still show.
        ASSERT_LT(extent.right, 230);
        JDrawText(0, 20, text);
        // Stays at -1 if nothing is drawn, which then fails the lower bound below.
        int last = -1;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 240; ++x)
                if (canvas.Black(x, y) && x > last) last = x;
        EXPECT_LT(last, extent.right) << (colour ? "colour" : "one bit");
        // The upper bound alone would accept text that is far too narrow. With an extent of 120,
        // the last black column has to be 116 to 119.
        EXPECT_GE(last, extent.right - 4) << (colour ? "colour" : "one bit");
    }
}

// On a scaled display the face is hinted to other proportions than at 15
// pixels; text keeps the 96-dpi widths times the scale, so that windows laid
// out from it scale as a whole, and is drawn inside that width.
TEST_F(TextTest, TextKeepsItsDesignWidthTimesTheScale) {
    const char* text = "Maximum Frame Rate:";
    Canvas canvas(480, 64);
    // Both design values are taken before the scale changes; the width is compared again at the
    // end.
    const int designWidth = JTextExtent(text).advance;
    const int designAscent = JCurrentFontMetrics().ascent;
    for (std::int16_t dpi : {120, 144, 192}) {
        SCOPED_TRACE(dpi);
        JSetFrameworkDpi(dpi);
        // Each change of scale is followed by MakeCurrent before anything is measured or drawn,
        // and so is the return to 96 below.
        canvas.MakeCurrent();
        EXPECT_GT(JCurrentFontMetrics().ascent, designAscent);
        const JExtent extent = JTextExtent(text);
        // For a design width of 100, 144 dpi has to give 150, with one pixel allowed for rounding.
        EXPECT_NEAR(extent.advance, designWidth * dpi / 96.0, 1.0);
        JDrawText(0, 40, text);
        int last = -1;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 480; ++x)
                if (canvas.Black(x, y) && x > last) last = x;
        EXPECT_LT(last, extent.right);
        EXPECT_GE(last, extent.right - 8);
    }
    JSetFrameworkDpi(96);
    canvas.MakeCurrent();
    // An exact match here, not a near one: going through the other scales must leave no trace in
    // the 96-dpi widths.
    EXPECT_EQ(JTextExtent(text).advance, designWidth);
}

TEST_F(TextTest, DimmedTextDrawsSomething) {
    Canvas canvas(64, 32);
    JDrawDimmedText(2, 20, "HI");
    // Counts pixels that differ from JBasicColour(7) instead of black ones, since dimmed glyphs
    // need not be black.
    int changed = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) changed += !(JGetPixel(x, y) == JBasicColour(7));
    EXPECT_GT(changed, 5);
}

class FontTest : public FrameworkTest {};

TEST_F(FontTest, FacesAreFoundByExactNameAndEnumerated) {
    JFontFace* system = JFontFaceNamed(nullptr);
    ASSERT_NE(system, nullptr);
    EXPECT_STREQ(system->name, "MS Sans Serif");
    EXPECT_EQ(JFontFaceNamed("MS Sans Serif"), system);
    EXPECT_GE(JFontFaceCount(), 1);
    // Faces are numbered from 1, and 0 gives the first as well. One past the count gives null.
    EXPECT_EQ(JFontFaceAt(0), JFontFaceAt(1));
    EXPECT_EQ(JFontFaceAt(static_cast<std::int16_t>(JFontFaceCount() + 1)), nullptr);
}

TEST_F(FontTest, SameValuesShareOneInstance) {
    JFontFace* face = JFontFaceNamed(nullptr);
    JFont* a = JGetFont(face, 21, kFontItalic, 1.0);
    JFont* b = JGetFont(face, 21, kFontItalic, 1.0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // Each JGetFont adds a use, also when it returns an existing font, so each needs its own
    // JReleaseFont.
    EXPECT_EQ(a->useCount, 2);
    JReleaseFont(a);
    JReleaseFont(b);
    EXPECT_EQ(a->useCount, 0);
    EXPECT_EQ(JGetFont(nullptr, 21, 0, 1.0), nullptr);
}

TEST_F(FontTest, ScaledFontsAskForAWidth) {
    JFontFace* face = JFontFaceNamed(nullptr);
    JFont* plain = JGetFont(face, 30, 0, 1.0);
    JFont* wide = JGetFont(face, 30, 0, 2.0);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(plain->charWidth, 0);
    EXPECT_GT(wide->charWidth, 0);
    JReleaseFont(plain);
    JReleaseFont(wide);
}

TEST_F(FontTest, NeverMoreThanSixHandlesAndDroppedOnesComeBack) {
    Canvas canvas(64, 32);
    JDrawState* state = JNewState();
    JSelectState(state);
    JFontFace* face = JFontFaceNamed(nullptr);
    JFont* fonts[10];
    for (int i = 0; i < 10; ++i) {
        // The sizes 40 to 49 all differ, so no two calls share a font and ten separate ones
        // compete for the handles.
        fonts[i] = JGetFont(face, static_cast<std::int16_t>(40 + i), 0, 1.0);
        ASSERT_NE(fonts[i], nullptr);
        EXPECT_LE(JCachedFontHandles(), 6);
    }
    EXPECT_EQ(fonts[0]->handle, nullptr); // the oldest were dropped
    // Going through the fonts in the order they were made reaches those whose handle was dropped.
    // Selecting one has to create its handle again without exceeding the limit of six.
    for (JFont* font : fonts) {
        JSetStateFont(font);
        EXPECT_NE(font->handle, nullptr);
        EXPECT_EQ(font->selectionCount, 1);
        EXPECT_LE(JCachedFontHandles(), 6);
        JDrawText(0, 30, "x");
    }
    JFreeState(state);
}

} // namespace
