/*
 * Keeps the program's options and copies five of them, in FrameOptions' member order, for capture.
 */
#include "app/recorder_options.h"

RecorderOptions recorderOptions;

void ResetRecorderOptions() { recorderOptions = RecorderOptions{}; }

FrameOptions CurrentFrameOptions() {
    const RecorderOptions& o = recorderOptions;
    return {o.interframeTransparency, o.recordTiming, o.overlayBorder, o.explorerCompatible, o.framePeriodMs};
}
