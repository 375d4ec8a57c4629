/*
 * Gathers the settings afresh on each call, turning the exact-colours flag into Exact when set and
 * Cube otherwise.
 */
#include "app/animation_source.h"

#include "app/capture_area.h"
#include "app/recorder_options.h"
#include "app/user_name.h"

AnimationSource CurrentAnimationSource() {
    const RecorderOptions& o = recorderOptions;
    return {captureArea, o.recordingSize, o.overlayCursor, o.loop, UserName(),
            o.exactColours ? ColourMode::Exact : ColourMode::Cube};
}
