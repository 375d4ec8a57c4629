// Where an alert's picture, message and buttons go and how big its content
// is, from their natural sizes. Fixed arithmetic rather than a container.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "views/view.h"

struct JAlertSizes {
    JViewSize icon, text, first, second; // second is ignored without a second button
    bool twoButtons;
};

struct JAlertLayout {
    JViewSize content;
    JPoint icon, text, first, second;
};

// The content is wide enough for the buttons (and 24 more) or the text and
// the picture column (60 more), and as high as the text (at least 36) plus
// the first button and 8 (the design's pixels at 96 dpi, scaled to `dpi`).
// The default button sits at the right.
JAlertLayout JLayOutAlert(const JAlertSizes& sizes, std::int16_t dpi);
