// The pixel rules of the drawing primitives, on an offscreen canvas.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/draw_state.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/graphics_port.h"
#include "tests/platform/framework_fixture.h"
#include "tests/platform/graphics_test_support.h"

namespace {

struct Pixel {
    int x, y;
};

// A drawing call with pixels it must set and pixels it must leave or turn white; pixels in neither
// list are not checked. `draw` is a plain function pointer, so the lambdas cannot capture
// anything.
struct PixelCase {
    const char* name;
    void (*draw)();
    std::vector<Pixel> black;
    std::vector<Pixel> white;
};

// Rectangles are given as top, left, bottom, right: {2, 2, 5, 6} fills x 2 to 5 and y 2 to 4.
// Angles count eighths of a turn clockwise from the top, so 0 to 2 is a quarter and 8 to 10 wraps
// round to the same one.
const PixelCase kCases[] = {
    {"line sets both ends", [] { JDrawLine(0, 0, 3, 0); }, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{4, 0}, {0, 1}}},
    {"vertical line includes its bottom", [] { JDrawVerticalLine(5, 2, 6); }, {{5, 2}, {5, 6}}, {{5, 7}, {5, 1}}},
    {"frame touches columns and rows 0 to 3", [] { JFrameRect({0, 0, 4, 4}); },
     {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 0}, {0, 2}, {3, 2}, {2, 3}},
     {{4, 0}, {0, 4}, {4, 4}, {1, 1}, {2, 2}}},
    {"fill covers right and bottom exclusive", [] { JFillRect({2, 2, 5, 6}); }, {{2, 2}, {5, 2}, {2, 4}, {5, 4}},
     {{6, 2}, {2, 5}, {1, 2}, {2, 1}}},
    {"pie 0 to 2 is the upper-right quarter", [] { JFillPie({0, 0, 20, 20}, 0, 2); },
     {{15, 4}, {12, 8}, {17, 7}}, {{4, 4}, {4, 15}, {15, 15}}},
    {"pie 8 to 10 counts as 0 to 2", [] { JFillPie({0, 0, 20, 20}, 8, 10); }, {{15, 4}}, {{4, 4}, {15, 15}}},
    {"pie 4 to 6 is the lower-left quarter", [] { JFillPie({0, 0, 20, 20}, 4, 6); }, {{4, 15}},
     {{15, 4}, {4, 4}, {15, 15}}},
    {"arc draws the outline only", [] { JFrameArc({0, 0, 20, 20}, 0, 4); }, {{20, 10}},
     {{10, 10}, {0, 10}, {15, 10}}},
    {"polygon fill has no outline", [] {
         const JPoint points[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
         JFillPolygon(4, points);
     },
     {{5, 5}, {11, 11}}, {{13, 13}, {1, 1}}},
    {"polygon frame closes back to the first point", [] {
         // No pair of neighbouring points gives the edge from (2, 12) to (2, 2), so a black (2, 7)
         // proves the closing line. (7, 7) is on the slanted edge, where x + y is 14.
         const JPoint points[] = {{2, 2}, {12, 2}, {2, 12}};
         JFramePolygon(3, points);
     },
     {{2, 2}, {12, 2}, {2, 12}, {2, 7}, {7, 7}}, {{4, 4}}},
    {"round rect frame leaves the inside", [] { JFrameRoundRect({0, 0, 20, 20}, 3, 3); }, {{10, 0}, {0, 10}, {19, 10}},
     {{10, 10}, {0, 0}}},
    {"round rect fill of one row is a plain fill", [] { JFillRoundRect({4, 0, 5, 20}, 3, 3); },
     {{0, 4}, {19, 4}}, {{0, 3}, {0, 5}}},
    {"fill and frame: the outline in the second state", [] { JFillFrameRect({0, 0, 10, 10}, JStates().inverseState); },
     {{1, 1}, {5, 5}, {8, 8}}, {{0, 0}, {9, 0}, {0, 9}, {9, 9}, {5, 0}}},
    {"polygon fill and frame: the outline in the second state", [] {
         // The same square as in the plain fill, but its outline is drawn in the inverse state, so
         // the corner and edge points must come out white around a black inside.
         const JPoint points[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
         JFillFramePolygon(4, points, JStates().inverseState);
     },
     {{5, 5}, {10, 10}}, {{2, 2}, {12, 7}, {7, 12}}},
    {"thick round rect frame is two pixels wide", [] { JThickFrameRoundRect({2, 2, 22, 22}, 3, 3); },
     {{12, 1}, {12, 2}, {1, 12}, {2, 12}}, {{12, 3}, {3, 12}, {12, 12}}},
};

class DrawingTest : public FrameworkTest, public testing::WithParamInterface<PixelCase> {};

TEST_P(DrawingTest, SetsExactlyItsPixels) {
    // Comes before the draw call, since the primitives take no target and draw into the current
    // port, which the canvas provides.
    Canvas canvas;
    GetParam().draw();
    // EXPECT rather than ASSERT, so one run reports each wrong pixel of the case.
    for (const Pixel& p : GetParam().black) EXPECT_TRUE(canvas.Black(p.x, p.y)) << p.x << "," << p.y;
    for (const Pixel& p : GetParam().white) EXPECT_FALSE(canvas.Black(p.x, p.y)) << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(Primitives, DrawingTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PixelCase>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so spaces
                             // and punctuation are replaced. Two cases must therefore differ in
                             // more than punctuation.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

class DrawStateTest : public FrameworkTest {};

TEST_F(DrawStateTest, PatternsWithoutABitmapLeaveTheBrush) {
    Canvas canvas;
    JDrawState* state = JNewState();
    JSelectState(state);
    JSetPattern(4);
    JBrushHandle checkerboard = state->brush;
    ASSERT_NE(checkerboard, nullptr);
    // For these numbers the call must change neither the brush nor the stored pattern number, so
    // the two stay in step: both still belong to pattern 4.
    for (std::int32_t missing : {46, 50, 0}) {
        JSetPattern(missing);
        EXPECT_EQ(state->brush, checkerboard) << missing;
        EXPECT_EQ(state->pattern, 4) << missing;
    }
    JFreeState(state);
}

TEST_F(DrawStateTest, PatternBitsPaintForegroundForZero) {
    Canvas canvas;
    JDrawState* state = JNewState();
    JSelectState(state);
    JSetPattern(75); // one diagonal: black where x + y is 0 modulo 8
    JFillRect({0, 0, 16, 16});
    // Sixteen pixels each way cover the 8 by 8 pattern twice, so the repeat is checked too: (3, 5)
    // and (11, 5) are black, (3, 6) is white.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(canvas.Black(x, y), (x + y) % 8 == 0) << x << "," << y;
    JFreeState(state);
}

TEST_F(DrawStateTest, NotXorFillTwiceRestoresThePort) {
    Canvas canvas;
    JDrawState* state = JNewState();
    JSelectState(state);
    JSetPattern(4);
    JFillRect({0, 0, 8, 8}); // a checkerboard to invert over
    JSetPattern(75);
    // In this mode a black source pixel inverts what is there and a white one leaves it. With
    // black as 0: not (0 xor 0) = 1 turns black to white, while not (d xor 1) = d.
    JSetPixelMode(JPixelMode::NotXor);
    JFillRect({0, 0, 8, 8});
    EXPECT_FALSE(canvas.Black(0, 0)); // under the diagonal: inverted
    // 7 + 1 = 8 puts this pixel on the diagonal and, being even, on a black square of the
    // checkerboard, so it is inverted like (0, 0).
    EXPECT_FALSE(canvas.Black(7, 1));
    EXPECT_TRUE(canvas.Black(2, 0)); // elsewhere as it was
    EXPECT_FALSE(canvas.Black(1, 0));
    // Inverting the same pixels again undoes the first fill, so the plain checkerboard, black
    // where x + y is even, must be back.
    JFillRect({0, 0, 8, 8});
    JSetPixelMode(JPixelMode::Copy);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(canvas.Black(x, y), (x + y) % 2 == 0) << x << "," << y;
    JFreeState(state);
}

TEST_F(DrawStateTest, ColoursReachThePixelsAndSurviveReselection) {
    Canvas canvas;
    JDrawState* state = JNewState();
    JSelectState(state);
    JSetForeColour(JBasicColour(4));
    JSetPixel(1, 1);
    // Selecting another state and returning makes the colour come from the state's record, not
    // from what was last set on the context.
    JSelectState(JStates().defaultState);
    JSelectState(state);
    // Both ends belong to a line, so one that starts and ends at the same point still sets that
    // pixel.
    JDrawLine(3, 3, 3, 3);
    EXPECT_EQ(JGetPixel(1, 1), JBasicColour(4));
    EXPECT_EQ(JGetPixel(3, 3), JBasicColour(4));
    // Takes its own colour, unlike JSetPixel above, which uses the state's foreground.
    JSetPixelColour(5, 5, JBasicColour(2));
    EXPECT_EQ(JGetPixel(5, 5), JBasicColour(2));
    JFreeState(state);
}

TEST_F(DrawStateTest, StandardStatesHaveTheirColours) {
    const JStandardStates& s = JStates();
    EXPECT_EQ(s.defaultState->foreground, JBasicColour(0));
    EXPECT_EQ(s.defaultState->background, JBasicColour(7));
    EXPECT_EQ(s.inverseState->foreground, JBasicColour(7));
    EXPECT_EQ(s.inverseState->background, JBasicColour(0));
    EXPECT_EQ(s.buttonFaceState->foreground, JSystemColour(COLOR_BTNFACE));
    EXPECT_EQ(s.frameState->foreground, JSystemColour(COLOR_WINDOWFRAME));
    EXPECT_EQ(s.defaultState->penWidth, 1);
    EXPECT_EQ(s.defaultState->pattern, 1);
}

TEST_F(DrawStateTest, SavedEnvironmentComesBackWithItsValues) {
    Canvas canvas;
    JDrawState* state = JNewState();
    JSelectState(state);
    JSetForeColour(JBasicColour(1));
    JSetPenSize(3);
    JSetModeByte(5);
    JPortSave save;
    JSavePort(&save);
    // These calls change the record of the same state that was saved, so restoring has to write
    // the old values back; selecting the state again would not be enough.
    JSetForeColour(JBasicColour(2));
    JSetPenSize(1);
    JSetModeByte(9);
    EXPECT_EQ(state->mode, 9);
    // With port and state forgotten, the restore has to bring back both as well as the values.
    JReleasePort();
    JRestorePortSave(&save);
    EXPECT_EQ(JCurrentPort(), canvas.bitmap());
    EXPECT_EQ(JCurrentState(), state);
    EXPECT_EQ(state->foreground, JBasicColour(1));
    EXPECT_EQ(state->penWidth, 3);
    EXPECT_EQ(state->mode, 5);
    JFreeState(state);
}

TEST_F(DrawStateTest, ReleasingThePortForgetsPortAndState) {
    Canvas canvas;
    EXPECT_NE(JCurrentContext(), nullptr);
    JReleasePort();
    EXPECT_EQ(JCurrentPort(), nullptr);
    EXPECT_EQ(JCurrentState(), nullptr);
    EXPECT_EQ(JCurrentContext(), nullptr);
}

TEST_F(DrawStateTest, DesktopPortIsTheMainWindow) {
    JMakeDesktopPortCurrent();
    EXPECT_EQ(JPortKindOf(JCurrentPort()), JPortKind::Desktop);
    EXPECT_NE(JCurrentContext(), nullptr);
    // The desktop port is current but does not count as a window port, so code asking for the
    // current window port must be ready for null.
    EXPECT_EQ(JCurrentWindowPort(), nullptr);
    // This test has no Canvas, so it gives up the port it made current itself.
    JReleasePort();
}

} // namespace
