/*
 * Checks the wording of the area's size and position texts, their delivery to a registered
 * function, and the arrays of texts looked up by id. The capture area, the recorder options and
 * the registered function outlive a test, so the fixture puts them back after each one. For the
 * update test, Show copies what it receives into two strings that are then compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/app_text_list.h"
#include "app/area_texts.h"
#include "app/capture_area.h"
#include "app/recorder_options.h"
#include "capture/capture.h"
#include "core/memory.h"

namespace {

class PanelTexts : public ::testing::Test {
protected:
    void SetUp() override { JTempMark(); }
    void TearDown() override {
        SetAreaTextsShown(nullptr);
        ResetRecorderOptions();
        SetCaptureArea(JRect{0, 0, 330, 440});
        JTempRelease();
    }
};

std::string shownSize, shownPosition;

void Show(const char* size, const char* position) {
    shownSize = size;
    shownPosition = position;
}

TEST_F(PanelTexts, SizeTextNamesTheRecordedSizeOnlyWhenItDiffers) {
    // Edges are given as top, left, bottom, right, so this is 440 wide and 330 high. Quarter
    // halves each side; FourNinths takes two thirds, where 440 * 2 / 3 = 293.3 is cut to 293.
    const JRect area{0, 0, 330, 440};
    struct Case {
        RecordingSize size;
        const char* text;
    } const cases[] = {
        {RecordingSize::Full, "Size: 440x330"},
        {RecordingSize::Quarter, "Size: 440x330 (220x165)"},
        {RecordingSize::FourNinths, "Size: 440x330 (293x220)"},
    };
    for (const Case& c : cases) EXPECT_STREQ(AreaSizeText(area, c.size), c.text);
    EXPECT_STREQ(AreaPositionText(JRect{-7, 12, 30, 40}), "Top Left: 12,-7");
}

// 44% at the screen's left edge: the ratio rule widens the area on the right.
TEST_F(PanelTexts, FourNinthsAtTheLeftEdgeShowsTheWidenedArea) {
    JRect area{0, 0, 330, 440};
    // 440 is no multiple of 3, so right moves to 441, whose two thirds are exactly 294; 330
    // already divides and stays.
    FitAreaToRatio(area.left, area.right, 1, 1279, 3);
    FitAreaToRatio(area.top, area.bottom, 1, 1023, 3);
    EXPECT_STREQ(AreaSizeText(area, RecordingSize::FourNinths), "Size: 441x330 (294x220)");
    EXPECT_STREQ(AreaPositionText(area), "Top Left: 0,0");
}

TEST_F(PanelTexts, UpdateShowsTheCurrentAreaAtTheCurrentSize) {
    shownSize.clear();
    UpdateAreaTexts(); // nobody to show them yet
    EXPECT_EQ(shownSize, "");
    SetAreaTextsShown(Show);
    SetCaptureArea(JRect{0, 0, 330, 440});
    UpdateAreaTexts();
    EXPECT_EQ(shownSize, "Size: 440x330");
    EXPECT_EQ(shownPosition, "Top Left: 0,0");
    recorderOptions.recordingSize = RecordingSize::Quarter;
    UpdateAreaTexts();
    EXPECT_EQ(shownSize, "Size: 440x330 (220x165)");
}

TEST_F(PanelTexts, TextListGivesTheTextsInOrderAndNoneForNoText) {
    // The entry without a text still takes up its index, as a null pointer.
    const Text texts[] = {Text::Size25, kNoText, Text::Size100};
    const char* const* list = AppTextList(texts);
    EXPECT_STREQ(list[0], "25%");
    EXPECT_EQ(list[1], nullptr);
    EXPECT_STREQ(list[2], "100%");
    const Text one[] = {Text::Start};
    EXPECT_STREQ(AppTextList(one)[0], "Start"); // the previous array is released
}

} // namespace
