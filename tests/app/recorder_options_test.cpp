/*
 * Checks the defaults of the global recorder options and how they are gathered into the records a
 * capture works from. One test spoils the options and resets them. The other sets options, area
 * and user name, then compares the frame options and the animation source built from them.
 */
#include "app/recorder_options.h"

#include <gtest/gtest.h>

#include "app/animation_source.h"
#include "app/capture_area.h"
#include "app/user_name.h"

namespace {

// Every start begins with the panel's defaults: every check box ticked but
// "Explorer 2.0 Compatible" and "Exact Colours", "3 fps" (333 ms) and "100%"
// (entry 2).
TEST(RecorderOptions, ResetGivesThePanelsDefaults) {
    // Each field starts at something other than its default, so one that the reset missed would
    // show.
    recorderOptions = RecorderOptions{0, 0, 0, 0, 0, 1, 40, RecordingSize::Quarter, true};
    ResetRecorderOptions();
    EXPECT_EQ(recorderOptions.interframeTransparency, 1);
    EXPECT_EQ(recorderOptions.recordTiming, 1);
    EXPECT_EQ(recorderOptions.loop, 1);
    EXPECT_EQ(recorderOptions.overlayBorder, 1);
    EXPECT_EQ(recorderOptions.overlayCursor, 1);
    EXPECT_EQ(recorderOptions.explorerCompatible, 0);
    EXPECT_EQ(recorderOptions.framePeriodMs, 333);
    EXPECT_EQ(recorderOptions.recordingSize, RecordingSize::Full);
    EXPECT_FALSE(recorderOptions.exactColours);
}

// The capture reads each option from the record it is handed: every field
// must come from its own option.
TEST(RecorderOptions, CaptureIsHandedEachOptionFromItsOwnField) {
    // The first four flags alternate, so a value taken from the field next to recordTiming or
    // overlayBorder would be 1 instead of 0.
    recorderOptions = RecorderOptions{1, 0, 1, 0, 1, 1, 40, RecordingSize::FourNinths};
    const FrameOptions frame = CurrentFrameOptions();
    EXPECT_EQ(frame.interframeTransparency, 1);
    EXPECT_EQ(frame.recordTiming, 0);
    EXPECT_EQ(frame.overlayBorder, 0);
    EXPECT_EQ(frame.explorerCompatible, 1);
    EXPECT_EQ(frame.framePeriodMs, 40);

    recorderOptions = RecorderOptions{0, 1, 0, 1, 1, 0, 333, RecordingSize::Quarter, true};
    // Four different edges, so any two swapped on the way would show.
    SetCaptureArea(JRect{5, 10, 105, 210});
    SetUserName("Ada");
    const AnimationSource source = CurrentAnimationSource();
    EXPECT_EQ(source.area.top, 5);
    EXPECT_EQ(source.area.left, 10);
    EXPECT_EQ(source.area.bottom, 105);
    EXPECT_EQ(source.area.right, 210);
    EXPECT_EQ(source.recordingSize, RecordingSize::Quarter);
    EXPECT_EQ(source.overlayCursor, 1);
    EXPECT_EQ(source.loop, 0);
    EXPECT_STREQ(source.userName, "Ada");
    EXPECT_EQ(source.colours, ColourMode::Exact);
    // The source is built from the options at each call, so a new call is needed to see Cube.
    recorderOptions.exactColours = false;
    EXPECT_EQ(CurrentAnimationSource().colours, ColourMode::Cube);

    SetUserName(nullptr);
    EXPECT_STREQ(CurrentAnimationSource().userName, "Anonymous");
    // There is no fixture here, so the shared state is put back by hand; failed EXPECT checks do
    // not stop the test before this.
    SetCaptureArea(JRect{0, 0, 330, 440});
    ResetRecorderOptions();
}

} // namespace
