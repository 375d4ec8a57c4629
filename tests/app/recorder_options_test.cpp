#include "app/recorder_options.h"

#include <gtest/gtest.h>

namespace {

// Every start begins with the panel's defaults: every check box ticked but
// "Explorer 2.0 Compatible", "3 fps" (333 ms) and "100%" (entry 2).
TEST(RecorderOptions, ResetGivesThePanelsDefaults) {
    recorderOptions = RecorderOptions{0, 0, 0, 0, 0, 1, 40, 0};
    ResetRecorderOptions();
    EXPECT_EQ(recorderOptions.interframeTransparency, 1);
    EXPECT_EQ(recorderOptions.recordTiming, 1);
    EXPECT_EQ(recorderOptions.loop, 1);
    EXPECT_EQ(recorderOptions.overlayBorder, 1);
    EXPECT_EQ(recorderOptions.overlayCursor, 1);
    EXPECT_EQ(recorderOptions.explorerCompatible, 0);
    EXPECT_EQ(recorderOptions.framePeriodMs, 333);
    EXPECT_EQ(recorderOptions.recordingSize, 2);
}

} // namespace
