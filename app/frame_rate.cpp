/*
 * Turns a popup index into the recorder's frame period; 6 gives 333 ms.
 */
#include "app/frame_rate.h"

#include <iterator>

#include "app/recorder_options.h"

void SetFramePeriod(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kFrameRates))) return;
    recorderOptions.framePeriodMs = kFrameRates[index].periodMs;
}
