// The capture area from two corners with the ratio rule, and its outline:
// the bands, the marching stripes, showing and hiding in pairs, the redraw
// after a repaint. The outline's pixels are kept as the screen would keep
// them: each band pixel under a black pattern pixel inverts.
#include "app/capture_area.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "app/area_outline.h"
#include "app/recorder_options.h"
#include "core/timers.h"
#include "tests/support/fake_seam.h"

namespace {

// Pattern 75 + k has its black pixels where x + y = k (mod 8).
bool BlackInPattern(std::int32_t pattern, int x, int y) { return ((x + y) & 7) == ((pattern - 75) & 7); }

class AreaTest : public testing::Test {
  protected:
    void SetUp() override {
        JInitTasks();
        ResetRecorderOptions();
        ResetAreaOutline();
        SetAreaScreenSize(640, 480);
        SetOutlinePlatform({this, Invert, Repaint});
    }
    void TearDown() override {
        ResetAreaOutline();
        ResetRecorderOptions();
        firstCorner = {0, 0};
        secondCorner = DefaultSecondCorner(true);
        AreaFromCorners();
    }

    static void Invert(void* user, const JRect* bands, int count, std::int32_t pattern) {
        auto* self = static_cast<AreaTest*>(user);
        for (int i = 0; i < count; ++i)
            for (int y = bands[i].top; y < bands[i].bottom; ++y)
                for (int x = bands[i].left; x < bands[i].right; ++x)
                    if (BlackInPattern(pattern, x, y)) self->inverted[{x, y}] ^= true;
    }
    static void Repaint(void* user) { static_cast<AreaTest*>(user)->inverted.clear(); }

    int InvertedCount() const {
        int n = 0;
        for (const auto& [point, on] : inverted) n += on;
        return n;
    }
    // The outline stands exactly: every pixel of the selection's edge with
    // (x + y + phase + 4) mod 8 below 4 inverted, nothing else.
    bool OutlineStandsAt(JRect s) const {
        int expected = 0;
        for (int y = s.top; y < s.bottom; ++y)
            for (int x = s.left; x < s.right; ++x) {
                const bool edge = x == s.left || x == s.right - 1 || y == s.top || y == s.bottom - 1;
                const bool on = edge && ((x + y - OutlinePhase() - 4) & 7) < 4;
                auto it = inverted.find({x, y});
                if ((it != inverted.end() && it->second) != on) return false;
                expected += on;
            }
        return InvertedCount() == expected;
    }
    void Pass(std::uint32_t ms) {
        const std::uint32_t end = Fake().tick + ms;
        while (Fake().tick != end) {
            ++Fake().tick;
            JRunDueTasks();
        }
    }
    // A task runs at the first pass after its due tick: ticks come 151 apart.
    void Ticks(int n) { Pass(151u * n); }
    void DragFromTo(JPoint a, JPoint b) {
        firstCorner = secondCorner = a;
        UpdateArea();
        secondCorner = b;
        UpdateArea();
    }

    std::map<std::pair<int, int>, bool> inverted;
};

} // namespace

TEST_F(AreaTest, ADragBackwardsGivesTwoByTwoWithTheOutlineOutside) {
    DragFromTo({100, 50}, {99, 49});
    EXPECT_EQ(captureArea.left, 99);
    EXPECT_EQ(captureArea.top, 49);
    EXPECT_EQ(captureArea.right, 101);
    EXPECT_EQ(captureArea.bottom, 51);
    JRect bands[4];
    OutlineBands(selectionRect, bands);
    EXPECT_EQ(bands[0].left, 98); // column x = 98, rows 48 to 51
    EXPECT_EQ(bands[0].top, 48);
    EXPECT_EQ(bands[0].bottom, 52);
    EXPECT_EQ(bands[1].left, 101); // column x = 101
    EXPECT_EQ(bands[2].top, 48);   // row y = 48, columns 99 to 100
    EXPECT_EQ(bands[2].left, 99);
    EXPECT_EQ(bands[2].right, 101);
    EXPECT_EQ(bands[3].top, 51); // row y = 51
}

TEST_F(AreaTest, AClickSelectsOnePixel) {
    DragFromTo({300, 200}, {300, 200});
    EXPECT_EQ(captureArea.right - captureArea.left, 1);
    EXPECT_EQ(captureArea.bottom - captureArea.top, 1);
    EXPECT_EQ(captureArea.left, 300);
    EXPECT_EQ(captureArea.top, 200);
}

