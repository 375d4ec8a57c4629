// What the recorder hands BeginAnimationCapture: the capture area, the
// recording size, "Overlay Cursor", "Loop" and the user name as they stand.
#pragma once

#include "capture/capture_options.h"

// The source of an animation begun now; its user name is borrowed from the
// user-name setting until that changes.
AnimationSource CurrentAnimationSource();