TEST_F(AreaTest, TheRatioRuleKeepsReducedSizesDivisible) {
    struct Case {
        RecordingSize size;
        JPoint a, b;
        JRect area; // top, left, bottom, right
    };
    const Case kCases[] = {
        // 44%: 10 wide away from the edges becomes 12, a pixel on each side.
        {RecordingSize::FourNinths, {100, 100}, {109, 108}, {100, 99, 109, 111}},
        // At the screen's left edge the right edge grows instead.
        {RecordingSize::FourNinths, {1, 100}, {440, 429}, {100, 1, 430, 442}},
        {RecordingSize::Quarter, {100, 100}, {104, 104}, {99, 99, 105, 105}},
        {RecordingSize::Full, {100, 100}, {104, 104}, {100, 100, 105, 105}},
    };
    for (const Case& c : kCases) {
        recorderOptions.recordingSize = c.size;
        DragFromTo(c.a, c.b);
        EXPECT_EQ(captureArea.left, c.area.left) << static_cast<int>(c.size);
        EXPECT_EQ(captureArea.right, c.area.right) << static_cast<int>(c.size);
        EXPECT_EQ(captureArea.top, c.area.top) << static_cast<int>(c.size);
        EXPECT_EQ(captureArea.bottom, c.area.bottom) << static_cast<int>(c.size);
        EXPECT_EQ(selectionRect.left, captureArea.left - 1);
        EXPECT_EQ(selectionRect.bottom, captureArea.bottom + 1);
    }
}

TEST_F(AreaTest, TheOutlineMarchesOnePixelEveryHundredFiftyMilliseconds) {
    DragFromTo({100, 100}, {139, 119});
    ShowAreaOutline();
    EXPECT_TRUE(OutlineStandsAt(selectionRect));
    for (int tick = 1; tick <= 9; ++tick) {
        Ticks(1);
        EXPECT_EQ(OutlinePhase(), tick & 7);
        EXPECT_TRUE(OutlineStandsAt(selectionRect)) << "after tick " << tick;
    }
    HideAreaOutline();
    EXPECT_EQ(InvertedCount(), 0);
    Pass(1000);
    EXPECT_EQ(InvertedCount(), 0) << "no tick runs while hidden";
}

TEST_F(AreaTest, ShowsAndHidesCountInPairs) {
    // "Show Area" ticked, then a selection that ends: the outline stays.
    ShowAreaOutline();
    ShowAreaOutline();
    DragFromTo({10, 10}, {50, 40});
    EXPECT_TRUE(OutlineStandsAt(selectionRect));
    HideAreaOutline();
    RedrawOutlineLater(); // the selection window closes
    EXPECT_EQ(InvertedCount(), 0);
    Ticks(8);
    EXPECT_TRUE(OutlineStandsAt(selectionRect)) << "drawn afresh after 1.2 s";
    EXPECT_EQ(OutlineShowCount(), 1);
    // Without "Show Area" the outline goes with the selection.
    HideAreaOutline();
    ShowAreaOutline();
    HideAreaOutline();
    RedrawOutlineLater();
    EXPECT_EQ(InvertedCount(), 0);
    Pass(2000);
    EXPECT_EQ(InvertedCount(), 0);
}

TEST_F(AreaTest, AHideAroundADialogLeavesAHiddenOutlineHidden) {
    // Save as hides before its dialog and shows after it, with or without
    // "Show Area": without it nothing is drawn, and the box still works.
    DragFromTo({10, 10}, {50, 40});
    HideAreaOutline();
    ShowAreaOutline();
    EXPECT_EQ(InvertedCount(), 0);
    Pass(1000);
    EXPECT_EQ(InvertedCount(), 0);
    ShowAreaOutline();
    EXPECT_TRUE(OutlineStandsAt(selectionRect));
    HideAreaOutline();
    EXPECT_EQ(InvertedCount(), 0);
}

TEST_F(AreaTest, RefreshScreenHidesTheOutlineForOnePointTwoSeconds) {
    DragFromTo({20, 20}, {80, 60});
    ShowAreaOutline();
    Ticks(2);
    RefreshScreen();
    EXPECT_EQ(InvertedCount(), 0);
    Ticks(7);
    EXPECT_EQ(InvertedCount(), 0);
    // Moving the area meanwhile draws nothing; the outline returns at the new place.
    DragFromTo({30, 30}, {90, 70});
    EXPECT_EQ(InvertedCount(), 0);
    Ticks(1);
    EXPECT_TRUE(OutlineStandsAt(selectionRect));
    Ticks(3);
    EXPECT_TRUE(OutlineStandsAt(selectionRect));
}

TEST_F(AreaTest, RefittingForASizeRedrawsTheOutlineAroundTheNewArea) {
    DragFromTo({100, 100}, {109, 108});
    ShowAreaOutline();
    recorderOptions.recordingSize = RecordingSize::FourNinths;
    RefitAreaForSize();
    EXPECT_EQ(captureArea.right - captureArea.left, 12);
    EXPECT_TRUE(OutlineStandsAt(selectionRect));
    HideAreaOutline();
    recorderOptions.recordingSize = RecordingSize::Full;
    RefitAreaForSize();
    EXPECT_EQ(InvertedCount(), 0);
}

TEST_F(AreaTest, DefaultCornersFollowTheShell) {
    EXPECT_EQ(DefaultSecondCorner(true).x, 439);
    EXPECT_EQ(DefaultSecondCorner(true).y, 329);
    EXPECT_EQ(DefaultSecondCorner(false).x, 459);
    EXPECT_EQ(DefaultSecondCorner(false).y, 344);
    firstCorner = {0, 0};
    secondCorner = DefaultSecondCorner(true);
    AreaFromCorners();
    EXPECT_EQ(captureArea.right, 440);
    EXPECT_EQ(captureArea.bottom, 330);
}
